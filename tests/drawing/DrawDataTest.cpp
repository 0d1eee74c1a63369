#include "plot/PlotFixture.h"
#include "core/Globals.h"

namespace {

class DrawDataTest : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        plainFace();
    }
};

TEST_F(DrawDataTest, UnknownCodeIsReportedWithTheTime) {
    clock_.set(QDateTime(QDate(2024, 3, 5), QTime(11, 22, 33)));
    session().ErrText = "left over";
    EXPECT_EQ(DrawData("@", "@xyzw 1\r", 0), QString());
    EXPECT_EQ(logEntries(), QStringList{"XYZW -- Invalid Instruction or Drawing Code"});
    EXPECT_EQ(main().sbStatusBar->panelText(2), "11:22:33:XYZW -- Invalid Instruction or Drawing Code");
    EXPECT_TRUE(session().ErrText.isEmpty());
}

TEST_F(DrawDataTest, LineShorterThanFourCharactersDoesNothing) {
    session().ErrText = "kept";
    const QImage before = image();
    EXPECT_EQ(DrawData("~", "~AB", 0), QString());
    EXPECT_EQ(session().ErrText, "kept");
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_EQ(image(), before);
}

TEST_F(DrawDataTest, FailureReportsTheCodesErrorTextAndReturnsNothing) {
    EXPECT_EQ(DrawData("~", "~LINE 10,20,30,40,99\r", 0), QString());
    EXPECT_EQ(logEntries(), QStringList{"Error in Line instruction--10,20,30,40,99"});
    EXPECT_EQ(main().sbStatusBar->panelText(2), "10:00:00:Error in Line instruction--10,20,30,40,99");
    EXPECT_EQ(session().ErrText, "Error in Line instruction--10,20,30,40,99");
    DrawData("~", "~LINE 10,20,30,40,1\r", 0);
    EXPECT_TRUE(session().ErrText.isEmpty());
}

// A code with no error text of its own reports none, not the text an
// earlier failing instruction left behind, which would name the wrong line.
TEST_F(DrawDataTest, FailureWithoutItsOwnTextDoesNotRepeatAnEarlierOne) {
    for (const char* line : {"~DISP G20\r", "~COLR A16\r", "~DMOD 0\r"}) {
        LogForm().lstLog->clear();
        EXPECT_EQ(DrawData("~", "~LINE 10,20,30,40,99\r", 0), QString());
        EXPECT_EQ(DrawData("~", line, 0), QString());
        EXPECT_EQ(logEntries(), (QStringList{"Error in Line instruction--10,20,30,40,99", QString()})) << line;
        EXPECT_EQ(main().sbStatusBar->panelText(2), "10:00:00:") << line;
    }
}

struct ColourCase {
    const char* colour;
    const char* returned; // what comes back in place of the colour
    QColor drawn;
};

class ColourArgument : public DrawDataTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourArgument, HexadecimalOrPaletteIndex) {
    const ColourCase c = GetParam();
    const QString line = QString("~LINE 10,20,30,40,%1\r").arg(c.colour);
    EXPECT_EQ(DrawData("~", line, 0), QString("~LINE 10,20,30,40,%1").arg(c.returned));
    EXPECT_EQ(pixel(at(20, 30).x(), at(20, 30).y()), c.drawn) << c.colour;
}

// Hexadecimal colours are blue-green-red: FF0000 is blue.
INSTANTIATE_TEST_SUITE_P(Colours, ColourArgument,
                         ::testing::Values(ColourCase{"12", "12", QColor(255, 0, 0)},
                                           ColourCase{"&HFF0000", "FF0000", QColor(0, 0, 255)},
                                           ColourCase{"HFF0000", "FF0000", QColor(0, 0, 255)},
                                           ColourCase{"FF0000", "FF0000", QColor(0, 0, 255)},
                                           ColourCase{"&h00ff00", "00ff00", QColor(0, 255, 0)},
                                           ColourCase{"", "0", QColor(0, 0, 0)}));

struct ReplayCase {
    const char* line;
    const char* returned;
};

class StoredColour : public DrawDataTest, public ::testing::WithParamInterface<ReplayCase> {};

// A stored or kept line is drawn again from the text it returned, so that
// text must name the same colour: a palette index whose number is written
// longer than four characters would be read back as hexadecimal digits, and
// four hexadecimal digits or fewer as a palette index.
TEST_P(StoredColour, ReplaysAsItWasDrawn) {
    const ReplayCase c = GetParam();
    const QString returned = DrawData("^", QString(c.line) + '\r', 0);
    EXPECT_EQ(returned, c.returned);
    const QImage live = image();
    page().Cls();
    plainFace();
    ASSERT_NE(image(), live);
    EXPECT_EQ(DrawData("^", returned + ' ', 0), returned);
    EXPECT_EQ(image(), live) << c.line;
    EXPECT_TRUE(logEntries().isEmpty()) << logEntries().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, StoredColour,
    ::testing::Values(ReplayCase{"^LINE 10,20,30,40,.125", "^LINE 10,20,30,40,0"},
                      ReplayCase{"^LINE 10,20,30,40,1e-5", "^LINE 10,20,30,40,0"},
                      ReplayCase{"^RECT 10,20,30,40,12.4", "^RECT 10,20,30,40,12.4"},
                      ReplayCase{"^CIRC 50,75,10,.125", "^CIRC 50,75,10,0"},
                      // a filled pie puts a blank before its index
                      ReplayCase{"^FPIE 50,75,10,0,90,12.4", "^FPIE 50,75,10,0,90, 12"},
                      ReplayCase{"^FPIE 50,75,10,0,90,1.5", "^FPIE 50,75,10,0,90, 1.5"},
                      ReplayCase{"^LINE 10,20,30,40,&HFF00", "^LINE 10,20,30,40,00FF00"},
                      ReplayCase{"^FPIE 50,75,10,0,90,&H0FF", "^FPIE 50,75,10,0,90,0000FF"},
                      ReplayCase{"^CIRC 50,75,10,&H0FF", "^CIRC 50,75,10,&H0FF"}));

TEST_F(DrawDataTest, ShortHexadecimalIsAnIndexAndFails) {
    EXPECT_EQ(DrawData("~", "~LINE 10,20,30,40,&HFF\r", 0), QString());
    EXPECT_EQ(logEntries().value(0), "Error in Line instruction--10,20,30,40,&HFF");
}

TEST_F(DrawDataTest, EmptyFieldsKeepTheSlotsOfThePreviousLine) {
    DrawData("~", "~LINE 10,20,30,40,12\r", 0);
    EXPECT_EQ(DrawData("~", "~LINE ,,50,60,12\r", 0), "~LINE ,,50,60,12");
    const auto& cvt = Plot().cvtArgs;
    EXPECT_EQ(cvt[1].toNumber(), 10);
    EXPECT_EQ(cvt[2].toNumber(), 20);
    EXPECT_EQ(cvt[3].toNumber(), 50);
}

TEST_F(DrawDataTest, MissingCommasLeaveEmptyFieldsAndTheRestIsTheColour) {
    EXPECT_EQ(DrawData("~", "~LINE 1,2,3\r", 0), "~LINE 1,2,3");
    EXPECT_EQ(Plot().drawColor.toNumber(), 3);
    EXPECT_EQ(Plot().cvtArgs[3].toNumber(), 0);
}

TEST_F(DrawDataTest, TimeFieldsComeBackAsSecondsSinceThePlotStart) {
    EXPECT_EQ(DrawData("~", "~LINE 10:00:05,20,10:00:25,40,12\r", 0), "~LINE 5,20,25,40,12");
}

TEST_F(DrawDataTest, ZeroDrawingWidthIsTwo) {
    Plot().drawingWidth = 0;
    DrawData("~", "~LINE 10,20,30,40,12\r", 0);
    EXPECT_EQ(Plot().drawingWidth, 2);
    EXPECT_EQ(page().DrawWidth(), 2);
}

TEST_F(DrawDataTest, DrawListKeepsAtMost501Lines) {
    for (int i = 0; i < 503; ++i) keepDrawLine(QString("@LINE %1,0,1,1,0").arg(i));
    const DrawListStore& d = G().drawings;
    EXPECT_EQ(d.DrawCount, 501);
    EXPECT_EQ(d.DrawList[500], "@LINE 500,0,1,1,0 ");
    EXPECT_EQ(d.DrawList[501], "@LINE 502,0,1,1,0 ");
    keepDrawLine(QString());
    EXPECT_EQ(d.DrawList[501], " ");
}

} // namespace
