// The configuration window's "Set" buttons and its picture picker, pressed
// as a person would.
#include "OptionsFixture.h"
#include "core/FileGuard.h"
#include "core/Globals.h"
#include "core/MediaFiles.h"
#include "core/PlotState.h"
#include "plot/Pages.h"
#include "plot/Page.h"
#include "platform/SerialControl.h"
#include "state/Session.h"
#include "windows/ColorBox.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

using OptionsApplyTest = OptionsFixture;

TEST_F(OptionsApplyTest, AxisSetTakesTypedLimitsAndAddsEachPresetOnce) {
    frmOptions& o = options();
    chooseTab("Axis");
    QComboBox* spans = main().cboASpans;
    const int presets = spans->count();
    type(o.txtmin, "-5");
    type(o.txtmax, "0");
    click(o.OK);
    EXPECT_EQ(Plot().AMin.toNumber(), -5);
    EXPECT_EQ(Plot().AMax.toNumber(), 0);
    EXPECT_FALSE(main().mnuLogY->isChecked());
    ASSERT_EQ(spans->count(), presets + 1);
    EXPECT_EQ(spans->itemText(presets), "-5,0");
    click(o.OK);
    EXPECT_EQ(spans->count(), presets + 1);
    type(o.txtmax, "7");
    click(o.OK);
    ASSERT_EQ(spans->count(), presets + 2);
    EXPECT_EQ(spans->itemText(presets + 1), "-5,7");
    EXPECT_EQ(spans->currentText(), "-5,7");

    // The logarithmic scale takes typed decades, else 1 and 1000.
    click(o.chkLogY);
    type(o.txtmin, "10");
    type(o.txtmax, "10000");
    click(o.OK);
    EXPECT_TRUE(main().mnuLogY->isChecked());
    EXPECT_EQ(Plot().AMin.toNumber(), 10);
    EXPECT_EQ(Plot().AMax.toNumber(), 10000);
    type(o.txtmin, "50");
    click(o.OK);
    EXPECT_EQ(Plot().AMin.toNumber(), 1);
    EXPECT_EQ(Plot().AMax.toNumber(), 10000);
    EXPECT_EQ(o.txtmin->text(), "1");
}

// Limits no axis can hold are refused as the axis instructions refuse them,
// and those in force stay.
TEST_F(OptionsApplyTest, AxisSetRefusesLimitsWithNoFiniteSpan) {
    frmOptions& o = options();
    chooseTab("Axis");
    struct Case {
        QRadioButton* unit;
        const char *min, *max, *timeMin, *timeMax;
    };
    const Case cases[] = {
        {o.optSec, "-1e308", "1e308", "0", "120"},
        {o.optSec, "0", "1e400", "0", "120"},
        {o.optHr, "0", "250", "0", "1e305"},
        {o.optSec, "0", "250", "-1e308", "1e308"},
    };
    int failures = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " " + c.max + " " + c.timeMin + " " + c.timeMax);
        click(c.unit);
        type(o.txtmin, c.min);
        type(o.txtmax, c.max);
        type(o.txtTimeMin, c.timeMin);
        type(o.txtTimeMax, c.timeMax);
        click(o.OK);
        EXPECT_EQ(Plot().AMin.toNumber(), 0);
        EXPECT_EQ(Plot().AMax.toNumber(), 250);
        EXPECT_EQ(Plot().TMin.toNumber(), 0);
        EXPECT_EQ(Plot().TMax.toNumber(), 120);
        EXPECT_EQ(logged("An error occurred setting the scales"), ++failures);
    }
    click(o.chkLogY);
    type(o.txtmin, "1");
    type(o.txtmax, "1e308");
    click(o.OK);
    EXPECT_EQ(Plot().AMax.toNumber(), 250);
    EXPECT_EQ(logged("An error occurred setting the scales"), ++failures);

    // Refused on the way back to the linear scale, the logarithmic one stays.
    main().mnuLogY->trigger();
    ASSERT_TRUE(o.chkLogY->isChecked());
    click(o.chkLogY);
    type(o.txtmin, "-1e308");
    type(o.txtmax, "1e308");
    click(o.OK);
    EXPECT_EQ(logged("An error occurred setting the scales"), ++failures);
    EXPECT_TRUE(main().mnuLogY->isChecked());
    EXPECT_EQ(Plot().AMin.toNumber(), 0.1);
    EXPECT_EQ(Plot().AMax.toNumber(), 1000);
}

TEST_F(OptionsApplyTest, WithoutATimeUnitTheTimeLimitsStay) {
    frmOptions& o = options();
    chooseTab("Axis");
    click(o.optMin);
    type(o.txtTimeMax, "5");
    click(o.OK);
    EXPECT_EQ(Plot().TMax.toNumber(), 300);
    EXPECT_EQ(Plot().TDiv, 60);

    settings().optMin.set(false); // no unit selected, as a program may leave it
    for (QRadioButton* unit : {o.optSec, o.optMin, o.optHr}) EXPECT_FALSE(unit->isChecked());
    type(o.txtTimeMax, "9");
    type(o.txtXlabel, "Ticks");
    click(o.OK);
    EXPECT_EQ(Plot().TMax.toNumber(), 300);
    EXPECT_EQ(Plot().TDiv, 60);
    EXPECT_EQ(Plot().Tunits.withOrigin().value, "Ticks");
    EXPECT_EQ(main().cboTSpans->currentText(), "0,9");
}

// The title is the plot's title as typed; markers in it never run as lines.
TEST_F(OptionsApplyTest, TitleIsSetNotRunAsALine) {
    frmOptions& o = options();
    chooseTab("Axis");
    session().bracecheck = kTrue;
    type(o.txtTitle, "Run(ER)!SAVD ON(CR)!BELL");
    session().rawdatain.clear();
    click(o.OK);
    EXPECT_EQ(Plot().plotTitle.read(), "Run(ER)!SAVD ON(CR)!BELL");
    EXPECT_EQ(main().windowTitle(), "Run(ER)!SAVD ON(CR)!BELL   ");
    EXPECT_FALSE(queue().contains("SAVD")) << queue().toStdString();
    feed(QString());
    EXPECT_FALSE(main().mnuSavDat->isChecked());
}

// A title a line gives while the window is open shows in its title box, so
// that "Set" for other axis settings keeps it; a title being typed stays.
TEST_F(OptionsApplyTest, TitleFromALineShowsInTheOpenWindowAndSetKeepsIt) {
    frmOptions& o = options();
    chooseTab("Axis");
    run("!TITL Oven test");
    EXPECT_EQ(o.txtTitle->text(), " Oven test");
    type(o.txtmax, "300");
    click(o.OK);
    EXPECT_EQ(Plot().AMax.toNumber(), 300);
    EXPECT_EQ(Plot().plotTitle.read(), " Oven test");
    EXPECT_EQ(main().windowTitle(), " Oven test   ");

    type(o.txtTitle, "Mine");
    run("!TITL Other");
    EXPECT_EQ(o.txtTitle->text(), "Mine");
    click(o.OK);
    EXPECT_EQ(Plot().plotTitle.read(), "Mine");
}

TEST_F(OptionsApplyTest, ColoursSetScalesAndColoursTheChannels) {
    frmOptions& o = options();
    chooseTab("Colors + Scale");
    type(o.txtAinSpan[0], "3");
    type(o.txtAinOffset[0], "-1");
    type(o.txtAinSpan[2], "1.0");
    const QColor picked(12, 200, 34);
    prompts_.answerColor(picked);
    click(o.PicColorAnalog[1]);
    click(o.cmdColorSet);
    EXPECT_EQ(G().chan.ChanSpan[2].toText(), "1.0");
    EXPECT_EQ(G().chan.ChanColor[1].toNumber(), double(fromQColor(picked)));

    run("!PLOT ON");
    feed("5,10\r5,200\r5,10\r");
    EXPECT_EQ(G().chan.AinVal[0].toNumber(), 14);
    const QImage page = pages().drawPage->Image();
    int traced = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) traced += page.pixelColor(x, y) == picked;
    EXPECT_GT(traced, 10);
}

// A typed width is the width "Set" applies, listed or not; a text that names
// no width keeps the width in force. Never a width the box does not show.
TEST_F(OptionsApplyTest, TypedWidthsAreTheWidthsSetApplies) {
    frmOptions& o = options();
    chooseTab("Colors + Scale");
    struct Case {
        const char* typed;
        QString shown;
        double width;
    };
    const Case cases[] = {{"7", "7", 7}, {"15", "15", 15}, {"10", "10", 10}, {"0", "0", 10},
                          {"2.5", "2.5", 10}, {"abc", "abc", 10}, {"3", "3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type(o.cboDWidth->lineEdit(), c.typed);
        click(o.cmdColorSet);
        EXPECT_EQ(o.cboDWidth->currentText(), c.shown);
        EXPECT_EQ(Plot().DigitalWidth, c.width);
    }
}

// A width an instruction puts in force beyond the list replaces a width
// typed there before, so the box never shows a width that is not in force.
TEST_F(OptionsApplyTest, AnInstructionWidthBeyondTheListReplacesATypedOne) {
    frmOptions& o = options();
    chooseTab("Colors + Scale");
    type(o.cboAWidth->lineEdit(), "15");
    run("!AWTH 14");
    EXPECT_EQ(Plot().AnalogWidth, 14);
    EXPECT_EQ(o.cboAWidth->currentText(), "");
    click(o.cmdColorSet);
    EXPECT_EQ(Plot().AnalogWidth, 14);
    // A text that names no width stays the person's own.
    type(o.cboAWidth->lineEdit(), "abc");
    run("!AWTH 20");
    EXPECT_EQ(o.cboAWidth->currentText(), "abc");
    run("!AWTH 3");
    EXPECT_EQ(o.cboAWidth->currentText(), "3");
}

// A multiplier that takes a value beyond the numbers is reported at each
// such value; the channel keeps its last value, and the others plot on.
TEST_F(OptionsApplyTest, ScaledValuesBeyondTheNumbersAreReportedNotPlotted) {
    frmOptions& o = options();
    chooseTab("Colors + Scale");
    type(o.txtAinSpan[0], "1e308");
    type(o.txtAinSpan[1], "1e400");
    click(o.cmdColorSet);
    run("!PLOT ON");
    feed("0,5,6\r");
    ASSERT_EQ(G().chan.AinVal[0].toNumber(), 0);
    EXPECT_EQ(logged("Overflow"), 1);
    const int before = session().points.DatPointer;
    feed("1e10,0,6\r-1e10,5,6\r");
    EXPECT_EQ(logged("Overflow"), 5);
    EXPECT_EQ(G().chan.AinVal[0].toNumber(), 0);
    EXPECT_EQ(G().chan.AinVal[2].toNumber(), 6);
    EXPECT_EQ(session().points.DatPointer, before + 2);
}

// The data format a line sets shows on the "Data" tab, so that "Set for
// current" for another change keeps it instead of putting the old one back.
TEST_F(OptionsApplyTest, DataFormatFromLinesShowsOnTheTabAndSetForCurrentKeepsIt) {
    frmOptions& o = options();
    chooseTab("Data");
    run("!USEB ON");
    run("!NUMB 4");
    run("!CSUM ON");
    run("!PCHR ;");
    EXPECT_TRUE(o.optBinary->isChecked());
    EXPECT_EQ(o.txtBinNum->text(), "4");
    EXPECT_TRUE(o.chkUseChecksum->isChecked());
    EXPECT_EQ(o.txtParseChar->text(), ";");
    type(o.txtMaxDataPoints, "900");
    click(o.cmdSetData);
    EXPECT_EQ(Plot().MaxPoints, 900);
    EXPECT_TRUE(main().mnuUseBinary->isChecked());
    EXPECT_EQ(session().lenBinary, 4);
    EXPECT_TRUE(main().mnuUseChecksum->isChecked());
    EXPECT_EQ(G().ParseChar, ";");

    run("!USEB OFF");
    run("!CSUM OFF");
    EXPECT_TRUE(o.optACSII->isChecked());
    EXPECT_FALSE(o.chkUseChecksum->isChecked());
    click(o.cmdSetData);
    EXPECT_FALSE(main().mnuUseBinary->isChecked());
    EXPECT_FALSE(main().mnuUseChecksum->isChecked());
    // Switching binary data off leaves the special delimiter chosen.
    run("!PARS ON");
    run("!USEB OFF");
    EXPECT_TRUE(o.optParse->isChecked());
}

TEST_F(OptionsApplyTest, SetForCurrentChecksPointsAndBytes) {
    frmOptions& o = options();
    chooseTab("Data");
    run("!PLOT ON");
    feed("1\r2\r3\r");
    const int stored = session().points.DatPointer;
    ASSERT_GT(stored, 0);
    type(o.txtMaxDataPoints, "500");
    click(o.cmdSetData);
    EXPECT_EQ(session().points.DatPointer, stored); // the same limit keeps the points
    type(o.txtMaxDataPoints, "800");
    click(o.cmdSetData);
    EXPECT_EQ(session().points.DatPointer, 0);
    EXPECT_EQ(Plot().MaxPoints, 800);
    EXPECT_EQ(session().points.MaxPoints(), 800);

    feed("4\r");
    for (const char* count : {"0", "-5", "1e12", "abc"}) {
        SCOPED_TRACE(count);
        type(o.txtMaxDataPoints, count);
        click(o.cmdSetData);
        EXPECT_EQ(Plot().MaxPoints, 800);
        EXPECT_GT(session().points.DatPointer, 0);
        EXPECT_EQ(logged(QString("Max Data Points must lie from 1 to 10000000: ") + count), 1);
    }
    type(o.txtMaxDataPoints, "800");
    for (const char* bytes : {"0", "-2", "2.5"}) {
        SCOPED_TRACE(bytes);
        type(o.txtBinNum, bytes);
        click(o.cmdSetData);
        EXPECT_EQ(session().lenBinary, 1);
        EXPECT_EQ(main().mnuSetBytes->text(), "Number of Bytes ( 1)");
        EXPECT_EQ(logged(QString("Number of Bytes must be a whole number from 1 to 32767: ") + bytes), 1);
    }
    type(o.txtBinNum, "4");
    click(o.cmdSetData);
    EXPECT_EQ(session().lenBinary, 4);
    EXPECT_EQ(main().mnuSetBytes->text(), "Number of Bytes ( 4)");

    click(o.optBinary);
    click(o.cmdSetData);
    EXPECT_TRUE(main().mnuUseBinary->isChecked());
    EXPECT_FALSE(links().SerialComm->NullDiscard());
    click(o.optACSII);
    click(o.cmdSetData);
    EXPECT_FALSE(main().mnuUseBinary->isChecked());
    EXPECT_FALSE(links().SerialComm->NullDiscard()); // the intake drops NUL bytes itself
}

TEST_F(OptionsApplyTest, PlotImagePickerKeepsMediaNamesShort) {
    frmOptions& o = options();
    chooseTab("Colors + Scale");
    prompts_.answerFile(mediaFolder() + "tank/level.jpg");
    click(o.cmdPlotImage);
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].kind, ScriptedPrompts::Kind::OpenFile);
    EXPECT_EQ(prompts_.asked()[0].text, session().AppPath + "/Media/*.JPG");
    EXPECT_EQ(prompts_.asked()[0].defaultText, "JPG (*.jpg)|*.jpg|GIF (*.gif)|*.gif|BMP (*.bmp)|*.bmp|All Files (*.*)|*.*");
    EXPECT_EQ(o.txtPlotImage->text(), "tank/level.jpg");
    EXPECT_EQ(o.defaultButton(), o.cmdColorSet);

    // Cancelled, the box keeps its name; the dialog opens at the last choice.
    chooseTab("Axis");
    chooseTab("Colors + Scale");
    click(o.cmdPlotImage);
    EXPECT_EQ(prompts_.asked()[1].text, mediaFolder() + "tank/level.jpg");
    EXPECT_EQ(o.txtPlotImage->text(), "tank/level.jpg");
    EXPECT_EQ(o.defaultButton(), nullptr);

    // A picture chosen elsewhere is the person's choice; other names there
    // stay out of reach of lines.
    const QString elsewhere = QDir::homePath() + "/pictures/far.jpg";
    prompts_.answerFile(elsewhere);
    click(o.cmdPlotImage);
    EXPECT_EQ(o.txtPlotImage->text(), elsewhere);
    EXPECT_EQ(mediaPath(elsewhere), elsewhere);
    EXPECT_EQ(mediaPath(QDir::homePath() + "/pictures/near.jpg"), "");

    // A folder elsewhere whose path holds the media folder's (a copy of the
    // program's folder) keeps the whole path of its picture.
    const QString copy = QDir::homePath() + "/backup" + mediaFolder() + "level.jpg";
    prompts_.answerFile(copy);
    click(o.cmdPlotImage);
    EXPECT_EQ(o.txtPlotImage->text(), copy);
}

} // namespace
