// The first half of a pass: the queue is cleaned and guarded, one line is cut
// from its front, filtered, given its time and substituted.
#include "links/LinkIntake.h"
#include "documents/PlotFile.h"
#include "platform/SerialControl.h"
#include "links/Links.h"
#include "interpreter/LinePass.h"
#include "core/LineTime.h"
#include "state/QueueText.h"
#include "state/Secrets.h"
#include "interpreter/Substitute.h"
#include "macro/MacroRunner.h"
#include "platform/Clock.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include "state/Settings.h"
#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <limits>

namespace {
constexpr QChar CR('\r');
constexpr QChar LF('\n');
constexpr qint64 kEventIntervalMs = 2;

QString replaceAnyCase(QString text, const QString& what, const QString& with) {
    for (qsizetype i = text.indexOf(what, 0, Qt::CaseInsensitive); i >= 0;
         i = text.indexOf(what, i + with.size(), Qt::CaseInsensitive))
        text.replace(i, what.size(), with);
    return text;
}

[[gnu::noinline]] QString expandShorthands(QString line) {
    line = replaceAnyCase(line, "!o ", "!POBJ ");
    line = replaceAnyCase(line, "@o ", "@POBJ ");
    line = replaceAnyCase(line, "^o ", "^POBJ ");
    return replaceAnyCase(line, "~o ", "~POBJ ");
}

// Window events run between lines, so that the window, the timers and the
// receivers stay alive through a long queue. Looking for them costs as much
// as taking a short line, so while lines follow each other quickly they run
// once every couple of milliseconds rather than before every line; a line
// that comes after a pause always finds them done. The clock is read once
// for the line, and again only when events ran, so the line's time is the
// time it is taken.
void letEventsRun() {
    static qint64 last = std::numeric_limits<qint64>::min() / 2;
    lineClockNow();
    if (lastLineTick() - last < kEventIntervalMs) return;
    QCoreApplication::processEvents();
    lineClockNow();
    last = lastLineTick();
}

// What "Raw" lists before a line is cut: the waiting text, or the first
// stretch of a long one (a macro, a plot file), whose every line would
// otherwise list a copy of all the rest and fill the memory with them. A
// password cut short stays hidden: its field runs to the end of the text.
QString rawListing(const InputQueue& q) {
    constexpr qsizetype kRawListed = 4000;
    if (q.size() <= kRawListed) return maskedSecrets(q.text());
    return maskedSecrets(q.view().left(kRawListed).toString()) +
           QStringLiteral(" ... (%1 characters more)").arg(q.size() - kRawListed);
}

// Overflow guards; true when the queue was emptied and the pass ends. end is
// where the queue's first line ends (-1: no line ends yet).
bool queueEmptiedByGuards(qsizetype end, const Settings& s) {
    InputQueue& q = session().rawdatain;
    const bool dtr = s.chkDTR() != 0;
    const double limit = bufferSize();
    if (q.size() > limit && dtr && !s.mnuPlotData()) {
        // Discarded data are always reported, so a lost stretch never passes unseen.
        engineView().logEntry(QString("Queue over size, %1 characters discarded").arg(q.size()));
        q.clear();
        // The rest of a line the link is in the middle of would read as a line of its own.
        dropRestOfLinkLine();
        return true;
    }
    if (q.size() > limit && dtr) links().SerialComm->setDTREnable(false);
    if (s.chkRaw()) engineView().logEntry(rawListing(q));
    if (end < 0 && q.size() > kLongestUnendedText) {
        q.clear();
        intakeMessage("No ASCII 13 found in string", "No ASCII 13 found in string");
        dropRestOfLinkLine();
        return true;
    }
    if (q.size() == 1 && q.at(0) == LF) q.clear();
    return false;
}

// What one look along the queue's first line finds.
struct FrontLine {
    qsizetype end = -1;   // its CR; -1 while no line ends yet
    qsizetype from = 0;   // its first character that is no blank
    bool normal = true;   // normalising the queue's front would leave it as it is
    bool echo = false;    // it holds the echo marker "|Q|"
    bool prefix = false;  // it holds a character that begins a shorthand
    bool marks = false;   // it holds a character a substitution starts from
};

// The characters of a line that lookAtFront must look at more closely.
constexpr std::array<bool, 128> kNoted = [] {
    std::array<bool, 128> t{};
    for (const char c : {'\n', '\t', ')', '|', '!', '@', '^', '~'}) t[static_cast<unsigned char>(c)] = true;
    for (char16_t c = 0; c < 128; ++c) t[c] = t[c] || substitutionMark(c);
    return t;
}();

// The plain characters the queue counts are none of them noted.
static_assert([] {
    for (char16_t c = kPlainFirst; c <= kPlainLast; ++c)
        if (kNoted[c]) return false;
    return true;
}());

FrontLine lookAtFront(const InputQueue& q) {
    FrontLine f;
    const QStringView all = q.view();
    // The queue knows where its first line end is; when that is a line feed
    // the line runs on to the first CR.
    qsizetype end = q.firstLineEnd();
    if (end >= 0 && all[end] != CR) end = all.indexOf(CR, end);
    if (end < 0) end = all.size();
    // The plain characters the queue counted while it looked for the line
    // end need no second look: a data line is all of them. A line that
    // starts with one starts with no blank.
    const qsizetype plain = std::min(q.plainFront(), end);
    if (plain == 0)
        while (f.from < end && all[f.from] == u' ') ++f.from;
    for (qsizetype i = plain == end ? end : plainRunEnd(all.utf16(), std::max(f.from, plain), end); i < end; ++i) {
        const char16_t c = all[i].unicode();
        if (c >= 128 || !kNoted[c]) continue;
        switch (c) {
        case u'\n':
        case u'\t': f.normal = false; break;
        case u')': if (i >= 2 && all[i - 1] == u';' && all[i - 2] == u'(') f.normal = false; break;
        case u'|': if (i >= 2 && all[i - 1] == u'Q' && all[i - 2] == u'|') f.echo = true; break;
        default:
            if (substitutionMark(c)) f.marks = true;
            else f.prefix = true;
            break;
        }
    }
    if (end < all.size()) {
        f.end = end;
        // A second line end right behind is an empty line or a pair to fold.
        if (end + 1 < all.size() && (all[end + 1] == CR || all[end + 1] == LF)) f.normal = false;
    }
    return f;
}

// Frames "{" "}" while "ASCII Error Trap" is checked (the caller asks);
// false when the line is dropped.
[[gnu::noinline]] bool framingAccepted(QString& line) {
    const bool framed = line.startsWith('{') && line.size() >= 2 && line.at(line.size() - 2) == '}';
    if (framed) session().bracecheck = kTrue;
    if (!session().bracecheck) return true;
    if (!framed) {
        intakeMessage("Bad Data, not bracketed {} : " + maskedSecrets(shownLine(line)), "Bad Data, not braced");
        return false;
    }
    const QString inner = line.mid(1, line.size() - 3);
    if (inner.contains('{') || inner.contains('}')) {
        intakeMessage("Bad Data, abnormal {} found : " + maskedSecrets(shownLine(line)), "Bad Data, abnormal brace");
        return false;
    }
    line.remove('{');
    line.remove('}');
    return true;
}

// The pieces a substitution split off a line of the plot file being opened
// run only as the file's own lines may: each other piece becomes a comment,
// and the log window lists them.
[[gnu::noinline]] void holdToPlotFile(QString& pieces) {
    QString first;
    if (const int refused = disarmForeignLines(pieces, first); refused > 0)
        intakeMessage(notRunReport(refused, first), "Plot file line not run");
}

// A line of the plot file being opened is judged as it will run: a value
// that rewrote it into an instruction no saved plot holds ("!DE(QQ)S" with
// a name that stands for "F") makes it a comment, listed as the file's other
// such lines are. The pieces it split into are judged by holdToPlotFile.
[[gnu::noinline]] void holdFirstToPlotFile(QString& line) {
    const qsizetype end = line.indexOf(CR);
    const QString first = line.left(end < 0 ? line.size() : end);
    if (runsFromPlotFile(first)) return;
    intakeMessage(notRunReport(1, first), "Plot file line not run");
    line.prepend(u'\'');
}

// The pieces after a framed line's first, each in its frame, as the intake
// takes them: each ending where it ends, cleaned up as unframed lines are
// (a "(;)" within a piece splitting it), then framed again. Cleaned up in
// their frames, such a "(;)" would break one frame in two and both halves
// would be dropped as unframed.
QString framedPieces(QStringView framed, bool plotFileLine) {
    QString plain;
    plain.reserve(framed.size());
    for (QStringView piece : framed.split(CR)) {
        if (piece.size() >= 2 && piece.startsWith(u'{') && piece.endsWith(u'}')) piece = piece.mid(1, piece.size() - 2);
        plain += piece;
        plain += CR;
    }
    plain.chop(1);
    plain = piecesEndingWhereTheyEnd(std::move(plain));
    if (plotFileLine) holdToPlotFile(plain);
    return framedQueueText(plain);
}

// The substituted line may hold further lines: they go back to the front of
// the queue, each framed of its own while framed-line mode is on. Only for
// a line the substitution may change (most lines pass by it). A value that
// put a "(;)" at the end of one of them would carry it on into the next, or
// into the line that waits in the queue behind them, which may be the
// controller's: each piece ends where its line end puts it. The further
// pieces of a line of the plot file being opened are held to what that
// file may run.
void substitute(QString& line, bool plotFileLine) {
    const bool nobodys = !workOrigin();
    guarded([&] { substituteLine(line); });
    // A line of nobody's that a file's value rewrote runs as that file's
    // work: the question names what set it off.
    if (nobodys && workOrigin())
        noteTrigger(workOrigin(), u"a line from the controller or a macro that read back a value the file's work stored");
    if (plotFileLine) holdFirstToPlotFile(line);
    const qsizetype end = line.indexOf(CR);
    if (end < 0 || end >= line.size() - 1) return;
    if (session().bracecheck) {
        // The line lost its braces at intake, and "(CR)" already closes one
        // frame and opens the next: framed as a whole again, every piece
        // holds exactly one pair, whether it was split by "(CR)" or by a
        // plain line end.
        QString body = withoutEndingCarryOn(line);
        if (body.size() == line.size()) {
            if (body.endsWith(CR)) body.chop(1);
        } else if (firstLineEnd(body) < 0) {
            line = body + CR;
            return;
        }
        const QString framed = framedLines(u'{' + body + u'}');
        const qsizetype cut = framed.indexOf(CR);
        line = framed.mid(1, cut - 2) + CR;
        session().rawdatain.prepend(framedPieces(QStringView(framed).mid(cut + 1), plotFileLine) + CR);
        return;
    }
    QString rest = piecesEndingWhereTheyEnd(line.mid(end + 1));
    line.truncate(end + 1);
    if (plotFileLine) holdToPlotFile(rest);
    session().rawdatain.prepend(rest);
}

// arrival: when the link read the line; none for the program's own lines,
// which take the clock as they are taken.
// seen: what the line's look at the queue found missing from it (cutting
// only takes characters away or puts in a shorthand's name, never a mark,
// and a line without a shorthand's prefix holds no "!"). A line as cut from
// the queue holds one CR, at its end: one that the substitution leaves as it
// is needs no further look. True when the line is still as cut.
bool giveTime(QString& line, LookedAlong seen, bool plotFileLine, const WallTime* arrival) {
    session().hisdLine = kFalse;
    if (!session().historyMode) {
        // A line a link read arrived when it was read, however long it
        // waited behind a box that held the interpreter.
        if (arrival) takeArrivalClock(*arrival);
        const WallTime& now = lastLineClock();
        // The text of the second is shared: handed on only when the second is new.
        if (const QString& stamp = wallStamp(now); !session().lineStamp.isSharedWith(stamp)) session().lineStamp = stamp;
        session().lineTime = clockLineTime(now);
        if (!substitutionMayChange(line, seen)) return true;
        substitute(line, plotFileLine);
    } else {
        if (substitutionMayChange(line, seen)) substitute(line, plotFileLine);
        line = takeHistoryLine(line);
    }
    return false;
}

// Characters outside 10 to 127 reject a line while the trap is on (the
// caller asks) and neither binary data nor framed lines are in use.
[[gnu::noinline]] bool charactersAccepted(const QString& line, const Settings& s) {
    if (s.mnuUseBinary() || session().bracecheck) return true;
    for (QChar c : line) {
        if (c.unicode() < 10 || c.unicode() > 127) {
            intakeMessage("Bad Data in : " + maskedSecrets(shownLine(line)) + " Ascii value < 10 or >127", "Bad Data");
            return false;
        }
    }
    return true;
}
} // namespace

void intakeMessage(const QString& listed, const QString& status) {
    engineView().logEntry(listed);
    engineView().statusMessage(status);
}

namespace {
// With "micro" output on, a line is only listed, without its line ends.
[[gnu::noinline]] void listMicroLine(const QString& line) {
    QString shown = line;
    shown.remove(CR);
    shown.remove(LF);
    if (!shown.isEmpty()) engineView().logEntry(maskedSecrets(shown));
}

// Cuts the line into pass.line; what follows the cut says where the pass goes.
PassStep cutLine(LinePass& pass) {
    InputQueue& q = session().rawdatain;
    const Settings& s = settings();
    // The line before is done: what fails among the events reports its own text.
    session().ErrText.clear();
    // Events first, so that what they put in front is made uniform with the rest.
    letEventsRun();
    // The program ended while the events ran (or in an earlier pass): what
    // was still running stops here rather than going on unseen.
    if (session().programEnding) return PassStep::Leave;
    session().ErrText.clear();
    // One look along the first line tells what the steps below need; only a
    // front with line feeds, TABs, "(;)" or empty lines is rewritten, and
    // looked at once more. (One place that looks, so the look is made
    // right here rather than called.)
    FrontLine front;
    for (bool rewritten = false;; rewritten = true) {
        front = lookAtFront(q);
        if (front.normal || rewritten) break;
        normaliseQueueFront(q);
    }

    if (queueEmptiedByGuards(front.end, s)) return PassStep::EndOfPass;
    leaveFinishedMacros();
    if (front.end == 0) {
        q.dropFront(1);
        return PassStep::NextLineTest;
    }
    // An unended line waits in the queue for its line end.
    if (front.end < 0) return PassStep::EndOfPass;
    // The line is copied into the pass's text, which keeps its room from
    // pass to pass, so taking it allocates nothing; a handler that keeps
    // the line keeps its own copy.
    QString& line = pass.line;
    const qsizetype length = front.end + 1 - front.from;
    // Lines of a stream are mostly as long as the one before, whose text
    // the pass still holds: then the room is there as it is (writing
    // through data() makes the text the pass's own first). A line a little
    // shorter or longer fits the room as well: only its length and closing
    // null are set, as a resize would, without calling one.
    if (line.size() != length) {
        QString::DataPointer& room = line.data_ptr();
        if (!room.needsDetach() && length - room.size < room.freeSpaceAtEnd()) {
            room.size = length;
            room.data()[length] = u'\0';
        } else {
            line.resize(length);
        }
    }
    std::copy_n(q.view().data() + front.from, length, line.data());
    // Most text has no origin, and the pass runs as nobody's work until it
    // has one: then there is nothing to hand on.
    bool plotFileLine = false;
    if (OriginRef origin = q.originOf(0, front.end + 1); origin || workOrigin()) {
        plotFileLine = origin && origin == session().openingPlot && q.frontPosition() < session().openingPlotEnd;
        setWorkOrigin(std::move(origin));
        // The plot being opened has run its own text, which ends in a line
        // of its own: the lines behind it, which came while it opened, run
        // once its points are in place.
        if (plotFileLine && q.frontPosition() + front.end + 1 == session().openingPlotEnd) {
            q.dropFront(front.end + 1);
            return PassStep::Leave;
        }
    }
    WallTime arrival;
    const bool arrived = q.arrivalOf(front.end, arrival);
    q.dropFront(front.end + 1);

    // Echoes of our own output are dropped before anything else looks at them,
    // the terminal listing included.
    if (front.echo) return PassStep::NextLineTest;
    if (s.optmicro()) {
        listMicroLine(line);
        return PassStep::NextLineTest;
    }
    // Every shorthand begins with its prefix; a data line holds none of them.
    if (front.prefix) line = expandShorthands(line);
    if (!front.normal) line.remove(LF);
    if (line.size() < 2) return PassStep::NextLineTest;
    if (s.mnuErrT() && !framingAccepted(line)) return PassStep::NextLineTest;
    if (line.size() == 1 && line.at(0) == CR) return PassStep::NextLineTest;

    const bool asCut = giveTime(line,
                                front.marks    ? LookedAlong::No
                                : front.prefix ? LookedAlong::NoMark
                                               : LookedAlong::NoMarkNoBang,
                                plotFileLine, arrived ? &arrival : nullptr);
    if (s.mnuErrT() && !charactersAccepted(line, s)) return PassStep::EndOfPass;
    // The look along the queue found every "!" the line holds as cut.
    pass.bangFree = asCut && !front.prefix;
    return PassStep::Classify;
}
} // namespace

PassStep takeLine(LinePass& pass) {
    // The text the pass was handed still holds the line before; nothing
    // reads it before the cut writes over it, and a pass that cuts nothing
    // empties it below.
    const PassStep next = cutLine(pass);
    // A line that goes no further leaves the pass without one.
    if (next != PassStep::Classify) pass.line.resize(0);
    return next;
}
