// A trace drawn value by value must leave the very pixels that drawing every
// segment with Line leaves, whatever the values do inside a pixel column,
// whatever is drawn or read between them.
#include "plot/Page.h"
#include <QImage>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>

namespace {

struct TraceCase {
    std::string name;
    int width = 200, height = 100;  // the page, in pixels
    int points = 4000;              // values per trace, many to a pixel column
    int traces = 1;
    int pen = 1;
    std::function<double(int trace, int i)> y; // in the page's scale, 0 at the top to 100
    int gapEvery = 0;     // every n-th segment is left out
    int dotEvery = 0;     // a point of another colour every n values
    int readEvery = 0;    // the page is read every n values
    int xorFrom = -1;     // values from here to the end of the next hundredth draw in XOR
    int widerFrom = -1;   // the pen grows by two from this value on
    int moveAt = -1;      // from this value the page's scale is moved and stretched
    int growAt = -1;      // from this value the page is larger
    bool logAxis = false; // the values are drawn on a logarithmic scale
    double top = 0, span = 100; // the page's vertical scale
};

// The same noise on every run.
double noise(int trace, int i) {
    unsigned s = unsigned(i) * 2654435761u ^ unsigned(trace + 1) * 40503u;
    s ^= s >> 13;
    s *= 0x5bd1e995u;
    s ^= s >> 15;
    return double(s % 10000) / 100.0;
}

const QColor kColours[] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0)};

QImage drawn(const TraceCase& c, bool traced) {
    Page page;
    page.resize(c.width, c.height);
    page.setBackColor(QColor(255, 255, 255));
    page.setScaleLeft(0);
    page.setScaleWidth(c.points);
    page.setScaleTop(c.top);
    page.setScaleHeight(c.span);
    page.setDrawWidth(c.pen);
    const auto value = [&c](int t, int i) {
        const double y = c.y(t, i);
        return c.logAxis ? 50 * std::log10(std::max(y, 0.01)) : y;
    };
    for (int i = 1; i < c.points; ++i) {
        if (i == c.widerFrom) page.setDrawWidth(c.pen + 2);
        if (i == c.moveAt) {
            page.setScaleLeft(-0.1 * c.points);
            page.setScaleWidth(1.2 * c.points);
            page.setScaleTop(c.top - 0.2 * c.span);
            page.setScaleHeight(1.3 * c.span);
        }
        if (i == c.growAt) page.resize(c.width + 57, c.height + 31);
        if (i == c.xorFrom) page.setDrawMode(7);
        if (i == c.xorFrom + c.points / 100) page.setDrawMode(Page::kCopyPen);
        for (int t = 0; t < c.traces; ++t) {
            if (c.gapEvery && i % c.gapEvery == 0) continue;
            const double y1 = value(t, i - 1), y2 = value(t, i);
            const QColor& colour = kColours[t % 4];
            if (traced) page.TraceLine(t, i - 1, y1, i, y2, colour);
            else page.Line(i - 1, y1, i, y2, colour);
        }
        if (c.dotEvery && i % c.dotEvery == 0) page.PSet(i, 50, QColor(0, 0, 0));
        if (c.readEvery && i % c.readEvery == 0) (void)page.Image();
    }
    return page.Image().copy();
}

class PageTraceTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(PageTraceTest, TracedPixelsAreTheSegmentsPixels) {
    const TraceCase& c = GetParam();
    const QImage want = drawn(c, false), got = drawn(c, true);
    ASSERT_EQ(got.size(), want.size());
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y) && differ++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY;
}

const auto kSine = [](int t, int i) { return 50 + 40 * std::sin(0.002 * i + t); };

INSTANTIATE_TEST_SUITE_P(
    Traces, PageTraceTest,
    ::testing::Values(
        TraceCase{.name = "flat", .y = [](int, int) { return 37.3; }},
        TraceCase{.name = "sine", .y = kSine},
        TraceCase{.name = "steps", .y = [](int, int i) { return (i / 333) % 2 ? 20.0 : 80.0; }},
        TraceCase{.name = "spikes", .y = [](int, int i) { return i % 97 == 0 ? 2.0 : 60 + (i % 7) * 0.01; }},
        TraceCase{.name = "noise", .y = noise},
        TraceCase{.name = "few_values", .points = 150, .y = noise},
        TraceCase{.name = "crossing_traces", .traces = 4, .y = kSine},
        TraceCase{.name = "noisy_traces_close", .traces = 3,
                  .y = [](int t, int i) { return 50 + t + noise(t, i) / 20; }},
        TraceCase{.name = "same_colour_traces", .traces = 4, .y = noise},
        // Ten channels a row apart, wandering slowly: most values stay inside
        // the rows their column already covers while the others close in.
        TraceCase{.name = "ten_slow_traces_close", .traces = 10, .pen = 2,
                  .y = [](int t, int i) { return 50 + 1.5 * t + 3 * std::sin(0.004 * i + t) + noise(t, i) / 200; }},
        // Traces of a wider pen a few rows apart, noisy enough that pairs
        // come as near as touching rows and overlap now and then.
        TraceCase{.name = "noisy_traces_close_pen_2", .traces = 4, .pen = 2,
                  .y = [](int t, int i) { return 50 + 3 * t + noise(t, i) / 25; }},
        TraceCase{.name = "noisy_traces_close_pen_3", .traces = 4, .pen = 3,
                  .y = [](int t, int i) { return 50 + 4 * t + noise(t, i) / 25; }},
        TraceCase{.name = "gaps", .traces = 2, .y = kSine, .gapEvery = 7},
        TraceCase{.name = "wide_pen", .traces = 3, .pen = 3, .y = noise},
        TraceCase{.name = "even_wide_pen", .traces = 2, .pen = 4, .y = kSine},
        TraceCase{.name = "very_wide_pen_steps", .traces = 2, .pen = 9,
                  .y = [](int t, int i) { return (i / 250 + t) % 2 ? 30.0 : 70.0; }},
        TraceCase{.name = "pen_grows", .traces = 2, .pen = 1, .y = kSine, .widerFrom = 2100},
        TraceCase{.name = "dots_between", .traces = 2, .pen = 2, .y = kSine, .dotEvery = 13},
        TraceCase{.name = "read_between", .traces = 2, .y = noise, .readEvery = 37},
        TraceCase{.name = "xor_stretch", .traces = 2, .y = kSine, .xorFrom = 1500},
        TraceCase{.name = "log_axis", .traces = 2, .y = [](int t, int i) { return 1 + 99 * noise(t, i) / 100; },
                  .logAxis = true},
        // The page's scale moves under open columns, or the page grows.
        TraceCase{.name = "scale_moves", .traces = 3, .pen = 2, .y = kSine, .moveAt = 1700},
        TraceCase{.name = "page_grows", .traces = 3, .y = kSine, .growAt = 2300},
        TraceCase{.name = "upside_down_scale", .traces = 2, .y = kSine, .top = 100, .span = -100},
        // Values far from the scale's origin, a narrow span below them: the
        // distances lose most of their digits before they become places.
        TraceCase{.name = "far_from_the_origin", .traces = 2, .y = [](int t, int i) { return 1e6 + kSine(t, i); },
                  .top = 1e6},
        // One unit a pixel: the values wander within a millionth of a pixel
        // of the edge between two rows, to either side of it.
        TraceCase{.name = "on_a_row_edge", .traces = 2,
                  .y = [](int t, int i) { return 40.5 + 20 * t + (noise(t, i) - 50) * 2e-8; }},
        // A span too far out for places to be taken from a product: every
        // value goes the whole way.
        TraceCase{.name = "huge_span", .traces = 2, .y = [](int t, int i) { return noise(t, i) * 1e298; },
                  .span = 1e300},
        TraceCase{.name = "off_the_page", .traces = 2, .pen = 3,
                  .y = [](int t, int i) { return 50 + 120 * std::sin(0.003 * i + t); }},
        // Traces along the top and bottom rows, now and then a little past
        // them: their columns end on the page's edge or just beyond it.
        TraceCase{.name = "along_the_edges", .traces = 4, .pen = 2,
                  .y = [](int t, int i) { return (t % 2 ? 100.0 : 0.0) + (noise(t, i) - 50) / 40; }},
        // Columns of an even wide pen growing up and down across the bottom
        // edge while the pen widens and then the page grows under them.
        TraceCase{.name = "wide_pen_grows_on_the_edge_as_the_page_grows", .traces = 3, .pen = 4,
                  .y = [](int t, int i) { return 100 + 4 * std::sin(0.01 * i + t) + (noise(t, i) - 50) / 25; },
                  .widerFrom = 1900, .growAt = 2300},
        TraceCase{.name = "tall_narrow_page", .width = 40, .height = 300, .traces = 3, .pen = 2, .y = noise},
        TraceCase{.name = "wide_page", .width = 1200, .height = 80, .traces = 2, .y = kSine}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

} // namespace
