#include "plot/PlotFixture.h"
#include "commands/StatusBar.h"
#include "core/Globals.h"
#include "windows/ColorBox.h"
#include "windows/frmOptions.h"
#include "windows/frmValues.h"
#include "state/Settings.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QWindow>
#include <functional>

namespace {

class PlotSettingCodesTest : public PlotFixture {
protected:
    QString draw(const QString& line) { return DrawData(line.left(1), line + '\r', 0); }
    static QStringList items(const QComboBox* box) {
        QStringList all;
        for (int i = 0; i < box->count(); ++i) all << box->itemText(i);
        return all;
    }
};

struct SettingCase {
    const char* line;
    const char* returned;
    std::function<bool()> holds;
};

class Setting : public PlotSettingCodesTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(Setting, ChangesItsSettingAndDrawsNothing) {
    const SettingCase& c = GetParam();
    plainFace();
    const QImage before = image();
    EXPECT_EQ(draw(c.line), c.returned);
    EXPECT_TRUE(c.holds()) << c.line;
    EXPECT_EQ(image(), before) << c.line;
    EXPECT_TRUE(logEntries().isEmpty());
}

frmMain& M() { return MainForm(); }
frmOptions& O() { return OptionsForm(); }

INSTANTIATE_TEST_SUITE_P(
    Codes, Setting,
    ::testing::Values(
        SettingCase{"~BIMG back.jpg,1", "~BIMG back.jpg,1",
                    [] { return Plot().BIMG.withOrigin().value == "back.jpg,1" && O().txtPlotImage->text() == "back.jpg,1"; }},
        SettingCase{"@AMAX 300", "@AMAX 300",
                    [] { return Plot().AMax.toNumber() == 300 && O().txtmax->text() == "300"; }},
        SettingCase{"^AMIN -5.5", "^AMIN -5.5",
                    [] { return Plot().AMin.toNumber() == -5.5 && O().txtmin->text() == "-5.5"; }},
        SettingCase{"~PMOD 1", "~PMOD 1",
                    [] { return Plot().plotMode == 1 && M().mnuArea2->isChecked() && !M().mnuArea1->isChecked(); }},
        SettingCase{"~PMOD 2", "~PMOD 2",
                    [] { return Plot().plotMode == 0 && M().mnuArea1->isChecked() && !M().mnuArea2->isChecked(); }},
        SettingCase{"~AMUL 2.5", "~AMUL 2.5",
                    [] {
                        return G().chan.ChanSpan[0].toNumber() == 2.5 && O().txtAinSpan[0]->text() == "2.5" &&
                               O().txtMult->text() == "2.5";
                    }},
        SettingCase{"~SQRD on", "~SQRD on", [] { return M().mnuSquareDig->isChecked() && Plot().squareDigital; }},
        SettingCase{"~SQRD 1", "~SQRD 1", [] { return M().mnuSquareDig->isChecked(); }},
        SettingCase{"~SQRD 2", "~SQRD 2", [] { return !M().mnuSquareDig->isChecked(); }},
        SettingCase{"~RGAP ON", "~RGAP ON", [] { return session().rightGap == 3 && M().mnuRGAP->isChecked(); }},
        SettingCase{"~RGAP x", "~RGAP x", [] { return session().rightGap == 1 && !M().mnuRGAP->isChecked(); }},
        SettingCase{"~CMMR 1", "~CMMR 1", [] { return ValuesForm().chkRstMMClear->isChecked(); }},
        SettingCase{"~USRS Oven at 40", "~USRS Oven at 40", [] { return M().txtUserStatus->text() == "Oven at 40"; }},
        SettingCase{"~STAT <b>Alarm</b>", "~STAT <b>Alarm</b>",
                    [] { return M().txtUserStatus->text() == "<b>Alarm</b>"; }},
        SettingCase{"~SHFT on", "~SHFT on",
                    [] { return M().tbShift->isChecked() && M().mnuShiftLeftMax->isChecked(); }},
        SettingCase{"~XLBL Minutes", "~XLBL Minutes", [] { return Plot().Tunits.withOrigin().value == "Minutes"; }},
        SettingCase{"~TDIV 60", "~TDIV 60", [] { return Plot().TDiv == 60; }},
        SettingCase{"~YLBL Volts", "~YLBL Volts", [] { return Plot().Aunits.withOrigin().value == "Volts"; }},
        SettingCase{"~TITL Test run", "~TITL Test run", [] {
            return Plot().plotTitle.read() == "Test run" && O().txtTitle->text() == "Test run" &&
                   M().windowTitle() == "Test run  ";
        }}));

// A multiplier past the numbers would leave every later value of channel 0
// endless, undrawn, and saved as a text that reads back as another number:
// it is refused and the multiplier in force stays.
TEST_F(PlotSettingCodesTest, AMultiplierPastTheNumbersIsRefused) {
    draw("~AMUL 2.5");
    EXPECT_EQ(draw("~AMUL 1e400"), QString());
    EXPECT_EQ(G().chan.ChanSpan[0].toNumber(), 2.5);
    EXPECT_EQ(OptionsForm().txtMult->text(), "2.5");
    EXPECT_EQ(logEntries().size(), 1);
}

// Time labels and read-outs are divided by the unit: a stored or drawn unit
// of 0 is refused and the unit in force stays.
TEST_F(PlotSettingCodesTest, ATimeUnitOfZeroIsRefused) {
    draw("~TDIV 60");
    EXPECT_EQ(draw("~TDIV 0"), QString());
    EXPECT_EQ(Plot().TDiv, 60);
    EXPECT_EQ(logEntries().size(), 1);
}

TEST_F(PlotSettingCodesTest, ShiftSwitchesOffAgain) {
    draw("~SHFT on");
    EXPECT_EQ(draw("~SHFT off"), "~SHFT off");
    EXPECT_FALSE(main().tbShift->isChecked());
    EXPECT_FALSE(main().mnuShiftLeftMax->isChecked());
}

TEST_F(PlotSettingCodesTest, CaptionShowsTheTitleAsWritten) {
    draw("~TITL Run [*] <i>5</i>");
    EXPECT_EQ(main().windowHandle()->title(), "Run [*] <i>5</i>  ");
}

TEST_F(PlotSettingCodesTest, ClearStatisticsRunsTheValuesWindowsClear) {
    G().chan.AinMax[4] = 5;
    G().chan.AinCount[4] = 3;
    EXPECT_EQ(draw("~CLMM"), "~CLMM");
    EXPECT_EQ(G().chan.AinMax[4].toText(), "?");
    EXPECT_EQ(G().chan.AinCount[4].toNumber(), 0);
}

struct ColourCase {
    const char* line;
    ColorValue box;
    Value kept;
};

class ChannelColour : public PlotSettingCodesTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ChannelColour, SetsTheBoxAndTheChannelAndReturnsNothing) {
    const ColourCase& c = GetParam();
    EXPECT_EQ(draw(c.line), QString());
    EXPECT_EQ(OptionsForm().PicColorAnalog[2]->BackColor(), c.box);
    EXPECT_EQ(G().chan.ChanColor[2].toText(), c.kept.toText());
    EXPECT_TRUE(logEntries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Forms, ChannelColour,
                         ::testing::Values(ColourCase{"~ACLR 2,12", 0x0000FF, Value(255)},
                                           ColourCase{"~ACLR 2,&H00FF00", 0x00FF00, Value("&H00FF00")},
                                           ColourCase{"~ACLR 2.4, 9", 0xFF0000, Value(0xFF0000)}));

TEST_F(PlotSettingCodesTest, ChannelColourFailuresChangeNothing) {
    const ColorValue before = OptionsForm().PicColorAnalog[2]->BackColor();
    for (const char* line : {"~ACLR 2,00FF00", "~ACLR 2,16", "~ACLR 10,4", "~ACLR -1,4"}) {
        LogForm().lstLog->clear();
        EXPECT_EQ(draw(line), QString()) << line;
        EXPECT_EQ(logEntries(), QStringList{QString()}) << line; // no error text of its own
    }
    EXPECT_EQ(OptionsForm().PicColorAnalog[2]->BackColor(), before);
}

TEST_F(PlotSettingCodesTest, SpanIsListedOnceAndShownWithoutApplyingIt) {
    QComboBox* box = main().cboASpans;
    EXPECT_EQ(draw("~SPAN 0,300"), "~SPAN 0,300");
    EXPECT_EQ(draw("@SPAN 0,300"), "@SPAN 0,300");
    EXPECT_EQ(items(box).count("0,300"), 1);
    EXPECT_EQ(box->currentText(), "0,300");
    EXPECT_EQ(Plot().AMax.toNumber(), 150);
    EXPECT_EQ(G().ListFilling, kFalse);
}

TEST_F(PlotSettingCodesTest, TimeSpanSetsTheMaximumAndListsItOnce) {
    QComboBox* box = main().cboTSpans;
    EXPECT_EQ(draw("~TMAX 300"), "~TMAX 300");
    draw("~TMAX 300");
    EXPECT_EQ(Plot().TMax.toNumber(), 300);
    EXPECT_EQ(items(box).count("0,300"), 1);
    EXPECT_EQ(box->currentText(), "0,300");
    EXPECT_EQ(OptionsForm().txtTimeMax->text(), "300");
    // a clock time counts from the plot's start (10:00:00)
    EXPECT_EQ(draw("~TMAX 10:02:00"), "~TMAX 10:02:00");
    EXPECT_EQ(Plot().TMax.toNumber(), 120);
    EXPECT_EQ(box->currentText(), "0,10:02:00");
}

// A clock time is a moment of this plot: a kept or stored time span carries
// the seconds it came to, so that a reopened plot, which starts at another
// time, puts the axis end where it was.
TEST_F(PlotSettingCodesTest, KeptTimeSpanGivesTheSameMaximumAgain) {
    for (const char* line : {"@TMAX 10:02:00", "^TMAX 10:02:00", "@TMAX 300"}) {
        SCOPED_TRACE(line);
        draw("~TMAX 100");
        const QString kept = draw(line);
        const double tMax = Plot().TMax.toNumber();
        // a later plot's start, as a reopened plot has
        const QDateTime start = Plot().plotStartDate;
        Plot().plotStartDate = start.addSecs(3 * 86400 + 3600);
        draw("~TMAX 100");
        draw(kept);
        EXPECT_EQ(Plot().TMax.toNumber(), tMax) << kept.toStdString();
        Plot().plotStartDate = start;
    }
    EXPECT_EQ(draw("@TMAX 10:02:00"), "@TMAX 120");
    EXPECT_EQ(main().cboTSpans->currentText(), "0,10:02:00");
    EXPECT_EQ(draw("~TMAX 300"), "~TMAX 300");
}

TEST_F(PlotSettingCodesTest, UnreadableTimeSpanChangesNothing) {
    EXPECT_EQ(draw("~TMAX xx:yy"), QString());
    EXPECT_EQ(logEntries(), QStringList{QString()});
    EXPECT_EQ(Plot().TMax.toNumber(), 120);
    EXPECT_EQ(items(main().cboTSpans).count("0,xx:yy"), 0);
}

// Limits with no finite span between them would leave the plot without its
// grid and scales: the code fails, as the axis instructions refuse them, and
// the limits, their boxes and the time span box stay.
TEST_F(PlotSettingCodesTest, LimitsWithNoFiniteSpanAreRefused) {
    QComboBox* times = main().cboTSpans;
    for (const char* line : {"~AMAX 1e308", "@AMAX 1.7e308", "~AMIN -1e308", "^TMAX 1e308", "~TMAX 1.7e308"}) {
        SCOPED_TRACE(line);
        draw("~AMIN -5");
        draw("~AMAX 300");
        draw("~TMAX 120");
        LogForm().lstLog->clear();
        EXPECT_EQ(draw(line), QString());
        EXPECT_EQ(logEntries(), QStringList{QString()}); // the failure is listed
        EXPECT_EQ(Plot().AMin.toNumber(), -5);
        EXPECT_EQ(Plot().AMax.toNumber(), 300);
        EXPECT_EQ(Plot().TMax.toNumber(), 120);
        EXPECT_EQ(OptionsForm().txtmin->text(), "-5");
        EXPECT_EQ(OptionsForm().txtmax->text(), "300");
        EXPECT_EQ(OptionsForm().txtTimeMax->text(), "120");
        EXPECT_EQ(times->currentText(), "0,120");
    }
    // The span counts from the time minimum in force, which the code keeps.
    Plot().TMin = -1e307;
    EXPECT_EQ(draw("~TMAX 1e307"), QString());
    EXPECT_EQ(Plot().TMax.toNumber(), 120);
    // Wide limits that leave a finite span are taken.
    EXPECT_EQ(draw("~AMAX 1e300"), "~AMAX 1e300");
    EXPECT_EQ(draw("~AMIN -1e300"), "~AMIN -1e300");
    Plot().TMin = 0;
    EXPECT_EQ(draw("~TMAX 1e300"), "~TMAX 1e300");
    EXPECT_EQ(Plot().TMax.toNumber(), 1e300);
}

// The limit codes set a limit as every other way of setting it does: judged
// against the other end in force, refused whole when no finite span is left,
// and shown in its box as its number, a time in the box's unit.
TEST_F(PlotSettingCodesTest, LimitCodesFollowTheAxisLimitRule) {
    const struct {
        const char* line;
        double otherEnd;    // the time minimum, or the analog end not set by the line
        bool minutesInBox;
        bool taken;
        double limit;       // the limit set by the line, after it
        const char* box;    // that limit's box
    } cases[] = {
        {"~TMAX 300", 0, false, true, 300, "300"},
        {"@TMAX 300", 0, true, true, 300, "5"},
        {"~TMAX 10", 50, false, true, 10, "10"},
        {"~TMAX 1e300", 50, false, true, 1e300, "1E+300"},
        {"~TMAX 1.7e308", 0, false, false, 120, "120"},
        {"~TMAX 1e307", -1e307, false, false, 120, "120"},
        {"~AMAX 300", -5, false, true, 300, "300"},
        {"~AMAX 1e308", -1e308, false, false, 150, "150"},
        {"~AMIN -5.5", 150, false, true, -5.5, "-5.5"},
        {"^AMIN -1e308", 1e308, false, false, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString code = QString(c.line).mid(1, 4);
        PlotState& p = Plot();
        Settings& s = settings();
        p.AMin = code == "AMAX" ? c.otherEnd : 0;
        p.AMax = code == "AMIN" ? c.otherEnd : 150;
        p.TMin = code == "TMAX" ? c.otherEnd : 0;
        p.TMax = 120;
        s.txtmin.set("0");
        s.txtmax.set("150");
        s.txtTimeMax.set("120");
        // The unit chosen first, so the other one gives way.
        (c.minutesInBox ? s.optMin : s.optSec).set(true);
        (c.minutesInBox ? s.optSec : s.optMin).set(false);
        LogForm().lstLog->clear();
        EXPECT_EQ(draw(c.line), c.taken ? QString(c.line) : QString());
        EXPECT_EQ(logEntries().size(), c.taken ? 0 : 1);
        const Value& limit = code == "TMAX" ? p.TMax : code == "AMAX" ? p.AMax : p.AMin;
        EXPECT_EQ(limit.toNumber(), c.limit);
        const TextSetting& box = code == "TMAX" ? s.txtTimeMax : code == "AMAX" ? s.txtmax : s.txtmin;
        EXPECT_EQ(box(), c.box);
    }
}

TEST_F(PlotSettingCodesTest, KeptPlotModeIsAppliedAgainAtEveryGrid) {
    keepDrawLine(draw("@PMOD 1"));
    draw("~PMOD 0");
    Grid(0);
    EXPECT_EQ(Plot().plotMode, 1);
    EXPECT_TRUE(main().mnuArea2->isChecked());
}

TEST_F(PlotSettingCodesTest, KeptChannelColourKeepsABlank) {
    keepDrawLine(draw("@ACLR 1,4"));
    EXPECT_EQ(G().drawings.DrawList[0], " ");
}

TEST_F(PlotSettingCodesTest, FailureReportShowsMarkupAsWritten) {
    EXPECT_EQ(draw("~TEXT 50,75,1,99,<b>x</b>"), QString());
    EXPECT_EQ(main().sbStatusBar->panelText(2), "10:00:00:Error in text instruction--50,75,1,99,<b>x</b>");
    EXPECT_EQ(main().sbStatusBar->panel(2)->textFormat(), Qt::PlainText);
}

} // namespace

namespace {

// The configuration window's picture box shows the picture a line set, so
// applying its colour tab keeps that picture instead of an older one.
TEST_F(PlotSettingCodesTest, BackgroundPictureOutlastsTheColourTabsSet) {
    O().txtPlotImage->setText("old.jpg");
    O().cmdColorSet->click();
    draw("~BIMG 1,2,3,4,back.jpg");
    O().cmdColorSet->click();
    EXPECT_EQ(Plot().BIMG.withOrigin().value, "1,2,3,4,back.jpg");
}

} // namespace
