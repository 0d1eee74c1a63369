#pragma once
// The data log and the message log: two plain text files under the documents
// folder's Data folder (names from the configuration boxes txtDatFileName and
// txtMsgFileName), one record per line, every line ended by CR LF.
//
// Both logs stay open for appending while lines arrive and are written
// through a buffer: it goes to the file when the input queue has been worked
// off, at the latest 250 ms after the first line that waits, before the
// program reads, cuts, deletes or shows a log, and when a log is closed (at
// exit too). A crash thus loses at most the last 250 ms of lines. A line
// written while the interpreter is not running goes to the file at once. An
// error report closes every open file; the next line then opens the log again.
// A log whose last line a crash or a full disk cut short is continued on a
// fresh line; the cut piece is kept and marked (kCutLineMark), so that it
// reads as a cut line, never as a line of values or a whole message, and the
// log window says so (a cut the log's own failed write made was said then).
//
// Writes that fail (a full disk) are told once for a run of failures, with
// the file, the system's reason and the lines not logged, and once more when
// the log is written again, with how many lines were not logged in all.
#include "shared/Origin.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <concepts>
#include <cstring>
#include <type_traits>

// --- paths (empty when the name would leave the Data folder)
QString dataLogPath();
// The weakest work whose lines this run wrote into the data log's file at
// path (dataLogPath()), read back field by field ("n#f"): none while only
// the program's own work, the person's and the controller's wrote it.
const OriginRef& dataLogOrigin(const QString& path);
// A log file the program deleted holds nobody's lines any more.
void forgetLogOrigin(const QString& path);
QString msgLogPath();

// --- the data log
// Opens the data log for appending after asking the file-access guard. A name
// the guard refuses leaves the log "open without a file": lines are dropped
// until CloseDatFile. A file that cannot be opened shows "Could not open file
// for use" and the log stays closed, so the next line tries again.
void OpenDatFile();
void CloseDatFile();
// What ends a log line whose writing a kill, a power loss or a full disk cut
// short: the piece stays as it was written, the mark after it keeps its last
// field from reading as a number, and a replay skips the line as cut.
inline constexpr char kCutLineMark[] = " ~line cut short~";
// At the program's start: a data log in the Data folder whose last line was
// cut short is ended with the mark and a line end at once, and the log window
// says so. A log elsewhere waits for its first opening, after the
// file-access guard has allowed it.
void mendCutDataLog();
// Whether the data log counts as open (DatFileOpen); false again once an error
// report has closed the file.
bool dataLogOpen();

// A log's bytes waiting to be written: the first `used` of `bytes`, which is
// kept larger, so that a line is appended without resizing it. The bytes
// belong to the one log: they are never shared with a copy. They are
// written through a LogText.
struct LogBytes {
    QByteArray bytes;
    qsizetype used = 0;
    QByteArrayView view() const { return QByteArrayView(bytes.constData(), used); }
};

// A log line as it is written: its bytes go straight into the log's buffer
// (or the byte array), as UTF-8 (plain ASCII, the usual text, byte for byte).
// The buffer's count of bytes used is brought up to date when the text ends
// (or at flush); nothing else writes into that buffer meanwhile.
class LogText {
public:
    explicit LogText(QByteArray& out) : bytes_(&out), arrayUsed_(out.size()), used_(&arrayUsed_), array_(true) {
        open();
    }
    explicit LogText(LogBytes& out) : bytes_(&out.bytes), used_(&out.used) {
        // A log's buffer is its own, never shared: its bytes are written in place.
        base_ = const_cast<char*>(out.bytes.constData());
        at_ = base_ + out.used;
        end_ = base_ + out.bytes.size();
    }
    ~LogText() {
        flush();
        // A byte array ends where its text does.
        if (array_) bytes_->resize(arrayUsed_);
    }
    LogText(const LogText&) = delete;
    LogText& operator=(const LogText&) = delete;
    void add(QStringView text);
    // Bytes already as they are written.
    void add(QByteArrayView bytes) {
        const qsizetype n = bytes.size();
        if (n > end_ - at_) makeRoom(n);
        if (n != 0) std::memcpy(at_, bytes.data(), size_t(n));
        at_ += n;
    }
    void add(char c) {
        if (at_ == end_) makeRoom(1);
        *at_++ = c;
    }
    // The first size bytes of a short text kept in a buffer of N: the whole
    // buffer is copied, a copy of known length needing no call, and what
    // lies past size is written over next.
    template <qsizetype N> void addKept(const char (&kept)[N], qsizetype size) {
        if (N > end_ - at_ || size > N) return add(QByteArrayView(kept, size));
        std::memcpy(at_, kept, N);
        at_ += size;
    }
    // Room for n more bytes, written from the pointer handed back; wrote()
    // is then told where the writing ended. Nothing else may be added between.
    char* room(qsizetype n) {
        if (n > end_ - at_) makeRoom(n);
        return at_;
    }
    void wrote(char* to) { at_ = to; }
    // Counts what is written as used in the buffer.
    void flush() { *used_ = at_ - base_; }

private:
    void open() {
        base_ = bytes_->data();
        at_ = base_ + *used_;
        end_ = base_ + bytes_->size();
    }
    // Grows the buffer so that n more bytes fit (and some lines more).
    void makeRoom(qsizetype n);

    QByteArray* bytes_;
    qsizetype arrayUsed_ = 0; // the byte array's count, kept here while it has room beyond it
    qsizetype* used_;
    bool array_ = false;
    char* base_ = nullptr;
    char* at_ = nullptr;  // where the next byte goes
    char* end_ = nullptr; // where the room ends
};

// Writes n characters known to be ASCII (digits, signs, points, commas) as
// n bytes from to, and hands back where they end.
char* asciiBytes(char* to, const QChar* from, qsizetype n);

// The analog data path's writing step: appends one data-log line, which
// `build` writes ("3.200, ,12,7.5,0": time, bits and values, no stamp, no
// line end), while "Save Data to File" is checked. In history mode only
// history lines (hisdLine) are logged. While the tool bar button "TimeStamp"
// is pressed the history stamp (history mode) or the live data stamp goes in
// front. A failed write is reported with the error text "File Error", the
// system's reason, the file and the count of lines not logged.
template <typename Build>
    requires std::invocable<Build&, LogText&>
void WriteDataLog(Build&& build);
// The same for a line already built.
void WriteDataLog(const QString& line);

// Whether a data line is logged now: "Save Data to File" is checked, and in
// history mode the line is a history line. Asked where the line is written,
// in the caller, so that a line that is not logged costs no call.
inline bool dataLinesLogged() {
    const Session& s = session();
    return settings().mnuSavDat() && !(s.historyMode && !s.hisdLine);
}

// What WriteDataLog runs once dataLinesLogged() said yes: every data line
// passes here, so the writer is called straight, not through a std::function.
// It does not ask again: call WriteDataLog, never this on its own.
void writeDataLogLine(void (*build)(void* writer, LogText& out), void* writer);

template <typename Build>
    requires std::invocable<Build&, LogText&>
void WriteDataLog(Build&& build) {
    if (!dataLinesLogged()) return;
    writeDataLogLine([](void* writer, LogText& out) { (*static_cast<std::remove_reference_t<Build>*>(writer))(out); },
                     const_cast<void*>(static_cast<const void*>(&build)));
}

// "!LOGD": closes and reopens the data log, then appends text (the parameter
// text as received), stamped with the live data stamp while "TimeStamp" is
// pressed. Written whatever "Save Data to File" says. Throws RuntimeError when
// the line cannot be written, once for a run of failed writes.
void LogDataText(const QString& text);
// "!LOGR": appends text (already without its first character), stamped with
// the line stamp while "TimeStamp" is pressed; opens the log only when closed.
void LogRawText(const QString& text);

// Hands whatever waits in either log's buffer to the system; a failed write
// is reported as a failed line would be.
void flushLogs();

// --- the message log
// Closes the message log (after writing what waits); the next message opens
// it again. False, reported, when what waited could not be written.
bool CloseMsgLog();
// The message path's writing step: appends entry, exactly the new entry of the
// messages list (stamp included), while "Save Messages to File" is checked.
// A failure is reported through ErrLog with the system's description (and,
// for a write, the count of lines not logged).
void WriteMessageLog(const QString& entry);

// --- cutting down and deleting
// LimData closes the data log; both keep only the last Klen x 1024 characters
// of their file (0 < Klen < 65, fractions count), cut after a line end. The
// cut copy replaces the file only once it is completely written. A missing or
// unreadable file throws RuntimeError.
void LimData(double Klen);
void LimMsg(double Klen);
// Delete the log file when the guard allows it; a missing file is ignored.
// DelDatFile closes the data log first.
void DelDatFile();
void DelMsgFile();

// --- showing a log ("Open Data File", "!OPND", ...)
// Hands the log file to the desktop's viewer. Only names ending ".txt", ".log"
// or ".csv" are handed over; another name, a missing file, or one the
// desktop could not show, throws RuntimeError saying why.
void showLog(const QString& path);

// --- stamps (a comma follows each in the logs; callers add it)
// "06/30/24 14:05:09.27": the wall clock with the hundredths of the timer.
// Inside the interpreter the clock is the one reading of the line at hand.
QString liveDataStamp();
// The plot's start plus lineTime seconds, with the hundredths of lineTime.
QString historyStamp(const QDateTime& plotStart, double lineTime);
// The line's own wall-clock stamp with the hundredths of lineTime ("!LOGR").
QString lineStampText(const QDateTime& lineStamp, double lineTime);
// "6/30/2024 14:05:09, 12.34": date, time and the seconds since the plot
// started (timer now less plotStartTimer, cut to hundredths).
QString liveMessageStamp(double plotStartTimer);
// The stamp that goes in front of a messages-list entry while "TimeStamp" is
// pressed: the history stamp in history mode, else the live message stamp.
QString messageStamp();

// Reads a log stamp back ("06/30/24 14:05:09.27", hundredths optional) with the
// fixed month-first pattern the logs are written in, whatever the system's
// regional settings; invalid when the text is not one.
QDateTime readLogStamp(const QString& text);
