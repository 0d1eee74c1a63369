#include "plot/PlotFixture.h"
#include "platform/Fonts.h"
#include <QFontMetricsF>

// Text of full blocks (U+2588), which paint their whole cell, at the anchor
// t 50, value 75: pixel (124, 95), centre (124.5, 95.5). The page's font is
// set to 10 points before each case (13 pixels at 96 dots per inch).
namespace {

const QString kBlock = QString(QChar(0x2588));
const QColor kBlue(0, 0, 255);

class TextCodesTest : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        plainFace();
        draw("~FONT DejaVu Sans");
        page().setFontSize(10);
    }
    QString draw(const QString& line, int datp = 0) { return DrawData(line.left(1), line + '\r', datp); }
    void kind(int i, const QString& k) { session().points.setKind(i, k); }
    // The pixels that are not the page's white, and their bounds.
    QRect inked() {
        const QImage img = image();
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != kWhite) r |= QRect(x, y, 1, 1);
        return r;
    }
    // The height of one text line of the given pixel size, as the page
    // measures it (the drawing face, unhinted).
    static double lineHeight(int pixels) {
        QFont f = drawingFont();
        f.setPixelSize(pixels);
        return QFontMetricsF(f).height();
    }
};

TEST_F(TextCodesTest, BlockIsCentredOnItsAnchor) {
    EXPECT_EQ(draw("~TEXT 50,75,1A,12," + kBlock), "~TEXT 50,75,1A,12," + kBlock);
    EXPECT_EQ(pixel(124, 95), kRed);
    const QRect r = inked();
    EXPECT_NEAR((r.left() + r.right() + 1) / 2.0, 124.5, 1.0);
    EXPECT_NEAR((r.top() + r.bottom() + 1) / 2.0, 95.5, 2.5);
    EXPECT_LE(r.height(), lineHeight(13) + 1);
}

// How the size field sets the font: "A" in tens of points, a plain factor
// times the page's size, and with the right gap that again times 0.9 times
// the factor. Sizes in pixels: 10 points 13, 20 points 27, 30 points 40,
// 36 points 48. A block's width follows the pixel size.
struct SizeCase {
    const char* size;
    double rightGap;
    int pixels;
};

class TextSize : public TextCodesTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TextSize, BlockWidthFollowsTheSize) {
    draw("~TEXT 50,75,1A,12," + kBlock);
    const double unitWidth = inked().width() / 13.0;
    page().Cls();
    const SizeCase c = GetParam();
    session().rightGap = c.rightGap;
    draw(QString("~TEXT 50,75,%1,12,").arg(c.size) + kBlock);
    EXPECT_NEAR(inked().width(), unitWidth * c.pixels, 2.0) << c.size;
    EXPECT_EQ(page().FontSize(), 10); // as it was before the text
}

INSTANTIATE_TEST_SUITE_P(Forms, TextSize,
                         ::testing::Values(SizeCase{"3A", 1, 40}, SizeCase{"2", 1, 27}, SizeCase{"2", 3, 48},
                                           SizeCase{"3a", 3, 40}));

TEST_F(TextCodesTest, ShareOfTheReferenceSpanScalesTheSize) {
    draw("~COOR 0,0,60,0"); // half the time span
    draw("~TEXT 50,75,6P,12," + kBlock); // 0.5 * 6 * 10 points = 30 points
    const int wide = inked().width();
    page().Cls();
    draw("~TEXT 50,75,3A,12," + kBlock);
    EXPECT_EQ(inked().width(), wide);
}

TEST_F(TextCodesTest, LinesStackOneLineHeightApart) {
    const QString line = "~TEXT 50,75,1A,12," + kBlock + "\\n\\n" + kBlock;
    EXPECT_EQ(draw(line), line);
    const int h = qRound(lineHeight(13));
    EXPECT_EQ(pixel(124, 95), kRed);
    EXPECT_EQ(pixel(124, 95 + h), kWhite); // the empty line
    EXPECT_EQ(pixel(124, 95 + 2 * h), kRed);
    const QRect r = inked();
    EXPECT_NEAR(r.height(), 3 * h, 2);
}

TEST_F(TextCodesTest, EveryLineStartsUnderTheFirst) {
    draw("~TEXT 50,75,1A,12," + kBlock + "\\n" + kBlock + kBlock);
    const int h = qRound(lineHeight(13));
    const QImage img = image();
    auto leftmost = [&](int y) {
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == kRed) return x;
        return -1;
    };
    EXPECT_EQ(leftmost(95), leftmost(95 + h));
}

TEST_F(TextCodesTest, OnlyBackslashNAndBackslashTAreMarkers) {
    const int h = qRound(lineHeight(13));
    EXPECT_EQ(draw("~TEXT 50,75,1A,12," + kBlock + "\\N" + kBlock), "~TEXT 50,75,1A,12," + kBlock + "\\N" + kBlock);
    EXPECT_EQ(pixel(124, 95 + h), kWhite); // one line only
    EXPECT_EQ(draw("~TEXT 10,50,1,0,one, two"), "~TEXT 10,50,1,0,one, two");
}

struct ColourCase {
    const char* colour;
    QColor drawn;
};

class TextColour : public TextCodesTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(TextColour, PaletteOrHexadecimalCountingTheComma) {
    draw(QString("~TEXT 50,75,1A,%1,").arg(GetParam().colour) + kBlock);
    EXPECT_EQ(pixel(124, 95), GetParam().drawn) << GetParam().colour;
    EXPECT_EQ(page().ForeColor(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Colours, TextColour,
                         ::testing::Values(ColourCase{"12", kRed}, ColourCase{"&HFF0000", kBlue},
                                           ColourCase{"FFFF", QColor(255, 255, 0)}, // five with the comma: hexadecimal
                                           ColourCase{"009", kBlue}));              // four: palette 9

TEST_F(TextCodesTest, EmptyFieldsKeepTheSizeAndTheColourBefore) {
    draw("~TEXT 10,10,1A,12,x");
    page().setFontSize(10);
    EXPECT_EQ(draw("~TEXT 50,75,,," + kBlock), "~TEXT 50,75,,," + kBlock);
    EXPECT_EQ(pixel(124, 95), kRed);
    EXPECT_EQ(page().FontSize(), 10);
}

TEST_F(TextCodesTest, WithoutDrawingsDisplayedNothingIsPrinted) {
    Plot().displayDrawing = false;
    const QImage before = image();
    EXPECT_EQ(draw("~TEXT 50,75,1A,12," + kBlock), "~TEXT 50,75,1A,12," + kBlock);
    EXPECT_EQ(image(), before);
    EXPECT_EQ(page().ForeColor(), kRed);
}

struct SpanCase {
    const char* prefix;
    const char* kind;
    const char* anchor;
    bool printed;
};

class TextSpans : public TextCodesTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(TextSpans, StoredDataTextStaysInsideTheSpans) {
    const SpanCase c = GetParam();
    kind(4, c.kind);
    const QImage before = image();
    draw(QString("%1TEXT %2,1A,12,").arg(c.prefix, c.anchor) + kBlock, 4);
    EXPECT_EQ(image() != before, c.printed) << c.prefix << c.kind << " " << c.anchor;
}

INSTANTIATE_TEST_SUITE_P(Records, TextSpans,
                         ::testing::Values(SpanCase{"^", "AL", "50,75", true}, SpanCase{"^", "AL", "-2,75", false},
                                           SpanCase{"^", "A1", "121,75", false}, SpanCase{"^", "AL", "50,152", false},
                                           SpanCase{"^", "AL", "50,-2", false}, SpanCase{"^", "R", "-2,75", true},
                                           SpanCase{"@", "AL", "-2,75", true}));

struct FailCase {
    const char* line;
    bool sizeChanged; // the failure came after the size was set
};

class TextFailure : public TextCodesTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(TextFailure, ReportsAndPrintsNothing) {
    const FailCase c = GetParam();
    const QImage before = image();
    EXPECT_EQ(draw(c.line), QString());
    EXPECT_EQ(logEntries(), QStringList{"Error in text instruction--" + QString(c.line).mid(6)});
    EXPECT_EQ(image(), before);
    EXPECT_EQ(page().FontSize() != 10, c.sizeChanged) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Lines, TextFailure,
                         ::testing::Values(FailCase{"~TEXT 50,75,1,100,Hi", false}, // four characters: palette 100
                                           FailCase{"~TEXT 50,75,2A,16,Hi", true},
                                           FailCase{"~TEXT 50,75,0,12,Hi", false},  // no size of 0
                                           FailCase{"~TEXT 50,75,2A,&HXYZ,Hi", true},
                                           FailCase{"~TEXT 50,75", false}));       // no size field: a size of 0

TEST_F(TextCodesTest, ShareWithoutATimeSpanFails) {
    Plot().TMin = 50;
    Plot().TMax = 50;
    EXPECT_EQ(draw("~TEXT 50,75,2P,12,Hi"), QString());
    EXPECT_EQ(logEntries(), QStringList{"Error in text instruction--50,75,2P,12,Hi"});
}

} // namespace
