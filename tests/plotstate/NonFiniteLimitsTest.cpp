// Axis limits so far apart that no finite span lies between them: the axis
// instructions refuse them with their error in the log window and keep the
// limits in force, and the page never turns a place that is no number, or
// no finite one, into a pixel.
#include "PlotStateFixture.h"
#include "core/ErrorLog.h"
#include "plot/Page.h"
#include "shared/Colors.h"
#include <cmath>
#include <functional>
#include <limits>

namespace {

class NonFiniteLimits : public PlotStateFixture {
protected:
    QString limits() {
        const PlotState& p = Plot();
        return p.AMin.toText() + ".." + p.AMax.toText() + " " + p.TMin.toText() + ".." + p.TMax.toText();
    }
};

TEST_F(NonFiniteLimits, AxisInstructionsRefuseThemAndKeepTheLimits) {
    struct Case { const char* first; const char* refused; };
    const Case cases[] = {{"", "!TMIN -1e308"},           {"", "!XMIN -1e308"},
                          {"", "!AMAX 1e308"},            {"!AMAX 1e308", "!AMIN -1e308"},
                          {"!AMIN -1e307", "!AMAX 1e308"}, {"", "!TMAX 1e308"},
                          {"", "!SPAN -1e308,1e308"},     {"!AMAX 1e307", "!DBLA"},
                          {"!AMAX 1e307", "!SFTD"},       {"!TDIV 3600", "!TMAX 1e306"},
                          {"!TMAX 1e307", "!DBLT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        run("!AMIN 0\n!AMAX 100\n!TDIV 1\n!TMAX 10\n!TMIN 0");
        if (*c.first) run(c.first);
        const QString before = limits();
        const qsizetype errors = logged().count("Overflow");
        run(c.refused);
        EXPECT_EQ(limits(), before);
        EXPECT_EQ(logged().count("Overflow"), errors + 1);
    }
    // Wide limits that leave a finite span are taken.
    run("!AMIN -1e300\n!AMAX 1e300\n!TMAX 1e300");
    EXPECT_EQ(limits(), "-1E+300..1E+300 0..1E+300");
}

// On the logarithmic scale limits whose quotient lies past the numbers still
// leave a finite count of decades: the grid draws every one of them and ends,
// whether a line or the automatic scaling set the limits.
TEST_F(NonFiniteLimits, LogarithmicGridCountsDecadesPastTheNumbers) {
    const struct {
        const char* lines;
        const char* limits;
        double decades;
    } cases[] = {
        {"!AMIN 1e-10\n!AMAX 1e300", "1E-10..1E+300", 310},
        {"!AMAX 1e300\n!AMIN 1e-300", "1E-300..1E+300", 600},
        {"!TSMP OFF\n1e-308,10\n!ASCL ALL", "1E-308..10", 309},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        run("!NEWP\n!PLOT ON\n!LOGY ON");
        const qsizetype errors = logged().count("Overflow");
        run(c.lines);
        EXPECT_EQ((Plot().AMin.toText() + ".." + Plot().AMax.toText()).toStdString(), c.limits);
        EXPECT_NEAR(Plot().ALines.toNumber(), c.decades + 2, 1e-6);
        EXPECT_EQ(logged().count("Overflow"), errors);
    }
    // The decades above 1e9 are drawn as well: the line of 1e200, between
    // two time lines, is no plot background.
    run("!AMAX 1e300\n!AMIN 1e-300");
    Page& page = *pages().PicData;
    const double T = Plot().TMax.toNumber() - Plot().TMin.toNumber();
    const int x = int(std::lround(page.pixelX(Plot().TMin.toNumber() + 0.55 * T)));
    const int y = int(std::lround(page.pixelY(300 - 300 - 200)));
    ASSERT_TRUE(page.Image().rect().contains(x, y));
    EXPECT_NE(page.Image().pixel(x, y), toQColor(Plot().PlotBackColor).rgb());
}

// No number has no place: nothing is drawn there. An infinite place lies off
// the page, so a point, circle, text or picture placed there shows nothing.
TEST_F(NonFiniteLimits, PageDrawsNothingWhereThereIsNoPlace) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    struct Shape { const char* name; bool lineLike; std::function<void(Page&, double)> draw; };
    const Shape shapes[] = {
        {"line from", true, [](Page& p, double v) { p.Line(v, 10, 50, 50, Qt::black); }},
        {"line to", true, [](Page& p, double v) { p.Line(10, 10, 50, v, Qt::black); }},
        {"box", true, [](Page& p, double v) { p.Box(v, 0, 20, 20, Qt::black); }},
        {"filled box", true, [](Page& p, double v) { p.FilledBox(0, v, 20, 20, Qt::black); }},
        {"point", false, [](Page& p, double v) { p.PSet(v, v, Qt::black); }},
        {"circle", false, [](Page& p, double v) { p.Circle(v, 50, 10, Qt::black, 1); }},
        {"picture", false, [&](Page& p, double v) { p.PaintPicture(picture, v, 0, 20, 20); }},
        {"text", false, [](Page& p, double v) {
             p.CurrentX = v;
             p.CurrentY = 10;
             p.Print("label");
         }}};
    for (const Shape& shape : shapes) {
        for (double place : {nan, inf, -inf}) {
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(place));
            for (int width : {1, 3}) {
                Page page;
                page.resize(200, 100);
                page.setBackColor(Qt::white);
                page.setDrawWidth(width);
                const QImage blank = page.Image();
                try {
                    shape.draw(page, place);
                } catch (const RuntimeError&) {
                    // a shape may also refuse such a place with an error of its own
                }
                if (std::isnan(place) || !shape.lineLike) {
                    EXPECT_EQ(page.Image(), blank);
                }
            }
        }
    }
}

// A pen width or fill style that is no number, or none a page can hold, is
// refused and the old one stays (the sanitizer build also sees that no such
// number is ever turned into a whole one on the way).
TEST_F(NonFiniteLimits, PageRefusesPensAndFillsOutOfRange) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    Page page;
    page.setDrawWidth(3);
    page.setFillStyle(2);
    for (double v : {nan, inf, -inf, 1e300, -1e300, 3e9}) {
        SCOPED_TRACE(v);
        EXPECT_THROW(page.setDrawWidth(v), RuntimeError);
        EXPECT_THROW(page.setFillStyle(v), RuntimeError);
        EXPECT_EQ(page.DrawWidth(), 3);
        EXPECT_EQ(page.FillStyle(), 2);
    }
}

} // namespace
