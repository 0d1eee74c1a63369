/*
 * Tests that axis instruction lines move the plot's analog and time spans, grid lines, labels,
 * gaps and shift amounts, and that the options dialog boxes, span preset lists, menus and redraw
 * count follow. Each test feeds lines through the fixture's run and then reads the plot state and
 * the widgets. Several tests loop over a table on one shared state, so a row expects what the rows
 * before it left unless the loop resets state first.
 */
#include "PlotStateFixture.h"
#include "commands/AxisCommands.h"
#include "plot/OptionsApply.h"

namespace {

class AxisInstructionsTest : public PlotStateFixture {
protected:
    // Compared as text, so each test checks the form the ends are shown in, such as "0.1..1000",
    // not only their values.
    QString span() { return Plot().AMin.toText() + ".." + Plot().AMax.toText(); }
    QString time() { return Plot().TMin.toText() + ".." + Plot().TMax.toText(); }
    // Copies every entry in order, so a whole list can be compared before and after.
    QStringList items(QComboBox* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
        return out;
    }
};

TEST_F(AxisInstructionsTest, AnalogMaximumTwiceRedrawsTwice) {
    // Counting starts here, so only the two lines below are counted; YMAX sets the same maximum as
    // AMAX, and the later 50 wins.
    countRedraws();
    run("!AMAX 100\n!YMAX 50");
    EXPECT_EQ(Plot().AMax.toNumber(), 50);
    EXPECT_EQ(options().txtmax->text(), "50");
    EXPECT_EQ(redraws(), 2);
}

TEST_F(AxisInstructionsTest, SpanAddsItsPresetOnce) {
    const QStringList before = items(main().cboASpans);
    countRedraws();
    run("!SPAN 0,100\n!SPAN 0,100");
    // The second identical SPAN adds no second entry, and entries carry a leading space.
    EXPECT_EQ(items(main().cboASpans), before + QStringList{" 0,100"});
    EXPECT_EQ(span(), "0..100");
    EXPECT_EQ(options().txtmax->text(), "100");
    // One whole redraw for each line, not one for the list and one more.
    EXPECT_EQ(redraws(), 2);

    // A single number selects its own preset, and the span stays 0..100.
    run("!SPAN 100");
    EXPECT_EQ(main().cboASpans->currentText(), " 100");
    EXPECT_EQ(span(), "0..100");
}

TEST_F(AxisInstructionsTest, TimeSpanInTheTimeUnit) {
    // TMAX is given in the unit: 5 at a unit of 60 gives 300 s, while the preset list shows "0,5"
    // in the unit and the box shows seconds.
    run("!TDIV 60\n!TMAX 5");
    EXPECT_EQ(time(), "0..300");
    EXPECT_EQ(options().txtTimeMax->text(), "300");
    EXPECT_EQ(main().cboTSpans->currentText(), "0,5");
    // TMIN is taken as seconds here: 5 gives 5..300, not 300..300.
    run("!TMIN 5");
    EXPECT_EQ(time(), "5..300");
    EXPECT_TRUE(Plot().tMinSet);
    run("!XMIN 0");
    EXPECT_FALSE(Plot().tMinSet);
}

// Every time label and read-out is divided by the unit: a unit of 0 is
// refused with its error, and the unit and spans in force stay.
TEST_F(AxisInstructionsTest, ATimeUnitOfZeroIsRefused) {
    run("!TDIV 60\n!TMAX 5");
    // Each refused form logs exactly one more "Division by zero"; a later TMAX 2 giving 0..120
    // shows the unit of 60 stayed.
    for (const char* line : {"!TDIV 0", "!TDIV", "!TDIV x"}) {
        const qsizetype errors = logged().count("Division by zero");
        run(line);
        EXPECT_EQ(Plot().TDiv, 60) << line;
        EXPECT_EQ(logged().count("Division by zero"), errors + 1) << line;
        run("!TMAX 2");
        EXPECT_EQ(time(), "0..120") << line;
        run("!TMAX 5");
    }
}

// A clock time or a kept time is a moment, seconds since the plot started:
// the axis ends at it whatever the unit, and the list shows it in the unit.
TEST_F(AxisInstructionsTest, TimeSpanToAMomentEndsThereInEveryUnit) {
    const struct {
        const char* unit;
        const char* end;
        double tMax;
        const char* preset;
    } cases[] = {{"1", "14:12:09", 600, "0,600"},   {"60", "14:12:09", 600, "0,10"},
                 {"3600", "14:32:09", 1800, "0,0.5"}, {"60", "T4", 90, "0,1.5"},
                 {"60", "12", 720, "0,12"}};
    // The clock restarts for each case, and the lines come 90 s later; the TMAX after TMIN 5
    // leaves TMin at 0 in every row. For example, a unit of 3600 with an end 1800 s in shows
    // "0,0.5", and the plain number 12 at a unit of 60 gives 720 s.
    for (const auto& c : cases) {
        restartClock();
        clock_.set(start_.addSecs(90)); // the lines come 90 s after the start
        run(QString("!TDIV ") + c.unit + "\n!TMIN 5\n!TMAX " + c.end);
        EXPECT_NEAR(Plot().TMax.toNumber(), c.tMax, 1e-9) << c.unit << ' ' << c.end;
        EXPECT_EQ(Plot().TMin.toNumber(), 0) << c.unit << ' ' << c.end;
        EXPECT_EQ(main().cboTSpans->currentText().toStdString(), c.preset) << c.unit << ' ' << c.end;
        // The box holds seconds, the same number TMax holds.
        EXPECT_EQ(options().txtTimeMax->text().toDouble(), Plot().TMax.toNumber()) << c.unit << ' ' << c.end;
    }
}

// The configuration's time boxes show the span in the configuration's unit,
// so that its "Set" keeps the span the instructions set.
TEST_F(AxisInstructionsTest, TimeBoxesShowTheSpanInTheConfigurationsUnit) {
    const struct {
        void (*unit)();
        const char* lines;
        const char* boxes;
        const char* span;
    } cases[] = {
        {mnuSec_Click, "!TMAX 300\n!TMIN 60", "60..300", "60..300"},
        {mnuMin_Click, "!TMAX 5\n!TMIN 60", "1..5", "60..300"},
        {mnuHours_Click, "!TMAX 2\n!XMIN 1800", "0.5..2", "1800..7200"},
        {mnuMin_Click, "!XMAX 0.5", "0..0.5", "0..30"},
        {mnuMin_Click, "~TMAX 600", "0..10", "0..600"},
    };
    for (const auto& c : cases) {
        // A new plot for each case, so no span or unit carries from the case before.
        newplot();
        c.unit();
        run(c.lines);
        ASSERT_EQ(time().toStdString(), c.span) << c.lines;
        EXPECT_EQ((options().txtTimeMin->text() + ".." + options().txtTimeMax->text()).toStdString(), c.boxes) << c.lines;
        // Applying the dialog reads the boxes back in its own unit, so the span must come out
        // unchanged. For example, hours with 1800..7200 s shows 0.5..2.
        OK_Click();
        EXPECT_EQ(time().toStdString(), c.span) << c.lines;
    }
}

TEST_F(AxisInstructionsTest, GridLines) {
    // A single number sets only the time lines; the analog count keeps 10, and box text carries a
    // leading space.
    run("!GRID 8");
    EXPECT_EQ(Plot().TLines.toNumber(), 8);
    EXPECT_EQ(Plot().ALines.toNumber(), 10);
    EXPECT_EQ(options().txtTLines->text(), " 8");
    run("!GRID 8,4");
    EXPECT_EQ(Plot().ALines.toNumber(), 4);
    EXPECT_EQ(options().txtALines->text(), " 4");
}

TEST_F(AxisInstructionsTest, LogarithmicScaleKeepsTheSpanOfEachScale) {
    // Each scale keeps its own span: AMAX 100 while the log scale is on changes only the log span,
    // so switching it off brings back 0..200, and switching it on again brings back 0.1..100.
    run("!AMAX 200\n!LOGY ON");
    EXPECT_EQ(span(), "0.1..1000");
    EXPECT_TRUE(options().chkLogY->isChecked());
    run("!AMAX 100\n!LOGY ON");
    EXPECT_EQ(span(), "0.1..100");
    run("!GRID 1,3\n!LOGY OFF");
    EXPECT_EQ(span(), "0..200");
    EXPECT_EQ(options().txtmax->text(), "200");
    EXPECT_EQ(Plot().ALines.toNumber(), 3);
    run("!LOGY ON");
    EXPECT_EQ(span(), "0.1..100");
}

TEST_F(AxisInstructionsTest, Labels) {
    run("!XLBL Volts\n!YLBL mA");
    EXPECT_EQ(Plot().Tunits.withOrigin().value, " Volts");
    EXPECT_EQ(Plot().Aunits.withOrigin().value, " mA");
    // Real time switched on again does not keep its own "Time" aside as the
    // label to bring back; a label set while it is on is kept aside. Switched
    // off while it is off, it has nothing to bring back and the label stays.
    const std::pair<const char*, const char*> cases[] = {
        {"!RTIM ON\n!RTIM ON\n!RTIM OFF", " Volts"},
        {"!RTIM ON\n!XLBL Minutes\n!RTIM ON\n!RTIM OFF", " Minutes"},
        {"!RTIM OFF", " Volts"},
        {"!RTIM ON\n!RTIM OFF\n!XLBL Minutes\n!RTIM OFF", " Minutes"},
    };
    // The label is reset to Volts before each case, and every case ends with real time off.
    for (const auto& [lines, label] : cases) {
        run("!XLBL Volts");
        run(lines);
        EXPECT_EQ(Plot().Tunits.withOrigin().value, label) << lines;
        EXPECT_FALSE(main().mnuRealTime->isChecked()) << lines;
    }
}

TEST_F(AxisInstructionsTest, ModeAndGaps) {
    const struct {
        const char* line;
        int mode;
        double rightGap;
        Flag topGap;
    } cases[] = {
        {"!PMOD 1", 1, 1, kFalse},    {"!PMOD 2", 1, 1, kFalse},  {"!RGAP NONE", 1, 3, kFalse},
        {"!TGAP ON", 1, 3, kTrue},    {"!RGAP 0", 1, 1, kTrue},   {"!PMOD 0", 0, 1, kTrue},
    };
    // The rows run in order on one state: PMOD 2 leaves mode 1, topGap stays true from TGAP ON,
    // and rightGap reads 3 only after RGAP NONE.
    for (const auto& c : cases) {
        run(c.line);
        EXPECT_EQ(Plot().plotMode, c.mode) << c.line;
        EXPECT_EQ(main().mnuArea2->isChecked(), c.mode == 1) << c.line;
        EXPECT_EQ(session().rightGap, c.rightGap) << c.line;
        EXPECT_EQ(main().mnuRGAP->isChecked(), c.rightGap == 3) << c.line;
        EXPECT_EQ(Plot().topGap, c.topGap) << c.line;
    }
}

TEST_F(AxisInstructionsTest, ShiftAmounts) {
    const struct {
        const char* line;
        double autoPct, manualPct;
        const char* caption;
    } cases[] = {
        {"!SAMT 0", 50, 20, "Shift amount (50%)"},   {"!SAMT 30", 30, 20, "Shift amount (30%)"},
        {"!SAMT 150", 30, 20, "Shift amount (30%)"}, {"!PAMT 12.5", 30, 12.5, "Shift amount (12.5%)"},
        {"!PAMT x", 30, 50, "Shift amount (50%)"},
    };
    // Cumulative: SAMT 150 keeps the 30 set by the row before, while PAMT x puts 50 in the manual
    // amount.
    for (const auto& c : cases) {
        run(c.line);
        EXPECT_EQ(session().autoShiftPct, c.autoPct) << c.line;
        EXPECT_EQ(session().manualShiftPct, c.manualPct) << c.line;
        // SAMT captions go on the automatic shift item, and PAMT captions go on the manual one.
        const QAction* item = QString(c.line).startsWith("!SAMT") ? main().mnuShiftAamount : main().mnuShiftvar;
        EXPECT_EQ(item->text(), c.caption) << c.line;
    }
    run("!SHFT ON");
    EXPECT_TRUE(main().tbShift->isChecked());
    EXPECT_TRUE(main().mnuShiftLeftMax->isChecked());
}

TEST_F(AxisInstructionsTest, StepsOfTheSpans) {
    const struct {
        const char* line;
        const char* analog;
        const char* time;
    } cases[] = {
        {"!SFTU", "-50..200", "0..120"}, {"!SFTD", "50..300", "0..120"}, {"!DBLA", "0..500", "0..120"},
        {"!HLVY", "0..125", "0..120"},   {"!SFTL", "0..250", "24..144"}, {"!SFTR", "0..250", "-24..96"},
        {"!DBLX", "0..250", "0..240"},   {"!HLVT", "0..250", "0..60"},
    };
    for (const auto& c : cases) {
        // Every case starts from 0..250 and 0..120, so each step is seen alone: a shift moves a
        // span by 20% of its width (50 of 250, 24 of 120), and the doubling and halving steps
        // change only the upper end.
        run("!SPAN 0,250\n!TMAX 120\n" + QString(c.line));
        EXPECT_EQ(span(), c.analog) << c.line;
        EXPECT_EQ(time(), c.time) << c.line;
    }
}

TEST_F(AxisInstructionsTest, StepsOnTheLogarithmicScale) {
    const struct {
        const char* line;
        const char* analog;
    } cases[] = {{"!HLVA", "1..100"}, {"!DBLA", "1..10000"}, {"!SFTU", "0.1..100"}, {"!SFTD", "10..10000"}};
    for (const auto& c : cases) {
        // On the log scale each step works in decades from 1..1000: halving drops one decade from
        // the top, doubling adds one, and the shifts divide or multiply both ends by ten.
        run("!LOGY ON\n!AMIN 1\n!AMAX 1000\n" + QString(c.line));
        EXPECT_EQ(span(), c.analog) << c.line;
    }
}

TEST_F(AxisInstructionsTest, AutomaticScaling) {
    ChannelTables& t = G().chan;
    const auto data = [&](size_t ch, double lo, double hi) {
        t.AinMin[ch] = lo;
        t.AinMax[ch] = hi;
    };
    data(0, -5, -1);
    data(1, -2, 3);
    data(7, 2.4, 31.9);
    data(8, 5, 5.005);
    data(12, 2.4, 9.9);
    // Channel 1 is hidden in the options before any scaling.
    options().chkShowAnalog[1]->setChecked(false);
    const struct {
        const char* line;
        const char* span;
        const char* caption;
    } cases[] = {
        {"!ASCL ALL", "-5..31", "Auto Scale Channel - ALL"},
        {"!ASCL view", "-5..31", "Auto Scale Channel - view"},
        {"!ASCL 7.9", "2..31", "Auto Scale Channel - 7"},
        {"!ASCL 8", "2..31", "Auto Scale Channel - 8"},
        {"!ASCL 150", "2..31", "Auto Scale Channel - 8"},
        {"!ASCL 12", "2.4..9.9", "Auto Scale Channel - 12"},
        {"!ASCL -0.5", "2.4..9.9", "Auto Scale Channel - -1"},
    };
    // Rows run in order on one state: a fraction is taken down (7.9 gives channel 7, -0.5 gives
    // -1), 2.4..31.9 shows as 2..31, and rows for 8, 150 and -0.5 leave the span as the row before
    // left it.
    for (const auto& c : cases) {
        run(c.line);
        EXPECT_EQ(span(), c.span) << c.line;
        EXPECT_EQ(main().mnuAutoScaleChan->text(), c.caption) << c.line;
    }
}

} // namespace
