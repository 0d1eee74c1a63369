// The redraw: the page rebuilt from nothing, then every record of the point
// store replayed with the spans, scale, colours and switches that hold now.
#include "core/ErrorLog.h"
#include "shared/Steps.h"
#include "plot/DigitalTraces.h"
#include "platform/SerialControl.h"
#include "links/Links.h"
#include "plot/DrawingReplay.h"
#include "plot/Conversions.h"
#include "plot/Grid.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/SmallPlotGrid.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QApplication>
#include <QElapsedTimer>
#include "plot/DrawColors.h"
#include <cmath>
#include <optional>

namespace {

double num(const Value& v) { return v.toNumber(); }

QChar kindAt(const QString& kind, int i) { return i < kind.size() ? kind[i] : QChar(u' '); }

// Records of channels 10 and above are kept but never drawn.
bool replayedKind(const QString& kind, int chan) {
    if (kindAt(kind, 0) != u'A') return true;
    for (int i = 0; i + 1 < 3; ++i) {
        const QChar next = kindAt(kind, i + 1);
        if (kindAt(kind, i) == u'A' && (next == u' ' || next == u'L')) return true;
    }
    return chan >= 1 && chan <= 10;
}

struct Replay {
    PlotState& p;
    std::optional<WorkProgress>& progress; // started once the redraw first lets events run
    std::optional<double> digitalTime;   // previous digital record's time
    std::optional<std::pair<double, double>> plain; // previous plain value (x, page y)

    // The drawing page as it is now: a replayed page code may change it.
    Page& page() const {
        if (!pages().drawPage) throw RuntimeError("Object required");
        return *pages().drawPage;
    }

    void digital(const QString& text, double tr) {
        tryStep([&] { page().setDrawWidth(p.DigitalWidth); });
        const QString bits = text.mid(1);
        // The first record replayed has no predecessor here: the bits kept
        // from before the redraw are the newest line's, not its own
        // forerunner's, and would draw a change that never came.
        tryStep([&] { drawDigitalTraces(bits, digitalTime ? p.LastBits : QString(), digitalTime.value_or(tr), tr); });
        // As a digital line leaves them: the store keeps its line without the end.
        p.LastBits = bits + u'\r';
        digitalTime = tr;
    }

    // An older plot file's plain number: a value of channel 0.
    void plainValue(const QString& text, double x) {
        const double v = textValue(text);
        const double tMin = num(p.TMin), tMax = num(p.TMax);
        double y = 0;
        tryStep([&] {
            y = p.logY ? std::log10(num(p.AMax)) + std::log10(num(p.AMin)) - LogC(v) : num(p.AMax) + num(p.AMin) - v;
        });
        if (!plain) plain = std::make_pair(x, y);
        double px = plain->first, py = plain->second; // no structured bindings: clang 14 cannot capture them
        tryStep([&] {
            double lo, hi, pyLo, pyHi;
            if (p.logY) {
                if (!(tMin < x && x <= tMax)) return;
                lo = LogC(p.AMin), hi = LogC(p.AMax);
                pyLo = std::log10(num(p.AMin)), pyHi = std::log10(num(p.AMax));
            } else {
                if (!(tMin < x && x < tMax)) return;
                if (px < tMin) px = tMin;
                lo = pyLo = num(p.AMin), hi = pyHi = num(p.AMax);
            }
            y = std::min(std::max(y, lo), hi);
            py = std::min(std::max(py, pyLo), pyHi);
            if (p.displayAnalog) {
                page().setDrawWidth(p.AnalogWidth);
                page().Line(px, py, x, y, toQColor(p.AnalogColor));
            }
        });
        plain = std::make_pair(x, y);
    }

    // Channel records replay with numbers what their "LINE" text would draw.
    // The shared drawing state they leave (converted arguments, colour, pen)
    // is set once, from the last of a run, before anything else reads it.
    struct Segments {
        double tMin = 0, tMax = 0, mul = 1, hi = 0, lo = 0;
        bool linear = true, displayAnalog = true, yDivides = true;
        int last = -1;          // last channel record replayed since the state was set
        bool lastDrawn = false; // it lay inside the span
    };

    void segmentSpan(Segments& g) {
        g.tMin = num(p.TMin);
        g.tMax = num(p.TMax);
        g.displayAnalog = p.displayAnalog;
        g.linear = !p.logY;
        yPlainValue(0); // repairs AMul (and the log limits) as the conversions do
        g.mul = num(p.AMul);
        g.yDivides = p.plotMode == 0;
        g.hi = LogC(p.AMax);
        g.lo = LogC(p.AMin);
        page().setDrawWidth(p.AnalogWidth); // as every channel code sets it before it draws
    }

    double segmentY(const Segments& g, double v) const {
        if (!g.linear) return limitedPageY(yPlainValue(v));
        const double c = g.yDivides ? v / g.mul : v;
        double y = g.hi + g.lo - g.mul * c;
        if (y > g.hi) y = g.hi;
        if (y < g.lo) y = g.lo;
        return y;
    }

    void segment(Segments& g, const PointStore& s, int i, Page& pg) {
        const double x1 = s.x1(i), x2 = s.time(i);
        g.last = i;
        g.lastDrawn = !(x1 < g.tMin || x2 > g.tMax);
        if (g.lastDrawn && g.displayAnalog)
            pg.TraceLine(s.channel(i), x1, segmentY(g, s.y1(i)), x2, segmentY(g, s.y2(i)), s.colour(i));
    }

    void settle(Segments& g, const PointStore& s) {
        if (g.last < 0) return;
        const int i = g.last;
        g.last = -1;
        tryStep([&] {
            if (p.drawingWidth == 0) p.drawingWidth = 2;
            Page& pg = page();
            pg.setDrawWidth(p.drawingWidth);
            if (pg.width() > 0 && pg.height() > 0) p.circAspect = 1.6 * pg.height() / pg.width();
            auto& cvt = p.cvtArgs;
            cvt[1] = s.x1(i);
            cvt[2] = yPlainValue(s.y1(i));
            cvt[3] = s.time(i);
            cvt[4] = yPlainValue(s.y2(i));
            p.drawColor = drawColourArgument(s.colourText(i)).kept;
            pg.setFillColor(s.colour(i));
            if (g.lastDrawn) {
                pg.setFillStyle(p.dstlValue);
                if (g.displayAnalog) pg.setDrawWidth(p.AnalogWidth);
            }
            session().ErrText.clear();
        });
    }

    // A slice of the replay is this long at most before window events run.
    static constexpr qint64 kSliceMs = 50;

    void pass() {
        PointStore& s = session().points;
        tryStep([&] { page().Cls(); });
        Grid(0);
        // Small plots marked for it are cleared and gridded afresh with the page.
        tryStep([] { objGrid(false); });
        if (s.empty()) return;
        const int last = s.lastRecord();
        tryStep([&] { page().setDrawWidth(p.AnalogWidth); });
        const bool pause = p.showRedrawing && !links().SerialComm->PortOpen();
        const unsigned generation = s.generation();
        Segments g;
        bool spanKnown = false;
        QElapsedTimer slice;
        slice.start();
        for (int i = 0; i <= last; ++i) {
            // Window events may have reset or flushed the store under the replay.
            if (s.generation() != generation || i >= s.size()) {
                if (s.generation() != generation) p.redrawAgain = true;
                break;
            }
            const int chan = s.chan(i);
            if (s.slot(i) == PointStore::Slot::Channel) {
                if (!p.showChannel[static_cast<size_t>(chan - 1)]) continue;
                Page* pg = pages().drawPage;
                if (!pg) continue;
                if (!spanKnown) {
                    tryStep([&] { segmentSpan(g); });
                    spanKnown = true;
                }
                tryStep([&] { segment(g, s, i, *pg); });
            } else {
                const QString kind = s.kind(i);
                if (!replayedKind(kind, chan)) continue;
                if (chan >= 1 && chan <= 10 && !p.showChannel[static_cast<size_t>(chan - 1)]) continue;
                settle(g, s);
                const QString text = s.text(i);
                const QChar first = text.isEmpty() ? QChar() : text[0];
                if (first != u'^' && first != u'%' && isNumericText(text)) plainValue(text, s.time(i));
                if (text.startsWith(u'%')) digital(text, s.time(i));
                if (text.startsWith(u'^') && !emptiesKeptDrawings(text)) {
                    const int saved = s.DatPointer;
                    s.DatPointer = i;
                    static const QString stored = QStringLiteral("^");
                    replayDrawLine(stored, text, i, 0);
                    s.DatPointer = std::min(saved, std::max(0, s.size() - 1));
                }
                spanKnown = false; // the record may have changed the pen or the plot's settings
            }
            const bool paused = pause && i % 100 == 0;
            if (paused || ((i & 1023) == 0 && slice.elapsed() >= kSliceMs)) {
                settle(g, s);
                p.redrawYielding = true;
                // A redraw long enough to let events run shows how far it
                // has come; the progress shown may let events run too.
                if (!progress) progress.emplace(QStringLiteral("Refreshing"));
                progress->at(i, qint64(last) + 1);
                QCoreApplication::processEvents();
                p.redrawYielding = false;
                spanKnown = false;
                slice.restart();
            }
        }
        if (s.generation() == generation) settle(g, s);
    }
};

} // namespace

namespace {
unsigned passes = 0;
}

unsigned redrawPasses() { return passes; }

void redraw() {
    if (!session().plotReady) return;
    PlotState& p = Plot();
    if (p.redrawDepth >= 1) {
        // Asked for by a window event while the replay let them run: it
        // follows the running one instead of being lost.
        if (p.redrawYielding) p.redrawAgain = true;
        return;
    }
    if (!pages().drawPage) return;
    // Only while it runs: the message it covers, say what a resize came
    // after, is shown again at its end.
    engineView().passingNote(QStringLiteral("Refreshing"));
    ++p.redrawDepth;
    engineView().userStatusColours(settings().PicColorBack(), settings().picColorText());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The page shows the whole plot now: the data player's next step starts
    // again from the first record instead of going on over it.
    session().playLastPos = Value();
    std::optional<WorkProgress> progress;
    do {
        p.redrawAgain = false;
        ++passes;
        Replay{p, progress, {}, {}}.pass();
    } while (p.redrawAgain);
    engineView().passingNoteDone();
    QApplication::restoreOverrideCursor();
    --p.redrawDepth;
}
