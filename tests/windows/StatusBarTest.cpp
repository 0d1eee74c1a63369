// The status bar of the program as started: its nine panels and the four
// indicators rebuilt from the check marks by whoever changes them.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "core/PlotState.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include "plot/PlotEngine.h"
#include "state/MacroOptions.h"
#include "state/Settings.h"
#include <QAction>
#include <QTest>

namespace {

class StatusBarTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
    }
    // Panels are reached by their object name or by a 1-based index; panelText(2) in this file
    // reads the status panel, whose key is Status2.
    QString panel(const char* key) { return main().sbStatusBar->panel(QString::fromLatin1(key))->text(); }
    QString panel(int index) { return main().sbStatusBar->panelText(index); }
    // Every mark of the four indicators off, pages 0 viewed and drawn on.
    static void allOff() {
        Settings& s = settings();
        for (BoolSetting* mark :
             {&s.mnuSavDat, &s.mnuSaveMsgs, &s.mnuAutoSave, &s.mnuAutoSnap, &s.mnuAutoPrint, &s.mnuAutoTime,
              &s.mnuAutoPoints, &s.mnuMaxTimeReset, &s.mnuCircBuffer, &s.mnuGrid, &s.mnuDigital, &s.mnuAnalog,
              &s.mnuDrawing, &s.mnuValues, &s.mnuUseStartup, &s.mnuNewPStartup, &s.mnuUseDefault, &s.mnuUseA,
              &s.mnuMacTimed, &s.mnuMacReset, &s.mnuMacClick, &s.mnuUsePlotMax, &s.mnuUseMsgs})
            mark->set(false);
        // plotMode is the number that ends the Plot panel, as in "T F 1".
        Plot().plotMode = 0;
    }
};

TEST_F(StatusBarTest, NinePanelsWithKeysTipsAndDesignTexts) {
    StatusBar& bar = *main().sbStatusBar;
    EXPECT_FALSE(bar.isHidden());
    // One entry per panel in bar order: its object name, then its tip. An empty name means that
    // panel is reached only by index.
    const std::tuple<const char*, const char*> panels[] = {
        {"", ""},
        {"Status2", "Displays last status or error messages"},
        {"", ""},
        {"Macro", "Displays Macro Settings"},
        {"logging", "Indicates which logging features are on"},
        {"Plot", "Displays information about plot configuration"},
        {"Display", "Indicates what information is displayed"},
        {"", "Indicates outgoing data in the X position buffer"},
        {"", "Indicates outgoing data in the Y position buffer"},
    };
    for (int i = 1; i <= StatusBar::kPanelCount; ++i) {
        const auto& [key, tip] = panels[i - 1];
        EXPECT_EQ(bar.panel(i)->objectName(), key) << i;
        EXPECT_EQ(bar.panel(i)->toolTip(), tip) << i;
        EXPECT_EQ(bar.panel(i)->textFormat(), Qt::PlainText) << i;
        // Only a named panel is looked up by name, and the lookup must give the very label found
        // by index.
        if (key[0]) {
            EXPECT_EQ(bar.panel(QString::fromLatin1(key)), bar.panel(i)) << i;
        }
        // The first panel, which nothing writes, leaves its room to the
        // status line; the others stand in their order.
        EXPECT_EQ(bar.panel(i)->isHidden(), i == 1) << i;
        if (i > 1) {
            // The last panel has no neighbour, so its x is compared with the bar's width instead.
            EXPECT_LT(bar.panel(i)->x(), i < StatusBar::kPanelCount ? bar.panel(i + 1)->x() : bar.width()) << i;
        }
    }
    // As started: the indicators show the marks in force.
    EXPECT_EQ(panel("Plot"), "T F 0");
    EXPECT_EQ(panel("logging"), "-T");
    EXPECT_EQ(panel("Display"), "GDARS V0 D0");
    EXPECT_EQ(panel("Macro"), "S");
    // A fresh bar shows its design texts.
    StatusBar fresh;
    EXPECT_EQ(fresh.panelText(2), "Status");
    EXPECT_EQ(fresh.panel("Macro")->text(), "Macro");
    EXPECT_EQ(fresh.panel("logging")->text(), "logging");
    EXPECT_EQ(fresh.panel("Plot")->text(), "Plot");
    EXPECT_EQ(fresh.panel("Display")->text(), "Display");
}

TEST_F(StatusBarTest, IndicatorsSpellTheMarksInTheirOwnOrder) {
    Settings& s = settings();
    struct Case {
        const char* panel;
        std::function<void()> marks;
        void (*rebuild)();
        const char* text;
    };
    // Case order matters for the marks that allOff leaves alone. The fourth Plot case reads "P 0"
    // with mnuResetPntsMax still on from the third. A letter's place is fixed, not set by the
    // order the marks are turned on: the seven logging marks set in reverse still read
    // "DMFSP-T-P". mnuUseMsgs adds no letter, as its last two cases show: UseA and MacReset still
    // give "AR".
    const Case cases[] = {
        {"Plot", [&] { s.mnuMaxTimeReset.set(true); }, updateplotbar, "T 0"},
        {"Plot", [&] { s.mnuMaxTimeReset.set(true); s.mnuCircBuffer.set(true); Plot().plotMode = 1; }, updateplotbar, "T F 1"},
        {"Plot", [&] { s.mnuResetPntsMax.set(true); }, updateplotbar, "P 0"},
        {"Plot", [] {}, updateplotbar, "P 0"},
        {"Display", [&] { for (auto* m : {&s.mnuGrid, &s.mnuDigital, &s.mnuAnalog, &s.mnuDrawing, &s.mnuValues}) m->set(true); s.mnuView0.set(true); s.mnuDraw0.set(true); }, updateDisplay, "GDARS V0 D0"},
        {"Display", [&] { s.mnuView0.set(false); s.mnuDraw0.set(false); }, updateDisplay, " V1 D1"},
        {"Display", [&] { s.mnuView0.set(false); s.mnuDraw0.set(true); }, updateDisplay, " V1 D0"},
        {"logging", [] {}, updatelogging, ""},
        {"logging", [&] { s.mnuAutoTime.set(true); s.mnuAutoPoints.set(true); }, updatelogging, "-T-P"},
        {"logging", [&] { for (auto* m : {&s.mnuAutoPoints, &s.mnuAutoTime, &s.mnuAutoPrint, &s.mnuAutoSnap, &s.mnuAutoSave, &s.mnuSaveMsgs, &s.mnuSavDat}) m->set(true); }, updatelogging, "DMFSP-T-P"},
        {"logging", [&] { s.mnuAutoSnap.set(true); s.mnuSavDat.set(true); }, updatelogging, "DS"},
        {"Macro", [&] { for (auto* m : {&s.mnuUsePlotMax, &s.mnuMacClick, &s.mnuMacReset, &s.mnuMacTimed, &s.mnuUseA, &s.mnuUseDefault, &s.mnuNewPStartup, &s.mnuUseStartup}) m->set(true); }, UpdateMacro, "SNDATRCP"},
        {"Macro", [&] { s.mnuUseMsgs.set(true); }, UpdateMacro, ""},
        {"Macro", [&] { s.mnuUseMsgs.set(true); s.mnuMacReset.set(true); s.mnuUseA.set(true); }, UpdateMacro, "AR"},
    };
    // Each case starts from allOff, so only its own marks, plus the carried ones, are on when its
    // rebuild runs.
    for (const Case& c : cases) {
        allOff();
        c.marks();
        c.rebuild();
        EXPECT_EQ(panel(c.panel), c.text) << c.panel << " " << c.text;
    }
}

TEST_F(StatusBarTest, CallersRebuildTheirIndicator) {
    // Starting from the marks in force, where "-T" is already on, each step changes one mark.
    // Triggering mnuSavDat turns D off again, and "!SAVM OFF" clears M, leaving "-T".
    run("!SAVD ON");
    EXPECT_EQ(panel("logging"), "D-T");
    main().mnuSaveMsgs->trigger();
    EXPECT_EQ(panel("logging"), "DM-T");
    main().mnuSavDat->trigger();
    run("!SAVM OFF");
    EXPECT_EQ(panel("logging"), "-T");
    main().mnuUseStartup->trigger();
    EXPECT_EQ(panel("Macro"), "");
    main().mnuUseA->trigger();
    EXPECT_EQ(panel("Macro"), "A");
    // As started the Plot panel reads "T F 0"; the trigger turns the circular buffer off, so F
    // goes.
    main().mnuCircBuffer->trigger();
    EXPECT_EQ(panel("Plot"), "T 0");
    main().mnuResetPntsMax->trigger();
    EXPECT_EQ(panel("Plot"), "P 0");
    EXPECT_EQ(panel("logging"), "-T");
}

TEST_F(StatusBarTest, PlotResetWritesItsTimeAndRebuildsThreeIndicators) {
    // The clock is fixed so that the reset time written to panel 3 can be checked exactly.
    clock_.set(QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)));
    settings().mnuSavDat.set(true);
    settings().mnuView0.set(false);
    settings().mnuResetPntsMax.set(true);
    settings().mnuMaxTimeReset.set(false);
    // Panel 2 is filled beforehand so that the reset's clearing of it shows.
    main().sbStatusBar->setPanelText(2, "old status");
    main().mnuReset->trigger();
    EXPECT_EQ(panel(3), "14:05:09");
    // P because mnuResetPntsMax is on and mnuMaxTimeReset off; F is the circular buffer still on
    // as started.
    EXPECT_EQ(panel("Plot"), "P F 0");
    EXPECT_EQ(panel("logging"), "D-T");
    EXPECT_EQ(panel("Display"), "GDARS V1 D0");
    EXPECT_EQ(panel(2), "");
}

TEST_F(StatusBarTest, DisplaySwitchesShowAtTheNextPageCommand) {
    // Turning the grid mark off leaves the Display panel as it was. It is rebuilt only by
    // mnuDraw1, which drops G and shows D1.
    main().mnuGrid->trigger();
    EXPECT_FALSE(settings().mnuGrid());
    EXPECT_EQ(panel("Display"), "GDARS V0 D0");
    main().mnuDraw1->trigger();
    EXPECT_EQ(panel("Display"), "DARS V0 D1");
}

TEST_F(StatusBarTest, AClickOnThePlotMarksBothPositionPanels) {
    run("!VISP ON");
    PageView* view = main().PicDataView;
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(view->width() / 2, view->height() / 2));
    // Panels 8 and 9 are the X and Y position-buffer panels, going by their tips; one click marks
    // both of them.
    EXPECT_EQ(panel(8), "X");
    EXPECT_EQ(panel(9), "Y");
}

} // namespace
