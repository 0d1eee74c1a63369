#include "interpreter/ProcessData.h"
#include "state/Settings.h"
#include "links/SerialLink.h"
#include "links/Pump.h"
#include "links/Links.h"
#include "core/ErrorLog.h"
#include "links/LinkIntake.h"
#include "documents/DataLog.h"
#include "interpreter/Instructions.h"
#include "interpreter/LinePass.h"
#include "state/LineHold.h"
#include "state/QueueText.h"
#include "platform/Prompts.h"
#include "platform/SerialControl.h"
#include "plot/PlotEngine.h"
#include "core/LineTime.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <limits>

namespace {
LinePass* g_pass = nullptr;
int g_runs = 0; // calls of the interpreter in progress
ProcessDataDepth g_depth; // calls of ProcessData open at once, and the most seen

// Makes a pass the current one for the handlers it runs; a nested call of
// the interpreter gives the outer pass back when it returns.
class PassScope {
public:
    explicit PassScope(LinePass* pass) : outer_(g_pass) { g_pass = pass; }
    ~PassScope() { g_pass = outer_; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
private:
    LinePass* outer_;
};

bool onlyBlanks(const InputQueue& q) {
    const QStringView text = q.view();
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == ' '; });
}

// The bars are only looked at: redrawing them for every line of a fast stream
// costs more than the line itself, and a batch's end comes many times a
// second, so they follow at most every 25 ms. A pass that comes sooner leaves
// them owed: they are shown when the 25 ms are up, as the queue and the store
// then stand, so they always come to rest on what is there.
constexpr qint64 kBarsIntervalMs = 25;
qint64 g_barsShownAt = std::numeric_limits<qint64>::min() / 2;
bool g_barsOwed = false;

void showQueueBar(const InputQueue& q, qsizetype taken) {
    if (bufferSize() > q.size())
        engineView().queueWaiting(static_cast<int>(std::max<qsizetype>(0, q.size() - taken)), false);
    else
        engineView().queueWaiting(0, true);
}

void showOwedBars() {
    g_barsOwed = false;
    g_barsShownAt = tickNow();
    guarded([] {
        engineView().pointsUsed(session().points.DatPointer);
        showQueueBar(session().rawdatain, 0);
    });
}

// The one timer that shows owed bars; it lives with the application.
QPointer<QTimer> g_barsTimer;

QTimer* barsTimer() {
    QPointer<QTimer>& timer = g_barsTimer;
    if (!timer) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return nullptr;
        timer = new QTimer(app);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, showOwedBars);
    }
    return timer;
}

bool barsDue() {
    const qint64 now = lastLineTick(); // the clock as this line read it
    const qint64 since = now - g_barsShownAt;
    if (since >= kBarsIntervalMs) {
        g_barsShownAt = now;
        // What was owed is shown now; the next change owes a full interval.
        if (g_barsOwed) {
            g_barsOwed = false;
            if (QTimer* timer = barsTimer()) timer->stop();
        }
        return true;
    }
    // A timer gone with its application owes nothing any more.
    if (!g_barsOwed || !g_barsTimer) {
        if (QTimer* timer = barsTimer()) {
            g_barsOwed = true;
            timer->start(std::chrono::milliseconds(kBarsIntervalMs - std::max<qint64>(0, since)));
        }
    }
    return false;
}

void endOfPass(const LinePass& pass) {
    InputQueue& q = session().rawdatain;
    const bool showBars = barsDue();
    if (showBars) engineView().pointsUsed(session().points.DatPointer);
    // The links never bring this much (they take only what the queue has
    // room for); text that other writers pile up is what this catches.
    // The limit is never below the queue's size, which is kept as a number.
    if (settings().mnuConnect() && q.size() > bufferSize() && q.size() > queueOverflowLimit()) {
        guarded([] { mnuConnect_Click(); });
        engineView().logEntry(QString("Queue over twice its size, %1 characters discarded").arg(q.size()));
        q.clear();
        guarded([] {
            prompts().msgBox("The Queue had twice the specified data- Disconnected\r\nDecrease the rate the data is sent",
                             Prompts::OkOnly, QCoreApplication::applicationName());
        });
        QCoreApplication::processEvents();
    }
    dropFrontLineFeeds(q);
    if (showBars) showQueueBar(q, pass.line.size());
}

// True when another pass follows. A call takes lines while more than one
// complete line waits; the last one waits for the pump's next tick.
bool nextLineFollows() {
    // What waits in the link comes in as soon as the queue has been worked
    // down, so the rate does not hang on the pump's tick or the queue size.
    InputQueue& q = session().rawdatain;
    if (2 * q.size() < bufferSize() || q.firstLineEnd() < 0) guarded(pullFromLinks);
    const qsizetype end = q.firstLineEnd();
    guarded([&] { CheckMax(session().lineTime); });
    if (end >= 0 && q.size() > end + 1) return true;
    // Half a line waits: the port reports each further byte, so the rest is
    // taken as soon as it comes.
    if (end < 0) links().SerialComm->setRThreshold(1);
    if (!pump().Timer3.isActive()) pump().Timer3.start();
    return false;
}

// The line's text keeps its room from pass to pass, so cutting a line
// allocates nothing. A nested call finds the room taken and fills a text of
// its own.
QString g_lineRoom;

class LineRoom {
public:
    explicit LineRoom(LinePass& pass) : pass_(pass) { pass_.line.swap(g_lineRoom); }
    ~LineRoom() { pass_.line.swap(g_lineRoom); }
    LineRoom(const LineRoom&) = delete;
    LineRoom& operator=(const LineRoom&) = delete;

private:
    LinePass& pass_;
};

// What a line's handlers may have left on the pass is put back as a new
// pass has it; most lines leave nothing.
void startPass(LinePass& pass) {
    if (pass.rerouted) {
        pass.pointKind = QStringLiteral("R");
        pass.rerouted = false;
    }
    pass.leave = false;
    if (workOrigin()) setWorkOrigin(nullptr);
}

PassStep runStage(PassStep (*stage)(LinePass&), LinePass& pass) {
    PassStep next = PassStep::NextLineTest;
    // Stages guard their own risky steps; this is the last line of defence,
    // so that nothing ever ends the call with the pump off.
    if (!guarded([&] { next = stage(pass); })) return PassStep::EndOfPass;
    return next;
}
} // namespace

LinePass* currentPass() { return g_pass; }

void rerouteLine(const QString& line, const QString& pointKind) {
    if (!g_pass) return;
    g_pass->line = line;
    g_pass->pointKind = pointKind;
    g_pass->rerouted = true;
}

void leaveProcessData() {
    if (g_pass) g_pass->leave = true;
}

QString trimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == ' ') ++from;
    while (to > from && text.at(to - 1) == ' ') --to;
    return text.mid(from, to - from);
}

QString shownLine(const QString& line) { return line.endsWith('\r') ? line.left(line.size() - 1) : line; }

bool interpreterRunning() { return g_runs > 0; }

ProcessDataDepth processDataDepth() { return g_depth; }

void resetProcessDataDepth() { g_depth.deepest = g_depth.current; }

void ProcessData() {
    // A redraw replays a stored pause with the point index on its record: a
    // line taken meanwhile would be written over the stored records.
    if (linesHeld() > 0) return;
    ++g_depth.current;
    g_depth.deepest = std::max(g_depth.deepest, g_depth.current);
    struct Depth {
        ~Depth() { --g_depth.current; }
    } depth;
    links().SerialComm->setRThreshold(0);
    session().ErrText.clear();
    if (onlyBlanks(session().rawdatain)) return;
    // The pump keeps running through the run: a tick that comes while window
    // events run stops it (Timer3_Timer), and the run's end starts it again
    // if so. Stopping and restarting it for every run cost more than a short
    // line when lines come one at a time.
    ++g_runs;
    struct RunCount {
        ~RunCount() {
            --g_runs;
            // A failure reported once the lines are done (a click, a timer)
            // is told by its own text, not by what the last line left here.
            if (g_runs == 0) session().ErrText.clear();
            if (g_runs == 0) leaveArrivalClock();
            // The logs go to their files once the queue has been worked off;
            // while lines keep coming, their flush timer writes them.
            if (g_runs == 0 && session().rawdatain.firstLineEnd() < 0) guarded(flushLogs);
        }
    } counted;
    readLinksDuringRun();
    // One pass serves all the lines of the call, each line starting it
    // afresh: nothing runs between one line's pass and the next that could
    // tell it from a new one, and the line's text keeps its room.
    LinePass pass;
    LineRoom room(pass);
    PassScope scope(&pass);
    // Events let through before a line is cut are nobody's work but their
    // own; the line's origin holds from its cut to its pass's end, and the
    // origin the call found is given back when it returns.
    WorkOriginScope origin(nullptr);
    for (;;) {
        startPass(pass);
        PassStep next = runStage(takeLine, pass);
        if (next == PassStep::Classify) next = runStage(classifyLine, pass);
        if (next == PassStep::Leave) {
            // A run told to leave leaves the pump off, for what told it.
            pump().Timer3.stop();
            return;
        }
        if (next == PassStep::EndOfPass) guarded([&] { endOfPass(pass); });
        if (!nextLineFollows()) return;
    }
}
