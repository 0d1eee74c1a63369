// Instructions that shape the main window: plot area, lock, visibility of
// the window, its pages, bars and menus, status text and title.
#include "core/Caption.h"
#include "core/ErrorLog.h"
#include "core/Forms.h"
#include "core/Globals.h"
#include "core/frmMain.h"
#include "interpreter/FieldSplit.h"
#include "interpreter/Instructions.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "plot/PlotState.h"
#include "state/Session.h"
#include <QAction>
#include <QLineEdit>
#include <algorithm>

namespace {

void PPER(const Instruction& ins) {
    parseData(ins.P);
    frmMain& m = MainForm();
    session().PPerX = std::min(textValue(G().ParsedFields.value(0)), 100.0);
    session().PPerY = std::min(textValue(G().ParsedFields.value(1)), 100.0);
    m.formResize();
}

void ASPC(const Instruction& ins) {
    MainForm().AspectRatio = textValue(ins.P);
    MainForm().Form_Resize();
}

void LOCK(const Instruction& ins) { G().UILock = toFlag(switchOn(ins.P)); }

void SHOW(const Instruction&) {
    frmMain& m = MainForm();
    m.PicBack->show();
    m.show();
}

void HIDE(const Instruction&) {
    frmMain& m = MainForm();
    m.PicData->hide();
    m.PicBack->hide();
    m.hide();
}

void VISP(const Instruction& ins) {
    frmMain& m = MainForm();
    const bool on = switchOn(ins.P);
    m.PicData->setVisible(on);
    session().plotHidden = !on;
}

// The bar instructions run the menu's own command only when the bar is not
// already in the state asked for.
void toggleTo(QAction* item, bool on) {
    if (!item) throw RuntimeError("Object required");
    if (on != item->isChecked()) item->trigger();
}

void USRS(const Instruction& ins) {
    QLineEdit* box = MainForm().txtUserStatus;
    if (!box) throw RuntimeError("Object required");
    box->setText(ins.P);
}

// The title keeps the blank after the code; the caption adds three blanks.
void TITL(const Instruction& ins) {
    Plot().plotTitle = ins.P;
    setMainCaption(ins.P + QStringLiteral("   "));
}

} // namespace

void registerWindowInstructions() {
    registerInstruction("PPER", PPER);
    registerInstruction("ASPC", ASPC);
    registerInstruction("LOCK", LOCK);
    registerInstruction("SHOW", SHOW);
    registerInstruction("HIDE", HIDE);
    registerInstruction("VISP", VISP);
    registerInstruction("TBAR", [](const Instruction& ins) { toggleTo(MainForm().mnuShowTool, switchOn(ins.P)); });
    registerInstruction("SBAR", [](const Instruction& ins) { toggleTo(MainForm().mnuShowStatus, switchOn(ins.P)); });
    registerInstruction("MENU", [](const Instruction& ins) { toggleTo(MainForm().mnuShowMenu, switchOn(ins.P)); });
    registerInstruction("USRS", USRS);
    registerInstruction("STAT", USRS);
    registerInstruction("TITL", TITL);
}
