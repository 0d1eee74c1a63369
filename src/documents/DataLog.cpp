#include "documents/DataLog.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/FileGuard.h"
#include "core/LineTime.h"
#include "platform/Clock.h"
#include "platform/FileTable.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "core/PlotState.h"
#include "shared/Value.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringBuilder>
#include <cmath>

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

// Log lines are UTF-8 text ended by CR LF, as the replays read them.
QByteArray record(const QString& line) { return QString(line % u"\r\n").toUtf8(); }

// Appends to the open data log and pushes the line to the system at once.
// False when the log has no file or the write failed.
bool appendToDataLog(const QString& line, QString* error) {
    QFile* f = session().DatFileNum.get();
    if (!f || !f->isOpen()) return false;
    const QByteArray bytes = record(line);
    if (f->write(bytes) == bytes.size() && f->flush()) return true;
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
    if (!appendToDataLog(line, &error)) throw RuntimeError(error);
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
    auto file = std::make_shared<QFile>(dataLogPath());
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
    if (session().DatFileNum) {
        FileTable::remove(session().DatFileNum.get());
        session().DatFileNum->close();
        session().DatFileNum.reset();
    }
    session().DatFileOpen = kFalse;
}

bool dataLogOpen() {
    // An error report closes every file behind the log's back.
    return session().DatFileOpen == kTrue && (!session().DatFileNum || session().DatFileNum->isOpen());
}

void WriteDataLog(const QString& line) {
    if (!settings().mnuSavDat()) return;
    if (session().historyMode && !session().hisdLine) return;
    const QString out =
        stampsOn() ? (session().historyMode ? historyStamp(Plot().plotStartDate, session().lineTime) : liveDataStamp()) % u',' % line
                   : line;
    openIfClosed();
    if (!dataLogOpen() || !session().DatFileNum) return;
    if (appendToDataLog(out, nullptr)) return;
    session().ErrText = "File Error";
    ErrLog();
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
    QFile f(path);
    const QByteArray bytes = record(entry);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(bytes) == bytes.size() && f.flush()) return;
    session().pendingError = f.errorString() + ": " + path;
    ErrLog();
}

// ---------------------------------------------------------------- limits, deletion

void LimData(double Klen) {
    CloseDatFile();
    limitFile(dataLogName(), Klen);
}

void LimMsg(double Klen) { limitFile(msgLogName(), Klen); }

void DelDatFile() {
    CloseDatFile();
    deleteFile(dataLogPath());
}

void DelMsgFile() { deleteFile(msgLogPath()); }

// ---------------------------------------------------------------- stamps

QString liveDataStamp() {
    // One reading of the clock gives the second and its hundredths, so the
    // two always belong together.
    const QDateTime now = appClock().now();
    const qint64 ms = now.time().msecsSinceStartOfDay();
    const double timer = double(ms / 10) / 100.0;
    if (!now.isValid()) return formatDateTime(now, "mm/dd/yy hh:mm:ss") + hundredths(timer);
    // Lines arrive many to the second: the date and time of a second are written once.
    static qint64 keptSecond = 0;
    static QString kept;
    const qint64 second = now.date().toJulianDay() * 86400 + ms / 1000;
    if (kept.isNull() || second != keptSecond) {
        kept = formatDateTime(now, "mm/dd/yy hh:mm:ss");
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
    return liveMessageStamp(Plot().plotStartTimer);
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
