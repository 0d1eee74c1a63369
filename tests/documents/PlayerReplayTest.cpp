#include "ProgramFixture.h"
#include "documents/PlayerReplay.h"
#include "core/PlotState.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "shared/Colors.h"
#include "state/Session.h"
#include <QTimer>

class PlayerReplayTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
        setPlayerBoxes({[this](const QString& t) { records_ << t; }, [this](const QString& t) { position_ = t; }, {}});
    }
    void TearDown() override {
        setPlayerBoxes({});
        ProgramFixture::TearDown();
    }
    // Records "0", "1", ... of kind "R", at time i.
    void store(int count) {
        PointStore& s = session().points;
        s.reset(500);
        for (int i = 0; i < count; ++i) s.write({"R", "06/30/24,14:05:09", double(i), QString::number(i), 0});
    }
    QStringList take() { return std::exchange(records_, {}); }
    static QStringList range(int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i) out << QString::number(i);
        return out;
    }
    QColor pixel(double x, double y) {
        Page& p = *pages().drawPage;
        return p.Image().pixelColor(qRound(p.pixelX(x)), qRound(p.pixelY(y)));
    }

    QStringList records_;
    QString position_;
};

TEST_F(PlayerReplayTest, GoesOnFromTheLastPositionAndStartsAgainBelowIt) {
    store(10);
    Plot().AMax = 1000; // every record lies inside the axis
    PlayData(5);
    EXPECT_EQ(take(), range(0, 5));
    PlayData(8);
    EXPECT_EQ(take(), range(5, 8));
    // A mark on the page stays while the replay goes on, and goes when it
    // starts again from record 0.
    pages().drawPage->Line(9, 900, 9.5, 900, Qt::red);
    PlayData(8);
    EXPECT_EQ(take(), range(8, 8));
    EXPECT_EQ(pixel(9.25, 900), QColor(Qt::red));
    PlayData(3);
    EXPECT_EQ(take(), range(0, 3));
    EXPECT_NE(pixel(9.25, 900), QColor(Qt::red));
}

TEST_F(PlayerReplayTest, PositionTextNamesTimeRecordAndCount) {
    PointStore& s = session().points;
    s.reset(600);
    for (int i = 0; i < 500; ++i) s.write({"R", "06/30/24,14:05:09", i == 12 ? 12.5 : double(i), "x", 0});
    session().playLastPos = 12;
    PlayData(12);
    EXPECT_EQ(position_, "14:05:09 (12.5)- 13 of 500");
}

// A step asked for past the last record written ends with that record:
// the empty slots after it are no records to show.
TEST_F(PlayerReplayTest, StopsAtTheLastRecordWritten) {
    store(5);
    Plot().AMax = 1000;
    PlayData(7);
    EXPECT_EQ(take(), range(0, 4));
    EXPECT_EQ(position_, "14:05:09 (4)- 5 of 5");
}

TEST_F(PlayerReplayTest, BothFlagsClearAfterAFailedRecord) {
    store(3);
    session().points.set(1, {"R", "", 1, "^ZZZZ 1,2", 0});
    Page* page = pages().drawPage;
    pages().drawPage = nullptr; // every drawing step fails
    session().SeekBusy = kTrue;
    PlayData(2);
    pages().drawPage = page;
    EXPECT_EQ(session().PlayBusy, kFalse);
    EXPECT_EQ(session().SeekBusy, kFalse);
    EXPECT_EQ(take(), range(0, 0) << "^ZZZZ 1,2" << "2");
}

TEST_F(PlayerReplayTest, BareNumbersDrawInTheAnalogColour) {
    PlotState& p = Plot();
    p.AMin = 0;
    p.AMax = 100;
    p.TMin = 0;
    p.TMax = 10;
    PointStore& s = session().points;
    s.reset(10);
    s.write({"R", "", 1, "50", 0});
    s.write({"R", "", 2, "50", 0});
    PlayData(1);
    const QColor analog = toQColor(p.AnalogColor);
    ASSERT_NE(analog, toQColor(p.PlotBackColor));
    Page& page = *pages().drawPage;
    // 10 % and 20 % of the time axis, half way up the value axis.
    auto across = [&](double x) { return (page.pixelX(x) - page.pixelX(0)) / (page.pixelX(10) - page.pixelX(0)); };
    EXPECT_NEAR(across(1), 0.1, 0.01);
    EXPECT_NEAR(across(2), 0.2, 0.01);
    EXPECT_NEAR((page.pixelY(50) - page.pixelY(0)) / (page.pixelY(100) - page.pixelY(0)), 0.5, 0.01);
    EXPECT_EQ(pixel(1.5, 50), analog);
    EXPECT_NE(pixel(2.5, 50), analog);
    EXPECT_NE(pixel(1.5, 30), analog);
}

// Digital traces replay on the rows the plot draws them on, with a
// logarithmic axis as with a linear one.
TEST_F(PlayerReplayTest, DigitalTracesReplayOnThePlotsRows) {
    PlotState& p = Plot();
    p.TMin = 0;
    p.TMax = 10;
    PointStore& s = session().points;
    s.reset(10);
    for (int i = 0; i < 6; ++i) s.write({"D", "", double(i + 1), i % 2 ? "%10" : "%01", 0});
    for (bool logY : {false, true}) {
        SCOPED_TRACE(logY);
        p.logY = logY;
        p.AMin = 1;
        p.AMax = 1000;
        p.LastBits.clear();
        redraw();
        const QImage drawn = pages().drawPage->Image().copy();
        p.LastBits.clear();
        session().playLastPos = Value();
        PlayData(5);
        EXPECT_TRUE(pages().drawPage->Image() == drawn);
    }
}

// A redraw meanwhile (the main window resized, a macro changing the span)
// shows the whole plot: the next step starts from record 0 on a cleared page
// instead of going on over records past its position.
TEST_F(PlayerReplayTest, AfterARedrawTheNextStepStartsAgain) {
    store(10);
    Plot().AMax = 1000;
    PlayData(3);
    redraw();
    take();
    PlayData(5);
    EXPECT_EQ(take(), range(0, 5));
    // Also when the redraw comes while a step lets window events run.
    Plot().showRedrawing = true;
    QTimer::singleShot(0, [] { redraw(); });
    PlayData(9);
    take();
    PlayData(9);
    EXPECT_EQ(take(), range(0, 9));
}

// The first digital line a replay draws from record 0 is level and starts at
// its own time, as it came: the bits kept from the newest line are not its
// forerunner's, and nothing came before it. The page is the one a redraw
// draws, also for a first line at time 0.
TEST_F(PlayerReplayTest, FirstDigitalLineReplaysAsItCame) {
    PlotState& p = Plot();
    p.TMax = 10;
    p.AMin = 0;
    p.AMax = 100;
    const struct {
        double tMin, first;
    } cases[] = {{0, 2}, {1, 2}, {0, 0}};
    for (const auto& c : cases)
        for (const bool square : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.tMin << ' ' << c.first << ' ' << square);
            p.TMin = c.tMin;
            main().mnuSquareDig->setChecked(square);
            PointStore& s = session().points;
            s.reset(10);
            s.write({"D", "", c.first, "%01", 0});
            s.write({"D", "", 6, "%10", 0});
            p.LastBits = "10\r"; // as the newest line left them
            redraw();
            const QImage drawn = pages().drawPage->Image().copy();
            p.LastBits = "10\r";
            session().playLastPos = Value();
            PlayData(1);
            EXPECT_TRUE(pages().drawPage->Image() == drawn);
            EXPECT_EQ(p.LastBits, "10\r");
        }
}

// A position asked for while a longer step lets window events run (the
// slider moved, Reset pressed) is what the page shows afterwards: the
// step it interrupted draws nothing more over it.
TEST_F(PlayerReplayTest, APositionAskedForDuringAStepIsWhereTheReplayEnds) {
    store(400);
    Plot().AMax = 1000;
    Plot().showRedrawing = true; // events run after every record
    for (const int asked : {5, 300}) {
        SCOPED_TRACE(asked);
        session().playLastPos = Value();
        PlayData(0);
        take();
        bool nested = false;
        QTimer::singleShot(0, [&] {
            nested = true;
            PlayData(asked);
        });
        PlayData(399);
        ASSERT_TRUE(nested);
        EXPECT_EQ(session().playLastPos.toNumber(), asked);
        const QStringList drawn = take();
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_EQ(drawn.last(), QString::number(asked));
        EXPECT_EQ(session().PlayBusy, kFalse);
        EXPECT_EQ(session().SeekBusy, kFalse);
    }
}
