#include "documents/DataLog.h"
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
#include "core/PlotState.h"
#include "shared/Value.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringBuilder>
#include <QTimer>
#include <cmath>
#include <initializer_list>

namespace {
QString dataLogName() { return settings().txtDatFileName(); }
QString msgLogName() { return settings().txtMsgFileName(); }

// The tool bar's "TimeStamp" shows the same choice as its menu item.
bool stampsOn() { return settings().mnuTimeStamp(); }

// ".27": the hundredths of a time in seconds. A fraction that would round up
// to a whole second shows ".99", so the stamp never claims the next second.
QString hundredths(double seconds) {
    const double frac = seconds - std::floor(seconds);
    const auto h = static_cast<char16_t>(std::clamp<long long>(std::llround(frac * 100.0), 0, 99));
    const QChar text[] = {u'.', QChar(u'0' + h / 10), QChar(u'0' + h % 10)};
    return QString(text, 3);
}

constexpr qsizetype kLogBufferBytes = 64 * 1024;
constexpr int kLogFlushMs = 250;

// A log file written through a buffer: lines are gathered in memory and
// handed to the system when the queue has been worked off, at the latest
// kLogFlushMs after the first line that waits, when the buffer is full, and
// before the file is closed, so a reader never sees less than was written.
class BufferedLog final : public QFile {
public:
    explicit BufferedLog(const QString& path) : QFile(path) { pending_.reserve(kLogBufferBytes + 4096); }
    ~BufferedLog() override { BufferedLog::close(); }
    BufferedLog(const BufferedLog&) = delete;
    BufferedLog& operator=(const BufferedLog&) = delete;

    // Adds one line, given in parts, and its CR LF. Log lines are UTF-8, as
    // the replays read them; most are plain ASCII and are copied as they stand.
    void add(std::initializer_list<QStringView> parts) {
        const qsizetype at = pending_.size();
        qsizetype length = 2;
        for (const QStringView part : parts) length += part.size();
        pending_.resize(at + length);
        char* out = pending_.data() + at;
        for (const QStringView part : parts) {
            for (const QChar c : part) {
                if (c.unicode() >= 0x80) {
                    pending_.resize(at);
                    for (const QStringView p : parts) pending_ += p.toUtf8();
                    pending_ += "\r\n";
                    noteWaiting();
                    return;
                }
                *out++ = char(c.unicode());
            }
        }
        out[0] = '\r';
        out[1] = '\n';
        noteWaiting();
    }
    bool full() const { return pending_.size() >= kLogBufferBytes; }
    // True once lines have waited longer than a flush interval.
    bool overdue() const { return since_.isValid() && since_.elapsed() >= kLogFlushMs; }
    // Hands what waits to the system; false when that failed (errorString
    // says why). What could not be written is not tried again.
    bool push() {
        since_.invalidate();
        if (pending_.isEmpty()) return true;
        const bool ok = isOpen() && write(pending_) == pending_.size() && flush();
        pending_.resize(0);
        return ok;
    }
    void close() override {
        push();
        QFile::close();
    }

private:
    void noteWaiting() {
        if (!since_.isValid()) since_.start();
    }
    QByteArray pending_;
    QElapsedTimer since_;
};

BufferedLog* dataLogFile() { return static_cast<BufferedLog*>(session().DatFileNum.get()); }
BufferedLog* msgLogFile() { return static_cast<BufferedLog*>(session().msgLogFile.get()); }

void reportDataLogFailure() {
    session().ErrText = "File Error";
    ErrLog();
}

void reportMsgLogFailure(const QString& why) {
    session().pendingError = why;
    ErrLog();
}

// Hands a log's buffer to the system; true when there was nothing to hand or it went.
bool pushLog(BufferedLog* f) { return !f || !f->isOpen() || f->push(); }

// The flush timer: started by the first line that waits in a buffer.
QTimer& flushTimer() {
    static QTimer* timer = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        t->setInterval(kLogFlushMs);
        QObject::connect(t, &QTimer::timeout, [] { flushLogs(); });
        return t;
    }();
    return *timer;
}

// Lines written while the interpreter works off the queue wait for the
// queue to run empty or for the flush timer; any other line goes to the
// system at once, since nothing would push it later.
bool pushNow(const BufferedLog& f) { return !interpreterBusy() || f.full() || f.overdue(); }

void waitForFlush() {
    if (!flushTimer().isActive()) flushTimer().start();
}

// Appends to the open data log the stamp (when not empty) and a comma, then
// the line. False when the log has no file or a write failed.
bool appendToDataLog(const QString& stamp, const QString& line, QString* error) {
    BufferedLog* f = dataLogFile();
    if (!f || !f->isOpen()) return false;
    if (stamp.isEmpty()) f->add({line});
    else f->add({stamp, u",", line});
    if (!pushNow(*f)) {
        waitForFlush();
        return true;
    }
    if (f->push()) return true;
    if (error) *error = f->errorString();
    return false;
}

void openIfClosed() {
    if (!dataLogOpen()) OpenDatFile();
}

// Writes line to the data log when it is open with a file; a write failure
// is thrown for the interpreter's failure guard to report.
void writeOrThrow(const QString& line) {
    QString error;
    if (!dataLogOpen() || !session().DatFileNum) return;
    if (!appendToDataLog({}, line, &error)) throw RuntimeError(error);
}

// The current line's wall-clock stamp as the interpreter keeps it (a text).
QDateTime currentLineStamp() {
    QDateTime when;
    if (dateTimeFromText(session().lineStamp, when)) return when;
    return appClock().now();
}

void limitFile(const QString& name, double Klen) {
    if (!(Klen > 0 && Klen < 65)) return;
    if (!CheckKill(name)) return;
    const QString path = pathInFolder(G().DataPath, name);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) throw RuntimeError(in.errorString() + ": " + path);
    const QByteArray text = in.readAll();
    in.close();
    const double limit = Klen * 1024.0;
    const double length = double(text.size());
    if (length <= limit) return;
    // Keep what follows the first line end at or after the cut point.
    const qsizetype from = std::max<qsizetype>(1, qsizetype(roundHalfEven(length - limit)));
    const qsizetype cr = text.indexOf('\r', from - 1);
    if (cr < 0) return;
    QByteArray kept = text.mid(cr + 1);
    if (kept.startsWith('\n')) kept.remove(0, 1);
    // Written beside the old file and renamed over it, so a failure keeps it.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(kept) != kept.size() || !out.commit())
        throw RuntimeError(out.errorString() + ": " + path);
}

void deleteFile(const QString& path) {
    if (path.isEmpty() || !CheckKill(path)) return;
    QFile::remove(path); // a missing file or one in use is ignored
}
} // namespace

QString dataLogPath() { return pathInFolder(G().DataPath, dataLogName()); }
QString msgLogPath() { return pathInFolder(G().DataPath, msgLogName()); }

// ---------------------------------------------------------------- data log

void OpenDatFile() {
    if (session().DatFileNum) {
        FileTable::remove(session().DatFileNum.get());
        session().DatFileNum.reset();
    }
    if (!CheckKill(dataLogName())) {
        session().DatFileOpen = kTrue; // open without a file: lines are dropped until closed
        return;
    }
    auto file = std::make_shared<BufferedLog>(dataLogPath());
    if (dataLogPath().isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        session().DatFileOpen = kFalse;
        prompts().msgBox("Could not open file for use", Prompts::OkOnly + Prompts::Critical, kAppTitle);
        return;
    }
    FileTable::add(file.get());
    session().DatFileNum = std::move(file);
    session().DatFileOpen = kTrue;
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
    const QString why = f ? f->errorString() + ": " + f->fileName() : QString();
    if (f) {
        FileTable::remove(session().msgLogFile.get());
        session().msgLogFile->close();
        session().msgLogFile.reset();
    }
    if (!written) reportMsgLogFailure(why);
    return written;
}

void flushLogs() {
    flushTimer().stop();
    if (!pushLog(dataLogFile())) reportDataLogFailure();
    if (BufferedLog* f = msgLogFile(); !pushLog(f)) reportMsgLogFailure(f->errorString() + ": " + f->fileName());
}

bool dataLogOpen() {
    // An error report closes every file behind the log's back.
    return session().DatFileOpen == kTrue && (!session().DatFileNum || session().DatFileNum->isOpen());
}

void WriteDataLog(const QString& line) {
    if (!settings().mnuSavDat()) return;
    if (session().historyMode && !session().hisdLine) return;
    const QString stamp = !stampsOn()               ? QString()
                          : session().historyMode ? historyStamp(Plot().plotStartDate, session().lineTime)
                                                  : liveDataStamp();
    openIfClosed();
    if (!dataLogOpen() || !session().DatFileNum) return;
    if (appendToDataLog(stamp, line, nullptr)) return;
    reportDataLogFailure();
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

void WriteMessageLog(const QString& entry) {
    if (!settings().mnuSaveMsgs()) return;
    const QString path = msgLogPath();
    if (path.isEmpty()) {
        session().pendingError = "Path/File access error: " + msgLogName();
        ErrLog();
        return;
    }
    // Kept open while messages arrive; a new name closes the old file.
    BufferedLog* f = msgLogFile();
    if (f && (!f->isOpen() || f->fileName() != path)) {
        CloseMsgLog();
        f = nullptr;
    }
    if (!f) {
        auto file = std::make_shared<BufferedLog>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            reportMsgLogFailure(file->errorString() + ": " + path);
            return;
        }
        FileTable::add(file.get());
        f = file.get();
        session().msgLogFile = std::move(file);
    }
    f->add({entry});
    if (!pushNow(*f)) {
        waitForFlush();
        return;
    }
    if (!f->push()) reportMsgLogFailure(f->errorString() + ": " + path);
}

// ---------------------------------------------------------------- limits, deletion

void LimData(double Klen) {
    CloseDatFile();
    limitFile(dataLogName(), Klen);
}

void LimMsg(double Klen) {
    CloseMsgLog();
    limitFile(msgLogName(), Klen);
}

void DelDatFile() {
    CloseDatFile();
    deleteFile(dataLogPath());
}

void DelMsgFile() {
    CloseMsgLog();
    deleteFile(msgLogPath());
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
    launcher().openDocument(path);
}

// ---------------------------------------------------------------- stamps

QString liveDataStamp() {
    // One reading of the clock gives the second and its hundredths, so the
    // two always belong together.
    const WallTime now = lineClockNow();
    const double timer = double(now.msOfDay / 10) / 100.0;
    if (!now.date.isValid()) return formatDateTime(toDateTime(now), "mm/dd/yy hh:mm:ss") + hundredths(timer);
    // Lines arrive many to the second: the date and time of a second are written once.
    static qint64 keptSecond = 0;
    static QString kept;
    const qint64 second = now.date.toJulianDay() * 86400 + now.msOfDay / 1000;
    if (kept.isNull() || second != keptSecond) {
        kept = formatDateTime(toDateTime(now), "mm/dd/yy hh:mm:ss");
        keptSecond = second;
    }
    return kept % hundredths(timer);
}

QString historyStamp(const QDateTime& plotStart, double lineTime) {
    const QDateTime when = plotStart.addMSecs(std::llround(lineTime * 1000.0));
    return formatDateTime(when, "mm/dd/yy hh:mm:ss") + hundredths(lineTime);
}

QString lineStampText(const QDateTime& lineStamp, double lineTime) {
    return formatDateTime(lineStamp, "mm/dd/yy hh:mm:ss") + hundredths(lineTime);
}

QString liveMessageStamp(double plotStartTimer) {
    const Clock& c = appClock();
    const QDateTime now = c.now();
    // Whole hundredths, cut down; the small bias keeps 12.34 from reading 12.33.
    const double elapsed = std::floor((c.timer() - plotStartTimer) * 100.0 + 1e-6) / 100.0;
    return formatDateTime(now, "m/d/yyyy") + ' ' + formatDateTime(now, "hh:mm:ss") + ',' + shortText(elapsed);
}

QString messageStamp() {
    if (session().historyMode) return historyStamp(Plot().plotStartDate, session().lineTime);
    // The start counted from today's midnight: after midnight, or after a
    // history that began days ago, the plot's start lies before it.
    const PlotState& p = Plot();
    return liveMessageStamp(p.plotStartTimer - p.midnightSecs);
}

QDateTime readLogStamp(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})\s+(\d{1,2}):(\d{2}):(\d{2})(?:\.(\d{1,2}))?\s*$)"));
    const auto match = form.match(text);
    if (!match.hasMatch()) return {};
    int year = match.captured(3).toInt();
    if (match.captured(3).size() == 2) year += 2000;
    const QDate date(year, match.captured(1).toInt(), match.captured(2).toInt());
    const QString frac = match.captured(7);
    const int ms = frac.isEmpty() ? 0 : (frac.size() == 1 ? frac.toInt() * 100 : frac.toInt() * 10);
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), ms);
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}
