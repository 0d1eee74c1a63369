#include "plot/Grid.h"
#include "shared/Steps.h"
#include "platform/Fonts.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "plot/DrawingReplay.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "core/PlotState.h"
#include "plot/SmallPlotGrid.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <algorithm>
#include <utility>
#include <vector>
#include <cmath>

namespace {

// A grid count far beyond what a page can show would keep the grid drawing
// for seconds at every redraw, most lines landing on the same pixels. Lines
// half a pixel apart already cover every pixel the whole count would, so no
// more are drawn (two for an axis that takes no pixel); where the page gives
// no pixel size, this many at most.
constexpr double kMostLines = 100000;

// Which of a grid's lines are drawn: every stride-th of them, count + 1 in
// all, spread over the whole axis; `pixels` is the axis's length on the page.
struct GridSteps {
    double stride = 1, count = 0;
    GridSteps(double lines, double pixels) {
        double most = std::isfinite(pixels) ? std::max(2 * std::abs(pixels), 1.0) : kMostLines;
        most = std::min(most, kMostLines);
        if (lines > most) {
            stride = lines / most;
            count = most;
        } else {
            count = std::floor(lines);
        }
    }
};

double num(const Value& v) { return v.toNumber(); }

// The user scale a page's grid lays out over yLo..yHi (top and height) and
// over the time axis (left and width): the margins the gaps ask for.
std::pair<double, double> verticalSpan(const PlotState& p, double yLo, double yHi) {
    const double s = yHi - yLo, b = s / 15;
    return p.topGap ? std::pair(yLo - 11 * b, s + 14 * b) : std::pair(yLo - 2 * b, s + 4 * b);
}

std::pair<double, double> horizontalSpan(double tMin, double T) {
    const double u = T / 12, gap = session().rightGap;
    return {gap == 1 ? tMin - 1.2 * u : tMin - 1.5 * u, T + gap * 2 * u};
}

// The grid colour lightened by half a step in each component.
ColorValue minorGridColor(ColorValue grid) {
    auto up = [](ColorValue c) { return std::min<ColorValue>(c + 128, 255); };
    return rgbColor(int(up(grid & 0xFF)), int(up((grid >> 8) & 0xFF)), int(up((grid >> 16) & 0xFF)));
}

// A logarithm is a whole number when, in single precision, it equals the
// whole part of itself plus a half.
bool wholeLog(double l) {
    const float f = static_cast<float>(l);
    return f == std::floor(f + 0.5f);
}

// A single-precision number in the short signed form: " 100", " .1", "-5".
QString singleShortText(double v) {
    QString t = singleText(static_cast<float>(v));
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0."))) t.remove(1, 1);
    return v < 0 ? t : u' ' + t;
}

} // namespace

QString logScaleLabel(double v) {
    if (std::isfinite(v) && !std::isfinite(static_cast<float>(v))) return {};
    const QString text = singleShortText(v);
    const double back = textValue(text);
    if (back < 0.0001 || back > 10000) return "1e" + singleShortText(std::log10(v));
    return text;
}

namespace {

struct Face {
    PlotState& p;
    Page& page;
    Page* other;
    double W;        // page width in twips: text sizes follow it
    double tMin, T;  // time axis

    void line(double x1, double y1, double x2, double y2, ColorValue c) {
        tryStep([&] { page.Line(x1, y1, x2, y2, toQColor(c)); });
    }
    void font(double divisor) {
        tryStep([&] { page.setFontSize(W / divisor); });
    }
    void printAt(double x, double y, const QString& text) {
        tryStep([&] {
            page.CurrentX = x;
            page.CurrentY = y;
            page.Print(text);
        });
    }

    // Vertical scale of both pages over yLo..yHi, with the margins the top
    // gap asks for; the drawing page is erased to the plot background.
    void verticalScale(double yLo, double yHi) {
        // Plain copies: structured bindings cannot be captured by every compiler we build with.
        const std::pair<double, double> span = verticalSpan(p, yLo, yHi);
        const double top = span.first, height = span.second;
        tryStep([&] { page.setScaleTop(top); });
        tryStep([&] { page.setScaleHeight(height); });
        tryStep([&] { page.setBackColor(toQColor(p.PlotBackColor)); });
        if (other) {
            tryStep([&] { other->setScaleTop(top); });
            tryStep([&] { other->setScaleHeight(height); });
        }
    }

    void horizontalScale() {
        const std::pair<double, double> span = horizontalSpan(tMin, T);
        const double left = span.first, width = span.second;
        for (Page* pg : {&page, other}) {
            if (!pg) continue;
            tryStep([&] { pg->setScaleLeft(left); });
            tryStep([&] { pg->setScaleWidth(width); });
            tryStep([&] { pg->setDrawWidth(p.GridWidth); });
        }
    }

    void logAxis() {
        const double aMin = num(p.AMin), aMax = num(p.AMax);
        const double lMin = std::log10(aMin), lMax = std::log10(aMax);
        // Limits far apart, such as 1e-10 and 1e300, have a quotient past the
        // numbers though their decades are few: counted from the quotient the
        // lines would go on without end, so the logarithms count them then.
        // A count that is still no number draws the first decade alone.
        double d = 0;
        tryStep([&] {
            const double q = std::log(aMax / aMin) / std::log(10.0);
            d = std::isfinite(q) ? q : finiteOrOverflow(lMax - lMin);
        });
        verticalScale(lMin, lMax);
        p.ALines = session().inObjGrid ? 10.0 : d + 2;
        tryStep([] { replayBackground(); }); // again, on the page the logarithmic scale erased
        auto yOf = [&](double v) { return lMax + lMin - std::log10(v); };
        // The value n decades above the minimum; where ten to the n alone is
        // past the numbers, the minimum's decade is added before the power.
        auto decade = [&](double n) {
            const double v = std::pow(10.0, n) * aMin;
            return std::isfinite(v) ? v : std::pow(10.0, n + lMin);
        };
        if (p.displayGrid) {
            for (double n = 0; n <= d; ++n)
                for (int k = 1; k <= 10; ++k) {
                    const double y = yOf(k * decade(n));
                    line(tMin, y, tMin + T, y, p.MGridColor);
                }
            for (double n = -1; n <= d; ++n) {
                const double y = yOf(decade(n + 1));
                line(tMin, y, tMin + T, y, p.GridColor);
            }
        }
        if (p.displayScales)
            for (double n = -1; n <= d; ++n) {
                const double y = yOf(decade(n + 1));
                line(tMin - T / 200, y, tMin, y, p.GridColor);
            }
        setFont();
        if (p.displayScales)
            for (double n = -1; n <= d; ++n) {
                const double v = decade(n + 1);
                const QString label = logScaleLabel(v);
                if (label.isEmpty()) continue;
                printAt(tMin - T / 200 - page.TextWidth(label), yOf(v) - page.TextHeight(label) / 2, label);
            }
    }

    void linearAxis() {
        if (session().inObjGrid) p.ALines = 10;
        const double aMin = num(p.AMin), s = num(p.AMax) - aMin;
        const double lines = num(p.ALines);
        // No analog lines asked for leaves out only the analog lines.
        if (p.displayGrid && lines != 0) {
            const GridSteps steps(lines, page.pixelY(aMin + s) - page.pixelY(aMin));
            const bool minor = roundHalfEven(lines) % 10 == 0;
            for (double k = 0; k <= steps.count; ++k) {
                const double y = aMin + k * steps.stride * s / lines;
                line(tMin, y, tMin + T, y, minor ? p.MGridColor : p.GridColor);
            }
            if (minor)
                for (int n = 0; n <= 10; ++n) line(tMin, aMin + n * s / 10, tMin + T, aMin + n * s / 10, p.GridColor);
        }
        if (p.displayScales)
            for (int n = 0; n <= 10; ++n) line(tMin - T / 200, aMin + n * s / 10, tMin, aMin + n * s / 10, p.GridColor);
    }

    // No time lines asked for leaves out only the time lines.
    void timeGrid(double yTop, double yBottom) {
        const double lines = num(p.TLines);
        if (!p.displayGrid || lines == 0) return;
        const GridSteps steps(lines, page.pixelX(tMin + T) - page.pixelX(tMin));
        const bool minor = roundHalfEven(lines) % 10 == 0;
        for (double k = 0; k <= steps.count; ++k) {
            const double x = tMin + k * steps.stride * T / lines;
            line(x, yTop, x, yBottom, minor ? p.MGridColor : p.GridColor);
        }
        if (minor)
            for (int n = 0; n <= 10; ++n) line(tMin + n * T / 10, yTop, tMin + n * T / 10, yBottom, p.GridColor);
    }

    void setFont() {
        tryStep([&] { page.setFontName(drawingFamily()); });
        tryStep([&] { page.setFontBold(true); });
        font(1250);
        tryStep([&] { page.setForeColor(toQColor(p.PlotTextColor)); });
    }

    void labels() {
        const double aMin = num(p.AMin), aMax = num(p.AMax);
        if (!p.logY)
            for (int n = 0; n <= 10; ++n) {
                const QString label = formatNumber(aMin + (10 - n) * (aMax - aMin) / 10, session().analogMask.withOrigin().value);
                printAt(tMin - T / 200 - page.TextWidth(label), aMin + n * (aMax - aMin) / 10 - page.TextHeight(label) / 2, label);
            }
        if (!p.fileStartDate.isValid()) p.fileStartDate = p.plotStartDate;
        double labelY = 0;
        tryStep([&] { labelY = LogC(p.AMax) + (LogC(p.AMax) - LogC(p.AMin)) / 60; });
        for (int n = 0; n <= 5; ++n) {
            const double t = tMin + n * T / 5;
            if (!p.realTime) {
                const QString label = formatNumber(tMin / p.TDiv + n * T / (5 * p.TDiv), "0.00");
                printAt(t - page.TextWidth(label) / 2, labelY, label);
                continue;
            }
            const ClockReading clock = clockReading(p.fileStartDate, t);
            const QString& label = clock.text;
            const QString date = formatDateTime(clock.at, "mm/dd/yy");
            font(1500);
            printAt(t - page.TextWidth(label) / 2, labelY, label);
            // The date under it in the same size: any smaller and a window
            // of a laptop's width draws it too small to read.
            tryStep([&] {
                page.CurrentX = t - page.TextWidth(date) / 2;
                page.Print(date);
            });
        }
        font(1000);
        const QString& xLabel = p.Tunits.withOrigin().value;
        const QString& yLabel = p.Aunits.withOrigin().value;
        printAt(tMin + T / 2 - page.TextWidth(xLabel) / 2, page.ScaleTop() + 0.93 * page.ScaleHeight(), xLabel);
        tryStep([&] { page.CurrentY = page.ScaleTop() + page.ScaleHeight() / 2 - page.ScaleHeight() * yLabel.size() / 60; });
        for (const QChar ch : yLabel)
            tryStep([&] {
                page.CurrentX = page.ScaleLeft() + page.ScaleWidth() / 200;
                page.Print(QString(ch));
            });
    }

    // The kept "@" lines. Lines for plot objects are drawn only on a small
    // plot; lines for the object area on every page, each line once. A kept
    // "FGRD" would draw the grid, and so replay itself, without end: it is
    // not replayed. A kept "CLRC" emptied the list when it came; replayed,
    // it would lose the lines kept after it: it is not replayed either. Nor
    // is the list replayed again by a grid that a kept line draws afresh on
    // the page being replayed (an "FGRD" on the object area or on a small
    // plot): that would replay the same line without end.
    void replay() {
        static std::vector<const Page*> replaying;
        if (std::find(replaying.cbegin(), replaying.cend(), &page) != replaying.cend()) return;
        replaying.push_back(&page);
        struct Done {
            ~Done() { replaying.pop_back(); }
        } done;
        const bool objects = session().inObjGrid;
        static const QString keptPrefix = QStringLiteral("@");
        font(1250);
        DrawListStore& d = G().drawings;
        for (int n = 0; n < d.DrawCount && n < DrawListStore::kEntries; ++n) {
            const QString kept = d.DrawList[static_cast<size_t>(n)];
            const QString upper = kept.toUpper();
            if (upper.mid(1, 4) == QLatin1String("FGRD") || emptiesKeptDrawings(kept)) continue;
            const bool objectLine = upper.contains(QLatin1String("POBJ"));
            if (upper.contains(QLatin1String("OBACK")) || (objects && objectLine)) replayDrawLine(keptPrefix, kept, 0, 0);
            else if (!objectLine && !objects) replayDrawLine(keptPrefix, kept, 0, 0);
        }
    }
};

} // namespace

void Grid(int) {
    PlotPages& pg = pages();
    PlotState& p = Plot();
    if (!pg.drawPage) return;
    Face f{p, *pg.drawPage, pg.otherPage == pg.drawPage ? nullptr : pg.otherPage, 0, 0, 0};
    f.W = f.page.width() * 15.0;

    // What was drawn on the object area goes; the kept lines draw it again.
    if (session().backDrawn && !session().inObjGrid && pg.PicBack) tryStep([&] { pg.PicBack->Cls(); });
    p.MGridColor = minorGridColor(p.GridColor);
    if (p.logY) {
        tryStep([&] { if (num(p.AMin) <= 0) p.AMin = 1; });
        tryStep([&] { if (num(p.AMax) <= 0) p.AMax = 1000; });
        tryStep([&] { if (!wholeLog(LogC(p.AMin))) p.AMin = 1; });
        tryStep([&] { if (!wholeLog(LogC(p.AMax))) p.AMax = 1000; });
        // The configuration window shows the limits in force, repaired or not.
        tryStep([&] {
            settings().txtmax.set(numberText(num(p.AMax)));
            settings().txtmin.set(numberText(num(p.AMin)));
        });
    }
    tryStep([&] { f.page.setDrawMode(Page::kCopyPen); });
    f.verticalScale(num(p.AMin), num(p.AMax));
    f.tMin = num(p.TMin);
    f.T = num(p.TMax) - f.tMin;
    f.horizontalScale();
    tryStep([] { replayBackground(); });
    if (p.logY) f.logAxis();
    else f.linearAxis();

    const double yTop = p.logY ? std::log10(num(p.AMax)) : num(p.AMax);
    const double yBottom = p.logY ? std::log10(num(p.AMin)) : num(p.AMin);
    f.timeGrid(yTop, yBottom);
    if (p.displayScales && !p.logY) {
        const double aMax = num(p.AMax), tick = (aMax - num(p.AMin)) / 50;
        for (int n = 0; n <= 10; ++n) f.line(f.tMin + n * f.T / 10, aMax, f.tMin + n * f.T / 10, aMax + tick, p.GridColor);
    }
    f.setFont();
    if (p.displayScales) f.labels();
    f.replay();
    tryStep([] { matchSmallPlotScales(); });
}

void setGridScale(Page& page) {
    const PlotState& p = Plot();
    const double tMin = num(p.TMin);
    const double yLo = p.logY ? std::log10(num(p.AMin)) : num(p.AMin);
    const double yHi = p.logY ? std::log10(num(p.AMax)) : num(p.AMax);
    const auto [top, height] = verticalSpan(p, yLo, yHi);
    const auto [left, width] = horizontalSpan(tMin, num(p.TMax) - tMin);
    page.setScaleTop(top);
    page.setScaleHeight(height);
    page.setScaleLeft(left);
    page.setScaleWidth(width);
    page.setDrawWidth(p.GridWidth);
}
