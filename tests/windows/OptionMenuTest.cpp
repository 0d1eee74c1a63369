// The Plot, View and File menus' options picked as the person picks them:
// display switches, pages, the plot-maximum pairs, "Plot Data", the data
// formats and their prompts, the gaps, the mask, the title and the entire
// form, read back from the settings, boxes, captions, panels and pages.
#include "plotstate/PlotStateFixture.h"
#include "links/Links.h"
#include "macro/MacroValues.h"
#include "platform/SerialControl.h"
#include "plot/Page.h"
#include "state/Settings.h"

namespace {

// Fixture helpers drive the main window's menus through their QAction object names, the way a
// person's pick triggers them, and reach the two plot pages directly.
class OptionMenuTest : public PlotStateFixture {
protected:
    // The ASSERT_NE failure returns only from this helper, so a missing name is recorded and the
    // calling test carries on without triggering anything.
    void pick(const char* name) {
        QAction* a = main().findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // The caption is the menu text, which shows the current value in parentheses, e.g. "Number of
    // Bytes (4)".
    QString caption(const char* name) { return main().findChild<QAction*>(QString::fromLatin1(name))->text(); }
    // PicData is page 0 and PicData2 is page 1; the Draw, View and Clear items with the same digit
    // act on the same page.
    Page& page0() { return *pages().PicData; }
    Page& page1() { return *pages().PicData2; }
    // A trace across the plot, drawn on the page drawn on.
    void trace() {
        // Plotting is switched on first so that the data given after it is drawn on the current
        // draw page.
        setPlotData(true);
        dataAt({10, 40, 70}, "50");
        dataAt({80, 100}, "200");
    }
    Settings& s() { return settings(); }
};

TEST_F(OptionMenuTest, DisplaySwitchesRedrawAndLeaveThePanel) {
    trace();
    // A refresh first makes the starting image a full redraw, so each toggle's effect is measured
    // against a settled page.
    pick("mnuRefresh");
    const QString panelBefore = panel("Display");
    for (const char* item : {"mnuGrid", "mnuAnalog"}) {
        SCOPED_TRACE(item);
        const QImage before = page0().Image();
        pick(item);
        EXPECT_NE(page0().Image(), before);
        EXPECT_EQ(panel("Display"), panelBefore);
        // Picking the same item a second time must restore the exact earlier image, so each switch
        // is a pure on/off toggle.
        pick(item);
        EXPECT_EQ(page0().Image(), before);
    }
}

TEST_F(OptionMenuTest, ClearConstantDrawingsReplaysNoneAfterwards) {
    // redraws() counts replays of the constant drawings; the first refresh replays them once, and
    // after mnuClrDraw a second refresh adds none.
    countRedraws();
    pick("mnuRefresh");
    ASSERT_EQ(redraws(), 1);
    pick("mnuClrDraw");
    pick("mnuRefresh");
    EXPECT_EQ(redraws(), 1);
    EXPECT_EQ(G().drawings.DrawCount, 0);
}

TEST_F(OptionMenuTest, PagesAreDrawnShownAndClearedApart) {
    const QImage empty0 = page0().Image(), empty1 = page1().Image();
    pick("mnuDraw1");
    trace();
    EXPECT_EQ(page0().Image(), empty0);
    EXPECT_NE(page1().Image(), empty1);
    EXPECT_TRUE(main().mnuDraw1->isChecked());
    EXPECT_FALSE(main().mnuDraw0->isChecked());
    // The panel text ends with the view page and the draw page, " V<view> D<draw>".
    EXPECT_EQ(panel("Display").right(6), " V0 D1");
    pick("mnuView1");
    EXPECT_TRUE(page1().isVisible());
    EXPECT_FALSE(page0().isVisible());
    EXPECT_EQ(panel("Display").right(6), " V1 D1");

    // Split vertically, neither the menu nor the page code changes the view.
    s().mnuSplitScreenV.set(true);
    pick("mnuView0");
    run("~VPG0");
    EXPECT_TRUE(main().mnuView1->isChecked());
    EXPECT_FALSE(main().mnuView0->isChecked());
    EXPECT_TRUE(page1().isVisible());
    s().mnuSplitScreenV.set(false);

    // Clearing either page counts one redraw, so after both clears the count is 2.
    countRedraws();
    pick("mnuClear1");
    EXPECT_EQ(redraws(), 1);
    pick("mnuDraw0");
    pick("mnuRefresh");
    const QImage drawn0 = page0().Image();
    pick("mnuCLear0");
    EXPECT_NE(page0().Image(), drawn0);
    EXPECT_EQ(redraws(), 2);
    pick("mnuRefresh");
    // Refreshing after mnuCLear0 brings back the exact drawn image, so clearing empties only the
    // picture and leaves the stored data to redraw from.
    EXPECT_EQ(page0().Image(), drawn0);
}

TEST_F(OptionMenuTest, ClearPage1EmptiesItsPicture) {
    pick("mnuDraw1");
    trace();
    pick("mnuDraw0");
    const QImage drawn1 = page1().Image();
    pick("mnuClear1");
    EXPECT_NE(page1().Image(), drawn1);
}

TEST_F(OptionMenuTest, ClearQueueDropsTheLinesWaiting) {
    // Two lines are left waiting in the intake; after the clear, "!AMAX 9" never runs, and only
    // the later "!AMAX 90" sets the maximum.
    session().rawdatain.append(u"1,2\r!AMAX 9\r");
    pick("mnuClearQue");
    EXPECT_EQ(queue(), "");
    run("!AMAX 90");
    EXPECT_EQ(Plot().AMax.toNumber(), 90);
}

TEST_F(OptionMenuTest, PlotMaximumPairsAndFlush) {
    // Picking the checked one of the pair again keeps the choice.
    for (int i = 0; i < 2; ++i) {
        pick("mnuMaxTimeReset");
        EXPECT_TRUE(main().mnuMaxTimeReset->isChecked());
        EXPECT_FALSE(main().mnuResetPntsMax->isChecked());
        EXPECT_TRUE(panel("Plot").startsWith("T"));
    }
    for (int i = 0; i < 2; ++i) {
        pick("mnuResetPntsMax");
        EXPECT_TRUE(main().mnuResetPntsMax->isChecked());
        EXPECT_FALSE(main().mnuMaxTimeReset->isChecked());
        EXPECT_TRUE(panel("Plot").startsWith("P"));
    }

    // Whichever way it starts, the item and the box show one field.
    for (int i = 0; i < 2; ++i) {
        const bool was = main().mnuCircBuffer->isChecked();
        pick("mnuCircBuffer");
        EXPECT_EQ(options().chkFlush->isChecked(), !was);
        EXPECT_EQ(panel("Plot").contains(" F"), !was);
    }
}

TEST_F(OptionMenuTest, PlotDataOnResetsAFullStoreOnly) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "room left");
        setPlotData(false);
        // A store pointer equal to MaxPoints means the store is full; only then does turning Plot
        // Data on reset the pointer to 0, while a pointer of 1 stays.
        store().DatPointer = full ? Plot().MaxPoints : 1;
        pick("mnuPlotData");
        EXPECT_TRUE(main().mnuPlotData->isChecked());
        EXPECT_TRUE(main().tbPlot->isChecked());
        EXPECT_EQ(store().DatPointer, full ? 0 : 1);
        pick("mnuPlotData");
        EXPECT_FALSE(main().tbPlot->isChecked());
    }
}

TEST_F(OptionMenuTest, DataFormatItemsChooseTheConfigurationsFormat) {
    SerialControl& port = *links().SerialComm;
    pick("mnuUseBinary");
    EXPECT_TRUE(options().optBinary->isChecked());
    EXPECT_FALSE(options().optACSII->isChecked());
    EXPECT_FALSE(port.NullDiscard());
    EXPECT_EQ(port.InputMode(), SerialControl::comInputModeBinary);
    pick("mnuUseBinary");
    EXPECT_TRUE(options().optACSII->isChecked());
    EXPECT_FALSE(options().optBinary->isChecked());
    EXPECT_FALSE(port.NullDiscard()); // the intake drops NUL bytes itself

    for (int i = 0; i < 2; ++i) {
        const bool was = main().mnuUseChecksum->isChecked();
        pick("mnuUseChecksum");
        EXPECT_EQ(main().mnuUseChecksum->isChecked(), !was);
        EXPECT_EQ(options().chkUseChecksum->isChecked(), !was);
    }

    // The scripted answer replies to the next input prompt; its default "," shows the delimiter in
    // force before the change.
    prompts_.answerInput(";");
    pick("mnuParseChar");
    EXPECT_EQ(prompts_.asked()[0].title, "Parse Character");
    EXPECT_EQ(prompts_.asked()[0].defaultText, ",");
    EXPECT_EQ(caption("mnuParseChar"), "Special Parse Delimiter (;)");
    EXPECT_EQ(options().txtParseChar->text(), ";");
    pick("mnuSpecialParse");
    EXPECT_TRUE(options().optParse->isChecked());
    EXPECT_TRUE(main().mnuSpecialParse->isChecked());
    setPlotData(true);
    // With special parsing on, "3;4" splits on the new delimiter into channel 0 = 3 and channel 1
    // = 4.
    run("3;4");
    EXPECT_EQ(G().chan.AinVal[0].toNumber(), 3);
    EXPECT_EQ(G().chan.AinVal[1].toNumber(), 4);
    pick("mnuSpecialParse");
    EXPECT_TRUE(options().optACSII->isChecked());
}

TEST_F(OptionMenuTest, ByteCountTakesWholeNumbersTheReceiversCanUse) {
    // No answer is scripted, so the prompt is cancelled and the byte count keeps its value of 1.
    pick("mnuSetBytes"); // cancelled
    EXPECT_EQ(prompts_.asked()[0].text, "Enter the number of bytes in the data (excluding checksum):");
    EXPECT_EQ(prompts_.asked()[0].defaultText, "1");
    EXPECT_EQ(session().lenBinary, 1);
    prompts_.answerInput("4");
    pick("mnuSetBytes");
    EXPECT_EQ(session().lenBinary, 4);
    EXPECT_EQ(caption("mnuSetBytes"), "Number of Bytes (4)");
    EXPECT_EQ(options().txtBinNum->text(), "4");
    // Zero, a fraction and a non-number are each refused: the count stays 4, the box keeps "4",
    // and at least one new entry is logged.
    for (const char* refused : {"0", "2.5", "x"}) {
        const int before = static_cast<int>(logged().size());
        prompts_.answerInput(refused);
        pick("mnuSetBytes");
        EXPECT_EQ(session().lenBinary, 4) << refused;
        EXPECT_EQ(options().txtBinNum->text(), "4") << refused;
        EXPECT_GT(logged().size(), before) << refused;
    }
}

TEST_F(OptionMenuTest, GapMaskTitleAndEntireForm) {
    // Each pick toggles the right gap, first to 3 and then back to 1.
    pick("mnuRGAP");
    EXPECT_EQ(session().rightGap, 3);
    pick("mnuRGAP");
    EXPECT_EQ(session().rightGap, 1);

    const QImage before = page0().Image();
    prompts_.answerInput("0.00");
    pick("mnuValueMask");
    EXPECT_EQ(prompts_.asked().last().text, "Enter a mask for analog values");
    EXPECT_EQ(prompts_.asked().last().defaultText, "0.0");
    EXPECT_EQ(caption("mnuValueMask"), "Decimal Mask (0.00)...");
    // A changed mask changes how values are drawn, so page 0's image differs afterwards.
    EXPECT_NE(page0().Image(), before);

    prompts_.answerInput("Test");
    pick("mnuTitle");
    EXPECT_EQ(prompts_.asked().last().text, "Enter a title/caption for the Interface Window");
    EXPECT_EQ(prompts_.asked().last().defaultText, "");
    // The main window title is the typed title followed by two spaces, while the options box holds
    // it as typed.
    EXPECT_EQ(main().windowTitle(), "Test  ");
    EXPECT_EQ(options().txtTitle->text(), "Test");
    QString token = "TITLE";
    EXPECT_EQ(macValues(token), "Test");

    // The earlier prompts are cleared so that only the entire-form notice is counted; it has no
    // buttons value and no title, and unchecking on the second pick shows no notice at all.
    prompts_.clearAsked();
    pick("mnuForm");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "To use the entire form, it must\r\nremain visible on the desktop.");
    EXPECT_EQ(prompts_.asked()[0].buttons, 0);
    EXPECT_EQ(prompts_.asked()[0].title, "");
    EXPECT_TRUE(options().chkForm->isChecked());
    pick("mnuForm");
    EXPECT_EQ(prompts_.asked().size(), 1);
    EXPECT_FALSE(options().chkForm->isChecked());
}

} // namespace
