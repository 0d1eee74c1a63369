/*
 * Builds the main menu bar from kTree, a flat list of rows in menu order, and gives lookups by
 * object name into the bar built last. buildMainMenus records the bar first, then walks the rows:
 * a Menu row makes a QMenu under the menu its row names or under the bar, and any other row
 * becomes an action, separator or checkable item in its menu that is also added to the window.
 * Parent menus are found by name through mainMenu, so a row must come after the Menu row it names.
 * After the table, thirteen placeholder user items are appended and connectMenuCommands wires the
 * handlers; showMainMenus and the two handlers at the end change visibility and marks on that same
 * bar.
 */
#include "commands/MenuTree.h"
#include "commands/MenuCommands.h"
#include "core/ErrorLog.h"
#include "state/EngineView.h"
#include "state/Settings.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

enum : unsigned {
    Check = 1,   // carries a check mark
    On = 2,      // checked at design
    Hidden = 4,  // built, never shown
    Menu = 8,    // opens a menu of the rows that name it
};

// One row per control, in menu order: the menu it lies in (none for the
// eight top-level menus), its name, caption ("-" for a separator), shortcut.
struct Row {
    // Must name a Menu row that comes earlier in kTree; otherwise mainMenu finds nothing, so an
    // ordinary row is dropped and a Menu row becomes a top-level menu.
    const char* in;
    // Becomes the object name of the action, and of the QMenu too for a Menu row, which menuItem,
    // mainMenu and the command tables look up.
    const char* name;
    // A "-" makes a separator; an & marks the mnemonic letter, as in "E&xit".
    const char* caption;
    // Parsed as QKeySequence text, for example "Ctrl+Shift+F5"; null means no shortcut. It is not
    // applied to separators or Menu rows.
    const char* keys;
    // Bits of the enum above combined with |, as in Check | On | Hidden.
    unsigned flags;
};

// clang-format off
constexpr Row kTree[] = {
    {nullptr, "mnufile", "&File", nullptr, Menu},
    {"mnufile", "mnuNew", "&New Plot", nullptr, 0},
    {"mnufile", "mnuFileSavePlot", "&Save Plot", "Ctrl+S", 0},
    {"mnufile", "mnuOpenPlot", "&Open Plot", "Ctrl+O", 0},
    {"mnufile", "mnubar995", "-", nullptr, 0},
    {"mnufile", "mnuForm", "Save/Print/snap entire form", nullptr, Check},
    {"mnufile", "mnuBar301", "-", nullptr, 0},
    {"mnufile", "mnuSnapshot", "Take Snapshot", "Ctrl+N", 0},
    {"mnufile", "mnuClipboard", "Snapshop to Clipboard", "Ctrl+C", 0},
    {"mnufile", "mnubar41", "-", nullptr, 0},
    {"mnufile", "mnuFilePrint", "&Print...", "Ctrl+P", 0},
    {"mnufile", "mnuPrintOptions", "Print Options", nullptr, Menu},
    {"mnuPrintOptions", "mnuFilePageSetup", "Page Set&up...", nullptr, 0},
    {"mnuPrintOptions", "mnuSize", "Plot Size (100%)", nullptr, Hidden},
    {"mnuPrintOptions", "mnuMultiPrint", "Multiple plots per page", nullptr, Check},
    {"mnuPrintOptions", "mnuPrintNow", "Print now", nullptr, 0},
    {"mnuPrintOptions", "mnuKillPrint", "Delete print job", nullptr, 0},
    {"mnufile", "mnuFileBar3", "-", nullptr, 0},
    {"mnufile", "mnuAutoConnect", "Auto Connect and Plot on Startup", nullptr, Check | Hidden},
    {"mnufile", "mnuErrorStop", "Stop plot on errors", nullptr, Check | Hidden},
    {"mnufile", "mnuReqApp", "Security Request", nullptr, Check | On},
    {"mnufile", "mnu_assoc", "Update Associations for .zmc, .plt", nullptr, Hidden},
    {"mnufile", "mnubaraa", "-", nullptr, 0},
    {"mnufile", "mnuFileExit", "E&xit", nullptr, 0},

    {nullptr, "mnuMacros", "&Macros", nullptr, Menu},
    {"mnuMacros", "mnuMacLoad", "Run Macro", "Ctrl+M", 0},
    {"mnuMacros", "mnubar139", "-", nullptr, 0},
    {"mnuMacros", "mnuDefStartupmac", "Set current as Start-Up Macro", nullptr, 0},
    {"mnuMacros", "mnuUseStartup", "Run Start-Up Macro on load", nullptr, Check | On},
    {"mnuMacros", "mnuRunSU", "Run Start-up Macro", "Ctrl+F1", 0},
    {"mnuMacros", "mnuFileBar1", "-", nullptr, 0},
    {"mnuMacros", "mnuMacrSelect", "Run installed interface select Macro", nullptr, 0},
    {"mnuMacros", "mnufilebart2", "-", nullptr, 0},
    {"mnuMacros", "mnuSaveCurrent", "Edit Macros with Macro Builder", nullptr, 0},
    {"mnuMacros", "mnuEditMacro", "Edit Macro with notepad", "Ctrl+E", 0},
    {"mnuMacros", "mnubar445", "-", nullptr, 0},
    {"mnuMacros", "mnuNewPStartup", "Run default macro on New Plot", "Ctrl+V", Check | Hidden},
    {"mnuMacros", "mnuUseDefault", "Use '.Default' macro routine", "Ctrl+D", Check | Hidden},
    {"mnuMacros", "mnuUseA", "Use analog data for macro only", "Ctrl+U", Check},
    {"mnuMacros", "mnuUseMsgs", "Use messages for macro only", nullptr, Check},
    {"mnuMacros", "mnushowdigital2", "Do not show digital traces", nullptr, Hidden},
    {"mnuMacros", "mnuMacTimed", "Use .Timer Routine ", "Ctrl+T", Check | Hidden},
    {"mnuMacros", "mnuMacTimerInt", "Set Timer Interval (10 sec)", nullptr, Hidden},
    {"mnuMacros", "mnuUsePlotMax", "Use .PlotMax Routine", nullptr, Check | Hidden},
    {"mnuMacros", "mnuMacReset", "Use .Reset Routine", nullptr, Check | Hidden},
    {"mnuMacros", "mnuMacClick", "Use .DblClick Routine", nullptr, Check | Hidden},

    {nullptr, "mnuLogging", "&Logging", nullptr, Menu},
    {"mnuLogging", "mnuOpenDat", "Open Data File", nullptr, 0},
    {"mnuLogging", "mnuOpenMsg", "Open Message File", nullptr, 0},
    {"mnuLogging", "mnuBar_s1", "-", nullptr, 0},
    {"mnuLogging", "mnuPlotLogRaw", "Plot from Data Log", nullptr, 0},
    {"mnuLogging", "mnuLogPlot", "Plot from Data Log Using Time", nullptr, 0},
    {"mnuLogging", "mnubar003", "-", nullptr, 0},
    {"mnuLogging", "mnuTimeStamp", "Time Stamp data and messages", nullptr, Check | On},
    {"mnuLogging", "mnuBar28", "-", nullptr, 0},
    {"mnuLogging", "mnuSavDat", "Save Data to File", "Ctrl+F5", Check},
    {"mnuLogging", "mnuDelDat", "Delete Data File", "Ctrl+Shift+F5", 0},
    {"mnuLogging", "mnubar10", "-", nullptr, 0},
    {"mnuLogging", "mnuSaveMsgs", "Save Messages to File", "Ctrl+F6", Check},
    {"mnuLogging", "mnuDelMsgs", "Delete Message File", "Ctrl+Shift+F6", 0},
    {"mnuLogging", "mnubar20", "-", nullptr, 0},
    {"mnuLogging", "mnuAutoSave", "Auto Save Plot File at Max", "Ctrl+F7", Check},
    {"mnuLogging", "mnuAutoSnap", "Auto Snapshot at Max", "Ctrl+F8", Check},
    {"mnuLogging", "mnuAutoPrint", "Auto Print at Max", "Ctrl+F9", Check},
    {"mnuLogging", "mnuAutoPoints", "Base Auto action on Points if not Flushing", "Ctrl+F11", Check},
    {"mnuLogging", "mnuAutoTime", "Base Auto action on Time", "Ctrl+F12", Check | On},

    {nullptr, "mnuPlot", "Plot", nullptr, Menu},
    {"mnuPlot", "mnuTitle", "Title/Caption Window", nullptr, 0},
    {"mnuPlot", "mnuConfigPort", "Configure Port", nullptr, 0},
    {"mnuPlot", "mnuConnect", "Connected", "F6", Check},
    {"mnuPlot", "mnuPlotData", "Plot Data", "F7", Check},
    {"mnuPlot", "mnuReset", "Reset Plot", "F12", 0},
    {"mnuPlot", "mnuRefresh", "Refresh Plot", "F5", 0},
    {"mnuPlot", "mnubar865", "-", nullptr, 0},
    {"mnuPlot", "mnuMaxTimeReset", "Reset based on max time", "F8", Check | On},
    {"mnuPlot", "mnuResetPntsMax", "Reset based on max data points when not Flushing", "F9", Check},
    {"mnuPlot", "mnuResetStop", "Stop at max", nullptr, Check},
    {"mnuPlot", "mnuShiftLeftMax", "Shift Left at Max", nullptr, Check},
    {"mnuPlot", "mnuShiftAamount", "Automatic Shift Amount (50%)...", nullptr, 0},
    {"mnuPlot", "mnuCircBuffer", "Flush old Data Points", "F11", Check},
    {"mnuPlot", "mnuFlushAmount", "Flush Amount (%25)", nullptr, 0},
    {"mnuPlot", "mnubar76", "-", nullptr, 0},
    {"mnuPlot", "mnuPlotAdvanced", "Advanced", nullptr, Menu},
    {"mnuPlotAdvanced", "mnuErrT", "ASCII Error Trap", nullptr, Check},
    {"mnuPlotAdvanced", "mnuClrDraw", "Clear Constant Drawings", "Shift+F12", 0},
    {"mnuPlotAdvanced", "mnuClearQue", "Clear Queue", "Shift+F11", 0},
    {"mnuPlotAdvanced", "mnubar330", "-", nullptr, 0},
    {"mnuPlotAdvanced", "mnuUseBinary", "Use Binary Data", nullptr, Check},
    {"mnuPlotAdvanced", "mnuSetBytes", "Number of Binary Bytes (1)", nullptr, 0},
    {"mnuPlotAdvanced", "mnuUseChecksum", "Use Binary Checksum", nullptr, Check},
    {"mnuPlotAdvanced", "mnubar332", "-", nullptr, 0},
    {"mnuPlotAdvanced", "mnuSpecialParse", "Use Special Parse Delimiter", nullptr, Check},
    {"mnuPlotAdvanced", "mnuParseChar", "Special Parse Delimiter (,)", nullptr, 0},
    {"mnuPlotAdvanced", "mnubar333", "-", nullptr, Hidden},
    {"mnuPlotAdvanced", "mnuAreaMode", "Plot Mode", nullptr, Menu | Hidden},
    {"mnuAreaMode", "mnuArea1", "0-100 Graduated Area", nullptr, Check | On | Hidden},
    {"mnuAreaMode", "mnuArea2", "0-255 Full Area", nullptr, Check | Hidden},
    {"mnuPlotAdvanced", "mnuRGAP", "Right Graphics Gap", nullptr, Check | Hidden},
    {"mnuPlotAdvanced", "mnuTGAP", "Top Graphics Gap", nullptr, Check | Hidden},
    {"mnuPlotAdvanced", "mnuShowRedrawing", "Show redrawing", nullptr, Check},
    {"mnuPlotAdvanced", "mnuSquareDig", "Square digital lines", nullptr, Check | On | Hidden},

    {nullptr, "mnuAxis", "Axis", nullptr, Menu},
    {"mnuAxis", "mnuAutoScaleChan", "Auto Scale Channel - All", nullptr, 0},
    {"mnuAxis", "mnuAutoScale", "Auto Scale", "Ctrl+A", 0},
    {"mnuAxis", "mnuGridLines", "Grid Lines", nullptr, Menu},
    {"mnuGridLines", "mnuGridX", "X (Time) Axis", nullptr, 0},
    {"mnuGridLines", "mnuGridY", "Y (analog) Axis", nullptr, 0},
    {"mnuAxis", "mnuShiftvar", "Manual shift plot amount (20%)", nullptr, 0},
    {"mnuAxis", "mnuBar24", "-", nullptr, 0},
    {"mnuAxis", "mnuAmin", "Y (Analog) Min", nullptr, 0},
    {"mnuAxis", "mnuAmax", "Y (Analog) Max", nullptr, 0},
    {"mnuAxis", "mnuYlabel", "Y  (Analog) Label", nullptr, 0},
    {"mnuAxis", "mnuLogY", "Logarithmic Y Scale", "Ctrl+L", Check},
    {"mnuAxis", "mnuValueMask", "Decimal Point Mask (0.0)", nullptr, 0},
    {"mnuAxis", "mnuDoubleA", "Double Analog", nullptr, Hidden},
    {"mnuAxis", "mnuHalfA", "Halve Analog", nullptr, Hidden},
    {"mnuAxis", "mnuShiftUp", "Shift Analog Up", nullptr, Hidden},
    {"mnuAxis", "mnuShiftDown", "Shift Analog Down", nullptr, Hidden},
    {"mnuAxis", "mnuBar25", "-", nullptr, 0},
    {"mnuAxis", "mnuTimeBase", "Time Base", nullptr, Menu},
    {"mnuTimeBase", "mnuHours", "Hours", nullptr, 0},
    {"mnuTimeBase", "mnuMin", "Minutes", nullptr, 0},
    {"mnuTimeBase", "mnuSec", "Seconds", nullptr, 0},
    {"mnuTimeBase", "mnubar123", "-", nullptr, 0},
    {"mnuTimeBase", "mnuRealTime", "Real Time", "Ctrl+R", Check},
    {"mnuAxis", "mnuTmin", "X (Time) Min", nullptr, 0},
    {"mnuAxis", "mnuTmax", "X (Time)Max", nullptr, 0},
    {"mnuAxis", "mnuCustomTime", "X (Time) Axis Label", nullptr, 0},
    {"mnuAxis", "mnuDoubleT", "Double Time", nullptr, Hidden},
    {"mnuAxis", "mnuHalveT", "Halve Time", nullptr, Hidden},
    {"mnuAxis", "mnuShiftLeft", "Shift Left", nullptr, Hidden},
    {"mnuAxis", "mnuShiftRight", "Shift Right", nullptr, Hidden},

    {nullptr, "mnuView", "&View", nullptr, Menu},
    {"mnuView", "mnuViewOptions", "&Configuration", nullptr, 0},
    {"mnuView", "mnuViewMsgs", "&Messages", nullptr, 0},
    {"mnuView", "mnuDisplayValues", "&Values", nullptr, 0},
    {"mnuView", "mnuViewLog", "&Log (Debug/Immediate)", nullptr, 0},
    {"mnuView", "mnuDatPlayer", "&Data Player", nullptr, 0},
    {"mnuView", "mnubar86", "-", nullptr, 0},
    {"mnuView", "mnuGrid", "Display Grid", nullptr, Check | On},
    {"mnuView", "mnuDigital", "Display Digital", nullptr, Check | On},
    {"mnuView", "mnuAnalog", "Display Analog", nullptr, Check | On},
    {"mnuView", "mnuDrawing", "Display Drawing", nullptr, Check | On},
    {"mnuView", "mnuValues", "Display Scales", nullptr, Check | On},
    {"mnuView", "mnubar324", "-", nullptr, 0},
    {"mnuView", "mnuPlayWav", "Play WAV Files", nullptr, Check | On},
    {"mnuView", "mnuViewPro", "Advanced", nullptr, Menu},
    {"mnuViewPro", "mnuSplitScreenV", "Split Screen Vertical", nullptr, Check | Hidden},
    {"mnuViewPro", "mnuView0", "View Page 0", "F3", Check | On},
    {"mnuViewPro", "mnuView1", "View Page 1", "F4", Check},
    {"mnuViewPro", "mnuDraw0", "Draw Page 0", "Ctrl+F3", Check | On},
    {"mnuViewPro", "mnuDraw1", "Draw Page 1", "Ctrl+F4", Check},
    {"mnuViewPro", "mnuCLear0", "Clear Page 0", "Shift+F3", 0},
    {"mnuViewPro", "mnuClear1", "Clear Page 1", "Shift+F4", 0},
    {"mnuViewPro", "mnuHelpBar0", "-", nullptr, 0},
    {"mnuViewPro", "mnuShowTool", "&Show toolbar", "F2", Check | On},
    {"mnuViewPro", "mnuShowMenu", "Show Menus", "Ctrl+F2", Check | On},
    {"mnuViewPro", "mnuShowStatus", "Show Status and Scale Select", nullptr, Check | On},

    // The thirteen user items follow; their captions are the user buttons'.
    {nullptr, "mnuMacButtons", "&User", nullptr, Menu},

    {nullptr, "mnuHelp", "&Help", nullptr, Menu},
    {"mnuHelp", "mnuHelpContents", "&Drosvane Guide", "F1", 0},
    {"mnuHelp", "mnuOnLine", "On-Line Help", nullptr, Hidden},
    {"mnuHelp", "mnuOnLineSamples", "Visit Website", nullptr, 0},
    {"mnuHelp", "mnuNotes", "&View Release Notes", nullptr, 0},
    {"mnuHelp", "mnubar101", "-", nullptr, 0},
    {"mnuHelp", "mnuUpdate", "&Updates", nullptr, Hidden},
    {"mnuHelp", "mnubar346", "-", nullptr, Hidden},
    {"mnuHelp", "mnuHelpAbout", "&About ", nullptr, 0},
};
// clang-format on

constexpr int kUserItems = 13;

// The tree built last; it goes with its window.
QPointer<QMenuBar>& treeBar() {
    // A function-local static made on first call; QPointer turns null when the bar is destroyed
    // with its window, so lookups then return null instead of a dangling pointer.
    static QPointer<QMenuBar> bar;
    return bar;
}

// Adds one non-menu row to menu, names the resulting action and returns it, separators included.
QAction* addRow(QMenu& menu, const Row& row) {
    QAction* a = nullptr;
    // A separator is known by its caption alone; its keys and its Check and On flags are not
    // applied.
    if (QLatin1String(row.caption) == QLatin1String("-")) {
        a = menu.addSeparator();
    } else {
        a = menu.addAction(QString::fromLatin1(row.caption));
        if (row.keys) a->setShortcut(QKeySequence(QString::fromLatin1(row.keys)));
        // The masked flag converts to bool, so any nonzero bit counts; setChecked below has effect
        // only on a checkable action, so On without Check would leave the item unchecked.
        a->setCheckable(row.flags & Check);
        a->setChecked(row.flags & On);
    }
    // Separators get their row's name too, so findChild can return a separator for such a name.
    a->setObjectName(QString::fromLatin1(row.name));
    return a;
}

} // namespace

void buildMainMenus(QMenuBar& bar, QWidget& window) {
    // Recorded before the loop because mainMenu, used for each row's parent, reads this pointer; a
    // second call moves every lookup to the new bar.
    treeBar() = &bar;
    for (const Row& row : kTree) {
        QAction* a = nullptr;
        // A top-level row, whose in is null, gets no parent and is built only when it is a Menu
        // row.
        QMenu* parent = row.in ? mainMenu(QString::fromLatin1(row.in)) : nullptr;
        if (row.flags & Menu) {
            // The QMenu's widget parent is its parent menu or the bar, so it is owned by the tree
            // and reachable by the recursive findChild lookups.
            auto* m = new QMenu(QString::fromLatin1(row.caption), parent ? static_cast<QWidget*>(parent) : &bar);
            m->setObjectName(QString::fromLatin1(row.name));
            // The opening action carries the same name, so menuItem(name) finds the action and
            // mainMenu(name) the menu.
            a = m->menuAction();
            a->setObjectName(QString::fromLatin1(row.name));
            if (parent) parent->addMenu(m);
            else bar.addMenu(m);
        } else if (parent) {
            a = addRow(*parent, row);
            // Added to the window as well, so shortcuts such as Ctrl+F2 still reach the window
            // when showMainMenus hides the menus.
            if (!a->isSeparator()) window.addAction(a);
        }
        // Hidden applies to menus as well: the "Plot Mode" row hides its whole submenu, and both
        // of its items are hidden too.
        if (a && (row.flags & Hidden)) a->setVisible(false);
    }
    // The user items are appended after every table row, so they end the "&User" menu.
    if (QMenu* user = mainMenu(QStringLiteral("mnuMacButtons"))) {
        for (int i = 0; i < kUserItems; ++i) {
            // Captions are placeholders: i runs 0 to 12, giving "b0" to "b12", named
            // "mnuMacButtonRun_0" to "mnuMacButtonRun_12".
            QAction* a = user->addAction(QStringLiteral("b%1").arg(i));
            a->setObjectName(QStringLiteral("mnuMacButtonRun_%1").arg(i));
        }
    }
    // Connected only once the whole tree exists, since every handler is found by name in it.
    connectMenuCommands();
}

QAction* menuItem(const QString& name) {
    QMenuBar* bar = treeBar();
    // findChild searches all descendants, so items in nested menus are found; with no bar, or a
    // destroyed one, the result is null.
    return bar ? bar->findChild<QAction*>(name) : nullptr;
}

QMenu* mainMenu(const QString& name) {
    QMenuBar* bar = treeBar();
    // The type filter keeps this from returning a menu's opening action, which shares the menu's
    // name.
    return bar ? bar->findChild<QMenu*>(name) : nullptr;
}

void showMainMenus(bool shown) {
    QMenuBar* bar = treeBar();
    // Before any tree is built, or after it is gone, nothing changes.
    if (!bar) return;
    // Each change is tried on its own: one that fails leaves the others.
    for (const char* name : {"mnufile", "mnuMacros", "mnuPlot", "mnuView", "mnuLogging", "mnuHelp", "mnuAxis",
                             "mnuMacButtons"}) {
        runStep([&] {
            QMenu* m = mainMenu(QString::fromLatin1(name));
            // A menu that is not found throws "Object required", which runStep handles inside this
            // step alone.
            if (!m) throw RuntimeError("Object required");
            m->menuAction()->setVisible(shown);
        });
    }
    // An empty bar would still take its height from the window.
    bar->setVisible(shown);
}

void mnuShowMenu_Click() {
    BoolSetting& mark = settings().mnuShowMenu;
    // The item is an OwnToggle, so the mark still shows the state before the click and the new
    // state is its inverse.
    const bool shown = !mark();
    showMainMenus(shown);
    // The mark is stored only after the menus have been switched.
    mark.set(shown);
    // Relaid out last, once the bar's visibility has settled.
    engineView().relayout();
}

void mnuShowRedrawing_Click() {
    BoolSetting& mark = settings().mnuShowRedrawing;
    // Also an OwnToggle: this inversion is the only change the click makes to the mark.
    mark.set(!mark());
}
