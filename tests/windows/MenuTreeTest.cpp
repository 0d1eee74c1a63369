// The main menu tree of the program as started: every item where it belongs,
// with its caption, shortcut, hidden state and check mark; and the commands
// that show and hide the menus and the bars.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "state/Settings.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace {

// Starts the program and holds its timers before each test, so every check sees the menus as the
// start left them.
class MenuTreeTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
    }
    // Finds an action by object name anywhere under the main window. A missing name fails the test
    // without stopping it and returns null, so callers that go on must check.
    QAction* item(const char* name) {
        QAction* a = main().findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Collects the captions of the menu bar's visible entries in bar order. The bar itself may be
    // hidden, which the tests check separately.
    QStringList shownMenus() {
        QStringList shown;
        for (QAction* a : main().menuBar()->actions())
            if (a->isVisible()) shown << a->text();
        return shown;
    }
};

// 'x' checked, 'o' not checked, ' ' no check mark.
struct Expected {
    // Object name of the menu holding the item; "" means the menu bar itself.
    const char* in;
    // Object name the item is found by.
    const char* name;
    // Text as set, with "&" marking the access key; an empty caption marks a separator.
    const char* caption;
    // Shortcut in QKeySequence text form; "" means the item has no shortcut.
    const char* keys;
    // Whether the action is hidden; not checked for the menu bar's own entries.
    bool hidden;
    // Check state in the legend above; ' ' also means the item is not checkable.
    char mark;
};

// As the program stands after its start, with the captions it rewrites then.
const Expected kTree[] = {
    {"", "mnufile", "&File", "", false, ' '},
    {"mnufile", "mnuNew", "&New Plot", "", false, ' '},
    {"mnufile", "mnuFileSavePlot", "&Save Plot", "Ctrl+S", false, ' '},
    {"mnufile", "mnuOpenPlot", "&Open Plot", "Ctrl+O", false, ' '},
    {"mnufile", "mnubar995", "", "", false, ' '},
    {"mnufile", "mnuForm", "Save/Print/snap entire form", "", false, 'o'},
    {"mnufile", "mnuBar301", "", "", false, ' '},
    {"mnufile", "mnuSnapshot", "Take Snapshot", "Ctrl+N", false, ' '},
    {"mnufile", "mnuClipboard", "Snapshop to Clipboard", "Ctrl+C", false, ' '},
    {"mnufile", "mnubar41", "", "", false, ' '},
    {"mnufile", "mnuFilePrint", "&Print...", "Ctrl+P", false, ' '},
    {"mnufile", "mnuPrintOptions", "Print Options", "", false, ' '},
    {"mnuPrintOptions", "mnuFilePageSetup", "Page Set&up...", "", false, ' '},
    {"mnuPrintOptions", "mnuSize", "Plot Size (100%)", "", true, ' '},
    {"mnuPrintOptions", "mnuMultiPrint", "Multiple plots per page", "", false, 'o'},
    {"mnuPrintOptions", "mnuPrintNow", "Print now", "", false, ' '},
    {"mnuPrintOptions", "mnuKillPrint", "Delete print job", "", false, ' '},
    {"mnufile", "mnuFileBar3", "", "", false, ' '},
    {"mnufile", "mnuAutoConnect", "Auto Connect and Plot on Startup", "", true, 'o'},
    {"mnufile", "mnuErrorStop", "Stop plot on errors", "", true, 'o'},
    {"mnufile", "mnuReqApp", "Security Request", "", false, 'x'},
    {"mnufile", "mnu_assoc", "Update Associations for .zmc, .plt", "", true, ' '},
    {"mnufile", "mnubaraa", "", "", false, ' '},
    {"mnufile", "mnuFileExit", "E&xit", "", false, ' '},

    {"", "mnuMacros", "&Macros", "", false, ' '},
    {"mnuMacros", "mnuMacLoad", "Run Macro", "Ctrl+M", false, ' '},
    {"mnuMacros", "mnubar139", "", "", false, ' '},
    {"mnuMacros", "mnuDefStartupmac", "Select Start-Up macro (startup.zmc)", "", false, ' '},
    {"mnuMacros", "mnuUseStartup", "Run Start-Up Macro on load", "", false, 'x'},
    {"mnuMacros", "mnuRunSU", "Run Start-up Macro", "Ctrl+F1", false, ' '},
    {"mnuMacros", "mnuFileBar1", "", "", false, ' '},
    {"mnuMacros", "mnuMacrSelect", "Run installed interface select Macro", "", false, ' '},
    {"mnuMacros", "mnufilebart2", "", "", false, ' '},
    {"mnuMacros", "mnuSaveCurrent", "Edit Macros with Macro Builder", "", false, ' '},
    {"mnuMacros", "mnuEditMacro", "Edit Macro with notepad", "Ctrl+E", false, ' '},
    {"mnuMacros", "mnubar445", "", "", false, ' '},
    {"mnuMacros", "mnuNewPStartup", "Run default macro on New Plot", "Ctrl+V", true, 'o'},
    {"mnuMacros", "mnuUseDefault", "Use '.Default' macro routine", "Ctrl+D", true, 'o'},
    {"mnuMacros", "mnuUseA", "Use analog data for macro only", "Ctrl+U", false, 'o'},
    {"mnuMacros", "mnuUseMsgs", "Use messages for macro only", "", false, 'o'},
    {"mnuMacros", "mnushowdigital2", "Do not show digital traces", "", true, ' '},
    {"mnuMacros", "mnuMacTimed", "Use .Timer Routine ", "Ctrl+T", true, 'o'},
    {"mnuMacros", "mnuMacTimerInt", "Set Timer Interval (10 sec)", "", true, ' '},
    {"mnuMacros", "mnuUsePlotMax", "Use .PlotMax Routine", "", true, 'o'},
    {"mnuMacros", "mnuMacReset", "Use .Reset Routine", "", true, 'o'},
    {"mnuMacros", "mnuMacClick", "Use .DblClick Routine", "", true, 'o'},

    {"", "mnuLogging", "&Logging", "", false, ' '},
    {"mnuLogging", "mnuOpenDat", "Open Data File", "", false, ' '},
    {"mnuLogging", "mnuOpenMsg", "Open Message File", "", false, ' '},
    {"mnuLogging", "mnuBar_s1", "", "", false, ' '},
    {"mnuLogging", "mnuPlotLogRaw", "Plot from Data Log", "", false, ' '},
    {"mnuLogging", "mnuLogPlot", "Plot from Data Log Using Time", "", false, ' '},
    {"mnuLogging", "mnubar003", "", "", false, ' '},
    {"mnuLogging", "mnuTimeStamp", "Time Stamp data and messages", "", false, 'x'},
    {"mnuLogging", "mnuBar28", "", "", false, ' '},
    {"mnuLogging", "mnuSavDat", "Save Data to File", "Ctrl+F5", false, 'o'},
    {"mnuLogging", "mnuDelDat", "Delete Data File", "Ctrl+Shift+F5", false, ' '},
    {"mnuLogging", "mnubar10", "", "", false, ' '},
    {"mnuLogging", "mnuSaveMsgs", "Save Messages to File", "Ctrl+F6", false, 'o'},
    {"mnuLogging", "mnuDelMsgs", "Delete Message File", "Ctrl+Shift+F6", false, ' '},
    {"mnuLogging", "mnubar20", "", "", false, ' '},
    {"mnuLogging", "mnuAutoSave", "Auto Save Plot File at Max", "Ctrl+F7", false, 'o'},
    {"mnuLogging", "mnuAutoSnap", "Auto Snapshot at Max", "Ctrl+F8", false, 'o'},
    {"mnuLogging", "mnuAutoPrint", "Auto Print at Max", "Ctrl+F9", false, 'o'},
    {"mnuLogging", "mnuAutoPoints", "Base Auto action on Points if not Flushing", "Ctrl+F11", false, 'o'},
    {"mnuLogging", "mnuAutoTime", "Base Auto action on Time", "Ctrl+F12", false, 'x'},

    {"", "mnuPlot", "Plot", "", false, ' '},
    {"mnuPlot", "mnuTitle", "Title/Caption Window", "", false, ' '},
    {"mnuPlot", "mnuConfigPort", "Configure Port", "", false, ' '},
    {"mnuPlot", "mnuConnect", "Connected", "F6", false, 'o'},
    {"mnuPlot", "mnuPlotData", "Plot Data", "F7", false, 'o'},
    {"mnuPlot", "mnuReset", "Reset Plot", "F12", false, ' '},
    {"mnuPlot", "mnuRefresh", "Refresh Plot", "F5", false, ' '},
    {"mnuPlot", "mnubar865", "", "", false, ' '},
    {"mnuPlot", "mnuMaxTimeReset", "Reset based on max time", "F8", false, 'x'},
    {"mnuPlot", "mnuResetPntsMax", "Reset based on max data points when not Flushing", "F9", false, 'o'},
    {"mnuPlot", "mnuResetStop", "Stop at max", "", false, 'o'},
    {"mnuPlot", "mnuShiftLeftMax", "Shift Left at Max", "", false, 'o'},
    {"mnuPlot", "mnuShiftAamount", "Automatic Shift plot amount (50%)", "", false, ' '},
    {"mnuPlot", "mnuCircBuffer", "Flush old Data Points", "F11", false, 'x'},
    {"mnuPlot", "mnuFlushAmount", "Flush Amount (%25)", "", false, ' '},
    {"mnuPlot", "mnubar76", "", "", false, ' '},
    {"mnuPlot", "mnuPlotAdvanced", "Advanced", "", false, ' '},
    {"mnuPlotAdvanced", "mnuErrT", "ASCII Error Trap", "", false, 'o'},
    {"mnuPlotAdvanced", "mnuClrDraw", "Clear Constant Drawings", "Shift+F12", false, ' '},
    {"mnuPlotAdvanced", "mnuClearQue", "Clear Queue", "Shift+F11", false, ' '},
    {"mnuPlotAdvanced", "mnubar330", "", "", false, ' '},
    {"mnuPlotAdvanced", "mnuUseBinary", "Use Binary Data", "", false, 'o'},
    {"mnuPlotAdvanced", "mnuSetBytes", "Number of Bytes ( 1)", "", false, ' '},
    {"mnuPlotAdvanced", "mnuUseChecksum", "Use Binary Checksum", "", false, 'x'},
    {"mnuPlotAdvanced", "mnubar332", "", "", false, ' '},
    {"mnuPlotAdvanced", "mnuSpecialParse", "Use Special Parse Delimiter", "", false, 'o'},
    {"mnuPlotAdvanced", "mnuParseChar", "Special Parse Delimiter (,)", "", false, ' '},
    {"mnuPlotAdvanced", "mnubar333", "", "", true, ' '},
    {"mnuPlotAdvanced", "mnuAreaMode", "Plot Mode", "", true, ' '},
    {"mnuAreaMode", "mnuArea1", "0-100 Graduated Area", "", true, 'x'},
    {"mnuAreaMode", "mnuArea2", "0-255 Full Area", "", true, 'o'},
    {"mnuPlotAdvanced", "mnuRGAP", "Right Graphics Gap", "", true, 'o'},
    {"mnuPlotAdvanced", "mnuTGAP", "Top Graphics Gap", "", true, 'o'},
    {"mnuPlotAdvanced", "mnuShowRedrawing", "Show redrawing", "", false, 'o'},
    {"mnuPlotAdvanced", "mnuSquareDig", "Square digital lines", "", true, 'x'},

    {"", "mnuAxis", "Axis", "", false, ' '},
    {"mnuAxis", "mnuAutoScaleChan", "Auto Scale Channel - ALL", "", false, ' '},
    {"mnuAxis", "mnuAutoScale", "Auto Scale", "Ctrl+A", false, ' '},
    {"mnuAxis", "mnuGridLines", "Grid Lines", "", false, ' '},
    {"mnuGridLines", "mnuGridX", "X (Time) Axis", "", false, ' '},
    {"mnuGridLines", "mnuGridY", "Y (analog) Axis", "", false, ' '},
    {"mnuAxis", "mnuShiftvar", "Manual Shift plot amount (20%)", "", false, ' '},
    {"mnuAxis", "mnuBar24", "", "", false, ' '},
    {"mnuAxis", "mnuAmin", "Y (Analog) Min", "", false, ' '},
    {"mnuAxis", "mnuAmax", "Y (Analog) Max", "", false, ' '},
    {"mnuAxis", "mnuYlabel", "Y  (Analog) Label", "", false, ' '},
    {"mnuAxis", "mnuLogY", "Logarithmic Y Scale", "Ctrl+L", false, 'o'},
    {"mnuAxis", "mnuValueMask", "Decimal Point Mask (0.0)", "", false, ' '},
    {"mnuAxis", "mnuDoubleA", "Double Analog", "", true, ' '},
    {"mnuAxis", "mnuHalfA", "Halve Analog", "", true, ' '},
    {"mnuAxis", "mnuShiftUp", "Shift Analog Up", "", true, ' '},
    {"mnuAxis", "mnuShiftDown", "Shift Analog Down", "", true, ' '},
    {"mnuAxis", "mnuBar25", "", "", false, ' '},
    {"mnuAxis", "mnuTimeBase", "Time Base", "", false, ' '},
    {"mnuTimeBase", "mnuHours", "Hours", "", false, ' '},
    {"mnuTimeBase", "mnuMin", "Minutes", "", false, ' '},
    {"mnuTimeBase", "mnuSec", "Seconds", "", false, ' '},
    {"mnuTimeBase", "mnubar123", "", "", false, ' '},
    {"mnuTimeBase", "mnuRealTime", "Real Time", "Ctrl+R", false, 'o'},
    {"mnuAxis", "mnuTmin", "X (Time) Min", "", false, ' '},
    {"mnuAxis", "mnuTmax", "X (Time)Max", "", false, ' '},
    {"mnuAxis", "mnuCustomTime", "X (Time) Axis Label", "", false, ' '},
    {"mnuAxis", "mnuDoubleT", "Double Time", "", true, ' '},
    {"mnuAxis", "mnuHalveT", "Halve Time", "", true, ' '},
    {"mnuAxis", "mnuShiftLeft", "Shift Left", "", true, ' '},
    {"mnuAxis", "mnuShiftRight", "Shift Right", "", true, ' '},

    {"", "mnuView", "&View", "", false, ' '},
    {"mnuView", "mnuViewOptions", "&Configuration", "", false, ' '},
    {"mnuView", "mnuViewMsgs", "&Messages", "", false, ' '},
    {"mnuView", "mnuDisplayValues", "&Values", "", false, ' '},
    {"mnuView", "mnuViewLog", "&Log (Debug/Immediate)", "", false, ' '},
    {"mnuView", "mnuDatPlayer", "&Data Player", "", false, ' '},
    {"mnuView", "mnubar86", "", "", false, ' '},
    {"mnuView", "mnuGrid", "Display Grid", "", false, 'x'},
    {"mnuView", "mnuDigital", "Display Digital", "", false, 'x'},
    {"mnuView", "mnuAnalog", "Display Analog", "", false, 'x'},
    {"mnuView", "mnuDrawing", "Display Drawing", "", false, 'x'},
    {"mnuView", "mnuValues", "Display Scales", "", false, 'x'},
    {"mnuView", "mnubar324", "", "", false, ' '},
    {"mnuView", "mnuPlayWav", "Play WAV Files", "", false, 'x'},
    {"mnuView", "mnuViewPro", "Advanced", "", false, ' '},
    {"mnuViewPro", "mnuSplitScreenV", "Split Screen Vertical", "", true, 'o'},
    {"mnuViewPro", "mnuView0", "View Page 0", "F3", false, 'x'},
    {"mnuViewPro", "mnuView1", "View Page 1", "F4", false, 'o'},
    {"mnuViewPro", "mnuDraw0", "Draw Page 0", "Ctrl+F3", false, 'x'},
    {"mnuViewPro", "mnuDraw1", "Draw Page 1", "Ctrl+F4", false, 'o'},
    {"mnuViewPro", "mnuCLear0", "Clear Page 0", "Shift+F3", false, ' '},
    {"mnuViewPro", "mnuClear1", "Clear Page 1", "Shift+F4", false, ' '},
    {"mnuViewPro", "mnuHelpBar0", "", "", false, ' '},
    {"mnuViewPro", "mnuShowTool", "&Show toolbar", "F2", false, 'o'},
    {"mnuViewPro", "mnuShowMenu", "Show Menus", "Ctrl+F2", false, 'o'},
    {"mnuViewPro", "mnuShowStatus", "Show Status and Scale Select", "", false, 'x'},

    {"", "mnuMacButtons", "&User", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_0", "Test Data, 3 analog, 3 digital", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_1", "Connect/Plot", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_2", "Disconnect", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_3", "Run Start-Up Macro", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_4", "Auto Scale plotted channels", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_5", "Unused", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_6", "Unused", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_7", "Unused", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_8", "Unused", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_9", "Unused", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_10", "Unused", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_11", "Unused", "", false, ' '},
    {"mnuMacButtons", "mnuMacButtonRun_12", "Unused", "", false, ' '},

    {"", "mnuHelp", "&Help", "", false, ' '},
    {"mnuHelp", "mnuHelpContents", "&Drosvane Guide", "F1", false, ' '},
    {"mnuHelp", "mnuOnLine", "On-Line Help", "", true, ' '},
    {"mnuHelp", "mnuOnLineSamples", "Visit Website", "", false, ' '},
    {"mnuHelp", "mnuNotes", "&View Release Notes", "", false, ' '},
    {"mnuHelp", "mnubar101", "", "", false, ' '},
    {"mnuHelp", "mnuUpdate", "&Updates", "", true, ' '},
    {"mnuHelp", "mnubar346", "", "", true, ' '},
    {"mnuHelp", "mnuHelpAbout", "&About ", "", false, ' '},
};

// Walks kTree in order, keeping a counter per parent that gives each item's expected index.
// kTree's order must therefore match every menu's order exactly. The loop at the end compares each
// parent's count of items with the total found, so an extra item anywhere fails.
TEST_F(MenuTreeTest, EveryItemInItsPlaceAfterStartUp) {
    std::map<std::string, int> position;
    for (const Expected& e : kTree) {
        SCOPED_TRACE(e.name);
        QAction* a = item(e.name);
        ASSERT_NE(a, nullptr);
        const QString parentName = QString::fromLatin1(e.in);
        // The cast gives both branches of the conditional the same type, since QMenuBar* and
        // QMenu* only share QWidget as a base.
        QWidget* parent = parentName.isEmpty() ? static_cast<QWidget*>(main().menuBar())
                                               : main().findChild<QMenu*>(parentName);
        ASSERT_NE(parent, nullptr);
        // The map starts each parent at 0 on first use. For example, "mnuPrintOptions" hands out
        // indexes 0 to 4 to its five items.
        const int at = position[e.in]++;
        // Guards the at() call below against an index past the menu's end.
        ASSERT_LT(at, parent->actions().size());
        EXPECT_EQ(parent->actions().at(at), a) << "position " << at;
        EXPECT_EQ(a->text(), QString::fromLatin1(e.caption));
        // Exactly the entries with an empty caption must be separators.
        EXPECT_EQ(a->isSeparator(), e.caption[0] == '\0');
        // An empty key string gives an empty QKeySequence, so an item without keys must have no
        // shortcut at all.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(e.keys)));
        if (parentName.isEmpty()) continue; // the eight menus are hidden after the start
        EXPECT_EQ(!a->isVisible(), e.hidden);
        // 'o' means checkable but unchecked, and 'x' means checked.
        EXPECT_EQ(a->isCheckable(), e.mark != ' ');
        EXPECT_EQ(a->isChecked(), e.mark == 'x');
    }
    // The "" key stands for the menu bar, which must hold exactly its eight menus.
    for (const auto& [parent, count] : position) {
        const QString name = QString::fromLatin1(parent.c_str());
        QWidget* w = name.isEmpty() ? static_cast<QWidget*>(main().menuBar()) : main().findChild<QMenu*>(name);
        EXPECT_EQ(w->actions().size(), count) << parent;
    }
}

// After start-up no menu entry is visible and the bar is hidden. "!MENU ON" shows all eight in bar
// order, hides nothing twice and checks the Show Menus item.
TEST_F(MenuTreeTest, MenusStartHiddenAndTheInstructionShowsThemInOrder) {
    EXPECT_TRUE(shownMenus().isEmpty());
    EXPECT_TRUE(main().menuBar()->isHidden());
    EXPECT_FALSE(main().mnuShowMenu->isChecked());
    const QStringList all = {"&File", "&Macros", "&Logging", "Plot", "Axis", "&View", "&User", "&Help"};
    run("!MENU ON");
    EXPECT_EQ(shownMenus(), all);
    EXPECT_FALSE(main().menuBar()->isHidden());
    EXPECT_TRUE(main().mnuShowMenu->isChecked());
    run("!MENU ON"); // already on: nothing changes
    EXPECT_EQ(shownMenus(), all);
    EXPECT_TRUE(main().mnuShowMenu->isChecked());

    // Triggering the item flips the state: the first trigger hides every menu, the second shows
    // them all again.
    main().mnuShowMenu->trigger();
    EXPECT_TRUE(shownMenus().isEmpty());
    EXPECT_FALSE(main().mnuShowMenu->isChecked());
    main().mnuShowMenu->trigger();
    EXPECT_EQ(shownMenus(), all);
}

// The cases run in sequence, so each line must set the state by itself. "1", "on", "ON" and "Only"
// turn the menus on; "0", "OFF" and no parameter turn them off. For example, the bare "!MENU"
// follows "!MENU Only" and must turn them off.
TEST_F(MenuTreeTest, MenuParameterAsksForOnOrOff) {
    const std::pair<const char*, bool> cases[] = {
        {"!MENU 1", true}, {"!MENU OFF", false}, {"!MENU on", true}, {"!MENU 0", false}, {"!MENU Only", true},
        {"!MENU", false},
    };
    for (const auto& [line, on] : cases) {
        run(line);
        EXPECT_EQ(main().mnuShowMenu->isChecked(), on) << line;
        // When on, all eight menus are shown; when off, none.
        EXPECT_EQ(shownMenus().size(), on ? 8 : 0) << line;
    }
}

// The option is stored in the settings, marked on the item and copied into the plot state. It
// starts no redraw pass and leaves the picture unchanged.
TEST_F(MenuTreeTest, ShowRedrawingFlipsItsMarkAndLeavesThePicture) {
    // QImage is implicitly shared, so any later change to the page detaches it, and this copy
    // keeps the old pixels.
    const QImage before = pages().PicData->Image();
    const unsigned passes = redrawPasses();
    item("mnuShowRedrawing")->trigger();
    EXPECT_TRUE(settings().mnuShowRedrawing());
    EXPECT_TRUE(main().mnuShowRedrawing->isChecked());
    EXPECT_TRUE(Plot().showRedrawing); // what the next redraw reads
    EXPECT_EQ(pages().PicData->Image(), before);
    EXPECT_EQ(redrawPasses(), passes);
    item("mnuShowRedrawing")->trigger();
    EXPECT_FALSE(settings().mnuShowRedrawing());
    EXPECT_FALSE(Plot().showRedrawing);
}

// "" only checks the state at start and "item" triggers the Show Toolbar item; any other step runs
// as an instruction. Both "!NEWP" steps show that a new plot keeps whichever state the bar had.
TEST_F(MenuTreeTest, ToolBarStartsHiddenAndFollowsItsMark) {
    // Each step, then whether the bar shows; its mark always says the same.
    const std::pair<const char*, bool> steps[] = {
        {"", false},      {"!TBAR ON", true}, {"!NEWP", true}, {"!TBAR OFF", false},
        {"!NEWP", false}, {"item", true},     {"item", false},
    };
    for (const auto& [step, shown] : steps) {
        if (QString(step) == "item") main().mnuShowTool->trigger();
        else if (step[0]) run(step);
        EXPECT_EQ(main().tbToolBar->isHidden(), !shown) << step;
        EXPECT_EQ(main().mnuShowTool->isChecked(), shown) << step;
    }
}

// A shift right click two pixels inside the central widget's lower right corner shows the tool bar
// and checks its item, while the lock stays off. "!TBAR OFF" then hides it again.
TEST_F(MenuTreeTest, ShiftRightClickShowsTheToolBarWithItsMark) {
    QWidget* surface = main().centralWidget();
    QTest::mouseClick(surface, Qt::RightButton, Qt::ShiftModifier, QPoint(surface->width() - 2, surface->height() - 2));
    EXPECT_EQ(G().UILock, kFalse);
    EXPECT_FALSE(main().tbToolBar->isHidden());
    EXPECT_TRUE(main().mnuShowTool->isChecked());
    run("!TBAR OFF");
    EXPECT_TRUE(main().tbToolBar->isHidden());
}

// "!SBAR OFF" hides the strip frmT and clears its mark, but the status bar stays shown. Shrinking
// the window to 400x300 and "!PPER 50,50" do not bring the strip back. "!SBAR ON" does, and "!PPER
// 100,100" keeps both shown.
TEST_F(MenuTreeTest, StripAndStatusBarShowAndOnlyTheStripFollowsItsMark) {
    frmMain& m = main();
    // Lays the window out first, so the visibility checks below see the arranged layout.
    m.formResize();
    EXPECT_FALSE(m.frmT->isHidden());
    EXPECT_FALSE(m.sbStatusBar->isHidden());
    EXPECT_TRUE(m.mnuShowStatus->isChecked());
    QWidget* const boxes[] = {m.cboCom, m.cboBaud, m.cboASpans, m.txtUserStatus, m.txtGetD, m.cboTSpans, m.cmdcommselect};
    // isVisibleTo(&m) gives the state each box would have once the window shows, so the window
    // does not need to be shown for this check.
    for (QWidget* box : boxes)
        EXPECT_TRUE(box->isVisibleTo(&m)) << box->objectName().toStdString();
    run("!SBAR OFF");
    EXPECT_TRUE(m.frmT->isHidden());
    EXPECT_FALSE(m.mnuShowStatus->isChecked());
    EXPECT_FALSE(m.sbStatusBar->isHidden());
    m.resize(400, 300);
    m.formResize();
    run("!PPER 50,50");
    EXPECT_TRUE(m.frmT->isHidden());
    EXPECT_FALSE(m.sbStatusBar->isHidden());
    run("!SBAR ON");
    EXPECT_FALSE(m.frmT->isHidden());
    EXPECT_TRUE(m.mnuShowStatus->isChecked());
    run("!PPER 100,100");
    EXPECT_FALSE(m.frmT->isHidden());
    EXPECT_FALSE(m.sbStatusBar->isHidden());
}

// The window must be shown and active before the key press. One F7 press checks the Plot Data
// item, the tool bar's plot button and the stored setting together, and a second press clears both
// marks.
TEST_F(MenuTreeTest, F7SwitchesPlotDataAndThePlotButtonTogether) {
    frmMain& m = main();
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    ASSERT_FALSE(m.mnuPlotData->isChecked());
    QTest::keyClick(&m, Qt::Key_F7);
    EXPECT_TRUE(settings().mnuPlotData());
    EXPECT_TRUE(m.mnuPlotData->isChecked());
    EXPECT_TRUE(m.tbPlot->isChecked());
    QTest::keyClick(&m, Qt::Key_F7);
    EXPECT_FALSE(m.mnuPlotData->isChecked());
    EXPECT_FALSE(m.tbPlot->isChecked());
}

} // namespace
