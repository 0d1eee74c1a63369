// The data and message logs' files: opened, written through their buffers,
// flushed and closed, and their failures told.
#include "documents/DataLog.h"
#include "documents/LogStamps.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/FileGuard.h"
#include "core/LineTime.h"
#include "links/Pump.h"
#include "platform/Clock.h"
#include "platform/FileTable.h"
#include "platform/Launcher.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/WholeWrite.h"
#include "core/PlotState.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace {
QString dataLogName() { return settings().txtDatFileName(); }
const QString& msgLogName() { return settings().txtMsgFileName(); }

// The tool bar's "TimeStamp" shows the same choice as its menu item.
bool stampsOn() { return settings().mnuTimeStamp(); }

constexpr qsizetype kLogBufferBytes = 64 * 1024;
constexpr int kLogFlushMs = 250;

// A log's writes that fail are told once for a run of failures, with the
// file, the system's reason and the count of lines not logged, rather than
// once for every write, and once more when the log is written again: " (12
// line(s) not logged)", or "were not logged" once they are past.
QString lostLines(qint64 lost, bool past = false) {
    return QStringLiteral(" (%1 line(s) %2not logged)").arg(lost).arg(past ? QStringLiteral("were ") : QString());
}

// What the log window says when a log that failed is written again.
void reportResumed(LogWriteTrouble& t, const QString& log, const QString& path) {
    engineView().logEntry(QStringLiteral("The %1 is written again: %2").arg(log, path) + lostLines(t.lost, true));
    t = LogWriteTrouble();
}

// The origin of what a log file holds: the weakest work whose lines this run
// wrote into it, read back field by field ("n#f"). It belongs to the file,
// so a log given another name and then its old one again still holds what
// was written there. It starts afresh, as nobody's, for a file this run has
// not written (a new name; a file from an earlier run) and for a file the
// program deleted (forgetLogOrigin).
OriginRef& logOrigin(const QString& path) {
    static std::map<QString, OriginRef> origins;
    return origins[path];
}

// A log file written through a buffer: lines are gathered in memory and
// handed to the system when the queue has been worked off, at the latest
// kLogFlushMs after the first line that waits, when the buffer is full, and
// before the file is closed, so a reader never sees less than was written.
class BufferedLog : public QFile {
public:
    // How the log says that lines it held could not be written; the log's
    // trouble record says which file, why and how many.
    using LostReport = void (*)();
    // trouble and log: the record that counts failed writes and the log's
    // name in what the log window is told; none for a log only mended.
    BufferedLog(const QString& path, LostReport lost, LogWriteTrouble* trouble = nullptr, const char* log = nullptr)
        : QFile(path), lost_(lost), trouble_(trouble), log_(log), origin_(&logOrigin(path)) {
        pending_.bytes.resize(kLogBufferBytes + 4096);
    }
    ~BufferedLog() override { BufferedLog::close(); }
    BufferedLog(const BufferedLog&) = delete;
    BufferedLog& operator=(const BufferedLog&) = delete;

    // Opens the file for appending. A file whose last line has no line end
    // (a crash or a full disk cut its writing short) first gets one, so the
    // next line starts a line of its own instead of running on from the cut
    // one: the cut piece is ended with kCutLineMark, so that it reads as a
    // cut line, never as a line of values or a whole message, and a last
    // line that lacks only the line feed after its carriage return, all of
    // it written, gets that.
    bool openForAppending() {
        cutFound_ = false;
        endingBytes_ = 0;
        if (!openAppending()) return false;
        if (size() == 0) return true;
        const char last = lastByte();
        if (last == '\n') return true;
        if (last == '\r') {
            owe("\n");
            return true;
        }
        owe(QByteArray(kCutLineMark) + "\r\n");
        // A line this log's own failed write cut short was told of then.
        cutFound_ = !(trouble_ && trouble_->failing && trouble_->path == fileName());
        return true;
    }
    // Whether the last opening found a cut last line and marked it.
    bool cutFound() const { return cutFound_; }

    // True when both write into one file (the data and the message log may
    // be given the same name): the lines either holds must reach it in the
    // order in which they came.
    bool sameFileAs(const BufferedLog& other) const {
        return this != &other && ino_ != 0 && ino_ == other.ino_ && dev_ == other.dev_;
    }
    bool holdsLines() const { return pending_.used > 0; }
    // Whether the file is open, kept here: every data line asks, and asking
    // the file itself is a call into a part of it that nothing else touches.
    // Every open and close passes through this class (the error report's
    // closing of every file too, through close()).
    bool opened() const { return opened_; }

    // Where a line is written, its CR LF included; waits() is told after.
    // Every line goes in here or through add(): the one place that weakens
    // the file's origin by the work that writes it.
    LogBytes& pending() {
        if (const OriginRef& by = workOrigin(); by && by != *origin_) [[unlikely]]
            *origin_ = weakerOrigin(*origin_, by);
        return pending_;
    }
    // A line that brought its own CR LF is in the buffer.
    void waits() {
        // Lines waiting while the interpreter works are timed by its line
        // clock; any other line goes to the system at once (pushNow).
        if (waitingSince_ < 0) waitingSince_ = lastLineTick();
    }
    void add(QStringView line) {
        {
            LogText text(pending());
            text.add(line);
            text.add(QByteArrayView("\r\n"));
        }
        waits();
    }
    bool full() const { return pending_.used >= kLogBufferBytes; }
    // True once lines have waited longer than a flush interval.
    bool overdue() const { return waitingSince_ >= 0 && lastLineTick() - waitingSince_ >= kLogFlushMs; }
    // Hands what waits to the system; false when that failed (errorString
    // says why). What could not be written is not tried again, but counted
    // as lines not logged; a line the failure cut short is ended by the
    // next write that goes through.
    bool push() {
        waitingSince_ = -1;
        if (pending_.used == 0) return true;
        const QByteArrayView bytes = pending_.view();
        qsizetype written = 0;
        if (opened_ && stillNamed()) written = writtenOf(*this, bytes);
        if (written == bytes.size()) {
            pending_.used = 0;
            endingBytes_ = 0;
            if (trouble_ && trouble_->failing) reportResumed(*trouble_, QLatin1String(log_), fileName());
            return true;
        }
        failed(written);
        return false;
    }
    void close() override {
        // An error report closes every file while lines may wait here; those
        // that cannot be written then are reported once that report is done,
        // so that it keeps its own text.
        if (!push() && lost_ && QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), lost_);
        QFile::close();
        opened_ = false;
    }

private:
    // A file removed while it is open (its folder deleted, say) would take
    // every line and keep none, and one renamed would take the lines meant
    // for the log's name: it is opened again under its name, which fails,
    // and is reported, while the folder is gone. A link found there instead
    // is not followed.
    bool stillNamed() {
        struct stat held {}, named {};
        if (::fstat(handle(), &held) != 0) return true;
        if (held.st_nlink > 0 && ::stat(encodedName_.constData(), &named) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            return true;
        QFile::close();
        opened_ = false;
        // The end of a line cut short in the old file is no line of the new.
        dropEnding();
        if (QFileInfo(fileName()).isSymLink()) {
            setErrorString(QStringLiteral("The log file was replaced by a link"));
            return false;
        }
        return openAppending();
    }

    // What ends the file's cut last line goes first, before any line.
    void owe(const QByteArray& ending) {
        LogText text(pending_);
        text.add(QByteArrayView(ending));
        endingBytes_ = ending.size();
    }
    void dropEnding() {
        if (endingBytes_ == 0) return;
        char* at = pending_.bytes.data();
        std::memmove(at, at + endingBytes_, size_t(pending_.used - endingBytes_));
        pending_.used -= endingBytes_;
        endingBytes_ = 0;
    }

    // The first `written` bytes of what waited reached the file: the lines
    // after them are counted as not logged, and what ends the line they cut
    // short (or the rest of an ending cut short) waits for the next write.
    void failed(qsizetype written) {
        const QByteArrayView bytes = pending_.view();
        const qint64 lost = bytes.sliced(std::max(written, endingBytes_)).count("\r\n");
        QByteArray ending;
        if (written < endingBytes_) ending = bytes.sliced(written, endingBytes_ - written).toByteArray();
        else if (written > endingBytes_ && bytes[written - 1] == '\r') ending = "\n";
        else if (written > endingBytes_ && bytes[written - 1] != '\n') ending = QByteArray(kCutLineMark) + "\r\n";
        pending_.used = 0;
        endingBytes_ = 0;
        if (!ending.isEmpty()) owe(ending);
        if (!trouble_) return;
        LogWriteTrouble& t = *trouble_;
        if (!t.failing) t = LogWriteTrouble{true, false, 0, {}, {}};
        // Another file that fails is told of afresh, the count going on.
        else if (t.path != fileName()) t.told = false;
        t.lost += lost;
        t.why = errorString();
        t.path = fileName();
    }

    bool openAppending() {
        ino_ = 0;
        // The name is asked after at every hand-over: it is encoded once.
        encodedName_ = QFile::encodeName(fileName());
        // Unbuffered: the log's own buffer is the one; a write the disk takes
        // only part of says how much it took.
        opened_ = open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
        if (!opened_) return false;
        struct stat st {};
        if (::fstat(handle(), &st) == 0) {
            dev_ = st.st_dev;
            ino_ = st.st_ino;
        }
        return true;
    }

    // The file's last byte; a line feed when it cannot be read, so that
    // nothing is added to a file that could not be looked at.
    char lastByte() const {
        QFile f(fileName());
        char last = '\n';
        if (!f.open(QIODevice::ReadOnly) || !f.seek(f.size() - 1) || !f.getChar(&last)) return '\n';
        return last;
    }

    LogBytes pending_;
    qsizetype endingBytes_ = 0; // the first bytes of pending_ end the file's cut last line
    qint64 waitingSince_ = -1;
    LostReport lost_;
    LogWriteTrouble* trouble_;
    const char* log_;
    OriginRef* origin_; // logOrigin of the file
    QByteArray encodedName_; // the file's name as the system takes it
    dev_t dev_ = 0;
    ino_t ino_ = 0; // 0 while the file is not known
    bool opened_ = false;
    bool cutFound_ = false;
};

// One entry in the log window for a cut line found and marked.
void reportCutLine(const QString& path, bool dataLog = true) {
    const QString mark = QString::fromLatin1(kCutLineMark).trimmed();
    engineView().logEntry(dataLog ? QStringLiteral("The data log's last line was cut short while it was written: kept, ended with \"") +
                                        mark + QStringLiteral("\" and left out of replays: ") + path
                                  : QStringLiteral("The message log's last line was cut short while it was written: kept, ended with \"") +
                                        mark + QStringLiteral("\": ") + path);
}

// A failed write of the data log: told with the error text "File Error", once
// for a run of failures.
void reportDataLogFailure() {
    LogWriteTrouble& t = session().dataLogTrouble;
    if (t.failing && t.told) return;
    t.told = t.failing;
    session().ErrText = t.failing ? "File Error: " + t.why + ": " + t.path + lostLines(t.lost) : QStringLiteral("File Error");
    ErrLog();
}

// Lines a closed data log could not write, told once the report that closed
// it is done: nothing more is said when their run of failures was told, or
// has ended meanwhile, its count told with the log written again.
void reportLostDataLines() {
    if (session().dataLogTrouble.failing) reportDataLogFailure();
}

// A message log that could not be opened, or whose name is refused.
void reportMsgLogFailure(const QString& why) {
    session().pendingError = why;
    ErrLog();
}

// A failed write of the message log, with the system's reason, once for a
// run of failures.
void reportMsgWriteFailure() {
    LogWriteTrouble& t = session().msgLogTrouble;
    if (!t.failing || t.told) return;
    t.told = true;
    reportMsgLogFailure(t.why + ": " + t.path + lostLines(t.lost));
}

BufferedLog* dataLogFile() { return static_cast<BufferedLog*>(session().DatFileNum.get()); }
// The message log remembers the folder and name it was opened under, so a
// message needs no look at the disk while neither changes: resolving the
// name (through every symbolic link) costs more than writing the message.
class MessageLog final : public BufferedLog {
public:
    MessageLog(const QString& path, const QString& folder, const QString& name)
        : BufferedLog(path, reportMsgWriteFailure, &session().msgLogTrouble, "message log"), folder_(folder), name_(name) {}
    bool openedUnder(const QString& folder, const QString& name) const { return folder_ == folder && name_ == name; }
    // The same file under a new spelling of its name.
    void renamedTo(const QString& folder, const QString& name) {
        folder_ = folder;
        name_ = name;
    }

private:
    QString folder_;
    QString name_;
};

MessageLog* msgLogFile() { return static_cast<MessageLog*>(session().msgLogFile.get()); }

// Hands the log's waiting lines to the system; false when that failed, reported.
bool pushedOrReported(BufferedLog& log) {
    if (log.push()) return true;
    if (&log == dataLogFile()) reportDataLogFailure();
    else reportMsgWriteFailure();
    return false;
}

// A log that writes into the same file as f (the data and the message log
// may be given one name) hands its waiting lines to it first, so the file
// keeps the lines of both in the order they came. False when that write
// failed; the failure was reported.
[[gnu::noinline]] bool pushOtherFirst(const BufferedLog& f, BufferedLog* other) {
    if (!other->opened() || !other->sameFileAs(f)) return true;
    return pushedOrReported(*other);
}

// The same before a log opens path, while it has no file to compare yet:
// the opening then looks at the file's true last line, so that a cut line
// is ended once, not by both logs.
void otherGoesFirst(const QString& path, BufferedLog* other) {
    if (other && other->holdsLines() && other->opened() && QFileInfo(other->fileName()) == QFileInfo(path))
        pushedOrReported(*other);
}

// Usually the other log holds no lines: that is looked at where it is asked.
inline bool otherGoesFirst(const BufferedLog& f, BufferedLog* other) {
    return !other || !other->holdsLines() || pushOtherFirst(f, other);
}

// Hands a log's buffer to the system; true when there was nothing to hand or it went.
bool pushLog(BufferedLog* f) { return !f || !f->opened() || f->push(); }

// Whether the flush timer runs, kept here rather than asked of the timer for
// every line that begins a wait: only waitForFlush starts it, and it stops
// only by firing.
bool flushTimerRuns = false;

// The flush timer: started by the first line that waits in a buffer.
QTimer& flushTimer() {
    static QTimer* timer = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        t->setInterval(kLogFlushMs);
        QObject::connect(t, &QTimer::timeout, [] {
            flushTimerRuns = false;
            flushLogs();
        });
        return t;
    }();
    return *timer;
}

// Lines written while the interpreter works off the queue wait for the
// queue to run empty or for the flush timer; any other line goes to the
// system at once, since nothing would push it later.
// busy: the interpreter is at work, asked once by a caller that needs it more than once.
bool pushNow(const BufferedLog& f, bool busy) { return !busy || f.full() || f.overdue(); }
bool pushNow(const BufferedLog& f) { return pushNow(f, interpreterBusy()); }

void waitForFlush() {
    if (flushTimerRuns) return;
    flushTimerRuns = true;
    flushTimer().start();
}

[[gnu::noinline]] bool pushDataLog(BufferedLog& f, QString* error) {
    if (f.push()) return true;
    if (!error) return false;
    // A run of failures already told of goes on counting, unsaid.
    LogWriteTrouble& t = session().dataLogTrouble;
    if (t.told) return true;
    t.told = true;
    *error = t.why + ": " + t.path + lostLines(t.lost);
    return false;
}

// Hands the data log's new line to the system when it is due; false when a
// write failed.
inline bool settleDataLog(BufferedLog& f, QString* error, bool busy) {
    if (!pushNow(f, busy)) {
        waitForFlush();
        return true;
    }
    return pushDataLog(f, error);
}

void openIfClosed() {
    if (!dataLogOpen()) OpenDatFile();
}

// Writes line to the data log when it is open with a file; a write failure
// is thrown for the interpreter's failure guard to report.
void writeOrThrow(const QString& line) {
    QString error;
    if (!dataLogOpen() || !session().DatFileNum) return;
    BufferedLog* f = dataLogFile();
    if (f->isOpen() && !otherGoesFirst(*f, msgLogFile()) && !f->isOpen()) {
        // The report of the failed write closed every file: the line goes
        // to the log opened again.
        openIfClosed();
        if (!dataLogOpen() || !session().DatFileNum) return;
        f = dataLogFile();
    }
    if (!f->isOpen()) throw RuntimeError(error);
    f->add(line);
    if (!settleDataLog(*f, &error, interpreterBusy())) throw RuntimeError(error);
}

} // namespace

QString dataLogPath() { return pathInFolder(G().DataPath, dataLogName()); }
const OriginRef& dataLogOrigin(const QString& path) { return logOrigin(path); }
void forgetLogOrigin(const QString& path) { logOrigin(path) = nullptr; }
QString msgLogPath() { return pathInFolder(G().DataPath, msgLogName()); }

// ---------------------------------------------------------------- data log

void OpenDatFile() {
    // A log that an error report closed behind its back reopens under the
    // name the guard passed when it was opened; asking again would put a
    // question up after every report.
    bool allowed = false;
    if (session().DatFileNum) {
        allowed = !session().DatFileNum->isOpen() && session().DatFileNum->fileName() == dataLogPath();
        FileTable::remove(session().DatFileNum.get());
        session().DatFileNum.reset();
    }
    if (!allowed && !CheckKill(dataLogName())) {
        session().DatFileOpen = kTrue; // open without a file: lines are dropped until closed
        return;
    }
    // Every data line tries again, so a folder made meanwhile or a new name
    // is taken at once; the box is shown once for a name, not for each line
    // of a running stream.
    static std::optional<QString> failedPath;
    const QString path = dataLogPath();
    otherGoesFirst(path, msgLogFile());
    auto file = std::make_shared<BufferedLog>(path, reportLostDataLines, &session().dataLogTrouble, "data log");
    if (path.isEmpty() || !file->openForAppending()) {
        session().DatFileOpen = kFalse;
        const bool toldAlready = failedPath == path;
        failedPath = path;
        if (!toldAlready)
            prompts().msgBox("Could not open file for use", Prompts::OkOnly + Prompts::Critical, kAppTitle);
        return;
    }
    failedPath.reset();
    if (file->cutFound()) reportCutLine(file->fileName());
    FileTable::add(file.get());
    session().DatFileNum = std::move(file);
    session().DatFileOpen = kTrue;
}

void mendCutDataLog() {
    // An open log was looked at when it was opened.
    if (session().DatFileNum) return;
    const QString name = dataLogName();
    const QString path = dataLogPath();
    // Only where no question is needed: a log elsewhere is asked about, and
    // mended, when a line first opens it.
    if (path.isEmpty() || isRestrictedName(name) || !isInsideFolder(G().DataPath, path) || !QFileInfo(path).isFile()) return;
    if (!CheckKill(name)) return;
    BufferedLog log(path, nullptr);
    if (!log.openForAppending()) return; // the first line that opens it says why
    const bool cut = log.cutFound();
    const bool written = log.push();
    log.close();
    if (!written) {
        session().pendingError = log.errorString() + ": " + path;
        ErrLog();
        return;
    }
    if (cut) reportCutLine(path);
}

void CloseDatFile() {
    const bool written = pushLog(dataLogFile());
    if (session().DatFileNum) {
        FileTable::remove(session().DatFileNum.get());
        session().DatFileNum->close();
        session().DatFileNum.reset();
    }
    session().DatFileOpen = kFalse;
    if (!written) reportDataLogFailure();
}

bool CloseMsgLog() {
    BufferedLog* f = msgLogFile();
    const bool written = pushLog(f);
    if (f) {
        FileTable::remove(session().msgLogFile.get());
        session().msgLogFile->close();
        session().msgLogFile.reset();
    }
    if (!written) reportMsgWriteFailure();
    return written;
}

void flushLogs() {
    // The flush timer is left to run out: lines that come one at a time would
    // otherwise stop it after each line and start it again for the next, which
    // costs more than the line. Finding nothing waiting when it fires costs
    // next to nothing, and a line that waits meanwhile is written sooner.
    if (!pushLog(dataLogFile())) reportDataLogFailure();
    if (!pushLog(msgLogFile())) reportMsgWriteFailure();
}

bool dataLogOpen() {
    // An error report closes every file behind the log's back.
    return session().DatFileOpen == kTrue && (!session().DatFileNum || session().DatFileNum->isOpen());
}

namespace {
// The data log made ready for a line that does not find it as the usual line
// does (open, with its file, and the message log holding no lines): opened
// again, or after the message log handed its lines for the same file over.
// Null when the line is not to be written.
[[gnu::noinline]] BufferedLog* dataLogForLine() {
    BufferedLog* f = dataLogFile();
    if (session().DatFileOpen != kTrue || !f || !f->opened()) {
        openIfClosed();
        if (!dataLogOpen() || !session().DatFileNum) return nullptr;
        f = dataLogFile();
        // A file that could not be kept open is reported for the line at once,
        // as writeOrThrow does, rather than when its buffer is next handed on.
        if (!f->opened()) {
            reportDataLogFailure();
            return nullptr;
        }
    }
    if (!otherGoesFirst(*f, msgLogFile()) && !f->opened()) {
        // The report of the failed write closed every file: the line goes
        // to the log opened again.
        openIfClosed();
        f = dataLogFile();
        if (!dataLogOpen() || !f || !f->opened()) return nullptr;
    }
    return f;
}

[[gnu::noinline]] void addHistoryStamp(LogText& line) {
    line.add(historyStamp(Plot().plotStartDate, session().lineTime));
    line.add(',');
}
} // namespace

void writeDataLogLine(void (*build)(void* writer, LogText& out), void* writer) {
    const Session& s = session();
    // An open log with its open file, and a message log with no lines
    // waiting, is the usual case, looked at once.
    BufferedLog* f = dataLogFile();
    const BufferedLog* other = msgLogFile();
    if (s.DatFileOpen != kTrue || !f || !f->opened() || (other && other->holdsLines())) {
        f = dataLogForLine();
        if (!f) return;
    }
    const bool busy = interpreterBusy();
    {
        LogText line(f->pending());
        if (stampsOn()) {
            if (s.historyMode) addHistoryStamp(line);
            else datalog_detail::addLiveDataStamp(line, busy, true);
        }
        build(writer, line);
        // The line end goes in with the line, in the same piece.
        line.add(QByteArrayView("\r\n"));
    }
    f->waits();
    if (!settleDataLog(*f, nullptr, busy)) reportDataLogFailure();
}

void WriteDataLog(const QString& line) {
    WriteDataLog([&line](LogText& out) { out.add(line); });
}

void LogDataText(const QString& text) {
    QString line = text;
    if (stampsOn()) line = liveDataStamp() + ',' + line;
    // Closed and opened again, so the line goes to the file named now.
    CloseDatFile();
    OpenDatFile();
    writeOrThrow(line);
}

void LogRawText(const QString& text) {
    QString line = text;
    if (stampsOn()) line = lineStampText(currentLineStamp(), session().lineTime) + ',' + line;
    openIfClosed();
    writeOrThrow(line);
}

// ---------------------------------------------------------------- message log

namespace {
// The message log to write into: the open one while the data folder and the
// log's name are those it was opened under, else the file they name now (the
// guard's check runs again for every new folder or name). Null, reported,
// when the name leaves the folder or the file cannot be opened.
MessageLog* messageLogNow() {
    const QString& folder = G().DataPath;
    const QString& name = msgLogName();
    MessageLog* f = msgLogFile();
    if (f && f->isOpen() && f->openedUnder(folder, name)) return f;
    const QString path = pathInFolder(folder, name);
    if (path.isEmpty()) {
        session().pendingError = "Path/File access error: " + name;
        ErrLog();
        return nullptr;
    }
    // Kept open while messages arrive; a new name closes the old file.
    if (f && (!f->isOpen() || f->fileName() != path)) {
        CloseMsgLog();
        f = nullptr;
    }
    if (f) {
        f->renamedTo(folder, name);
        return f;
    }
    otherGoesFirst(path, dataLogFile());
    auto file = std::make_shared<MessageLog>(path, folder, name);
    // Given the data log's own file, the message that opens it first must
    // mark a cut data line as the data log would: ended plainly, the cut
    // piece would read back as a line of values.
    const bool dataLogsFile = QFileInfo(path) == QFileInfo(dataLogPath());
    if (!file->openForAppending()) {
        reportMsgLogFailure(file->errorString() + ": " + path);
        return nullptr;
    }
    if (file->cutFound()) reportCutLine(path, dataLogsFile);
    FileTable::add(file.get());
    f = file.get();
    session().msgLogFile = std::move(file);
    return f;
}
} // namespace

void WriteMessageLog(const QString& entry) {
    if (!settings().mnuSaveMsgs()) return;
    MessageLog* f = messageLogNow();
    if (!f) return;
    // A failed write of the data log's lines closed every file.
    if (!otherGoesFirst(*f, dataLogFile()) && !(f = messageLogNow())) return;
    f->add(entry);
    if (!pushNow(*f)) {
        waitForFlush();
        return;
    }
    if (!f->push()) reportMsgWriteFailure();
}

// ---------------------------------------------------------------- showing

void showLog(const QString& path) {
    // The desktop picks what it runs by the name's type (a ".desktop" file
    // starts a program), and the controller can name the logs: only names of
    // text files are handed over.
    bool text = false;
    for (const char* type : {".txt", ".log", ".csv"}) text = text || path.endsWith(QLatin1String(type), Qt::CaseInsensitive);
    if (!text) throw RuntimeError("Log not opened, only .txt, .log or .csv files are shown: " + path);
    if (path.isEmpty() || !QFileInfo::exists(path)) throw RuntimeError("File not found: " + path);
    if (!launcher().openDocument(path)) throw RuntimeError("The desktop could not show the log: " + path);
}
