// The redraw: the page rebuilt from nothing, then every record of the point
// store replayed with the spans, scale, colours and switches that hold now.
#include "core/ErrorLog.h"
#include "platform/SerialControl.h"
#include "links/Links.h"
#include "plot/DrawingReplay.h"
#include "plot/Conversions.h"
#include "plot/Grid.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include <QApplication>
#include <cmath>
#include <optional>

namespace {

template <typename F> void step(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        // a failed step is abandoned; the replay goes on
    }
}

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

int bit(QChar c) {
    const int v = c.isDigit() ? c.digitValue() : 0;
    return v > 1 ? 1 : v;
}

struct Replay {
    PlotState& p;
    std::optional<double> digitalTime;   // previous digital record's time
    std::optional<std::pair<double, double>> plain; // previous plain value (x, page y)

    // The drawing page as it is now: a replayed page code may change it.
    Page& page() const {
        if (!pages().drawPage) throw RuntimeError("Object required");
        return *pages().drawPage;
    }

    void digital(const QString& text, double tr) {
        step([&] { page().setDrawWidth(p.DigitalWidth); });
        const QString bits = text.mid(1);
        step([&] {
            const double tMin = num(p.TMin), tMax = num(p.TMax);
            if (!p.displayDigital || !(tMin < tr && tr < tMax)) return;
            const double rows = p.logY ? 16 : num(p.ALines);
            const double lo = LogC(p.AMin), h = (LogC(p.AMax) - lo) / rows;
            if (!std::isfinite(h)) return;
            double pt = digitalTime.value_or(tr);
            if (pt < tMin) pt = tMin;
            const QColor colour = toQColor(p.DigitalColor);
            const QString& last = p.LastBits;
            const qsizetype n = bits.size();
            for (qsizetype k = 1; k <= n; ++k) {
                const double r = double(n - k + 1);
                const int b = bit(bits[k - 1]);
                const int was = last.isEmpty() ? b : (k <= last.size() ? bit(last[k - 1]) : 0);
                const double y1 = lo + r * h - b * h / 2, y0 = lo + r * h - was * h / 2;
                if (p.squareDigital) {
                    page().Line(pt, y0, tr, y0, colour);
                    page().Line(tr, y0, tr, y1, colour);
                } else {
                    page().Line(pt, y0, tr, y1, colour);
                }
            }
        });
        p.LastBits = bits;
        digitalTime = tr;
    }

    // An older plot file's plain number: a value of channel 0.
    void plainValue(const QString& text, double x) {
        const double v = textValue(text);
        const double tMin = num(p.TMin), tMax = num(p.TMax);
        double y = 0;
        step([&] {
            y = p.logY ? std::log10(num(p.AMax)) + std::log10(num(p.AMin)) - LogC(v) : num(p.AMax) + num(p.AMin) - v;
        });
        if (!plain) plain = std::make_pair(x, y);
        auto [px, py] = *plain;
        step([&] {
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

    void pass() {
        PointStore& s = session().points;
        step([&] { page().Cls(); });
        Grid(0);
        const int n = static_cast<int>(s.ptText.size());
        if (n == 0) return;
        const int ptr = std::clamp(s.DatPointer, 0, n - 1);
        const int last = s.ptText[static_cast<size_t>(ptr)].isEmpty() ? ptr - 1 : ptr;
        step([&] { page().setDrawWidth(p.AnalogWidth); });
        const bool pause = p.showRedrawing && !links().SerialComm->PortOpen();
        for (int i = 0; i <= last; ++i) {
            // Window events may have reset the store under the replay.
            if (i >= static_cast<int>(s.ptText.size())) break;
            const auto k = static_cast<size_t>(i);
            const int chan = s.ptChan[k];
            if (!replayedKind(s.ptKind[k], chan)) continue;
            if (chan >= 1 && chan <= 10 && !p.showChannel[static_cast<size_t>(chan - 1)]) continue;
            const QString text = s.ptText[k];
            const QChar first = text.isEmpty() ? QChar() : text[0];
            if (first != u'^' && first != u'%' && isNumericText(text)) plainValue(text, s.ptTime[k]);
            if (text.startsWith(u'%')) digital(text, s.ptTime[k]);
            if (text.startsWith(u'^')) {
                const int saved = s.DatPointer;
                s.DatPointer = i;
                static const QString stored = QStringLiteral("^");
                replayDrawLine(stored, text, i, 0);
                s.DatPointer = std::min(saved, std::max(0, static_cast<int>(s.ptText.size()) - 1));
            }
            if (pause && i % 100 == 0) {
                p.redrawYielding = true;
                QCoreApplication::processEvents();
                p.redrawYielding = false;
            }
        }
    }
};

} // namespace

void redraw() {
    if (!session().plotReady) return;
    PlotState& p = Plot();
    engineView().statusMessage("Refreshing");
    if (p.redrawDepth >= 1) {
        // Asked for by a window event while the replay let them run: it
        // follows the running one instead of being lost.
        if (p.redrawYielding) p.redrawAgain = true;
        return;
    }
    if (!pages().drawPage) return;
    ++p.redrawDepth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    do {
        p.redrawAgain = false;
        Replay{p, {}, {}}.pass();
    } while (p.redrawAgain);
    engineView().plotPanel(2, QString());
    QApplication::restoreOverrideCursor();
    --p.redrawDepth;
}
