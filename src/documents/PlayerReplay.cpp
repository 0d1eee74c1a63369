#include "documents/PlayerReplay.h"
#include "shared/Steps.h"
#include "plot/DigitalTraces.h"
#include "core/ErrorLog.h"
#include "core/PlotState.h"
#include "links/Links.h"
#include "platform/SerialControl.h"
#include "plot/Conversions.h"
#include "plot/DrawingReplay.h"
#include "plot/Grid.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/SmallPlotGrid.h"
#include "shared/Colors.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
PlayerBoxes g_boxes;
// Steps begun so far: a step that finds another one begun while it let
// window events run has been overtaken by it.
unsigned g_steps = 0;
// Whether a digital line has been replayed since the page was last cleared:
// the first one has no forerunner on the page.
bool g_digitalReplayed = false;

Page& page() {
    if (!pages().drawPage) throw RuntimeError("Object required");
    return *pages().drawPage;
}

double num(const Value& v) { return v.toNumber(); }

double checkedLog10(double v) {
    if (!(v > 0)) throw RuntimeError("Invalid procedure call or argument");
    return std::log10(v);
}

void restart(Session& s) {
    s.playLastX = s.playLastY = s.playLastDigTime = 0;
    s.playStarted = 0;
    g_digitalReplayed = false;
    tryStep([] { page().Cls(); });
    tryStep([] { Grid(0); });
    tryStep([] { objGrid(false); });
}

void analogPoint(Session& s, PlotState& p, const QString& text, double x) {
    tryStep([&] { page().setDrawWidth(p.AnalogWidth); });
    const double v = textValue(text);
    const double aMin = num(p.AMin), aMax = num(p.AMax), tMin = num(p.TMin), tMax = num(p.TMax);
    double y = aMax + aMin - v;
    tryStep([&] {
        if (p.logY && v != 0) y = checkedLog10(aMax) + checkedLog10(aMin) - checkedLog10(v);
    });
    if (s.playStarted == 0) {
        s.playLastX = x;
        s.playLastY = y;
        s.playStarted = 1;
    }
    tryStep([&] {
        const QColor colour = toQColor(p.AnalogColor);
        const double lo = LogC(aMin), hi = LogC(aMax);
        if (p.logY) {
            y = std::clamp(y, std::min(lo, hi), std::max(lo, hi));
            s.playLastY = std::clamp(s.playLastY, std::min(lo, hi), std::max(lo, hi));
            const double logMin = checkedLog10(aMin), logMax = checkedLog10(aMax);
            if (tMin < x && x <= tMax && logMin <= y && y <= logMax) {
                s.playLastY = std::clamp(s.playLastY, logMin, logMax);
                if (p.displayAnalog) page().Line(s.playLastX, s.playLastY, x, y, colour);
            }
        } else if (tMin < x && x < tMax) {
            if (s.playLastX < tMin) s.playLastX = tMin;
            y = std::clamp(y, std::min(aMin, aMax), std::max(aMin, aMax));
            s.playLastY = std::clamp(s.playLastY, std::min(lo, hi), std::max(lo, hi));
            if (p.displayAnalog && x <= tMax && aMin <= y && y <= aMax) {
                s.playLastY = std::clamp(s.playLastY, aMin, aMax);
                page().Line(s.playLastX, s.playLastY, x, y, colour);
            }
        }
    });
    s.playLastX = x;
    s.playLastY = y;
}

void digitalLine(Session& s, PlotState& p, const QString& text, double t) {
    tryStep([&] { page().setDrawWidth(p.DigitalWidth); });
    const QString bits = text.mid(1);
    // The first line replayed starts level at its own time, as it came: the
    // bits kept from before are the newest line's, not its forerunner's, and
    // would draw a change that never came.
    const bool first = !g_digitalReplayed;
    tryStep([&] { drawDigitalTraces(bits, first ? QString() : p.LastBits, first ? t : s.playLastDigTime, t); });
    // As a digital line leaves them: the store keeps its line without the end.
    p.LastBits = bits + u'\r';
    s.playLastDigTime = t;
    g_digitalReplayed = true;
}

QString positionText(const PointStore& store, int i) {
    const QString stamp = store.stamp(i);
    const qsizetype comma = stamp.indexOf(u',');
    return (comma < 0 ? stamp : stamp.mid(comma + 1)) + QStringLiteral(" (") + numberText(store.time(i)) +
           QStringLiteral(")- ") + QString::number(i + 1) + QStringLiteral(" of ") +
           QString::number(store.lastRecord() + 1);
}

void show(const std::function<void(const QString&)>& box, const QString& text) {
    if (box) box(text);
}

void boxesShown() {
    if (g_boxes.shown) g_boxes.shown();
}
} // namespace

void setPlayerBoxes(PlayerBoxes boxes) { g_boxes = std::move(boxes); }

void PlayData(int Datapos) {
    Session& s = session();
    s.PlayBusy = kTrue;
    const unsigned self = ++g_steps;
    // Every way out clears both flags: the player waits on them.
    struct Done {
        Session& s;
        int pos;
        bool overtaken = false;
        ~Done() {
            boxesShown();
            if (!overtaken) s.playLastPos = pos;
            s.SeekBusy = kFalse;
            s.PlayBusy = kFalse;
        }
    } done{s, Datapos};

    PlotState& p = Plot();
    if (s.playLastPos.isEmpty() || Datapos < num(s.playLastPos)) s.playLastPos = 0;
    const int from = std::max(0, static_cast<int>(num(s.playLastPos)));

    // A far jump replays many records: the window shows how far it has come,
    // as it does while a large plot file is read.
    WorkProgress progress(QStringLiteral("Playing Data"));
    // A position asked for while this step lets window events run (the
    // slider moved again, Reset) has been replayed by then: drawing the rest
    // of this one over it would leave the page past the position shown.
    // A redraw among them has drawn the whole plot and let go of the
    // position: the next step starts again from the first record. The
    // progress shown may let events run as well, so it goes first.
    // Record `i` is the next one to draw: a step begun among the events
    // goes on from what the page shows by then, and one asking for less
    // starts again on a cleared page.
    auto letEventsRun = [&](int i) {
        if (!s.playLastPos.isEmpty()) s.playLastPos = std::max(from, i - 1);
        progress.at(i - from, qint64(Datapos) - from + 1);
        boxesShown();
        QCoreApplication::processEvents();
        done.overtaken = g_steps != self || s.playLastPos.isEmpty();
        return !done.overtaken;
    };
    if (from < 1) restart(s);
    tryStep([&] { page().setDrawWidth(p.AnalogWidth); });

    // The player closed while the step lets window events run has drawn the
    // whole plot again: what is left of the step would draw over it.
    const bool forPlayer = s.PlayerOpen != 0;
    for (int i = from; i <= Datapos; ++i) {
        if (i % 100 == 0 && !letEventsRun(i)) break;
        if (forPlayer && !s.PlayerOpen) break;
        // Past the last record written lie empty slots, no records; window
        // events may have emptied or shortened the store meanwhile.
        PointStore& store = s.points;
        if (i > store.lastRecord()) break;
        const QString text = store.text(i);
        show(g_boxes.txtData, text);
        const QChar first = text.isEmpty() ? QChar() : text[0];
        if (first == u'^' && !emptiesKeptDrawings(text)) {
            static const QString stored = QStringLiteral("^");
            tryStep([&] { replayDrawLine(stored, text, i, 0); });
        } else if (first == u'%') {
            digitalLine(s, p, text, store.time(i));
        } else if (isNumericText(text)) {
            analogPoint(s, p, text, store.time(i));
        }
        const bool yield = p.showRedrawing && !(links().SerialComm && links().SerialComm->PortOpen());
        if (yield && !letEventsRun(i + 1)) break;
        if (i <= store.lastRecord()) show(g_boxes.txtPoint, positionText(store, i));
    }
}
