// The Axis menu picked as the person picks it, with scripted answers: the
// spans, grid lines, time base, labels, logarithmic scale, percentages and
// automatic scaling, read back from the plot, the boxes and the captions.
#include "plotstate/PlotStateFixture.h"
#include "plot/OptionsApply.h"
#include "plot/Page.h"
#include "state/Settings.h"
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace {

// The fixture turns the toolbar on with "!TBAR ON" so the step buttons exist. pick triggers a menu
// action by object name, and click clicks the toolbar button made for the named action. An ASSERT
// in these void helpers returns only from the helper.
class AxisMenuTest : public PlotStateFixture {
protected:
    void SetUp() override {
        PlotStateFixture::SetUp();
        run("!TBAR ON");
    }
    void pick(const char* name) {
        QAction* a = main().findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    void click(const char* key) {
        QAction* b = main().tbToolBar->findChild<QAction*>(QString::fromLatin1(key));
        ASSERT_NE(b, nullptr) << key;
        auto* button = qobject_cast<QToolButton*>(main().tbToolBar->widgetForAction(b));
        ASSERT_NE(button, nullptr) << key;
        button->click();
    }
    // The analog limits as "low..high", as toText writes them: a plot fresh from the fixture gives
    // "0..250".
    QString span() { return Plot().AMin.toText() + ".." + Plot().AMax.toText(); }
    // The time limits in the same form: "0..120" by default.
    QString time() { return Plot().TMin.toText() + ".." + Plot().TMax.toText(); }
    QString caption(const char* name) { return main().findChild<QAction*>(QString::fromLatin1(name))->text(); }
    // The plot as drawn now; two drawings compare equal only when every pixel matches.
    QImage picture() { return pages().PicData->Image(); }
    Settings& s() { return settings(); }
};

TEST_F(AxisMenuTest, StepItemsAndTheirButtonsMoveTheSpans) {
    // Linear, mnuShiftUp lowers both limits by a fifth of the span (0..250 becomes -50..200), and
    // mnuShiftLeft raises the time limits by a fifth (0..120 becomes 24..144). On the logarithmic
    // scale, a shift moves by one decade, halving and doubling move only the top by one decade,
    // and limits off whole decades, such as 500..5000, land on whole decades.
    const struct {
        const char* item;
        const char* button;
        bool logarithmic;
        double low, high;
        const char* expected;
    } cases[] = {
        {"mnuShiftUp", "Aup", false, 0, 250, "-50..200"},
        {"mnuShiftDown", "ADown", false, 0, 250, "50..300"},
        {"mnuDoubleA", "Adouble", false, 0, 250, "0..500"},
        {"mnuHalfA", "Ahalve", false, 0, 250, "0..125"},
        {"mnuShiftLeft", "Tleft", false, 0, 120, "24..144"},
        {"mnuShiftUp", "Aup", true, 100, 10000, "10..1000"},
        {"mnuShiftDown", "ADown", true, 100, 10000, "1000..100000"},
        {"mnuHalfA", "Ahalve", true, 10, 10000, "10..1000"},
        {"mnuDoubleA", "Adouble", true, 10, 10000, "10..100000"},
        {"mnuShiftUp", "Aup", true, 500, 5000, "100..1000"},
        {"mnuShiftDown", "ADown", true, 500, 5000, "10000..100000"},
    };
    for (const auto& c : cases) {
        for (bool byButton : {false, true}) {
            SCOPED_TRACE(std::string(byButton ? c.button : c.item) + (c.logarithmic ? " log" : ""));
            // The scale is set before the limits, so that switching scales cannot replace the
            // limits the case sets.
            run(c.logarithmic ? "!LOGY ON" : "!LOGY OFF");
            // Only the shift-left case works on the time limits; every other case sets and reads
            // the analog span.
            const bool onTime = QByteArray(c.item) == "mnuShiftLeft";
            Value& low = onTime ? Plot().TMin : Plot().AMin;
            Value& high = onTime ? Plot().TMax : Plot().AMax;
            low = c.low;
            high = c.high;
            if (byButton) click(c.button);
            else pick(c.item);
            EXPECT_EQ(onTime ? time() : span(), c.expected);
        }
    }
}

// A step that could carry a limit past the numbers is refused and reported,
// by button as by line; on the logarithmic scale such a span would keep the
// grid drawing without end.
TEST_F(AxisMenuTest, StepButtonsKeepASpanTheyWouldCarryPastTheNumbers) {
    const struct {
        const char* button;
        const char* instruction;
        const char* setup;
    } cases[] = {
        {"Adouble", "!DBLA", "!LOGY ON\n!AMAX 1e307"},
        {"ADown", "!SFTD", "!LOGY ON\n!AMAX 1e307"},
        {"Adouble", "!DBLA", "!LOGY OFF\n!AMAX 1e307"},
        {"Aup", "!SFTU", "!LOGY OFF\n!AMIN -1e307"},
        {"Tdouble", "!DBLT", "!TMAX 1e307"},
        {"Tleft", "!SFTL", "!TMAX 1e307"},
    };
    // The limits of both axes together, so that a refused step is shown to change neither axis.
    auto spans = [this] { return (span() + " " + time()).toStdString(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " after " + c.setup);
        run("!NEWP");
        run(c.setup);
        const std::string before = spans();
        // Counting from the log's size before the click keeps earlier reports out. The button must
        // add exactly one Overflow report, and the instruction a second one.
        const int reports = static_cast<int>(logged().size());
        click(c.button);
        EXPECT_EQ(spans(), before);
        EXPECT_EQ(logged().mid(reports).filter("Overflow").size(), 1);
        run(c.instruction);
        EXPECT_EQ(spans(), before);
        EXPECT_EQ(logged().mid(reports).filter("Overflow").size(), 2);
    }
}

// Halving again and again stops short of a span that has no width left: the
// doubling would find nothing to double and the plot would stay without a
// span. The refusal is reported, by button as by line.
TEST_F(AxisMenuTest, HalvingKeepsASpanThatDoublingCanWidenAgain) {
    const struct {
        const char* halve;
        const char* instruction;
        const char* twice;
        const char* setup;
    } cases[] = {
        {"Thalve", "!HLVT", "Tdouble", "!TMAX 220\n!TMIN 100"},
        {"Ahalve", "!HLVA", "Adouble", "!LOGY OFF\n!SPAN 100,350"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.halve);
        run("!NEWP");
        run(c.setup);
        // The case's axis is read from the first letter of the button's name: 'T' is time,
        // anything else is analog.
        const bool onTime = c.halve[0] == 'T';
        const Value& low = onTime ? Plot().TMin : Plot().AMin;
        const Value& high = onTime ? Plot().TMax : Plot().AMax;
        const int reports = static_cast<int>(logged().size());
        // 80 halvings would bring a width of 120 to about 1e-22 if none were refused. The test
        // asks only that the width stays above 0, that something was reported, and that one
        // doubling then widens it.
        for (int i = 0; i < 40; ++i) click(c.halve);
        for (int i = 0; i < 40; ++i) run(c.instruction);
        const double narrowest = high.toNumber() - low.toNumber();
        ASSERT_GT(narrowest, 0);
        EXPECT_FALSE(logged().mid(reports).isEmpty());
        click(c.twice);
        EXPECT_GT(high.toNumber() - low.toNumber(), narrowest);
    }
}

// Limits typed equal leave no span, which no doubling can widen: the
// button and the line report it and leave the limits for new ones.
TEST_F(AxisMenuTest, DoublingASpanOfNothingIsReported) {
    const struct {
        const char* button;
        const char* instruction;
        const char* setup;
    } cases[] = {
        {"Tdouble", "!DBLT", "!TMAX 100\n!TMIN 100"},
        {"Adouble", "!DBLA", "!LOGY OFF\n!SPAN 100,100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        run("!NEWP");
        run(c.setup);
        // Both spans are kept, so that a refused doubling is shown to move neither.
        const QString before = span() + ' ' + Plot().TMin.toText() + ".." + Plot().TMax.toText();
        // QStringList::count counts entries equal to the whole text. The button and the
        // instruction must each add one.
        const qsizetype reports = logged().count("The span is 0 and cannot be doubled");
        click(c.button);
        run(c.instruction);
        EXPECT_EQ(logged().count("The span is 0 and cannot be doubled"), reports + 2);
        EXPECT_EQ(span() + ' ' + Plot().TMin.toText() + ".." + Plot().TMax.toText(), before);
    }
}

TEST_F(AxisMenuTest, SpanPromptTakesANumberAndDrawsAsTheInstructionDoes) {
    // Answers are queued and served one per prompt, in order. The later mnuAmin finds none queued,
    // which counts as a cancel.
    prompts_.answerInput("500");
    pick("mnuAmax");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "Please enter the Analog Maximum value");
    EXPECT_EQ(prompts_.asked()[0].title, "");
    // The default offered is the maximum in force, 250.
    EXPECT_EQ(prompts_.asked()[0].defaultText, "250");
    EXPECT_EQ(span(), "0..500");
    EXPECT_EQ(options().txtmax->text(), "500");
    const QImage byPrompt = picture();
    // Typing the same change as instructions must draw the same picture, pixel for pixel.
    run("!AMAX 250\n!AMAX 500\n!REFR");
    EXPECT_EQ(picture(), byPrompt);

    // From here, redraws are counted. A non-numeric answer and a cancel must leave the span, the
    // box and the drawing as they were.
    countRedraws();
    prompts_.answerInput("abc");
    pick("mnuAmax");
    pick("mnuAmin"); // cancelled
    EXPECT_EQ(span(), "0..500");
    EXPECT_EQ(options().txtmax->text(), "500");
    EXPECT_EQ(redraws(), 0);
}

TEST_F(AxisMenuTest, LogarithmicSpanPromptsTakeWholeDecadesOnly) {
    run("!LOGY ON");
    const struct {
        const char* item;
        const char* answer;
        const char* box;
        double value;
    } cases[] = {
        {"mnuAmin", "50", "0.1", 0.1},
        {"mnuAmin", "10", "10", 10},
        {"mnuAmax", "500", "1000", 1000},
        {"mnuAmax", "100000", "100000", 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.answer);
        prompts_.answerInput(c.answer);
        pick(c.item);
        const bool isMin = QByteArray(c.item) == "mnuAmin";
        EXPECT_EQ((isMin ? Plot().AMin : Plot().AMax).toNumber(), c.value);
        EXPECT_EQ((isMin ? options().txtmin : options().txtmax)->text(), c.box);
    }
}

// Each way of setting a time minimum takes it alike: in force, in its box in
// the box's unit, and marked as set, so that a saved plot keeps it.
TEST_F(AxisMenuTest, EveryWayOfSettingATimeMinimumTakesItAlike) {
    // Minutes become the time base, so 30 seconds in force shows as "0.5" in the configuration's
    // box.
    pick("mnuMin");
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"instruction", [this] { run("!TMIN 30"); }},
        {"menu", [this] { prompts_.answerInput("30"); pick("mnuTmin"); }},
        {"configuration", [this] { s().txtTimeMin.set("0.50"); OK_Click(); }},
    };
    for (const auto& [way, take] : ways) {
        SCOPED_TRACE(way);
        // Each way starts from a minimum of 0 that is not marked as set.
        run("!TMIN 0");
        ASSERT_EQ(Plot().tMinSet, kFalse);
        take();
        EXPECT_EQ(Plot().TMin.toNumber(), 30);
        // The configuration's box reads "0.5" whichever way set the minimum; the "0.50" typed into
        // it reads back without the trailing zero.
        EXPECT_EQ(s().txtTimeMin(), "0.5");
        EXPECT_EQ(Plot().tMinSet, kTrue);
    }
}

TEST_F(AxisMenuTest, TimePromptsTakeSecondsWhateverTheTimeBase) {
    pick("mnuMin");
    prompts_.answerInput("30");
    // The two answers serve the two prompts in order: 30 for the minimum and 90 for the maximum.
    // Both are read as seconds even though the base is minutes.
    prompts_.answerInput("90");
    pick("mnuTmin");
    pick("mnuTmax");
    EXPECT_EQ(time(), "30..90");
    // The configuration's boxes are in its own unit, so its "Set" keeps the span.
    EXPECT_EQ(options().txtTimeMin->text(), "0.5");
    // 90 seconds in minutes is 90 / 60 = 1.5.
    EXPECT_EQ(options().txtTimeMax->text(), "1.5");
    EXPECT_EQ(prompts_.asked()[0].text, "Please enter the Time Minimum value");
    // The maximum's prompt offers the 120 seconds in force.
    EXPECT_EQ(prompts_.asked()[1].defaultText, "120");
    options().OK_Click();
    EXPECT_EQ(time(), "30..90");
}

TEST_F(AxisMenuTest, GridPromptsSetBoxAndCountAsTheInstructionDoes) {
    prompts_.answerInput("3");
    prompts_.answerInput("4");
    pick("mnuGridX");
    pick("mnuGridY");
    EXPECT_EQ(prompts_.asked()[0].text, "Please enter the number of grid lines for the X Axis");
    EXPECT_EQ(prompts_.asked()[1].text, "Please enter the number of grid lines for the Y Axis");
    // The Y prompt offers the 10 grid lines in force.
    EXPECT_EQ(prompts_.asked()[1].defaultText, "10");
    EXPECT_EQ(options().txtTLines->text(), "3");
    EXPECT_EQ(options().txtALines->text(), "4");
    EXPECT_EQ(Plot().TLines.toNumber(), 3);
    EXPECT_EQ(Plot().ALines.toNumber(), 4);
    const QImage byPrompt = picture();
    // Setting 10,10 first and then 3,4 draws from the same start as the prompts did, so the
    // pictures must match.
    run("!GRID 10,10\n!GRID 3,4");
    EXPECT_EQ(picture(), byPrompt);
}

TEST_F(AxisMenuTest, LogarithmicScaleSwitchesBackAndForth) {
    const QImage linear = picture();
    pick("mnuLogY");
    // The switch to the logarithmic scale replaces 0..250 with 0.1..1000 in the plot and in both
    // boxes.
    EXPECT_EQ(span(), "0.1..1000");
    EXPECT_TRUE(options().chkLogY->isChecked());
    EXPECT_EQ(options().txtmin->text(), "0.1");
    EXPECT_EQ(options().txtmax->text(), "1000");
    EXPECT_NE(picture(), linear);
    // The grid-line count is changed only in the configuration; the switch back picks up 7 from
    // there, along with the linear span 0..250.
    s().txtALines.set("7");
    pick("mnuLogY");
    EXPECT_EQ(span(), "0..250");
    EXPECT_EQ(Plot().ALines.toNumber(), 7);
    EXPECT_FALSE(options().chkLogY->isChecked());
}

// A scale set in the configuration is the one the menu then switches from:
// the menu's next switch shows the other scale's limits and box, and the
// switch back finds the limits that were set.
TEST_F(AxisMenuTest, TheMenuSwitchesFromTheScaleTheConfigurationSet) {
    pick("mnuLogY");
    ASSERT_EQ(span(), "0.1..1000");
    // The configuration switches the scale back to linear with its own limits, -5..7, and its Set
    // puts them in force.
    options().chkLogY->click();
    s().txtmin.set("-5");
    s().txtmax.set("7");
    options().OK_Click();
    ASSERT_FALSE(main().mnuLogY->isChecked());
    ASSERT_EQ(span(), "-5..7");
    // The menu's next switch goes from linear to logarithmic, and the one after finds -5..7 again,
    // both in force and in the boxes.
    pick("mnuLogY");
    EXPECT_TRUE(main().mnuLogY->isChecked());
    EXPECT_TRUE(options().chkLogY->isChecked());
    EXPECT_EQ(span(), "0.1..1000");
    pick("mnuLogY");
    EXPECT_FALSE(options().chkLogY->isChecked());
    EXPECT_EQ(span(), "-5..7");
    EXPECT_EQ(options().txtmin->text() + ".." + options().txtmax->text(), "-5..7");
}

// Clock time set in the configuration and ended by the menu gives the X
// axis back the label it had.
TEST_F(AxisMenuTest, RealTimeSetInTheConfigurationEndsWithTheLabelItHad) {
    ASSERT_EQ(Plot().Tunits.withOrigin().value, "Seconds");
    // Clock time turned on in the configuration relabels the X axis "Time", and the menu then
    // finds it on.
    options().chkRealTime->click();
    options().OK_Click();
    ASSERT_TRUE(main().mnuRealTime->isChecked());
    ASSERT_EQ(Plot().Tunits.withOrigin().value, "Time");
    pick("mnuRealTime");
    EXPECT_FALSE(main().mnuRealTime->isChecked());
    EXPECT_EQ(Plot().Tunits.withOrigin().value, "Seconds");
}

TEST_F(AxisMenuTest, TimeBaseEndsRealTimeAndKeepsTheSpanInSeconds) {
    pick("mnuRealTime");
    ASSERT_TRUE(main().mnuRealTime->isChecked());
    pick("mnuMin");
    EXPECT_FALSE(main().mnuRealTime->isChecked());
    // TDiv is 60 for minutes and 3600 for hours, while the span stays 0..120 in seconds.
    EXPECT_EQ(Plot().TDiv, 60);
    EXPECT_EQ(Plot().Tunits.withOrigin().value, "Minutes");
    EXPECT_TRUE(options().optMin->isChecked());
    EXPECT_FALSE(options().optSec->isChecked());
    EXPECT_EQ(options().txtXlabel->text(), "Minutes");
    EXPECT_EQ(time(), "0..120");
    pick("mnuHours");
    EXPECT_EQ(Plot().TDiv, 3600);
    EXPECT_TRUE(options().optHr->isChecked());
    // The hours item is not checkable, unlike the real-time item.
    EXPECT_FALSE(main().findChild<QAction*>("mnuHours")->isCheckable());
}

// The configuration's time boxes follow the unit the menu chooses, so that
// its "Set" keeps the span.
TEST_F(AxisMenuTest, TimeBaseKeepsTheSpanThroughTheConfigurationsSet) {
    const struct {
        const char* item;
        const char* boxes;
    } cases[] = {{"mnuMin", "0.5..2"}, {"mnuHours", "0.00833333333333333..0.0333333333333333"}, {"mnuSec", "30..120"}};
    run("!TMIN 30");
    for (const auto& c : cases) {
        pick(c.item);
        EXPECT_EQ((options().txtTimeMin->text() + ".." + options().txtTimeMax->text()).toStdString(), c.boxes) << c.item;
        options().OK_Click();
        EXPECT_EQ(time().toStdString(), "30..120") << c.item;
    }
}

TEST_F(AxisMenuTest, LabelsAreDrawnAndLeaveTheConfigurationBoxes) {
    const QImage unlabelled = picture();
    // The configuration's box is given its own text, so that the menu's label is shown to go to
    // the plot only and leave the box alone.
    s().txtYLabel.set("Boxed");
    prompts_.answerInput("Volts");
    pick("mnuYlabel");
    EXPECT_EQ(prompts_.asked()[0].text, "Enter a label for Y axis:");
    EXPECT_EQ(Plot().Aunits.withOrigin().value, "Volts");
    EXPECT_EQ(options().txtYLabel->text(), "Boxed");
    EXPECT_NE(picture(), unlabelled);
    prompts_.answerInput("");
    // An empty answer clears the label, and the picture is again the unlabelled one.
    pick("mnuYlabel");
    EXPECT_EQ(Plot().Aunits.withOrigin().value, "");
    EXPECT_EQ(picture(), unlabelled);

    prompts_.answerInput("Ticks");
    pick("mnuCustomTime");
    EXPECT_EQ(prompts_.asked().last().text, "Enter a custom label for X axis:");
    // The X prompt offers the label in force, "Seconds", and the box keeps it after "Ticks" is
    // taken.
    EXPECT_EQ(prompts_.asked().last().defaultText, "Seconds");
    EXPECT_EQ(Plot().Tunits.withOrigin().value, "Ticks");
    EXPECT_EQ(options().txtXlabel->text(), "Seconds");
}

TEST_F(AxisMenuTest, PercentPromptsKeepTheirAmountUnlessGivenOneToAHundred) {
    prompts_.answerInput("12.5");
    pick("mnuShiftvar");
    EXPECT_EQ(prompts_.asked()[0].text, "Enter the % to shift the plot using buttons:");
    EXPECT_EQ(caption("mnuShiftvar"), "Manual Shift plot amount (12.5%)");
    pick("mnuShiftLeft");
    // 12.5% of the 120-second span is 15, so shifting left moves 0..120 to 15..135.
    EXPECT_EQ(time(), "15..135");
    prompts_.answerInput("12.5");
    pick("mnuShiftAamount");
    EXPECT_EQ(caption("mnuShiftAamount"), "Automatic shift plot amount (12.5%)");
    prompts_.answerInput("40");
    pick("mnuFlushAmount");
    EXPECT_EQ(prompts_.asked().last().text, "Enter the % to shift the plot at Max");
    EXPECT_EQ(caption("mnuFlushAmount"), "Flush Amount (40%)");

    const int before = static_cast<int>(logged().size());
    pick("mnuFlushAmount"); // cancelled
    // A cancel, an empty answer, a non-number, 0 and 150 all leave 40 in force. The two
    // out-of-range numbers are reported with their values.
    for (const char* answer : {"", "abc", "0", "150"}) {
        prompts_.answerInput(answer);
        pick("mnuFlushAmount");
    }
    EXPECT_EQ(session().flushPct, 40);
    EXPECT_EQ(caption("mnuFlushAmount"), "Flush Amount (40%)");
    const QString reports = logged().mid(before).join('|');
    EXPECT_TRUE(reports.contains("not 0") && reports.contains("not 150")) << reports.toStdString();
}

TEST_F(AxisMenuTest, AutomaticScalingTakesTheLargestMaximumFound) {
    const struct {
        double lo0, hi0, lo1, hi1;
        const char* start;
        const char* expected;
    } cases[] = {
        {-5, -1, -2, 3, "0..250", "-5..3"},
        {-5, -1, -3, -2, "0..250", "-5..-1"},
        {2.4, 31.9, 2.4, 31.9, "0..250", "2..31"},
        {2.4, 9.9, 2.4, 9.9, "0..250", "2.4..9.9"},
        {5, 5.005, 5, 5.005, "0..250", "0..250"},
        {-5, -1, -2, 3, "7..7", "7..7"},
    };
    ChannelTables& t = G().chan;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CMM();
        t.AinMin[0] = c.lo0;
        t.AinMax[0] = c.hi0;
        t.AinMin[1] = c.lo1;
        t.AinMax[1] = c.hi1;
        const QStringList start = QString(c.start).split("..");
        // The start is set after the channel tables, so that each case's autoscale begins from its
        // own limits.
        Plot().AMin = start[0].toDouble();
        Plot().AMax = start[1].toDouble();
        pick("mnuAutoScale");
        EXPECT_EQ(span(), c.expected);
    }
}

// Statistics whose span lies past the numbers are refused and reported, by
// menu as by line, and the span in force stays: on the logarithmic scale such
// a span would keep the grid drawing without end.
TEST_F(AxisMenuTest, AutoScaleKeepsTheSpanWhenTheDataLiePastTheNumbers) {
    const struct {
        const char* scale;
        const char* data;
    } cases[] = {
        {"!LOGY OFF", "-1e308,1e308"},
        {"!LOGY OFF", "-1e307,1e308"},
        {"!LOGY ON", "0.5,1e308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scale) + " " + c.data);
        run("!NEWP\n!PLOT ON\n!TSMP OFF");
        run(c.scale);
        run(c.data);
        const QString before = span();
        const int reports = static_cast<int>(logged().size());
        pick("mnuAutoScale");
        EXPECT_EQ(span(), before);
        EXPECT_EQ(logged().mid(reports).filter("Overflow").size(), 1);
        // The menu item must add one Overflow report and "!ASCL ALL" a second, with the span
        // unchanged after each.
        run("!ASCL ALL");
        EXPECT_EQ(span(), before);
        EXPECT_EQ(logged().mid(reports).filter("Overflow").size(), 2);
    }
}

TEST_F(AxisMenuTest, ChannelPromptChoosesWhatAutoScaleReads) {
    // 100 is past 0-99, -1 is negative and "x" is not a number; each answer leaves the channel at
    // ALL.
    const char* const ignored[] = {"100", "-1", "x"};
    for (const char* answer : ignored) {
        prompts_.answerInput(answer);
        pick("mnuAutoScaleChan");
        EXPECT_EQ(caption("mnuAutoScaleChan"), "Auto Scale Channel - ALL") << answer;
    }
    EXPECT_EQ(prompts_.asked()[0].text,
              "Enter the Channel number to AutoScale to (0-99)\r\n'All' for channels 0 to 99\r\n"
              "'Plot' for only visible plotting channels.");
    prompts_.answerInput("Plot");
    pick("mnuAutoScaleChan");
    // "Plot" is shown as VIEW, while " view " is trimmed and keeps its case, as the next caption
    // shows.
    EXPECT_EQ(caption("mnuAutoScaleChan"), "Auto Scale Channel: VIEW");
    prompts_.answerInput(" view ");
    pick("mnuAutoScaleChan");
    EXPECT_EQ(caption("mnuAutoScaleChan"), "Auto Scale Channel: view");

    CMM();
    ChannelTables& t = G().chan;
    t.AinMin[2] = 1;
    t.AinMax[2] = 4;
    t.AinMin[3] = -50; // not shown
    t.AinMax[3] = 400;
    t.AinMin[12] = -90; // beyond the shown channels
    t.AinMax[12] = 900;
    // With the visible channels chosen, channel 3 is hidden and channel 12 lies beyond the shown
    // channels. The span comes out as channel 2's 1..4.
    options().chkShowAnalog[3]->setChecked(false);
    pick("mnuAutoScale");
    EXPECT_EQ(span(), "1..4");
}

// A channel number typed with a fraction, a sign or an exponent scales the
// channel it names, not the one its last two characters would spell.
TEST_F(AxisMenuTest, ChannelPromptNumberScalesTheChannelItNames) {
    const struct {
        const char* answer;
        const char* expected;
    } cases[] = {
        {"7.0", "7..11.5"}, {"12.7", "13..20.5"}, {"1e1", "10..16.5"},
        {"5", "5..8.5"},    {"12", "12..19.5"},   {"12.5", "12..19.5"},
    };
    ChannelTables& t = G().chan;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        CMM();
        for (int ch : {0, 1, 5, 7, 10, 12, 13}) {
            t.AinMin[static_cast<size_t>(ch)] = ch;
            // The maximum is ch + ch/2 (integer division) + 1.5, so every channel has its own
            // span: channel 7 gives 7..11.5 and channel 13 gives 13 + 6 + 1.5 = 20.5.
            t.AinMax[static_cast<size_t>(ch)] = ch + ch / 2 + 1.5;
        }
        Plot().AMin = 0;
        Plot().AMax = 250;
        prompts_.answerInput(c.answer);
        pick("mnuAutoScaleChan");
        // The caption keeps the answer as typed, even when the channel scaled is a different
        // number.
        ASSERT_EQ(caption("mnuAutoScaleChan"), QString("Auto Scale Channel: ") + c.answer);
        pick("mnuAutoScale");
        EXPECT_EQ(span(), c.expected);
    }
}

} // namespace
