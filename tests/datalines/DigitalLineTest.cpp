#include "interpreter/Instructions.h"
#include "DataLinesFixture.h"
#include "plot/Page.h"
#include "documents/PlayerReplay.h"

namespace {

class DigitalLineTest : public DataLinesFixture {
protected:
    void SetUp() override {
        DataLinesFixture::SetUp();
        pages().drawPage->resize(400, 300);
        PlotState& p = Plot();
        p.AMin = 0;
        p.AMax = 100;
        p.ALines = 10;
        p.TMin = 0;
        p.TMax = 10;
        ResetPlot();
    }
    // Feeds a digital line at plot time t.
    void digitalAt(double t, const QString& bits) {
        clock_.set(start_.addMSecs(qint64(t * 1000)));
        feed(bits + "\r");
    }
    bool digitalAt(double x, double y) {
        Page& page = *pages().drawPage;
        const QPoint at(int(page.pixelX(x)), int(page.pixelY(y)));
        return QColor(page.Image().pixel(at)) == toQColor(Plot().DigitalColor);
    }
    const QDateTime start_ = ScriptedClock().now();
};

// With 0 to 100 in ten rows a trace k lies at 10 k for a 0 and 10 k - 5 for a 1.
TEST_F(DigitalLineTest, StepsRunAtTheOldLevelThenTurnAtTheNewLine) {
    main().mnuSquareDig->setChecked(true);
    digitalAt(2, "%01");
    digitalAt(6, "%11");
    EXPECT_TRUE(digitalAt(4, 20));   // trace 2 stays at its 0 level...
    EXPECT_TRUE(digitalAt(6, 17.5)); // ...and turns at the second line
    EXPECT_FALSE(digitalAt(4, 17.5));
    EXPECT_TRUE(digitalAt(4, 5));    // trace 1 stays at its 1 level
    EXPECT_EQ(store().DatPointer, 2);
    EXPECT_EQ(store().text(0), "%01");
    EXPECT_EQ(store().text(1), "%11");
    EXPECT_EQ(store().kind(1), "D");
    EXPECT_EQ(store().chan(1), 0);
    EXPECT_EQ(store().time(1), 6);
    EXPECT_EQ(Plot().LastBits, "11\r");
    EXPECT_EQ(session().lastDigital.read(), "11");
    EXPECT_EQ(Plot().digPrevTime.toNumber(), 6);
}

TEST_F(DigitalLineTest, SlopesRunStraightToTheNewLevel) {
    main().mnuSquareDig->setChecked(false); // a new plot turns square lines on
    digitalAt(2, "%01");
    digitalAt(6, "%11");
    EXPECT_TRUE(digitalAt(4, 17.5));
    EXPECT_FALSE(digitalAt(4, 20));
}

TEST_F(DigitalLineTest, DigitsAboveOneCountAsOneAndOtherCharactersAsZero) {
    digitalAt(2, "%01");
    digitalAt(6, "%11");
    const QImage plain = pages().drawPage->Image();
    clock_.set(start_);
    ResetPlot();
    Plot().digPrevTime = Value();
    digitalAt(2, "%x7");
    digitalAt(6, "%91");
    EXPECT_EQ(pages().drawPage->Image(), plain);
}

// A digit of another script is no bit digit: it stays at 0 when the plot is
// drawn again from its points, as it was drawn when it came.
// A redraw keeps the first line's traces as they came: level, with no
// change drawn from the newest bits kept from before it.
TEST_F(DigitalLineTest, RedrawDrawsNoChangeAtTheFirstLine) {
    for (const bool square : {true, false}) {
        main().mnuSquareDig->setChecked(square);
        clock_.set(start_);
        ResetPlot();
        Plot().digPrevTime = Value();
        digitalAt(2, "%01");
        digitalAt(6, "%10");
        const QImage live = pages().drawPage->Image();
        redraw();
        EXPECT_FALSE(digitalAt(2, 17.5)) << square; // trace 2 came as 0, not from 1
        EXPECT_FALSE(digitalAt(2, 7.5)) << square;  // trace 1 came as 1, not from 0
        EXPECT_EQ(pages().drawPage->Image(), live) << square;
        EXPECT_EQ(Plot().LastBits, "10\r");
    }
}

// Lines at either end of the time span are inside it: drawn as they come,
// and drawn the same again by a redraw and by the player.
TEST_F(DigitalLineTest, LinesAtTheSpanEndsDrawTheSameLiveRedrawnAndReplayed) {
    // Reset on points, not on time, so the line at TMax keeps the plot.
    (*findInstruction("MAXP"))(Instruction{"MAXP", "", "!MAXP\r"});
    for (const bool square : {true, false}) {
        main().mnuSquareDig->setChecked(square);
        clock_.set(start_);
        ResetPlot();
        Plot().digPrevTime = Value();
        digitalAt(0, "%01");  // at TMin
        digitalAt(4, "%10");
        digitalAt(10, "%11"); // at TMax
        EXPECT_TRUE(digitalAt(7, square ? 10 : 7.5)) << square; // trace 1 on its way to the line at TMax
        const QImage live = pages().drawPage->Image().copy();
        redraw();
        EXPECT_EQ(pages().drawPage->Image(), live) << square;
        Plot().LastBits = "11\r";
        session().playLastPos = Value();
        PlayData(2);
        EXPECT_EQ(pages().drawPage->Image(), live) << square;
    }
}

TEST_F(DigitalLineTest, DigitsOfOtherScriptsStayZeroWhenRedrawn) {
    const auto drawnAndRedrawn = [this](const QString& line) {
        clock_.set(start_);
        ResetPlot();
        Plot().digPrevTime = Value();
        digitalAt(2, line);
        digitalAt(6, line);
        const QImage live = pages().drawPage->Image();
        redraw();
        return std::make_pair(live, pages().drawPage->Image());
    };
    const auto plain = drawnAndRedrawn("%00");
    for (const QString& line : {QStringLiteral(u"%0\u0661"), QStringLiteral(u"%0\uFF11")}) {
        const auto other = drawnAndRedrawn(line);
        EXPECT_EQ(other.first, plain.first) << line.toStdString();
        EXPECT_EQ(other.second, plain.second) << line.toStdString();
    }
}

TEST_F(DigitalLineTest, OutsideTheTimeSpanOrHiddenTheLineIsKeptNotDrawn) {
    // Reset on points, not on time, so the line past the time span keeps the plot.
    (*findInstruction("MAXP"))(Instruction{"MAXP", "", "!MAXP\r"});
    const QImage empty = pages().drawPage->Image();
    digitalAt(12, "%1");
    main().mnuDigital->setChecked(false);
    digitalAt(3, "%0");
    EXPECT_EQ(pages().drawPage->Image(), empty);
    EXPECT_EQ(store().DatPointer, 2);
    EXPECT_EQ(Plot().LastBits, "0\r");
}

TEST_F(DigitalLineTest, BareMarkStoresAndTriggersWithoutTraces) {
    G().oDigitalCode = KeptText{"!DIG(er)!TWO"};
    setObjectActions({{"db_x", "!OBJ (ME) (me)"}, {"DA_y", "!NOT"}});
    session().rawdatain.clear();
    DigitalLine("%\r");
    EXPECT_EQ(queue(), "!OBJ db_x (me)\r\n!DIG\r!TWO\r\n");
    EXPECT_EQ(Plot().LastBits, "\r");
    EXPECT_EQ(session().lastDigital.read(), "");
    EXPECT_EQ(store().DatPointer, 1);
}

// Actions of several lines run line by line, whether or not the lines come
// framed.
TEST_F(DigitalLineTest, TriggeredActionsRunLineByLineAlsoFramed) {
    for (const char* name : {"AMAX", "AMIN", "TMIN"}) spyOn(name);
    G().oDigitalCode = KeptText{"!AMAX 1(er)!AMIN 2"};
    setObjectActions({{"db_x", "!TMIN (ME)(ER)!AMIN 4"}});
    main().mnuErrT->setChecked(true);
    for (const char* line : {"%1\r", "{%1}\r"}) {
        seen_.clear();
        feed(line);
        EXPECT_EQ(seenLines(), QStringList({"!TMIN db_x\r", "!AMIN 4\r", "!AMAX 1\r", "!AMIN 2\r"})) << line;
    }
    EXPECT_TRUE(session().bracecheck);
    EXPECT_EQ(logged(), QStringList());
}

TEST_F(DigitalLineTest, WithThePlotButtonUpOnlyThePenChanges) {
    main().tbPlot->setChecked(false);
    Plot().DigitalWidth = 5;
    G().oDigitalCode = KeptText{"!DIG"};
    session().rawdatain.clear();
    DigitalLine("%1\r");
    EXPECT_EQ(pages().drawPage->DrawWidth(), 5);
    EXPECT_EQ(queue(), "");
    EXPECT_EQ(store().DatPointer, 0);
    EXPECT_TRUE(Plot().LastBits.isEmpty());
}

} // namespace

namespace {

// The data log line carries the last bits as they arrived, whatever the plot
// went through between the bit line and the data line; a reset forgets them.
TEST_F(DigitalLineTest, DataLogCarriesTheBitsAsReceived) {
    struct Case {
        const char* between;
        std::function<void()> act;
        const char* logged;
        const char* din;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, "11001101,5,5,5", "11001101"},
        {"a redraw", [this] { feed("!AMAX 90\r"); }, "11001101,5,5,5", "11001101"},
        {"a resize", [this] {
             main().resize(main().width() + 40, main().height() + 30);
             main().formResize();
         }, "11001101,5,5,5", "11001101"},
        {"a reset", [this] { feed("!RSET\r"); }, " ,5,5,5", "0"},
    };
    main().mnuSavDat->setChecked(true);
    for (const Case& c : cases) {
        feed("%11001101\r");
        c.act();
        feed("5,5,5\r");
        EXPECT_EQ(dataLog().last().section(',', 1).toStdString(), c.logged) << c.between;
        EXPECT_EQ(session().lastDigital.read().toStdString(), c.din) << c.between;
    }
}

} // namespace
