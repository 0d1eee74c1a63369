#include "plot/PlotFixture.h"
#include "core/Globals.h"
#include "drawing/DrawData.h"

namespace {

class ChannelCodeTest : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        plainFace();
    }
    QString achn(const QString& line, double t) {
        session().lineTime = t;
        return DrawData(line.left(1), line + '\r', session().points.DatPointer);
    }
    ChannelTables& chan() { return G().chan; }
    // A data line of one drawn value, its line's first.
    static void plotValue(const ChannelValue& v) {
        ChannelLine line;
        plotChannelValue(v, line, true);
    }
};

TEST_F(ChannelCodeTest, ReturnsTheSegmentFromThePreviousPoint) {
    achn("^ACHN 2,3.1,&H0000FF", 12.5);
    EXPECT_EQ(achn("^ACHN 2,3.4,&H0000FF", 13), "^LINE 12.5,3.1,13,3.4,0000FF");
}

// The values of a line come channel after channel, each with its colour.
TEST_F(ChannelCodeTest, ChannelsTakingTurnsKeepTheirOwnTimesAndColours) {
    achn("^ACHN 0,50,&H0000FF", 10);
    achn("^ACHN 1,100,&H00FF00", 10);
    EXPECT_EQ(achn("^ACHN 0,50,&H0000FF", 20), "^LINE 10,50,20,50,0000FF");
    EXPECT_EQ(Plot().drawColor.toText(), "0000FF");
    EXPECT_EQ(achn("^ACHN 1,100,&H00FF00", 20), "^LINE 10,100,20,100,00FF00");
    EXPECT_EQ(Plot().drawColor.toText(), "00FF00");
    EXPECT_EQ(achn("^ACHN 0,50,&H0000FF", 30.5), "^LINE 20,50,30.5,50,0000FF");
    EXPECT_EQ(pixel(54, 120), kRed);    // 15 s, value 50
    EXPECT_EQ(pixel(54, 70), QColor(0, 255, 0)); // 15 s, value 100
}

TEST_F(ChannelCodeTest, FirstValueAfterAResetIsASegmentOfNoLength) {
    // No time kept for channel 3 yet: the segment starts at the current plot time (0).
    EXPECT_EQ(achn("~ACHN 3,7.5,12", 4), "~LINE 0,7.5,4,7.5,12");
    // width 2, centred between rows 162 and 163 (170 - 7.5 = 162.5, rounded to 163)
    for (int x : {24, 28, 32}) {
        EXPECT_EQ(pixel(x, 162), kRed) << x;
        EXPECT_EQ(pixel(x, 163), kRed) << x;
    }
    EXPECT_EQ(pixel(28, 161), kWhite);
    EXPECT_EQ(pixel(28, 164), kWhite);
}

TEST_F(ChannelCodeTest, ValueLandsWhereTheScalePutsIt) {
    achn("^ACHN 0,50,&H0000FF", 10);
    achn("^ACHN 0,50,&H0000FF", 20);
    achn("^ACHN 0,100,&H0000FF", 30);
    EXPECT_EQ(pixel(54, 120), kRed); // 15 s, value 50
    EXPECT_EQ(pixel(54, 119), kRed);
    EXPECT_EQ(pixel(54, 117), kWhite);
    EXPECT_EQ(pixel(74, 95), kRed);  // 25 s, value 75, half way up the step
}

TEST_F(ChannelCodeTest, StatisticsCountEveryValue) {
    achn("^ACHN 0,5,&H0000FF", 1);
    achn("^ACHN 0,5,&H0000FF", 2);
    achn("^ACHN 0,2,&H0000FF", 3);
    const ChannelTables& t = chan();
    EXPECT_EQ(t.AinCount[0].toNumber(), 3);
    EXPECT_EQ(t.AinAve[0].toNumber(), 4);
    EXPECT_EQ(t.AinMax[0].toNumber(), 5);
    EXPECT_EQ(t.AinPTimeMax[0].toNumber(), 1); // an equal value leaves the time of the maximum
    EXPECT_EQ(t.AinMin[0].toNumber(), 2);
    EXPECT_EQ(t.AinPTimeMin[0].toNumber(), 3);
    EXPECT_EQ(t.AinVal[0].toNumber(), 2);
    EXPECT_EQ(t.AinPTime[0].toNumber(), 3);
}

// The statistics set by hand (a clearing, a macro) read back as set, and the
// next value counts on from them.
TEST_F(ChannelCodeTest, StatisticsSetByHandReadBackAndAreCountedOn) {
    ChannelTables& t = chan();
    achn("^ACHN 0,5,&H0000FF", 1);
    achn("^ACHN 0,3,&H0000FF", 2);
    t.AinCount[0] = 0;
    t.AinAccum[0] = 0;
    EXPECT_EQ(t.AinAve[0].toNumber(), 4); // the average of the values counted before
    achn("^ACHN 0,6,&H0000FF", 3);
    EXPECT_EQ(t.AinAve[0].toNumber(), 6);
    t.AinAve[0] = Value(QStringLiteral("abc"));
    t.AinMax[0] = Value(QStringLiteral("?"));
    EXPECT_EQ(t.AinAve[0].toText(), "abc");
    achn("^ACHN 0,2,&H0000FF", 4);
    EXPECT_EQ(t.AinAve[0].toText(), "4");
    EXPECT_EQ(t.AinMax[0].toNumber(), 2);
    EXPECT_EQ(t.AinPTimeMax[0].toNumber(), 4);
    EXPECT_EQ(t.AinMin[0].toNumber(), 2);
    EXPECT_EQ(t.AinTime[0].toText(), t.AinTimeMax[0].toText());
}

TEST_F(ChannelCodeTest, ChannelAboveNineCountsButIsNotDrawn) {
    const QImage before = image();
    EXPECT_EQ(achn("~ACHN 12,4,&H00FF00", 5), QString());
    EXPECT_EQ(logEntries(), QStringList{"Error in Channel instruction --12,4,&H00FF00"});
    EXPECT_EQ(chan().AinVal[12].toNumber(), 4);
    EXPECT_EQ(chan().AinCount[12].toNumber(), 1);
    EXPECT_EQ(image(), before);
}

struct BadCase {
    const char* line;
};

class BadChannel : public ChannelCodeTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadChannel, FailsBeforeAnythingIsCounted) {
    const QString line = GetParam().line;
    EXPECT_EQ(achn(line, 5), QString());
    EXPECT_EQ(logEntries(), QStringList{"Error in Channel instruction --" + line.mid(6)});
    for (const auto& count : chan().AinCount) EXPECT_EQ(count.toNumber(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, BadChannel,
                         ::testing::Values(BadCase{"^ACHN 1,5"}, BadCase{"^ACHN 100,5,12"}, BadCase{"^ACHN -1,5,12"},
                                           BadCase{"^ACHN 1"}, BadCase{"^ACHN 1,1e400,12"},
                                           BadCase{"~ACHN 12,-1e400,12"}));

TEST_F(ChannelCodeTest, HiddenChannelsAndAnalogDisplayOnlyStopTheDrawing) {
    Plot().displayAnalog = false;
    const QImage before = image();
    achn("^ACHN 1,50,12", 10);
    EXPECT_EQ(achn("^ACHN 1,50,12", 20), "^LINE 10,50,20,50,12");
    Plot().displayAnalog = true;
    Plot().showChannel[1] = false;
    achn("^ACHN 1,50,12", 30);
    EXPECT_EQ(image(), before);
    EXPECT_EQ(chan().AinCount[1].toNumber(), 3);
}

TEST_F(ChannelCodeTest, ValueBeyondTheAxisIsDrawnOnItsEdgeAndKeptAsItIs) {
    achn("^ACHN 0,400,12", 10);
    EXPECT_EQ(achn("^ACHN 0,400,12", 20), "^LINE 10,400,20,400,12");
    EXPECT_EQ(pixel(54, 20), kRed); // the top of the plot area
}

TEST_F(ChannelCodeTest, SegmentBeforeTheTimeSpanIsReturnedButNotDrawn) {
    Plot().TMin = 15;
    achn("^ACHN 0,50,12", 10);
    EXPECT_EQ(achn("^ACHN 0,60,12", 20), "^LINE 10,50,20,60,12");
    EXPECT_EQ(pixel(2 * (17 + 12), 170 - 54), kWhite);
}

// Values of a data line come as numbers: drawColor follows each channel's
// colour as the channels take turns, a changed colour is seen at once, and
// what drawColor held before keeps its digits.
TEST_F(ChannelCodeTest, DataValuesLeaveTheirChannelsColourInDrawColor) {
    struct : StampSource {
        QString none;
        const QString& text() override { return none; }
    } stamp;
    const QString blue = QStringLiteral("&H0000FF"), green = QStringLiteral("&H00FF00"),
                  grey = QStringLiteral("&H808080");
    auto value = [&](int ch, double v, const QString& colour, double t) {
        session().lineTime = t;
        plotValue({ch, v, u"", colour, stamp});
    };
    value(0, 50, blue, 10);
    value(1, 100, green, 10);
    EXPECT_EQ(Plot().drawColor.toText(), "00FF00");
    value(0, 50, blue, 20);
    const Value before = Plot().drawColor;
    EXPECT_EQ(before.toText(), "0000FF");
    value(0, 50, grey, 30);
    EXPECT_EQ(Plot().drawColor.toText(), "808080");
    EXPECT_EQ(before.toText(), "0000FF");
    value(1, 100, green, 30);
    EXPECT_EQ(Plot().drawColor.toText(), "00FF00");
    EXPECT_EQ(pixel(74, 120), QColor(0x80, 0x80, 0x80)); // 25 s, value 50, in the new colour
    EXPECT_EQ(pixel(54, 120), kRed);                      // 15 s, as it was drawn
}

} // namespace

namespace {

// History lines may carry times before the plot's start: the segment keeps
// their signs, as the channel code returns it and as the store keeps it,
// for a value the controller wrote and for data values alike.
TEST_F(ChannelCodeTest, SegmentsBeforeThePlotStartKeepTheirNegativeTimes) {
    struct : StampSource {
        QString none;
        const QString& text() override { return none; }
    } stamp;
    PointStore& s = session().points;
    auto stored = [&] { return s.text(s.DatPointer - 1); };
    EXPECT_EQ(achn("^ACHN 0,5.50,&H0000FF", -5), "^LINE 0,5.50,-5,5.50,0000FF"); // no time kept yet: now
    session().lineTime = -2.5;
    plotValue({0, 7, u"7", "&H0000FF", stamp}); // after a value as written
    EXPECT_EQ(stored(), "^LINE -5,5.50,-2.5,7,0000FF ");
    session().lineTime = -0.5;
    plotValue({0, 8, u"8", "&H0000FF", stamp});
    EXPECT_EQ(stored(), "^LINE -2.5,7,-.5,8,0000FF ");
    EXPECT_EQ(achn("^ACHN 0,9,&H0000FF", 1), "^LINE -.5,8,1,9,0000FF");
}

} // namespace

namespace {

// A value the controller left empty counts as 0 for the statistics, and is
// drawn and kept at 0 too, not at whatever another channel's segment left.
TEST_F(ChannelCodeTest, EmptyValueIsDrawnAtZero) {
    achn("^ACHN 0,50,&H0000FF", 10);
    achn("^ACHN 1,100,&H0000FF", 10);
    EXPECT_EQ(achn("^ACHN 0,,&H0000FF", 20), "^LINE 10,50,20,0,0000FF");
    EXPECT_EQ(chan().AinVal[0].toNumber(), 0);
    EXPECT_EQ(pixel(2 * (20 + 12), 170 - 100), kWhite); // not at channel 1's value
    EXPECT_EQ(achn("^ACHN 0,40,&H0000FF", 30), "^LINE 20,0,30,40,0000FF");
}

} // namespace
