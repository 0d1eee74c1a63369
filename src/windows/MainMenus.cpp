// The main window's menu tree and tool bar, built by the commands room; the
// window keeps its old member names for the items and connects the commands
// that need a window.
#include "commands/MenuTree.h"
#include "commands/ToolBar.h"
#include "macro_builder/MacButtons.h"
#include "windows/Forms.h"
#include "windows/WindowToggle.h"
#include "windows/frmAbout.h"
#include "windows/frmLog.h"
#include "windows/frmMain.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "windows/frmPlayer.h"
#include "windows/frmValues.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// clang-format off
const std::pair<QMenu* frmMain::*, const char*> kMenus[] = {
    {&frmMain::mnufile, "mnufile"}, {&frmMain::mnuMacros, "mnuMacros"}, {&frmMain::mnuLogging, "mnuLogging"},
    {&frmMain::mnuPlot, "mnuPlot"}, {&frmMain::mnuAxis, "mnuAxis"},     {&frmMain::mnuView, "mnuView"},
    {&frmMain::mnuMacButtons, "mnuMacButtons"}, {&frmMain::mnuHelp, "mnuHelp"},
};

// Pairs each action member with the object name of its item in the built tree. A few names differ
// from their members: mnuPrint is found as "mnuFilePrint" and mnuExit as "mnuFileExit". Whatever
// menuItem returns for a name is stored as is.
const std::pair<QAction* frmMain::*, const char*> kItems[] = {
    {&frmMain::mnuForm, "mnuForm"}, {&frmMain::mnuPrint, "mnuFilePrint"}, {&frmMain::mnuSize, "mnuSize"},
    {&frmMain::mnuMultiPrint, "mnuMultiPrint"}, {&frmMain::mnuPrintNow, "mnuPrintNow"},
    {&frmMain::mnuKillPrint, "mnuKillPrint"}, {&frmMain::mnuReqApp, "mnuReqApp"}, {&frmMain::mnuExit, "mnuFileExit"},
    {&frmMain::mnuDefStartupmac, "mnuDefStartupmac"}, {&frmMain::mnuUseStartup, "mnuUseStartup"},
    {&frmMain::mnuNewPStartup, "mnuNewPStartup"}, {&frmMain::mnuUseDefault, "mnuUseDefault"},
    {&frmMain::mnuUseA, "mnuUseA"}, {&frmMain::mnuUseMsgs, "mnuUseMsgs"}, {&frmMain::mnuMacTimed, "mnuMacTimed"},
    {&frmMain::mnuMacTimerInt, "mnuMacTimerInt"}, {&frmMain::mnuUsePlotMax, "mnuUsePlotMax"},
    {&frmMain::mnuMacReset, "mnuMacReset"}, {&frmMain::mnuMacClick, "mnuMacClick"},
    {&frmMain::mnuTimeStamp, "mnuTimeStamp"}, {&frmMain::mnuSavDat, "mnuSavDat"},
    {&frmMain::mnuSaveMsgs, "mnuSaveMsgs"}, {&frmMain::mnuAutoSave, "mnuAutoSave"},
    {&frmMain::mnuAutoSnap, "mnuAutoSnap"}, {&frmMain::mnuAutoPrint, "mnuAutoPrint"},
    {&frmMain::mnuAutoPoints, "mnuAutoPoints"}, {&frmMain::mnuAutoTime, "mnuAutoTime"},
    {&frmMain::mnuConfigPort, "mnuConfigPort"}, {&frmMain::mnuConnect, "mnuConnect"},
    {&frmMain::mnuPlotData, "mnuPlotData"}, {&frmMain::mnuReset, "mnuReset"}, {&frmMain::mnuRefresh, "mnuRefresh"},
    {&frmMain::mnuMaxTimeReset, "mnuMaxTimeReset"}, {&frmMain::mnuResetPntsMax, "mnuResetPntsMax"},
    {&frmMain::mnuResetStop, "mnuResetStop"}, {&frmMain::mnuShiftLeftMax, "mnuShiftLeftMax"},
    {&frmMain::mnuShiftAamount, "mnuShiftAamount"}, {&frmMain::mnuCircBuffer, "mnuCircBuffer"},
    {&frmMain::mnuFlushAmount, "mnuFlushAmount"}, {&frmMain::mnuErrT, "mnuErrT"},
    {&frmMain::mnuClrDraw, "mnuClrDraw"}, {&frmMain::mnuUseBinary, "mnuUseBinary"},
    {&frmMain::mnuSetBytes, "mnuSetBytes"}, {&frmMain::mnuUseChecksum, "mnuUseChecksum"},
    {&frmMain::mnuSpecialParse, "mnuSpecialParse"}, {&frmMain::mnuParseChar, "mnuParseChar"},
    {&frmMain::mnuArea1, "mnuArea1"}, {&frmMain::mnuArea2, "mnuArea2"}, {&frmMain::mnuRGAP, "mnuRGAP"},
    {&frmMain::mnuTGAP, "mnuTGAP"}, {&frmMain::mnuShowRedrawing, "mnuShowRedrawing"},
    {&frmMain::mnuSquareDig, "mnuSquareDig"}, {&frmMain::mnuAutoScaleChan, "mnuAutoScaleChan"},
    {&frmMain::mnuAutoScale, "mnuAutoScale"}, {&frmMain::mnuShiftvar, "mnuShiftvar"},
    {&frmMain::mnuLogY, "mnuLogY"}, {&frmMain::mnuRealTime, "mnuRealTime"}, {&frmMain::mnuGrid, "mnuGrid"},
    {&frmMain::mnuDigital, "mnuDigital"}, {&frmMain::mnuAnalog, "mnuAnalog"}, {&frmMain::mnuDrawing, "mnuDrawing"},
    {&frmMain::mnuValues, "mnuValues"}, {&frmMain::mnuPlayWav, "mnuPlayWav"},
    {&frmMain::mnuSplitScreenV, "mnuSplitScreenV"}, {&frmMain::mnuView0, "mnuView0"},
    {&frmMain::mnuView1, "mnuView1"}, {&frmMain::mnuDraw0, "mnuDraw0"}, {&frmMain::mnuDraw1, "mnuDraw1"},
    {&frmMain::mnuShowTool, "mnuShowTool"}, {&frmMain::mnuShowMenu, "mnuShowMenu"},
    {&frmMain::mnuShowStatus, "mnuShowStatus"},
};

// Buttons are found by object name among the tool bar's child actions, so each key here must match
// a name that buildToolBar gives an action.
const std::pair<QAction* frmMain::*, const char*> kButtons[] = {
    {&frmMain::tbConnect, "Connect"}, {&frmMain::tbPlot, "Plot"}, {&frmMain::tbStop, "Stop"},
    {&frmMain::tbShift, "Shift"},     {&frmMain::tbTimeStamp, "TimeStamp"},
};
// clang-format on

// A command that needs a window, run when its item is picked (the tool bar
// runs the View items' commands through their items).
void onClick(frmMain& m, const char* item, std::function<void()> command) {
    // A name that menuItem can't find connects nothing, and the command simply never runs. The
    // command is copied into the lambda, so it outlives this call. The window is the connection's
    // context, so the connection ends with the window.
    if (QAction* a = menuItem(QString::fromLatin1(item)))
        QObject::connect(a, &QAction::triggered, &m, [command] { command(); });
}

} // namespace

// The order is required: the tree must exist before any item is looked up, and the tool bar must
// be built before its buttons are searched for.
void frmMain::buildMenus() {
    buildMainMenus(*menuBar(), *this);
    connectUserItems();
    // Member pointers let one loop fill every menu member from its name. For example, the pair for
    // mnuMacros stores mainMenu("mnuMacros") into this->mnuMacros.
    for (const auto& [member, name] : kMenus) this->*member = mainMenu(QString::fromLatin1(name));
    for (const auto& [member, name] : kItems) this->*member = menuItem(QString::fromLatin1(name));
    // The run items are named by index: slot 0 is looked up as "mnuMacButtonRun_0" and slot 1 as
    // "mnuMacButtonRun_1", up to the array's size.
    for (size_t i = 0; i < mnuMacButtonRun.size(); ++i)
        mnuMacButtonRun[i] = menuItem(QStringLiteral("mnuMacButtonRun_%1").arg(i));

    // mnuConfigPort and mnuViewOptions run the same command on the options form.
    onClick(*this, "mnuConfigPort", [] { toggleWindow(OptionsForm()); });
    onClick(*this, "mnuViewOptions", [] { toggleWindow(OptionsForm()); });
    onClick(*this, "mnuViewMsgs", [] { toggleWindow(MsgsForm()); });
    onClick(*this, "mnuDisplayValues", [] { toggleWindow(ValuesForm()); });
    onClick(*this, "mnuViewLog", [] { toggleWindow(LogForm()); });
    onClick(*this, "mnuDatPlayer", [] { showDataPlayer(); });
    // Only exit captures the window, because it closes this window. The other commands reach their
    // forms through free functions.
    onClick(*this, "mnuFileExit", [this] { close(); });
    onClick(*this, "mnuSaveCurrent", [] { showEditor(Editor::MacroBuilder); });
    onClick(*this, "mnuHelpAbout", [] { showAboutBox(); });

    // The tool bar is created and named before buildToolBar fills it, and setMovable(false) keeps
    // it where the window places it.
    tbToolBar = addToolBar(QStringLiteral("Tools"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    buildToolBar(*tbToolBar);
    // findChild returns null when no action carries the key, and that member is then left null.
    for (const auto& [member, key] : kButtons) this->*member = tbToolBar->findChild<QAction*>(QString::fromLatin1(key));
    // Only the exact key "POBJ" selects the object editor. Any other key, even an empty one, goes
    // to the macro builder.
    setEditorToggle([](const QString& key) {
        toggleEditor(key == QLatin1String("POBJ") ? Editor::ObjectEditor : Editor::MacroBuilder);
    });
}
