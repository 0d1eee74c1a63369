#include "documents/LogReplay.h"
#include "core/ErrorLog.h"
#include "links/LinkIntake.h"
#include "core/LineTime.h"
#include "documents/DataLog.h"
#include "links/Pump.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <deque>
#include <optional>

namespace {
// Disconnect, reset, plot, do not log the replayed lines again, flush.
const QString kSetUp = QStringLiteral("!CONN OFF(CR)!RSET(CR)!PLOT ON(CR)!SAVD OFF(CR)!FLSH ON(CR)");

QString replayName(bool withTime) {
    return withTime ? QStringLiteral("Plot from Data Log Using Time") : QStringLiteral("Plot from Data Log");
}

void report(const QString& text) {
    session().ErrText = text;
    ErrLog();
}

// A control character would end or split the queued line.
bool holdsControl(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

bool onlyBits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0' || c == u'1'; });
}

// Reads the log line by line, without the line ends. A CR, an LF or the
// pair CR LF ends a line, so a log whose lines end in a CR alone or an LF
// alone is read line by line too.
class LogLines {
public:
    explicit LogLines(QIODevice& in) : in_(in) {}
    // False at the end of the device or when it cannot be read (failed is then set).
    bool next(QString& line, bool& failed) {
        if (held_.empty()) {
            if (in_.atEnd()) return false;
            QByteArray raw = in_.readLine();
            if (raw.isEmpty()) {
                failed = true;
                return false;
            }
            rawEnded_ = raw.endsWith('\n') || raw.endsWith('\r');
            if (raw.endsWith('\n')) raw.chop(1);
            if (raw.endsWith('\r')) raw.chop(1);
            for (const QByteArray& piece : raw.split('\r')) held_.push_back(QString::fromUtf8(piece));
        }
        line = held_.front();
        held_.pop_front();
        return true;
    }
    // Whether the line taken last had its line end: only the file's last
    // line can lack one, when its writing was cut short.
    bool ended() const { return !held_.empty() || rawEnded_; }

private:
    QIODevice& in_;
    std::deque<QString> held_; // the further lines of the piece read last
    bool rawEnded_ = true;
};

// A line whose writing was cut short: the file's last one without its line
// end, or one the log marked when it was opened again. Its last field may be
// a part of a number.
bool cutShort(const QString& line, bool ended) {
    return !ended || line.endsWith(QLatin1String(kCutLineMark));
}

// The start as "!HISS" reads it back: a two-digit year stands for 1930 to
// 2029 there, so a start outside those years names its year in full.
QString historyStart(const QDateTime& start) {
    const int year = start.date().year();
    const bool shortYear = year >= 1930 && year <= 2029;
    return formatDateTime(start, shortYear ? QStringLiteral("mm/dd/yy hh:mm:ss") : QStringLiteral("mm/dd/yyyy hh:mm:ss"));
}

// The interpreter leaves the last complete line of a run for the pump's next
// tick; history lines must all be taken while history mode lasts.
void runWhileLinesWait() {
    InputQueue& q = session().rawdatain;
    while (firstLineEnd(q.view()) >= 0) {
        const qint64 front = q.frontPosition();
        const qsizetype size = q.size();
        runInterpreter();
        if (q.frontPosition() == front && q.size() == size) break; // nothing was taken
    }
}
} // namespace

LogLine splitLogLine(const QString& line) {
    const QStringList f = line.split(u',');
    LogLine out;
    out.stamped = !isNumericText(f.value(0));
    const int first = out.stamped ? 1 : 0;
    if (out.stamped) out.stamp = f.value(0);
    out.time = f.value(first);
    out.bits = f.value(first + 1);
    out.values = f.mid(first + 2);
    return out;
}

ReplayedLine replayedLine(const LogLine& line) {
    ReplayedLine out;
    if (holdsControl(line.bits) || !onlyBits(line.bits.trimmed())) {
        out.ok = false;
        return out;
    }
    if (!line.bits.trimmed().isEmpty()) out.bits = line.bits;
    // A blank value keeps its column, so the values after it go back to the
    // channels they were logged for; blanks after the last value are left off.
    qsizetype blanks = 0;
    for (const QString& v : line.values) {
        if (holdsControl(v)) {
            out.ok = false;
            return out;
        }
        if (v.trimmed().isEmpty()) {
            ++blanks;
            continue;
        }
        // A data line cannot begin with a blank value: it would read as a message.
        if (!isNumericText(v) || (out.values.isEmpty() && blanks > 0)) {
            out.ok = false;
            return out;
        }
        if (!out.values.isEmpty()) out.values += QString(blanks + 1, u',');
        blanks = 0;
        out.values += v;
    }
    return out;
}

void replayLog(QIODevice& in, const QString& name, bool withTime) {
    const QString what = replayName(withTime);
    bool failed = false;
    QString line;
    LogLines lines(in);
    bool pending = lines.next(line, failed);
    // A cut line gives no start either: its stamp may be a part of one.
    int cut = 0;
    for (; pending; pending = lines.next(line, failed)) {
        if (line.trimmed().isEmpty()) continue;
        if (!cutShort(line, lines.ended())) break;
        ++cut;
    }
    if (failed) {
        report(what + ": the file could not be read: " + name);
        return;
    }
    // The history start comes from the first line's stamp: without one the
    // replay could only stop half way, so such a log changes nothing.
    QDateTime start;
    if (withTime && pending) {
        const LogLine first = splitLogLine(line);
        if (first.stamped) start = readLogStamp(first.stamp);
        if (!start.isValid()) {
            report(what + " needs a data log written with time stamps: " + name);
            return;
        }
    }

    // The interpreter lets the window's events through at every line.
    WorkProgress progress(what);
    Session& s = session();
    InputQueue& q = s.rawdatain;
    s.discardQueue(what);
    // The rest of a line the controller is in the middle of would read as a line of its own.
    dropRestOfLinkLine();
    s.addRaw(kSetUp, kFalse);
    runInterpreter();

    int lineNo = 0, skipped = 0;
    bool started = false;
    // The logged time of the last line replayed with time; the history starts at the first line's.
    std::optional<double> previous;
    // A program ended meanwhile reads no further.
    for (; pending && !s.programEnding; pending = lines.next(line, failed)) {
        ++lineNo;
        if (line.trimmed().isEmpty()) continue;
        if (cutShort(line, lines.ended())) {
            ++cut;
            continue;
        }
        const LogLine l = splitLogLine(line);
        QString out;
        // A line of text the log was given ("!LOGD") has no time to step by.
        const bool timed = isNumericText(l.time);
        if (withTime && !started) {
            started = true;
            if (timed) previous = textValue(l.time);
            out += QStringLiteral("!HISS ") + historyStart(start) + u'\r';
        }
        const ReplayedLine r = replayedLine(l);
        const bool queues = r.ok && !(r.values.isEmpty() && r.bits.isEmpty());
        if (!r.ok || (withTime && queues && !timed)) {
            ++skipped;
        } else if (withTime) {
            // A history line without data after its time would be read as a
            // value of its own, and its step lost: a line with nothing to
            // plot leaves its step to the next line, and bits alone ride on
            // the history line.
            if (queues) {
                const double t = textValue(l.time);
                out += QStringLiteral("!HISD ") + numberText(t - previous.value_or(t)) + u',';
                previous = t;
                out += r.values.isEmpty() ? u'%' + r.bits : r.values;
                out += u'\r';
                if (!r.values.isEmpty() && !r.bits.isEmpty()) out += u'%' + r.bits + u'\r';
            }
        } else {
            if (!r.values.isEmpty()) out += r.values + u'\r';
            if (!r.bits.isEmpty()) out += u'%' + r.bits + u'\r';
        }
        // While framed lines are in use an unframed one would be refused.
        q.append(s.bracecheck ? framedLines(out) : out);
        runInterpreter();
        progress.at(in.pos(), in.size());
    }
    if (withTime) {
        runWhileLinesWait();
        leaveHistoryMode();
    }
    if (failed) report(QStringLiteral("%1 stopped after line %2, the file could not be read: %3").arg(what).arg(lineNo).arg(name));
    if (cut > 0)
        report(QStringLiteral("%1 skipped %2 line(s) cut short while they were written: %3").arg(what).arg(cut).arg(name));
    if (skipped > 0)
        report(QStringLiteral("%1 skipped %2 line(s) that hold more than numbers and bits: %3").arg(what).arg(skipped).arg(name));
}

namespace {
void replayFile(const QString& logFile, bool withTime) {
    // A replay lets events run at every line: one started meanwhile (from the
    // log window, a macro button or a timer) would empty the queue under the
    // first and leave its lines to run outside the history they belong to.
    static bool replaying = false;
    if (replaying) {
        report(replayName(withTime) + " not started, another replay is still running: " + logFile);
        return;
    }
    replaying = true;
    const auto replayed = qScopeGuard([] { replaying = false; });
    // Lines still buffered for the log are on disk before it is read.
    CloseDatFile();
    QFile f(logFile);
    if (logFile.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        report(replayName(withTime) + ": the file could not be opened: " + logFile);
        return;
    }
    replayLog(f, logFile, withTime);
}
} // namespace

void PlotLog(const QString& logFile) { replayFile(logFile, false); }

void PlotLogTime(const QString& logFile) { replayFile(logFile, true); }
