// Instructions that shape the main window: plot area, window size, lock,
// visibility of the window, its pages, bars and menus, status text, title
// and the plot's background picture.
#include "macro/ValueSources.h"
#include "core/Caption.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/FieldSplit.h"
#include "documents/PlotFileText.h"
#include "interpreter/Instructions.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "shared/Value.h"
#include <algorithm>

namespace {

void PPER(const Instruction& ins) {
    parseData(ins.P);
    session().PPerX = std::min(textValue(G().ParsedFields.value(0)), 100.0);
    session().PPerY = std::min(textValue(G().ParsedFields.value(1)), 100.0);
    engineView().plotAreaChanged();
}

// "!APER w[,h]": the window in percent of the screen; 100 or more maximises.
// A width that is no number is reported and leaves the window as it is.
void APER(const Instruction& ins) {
    parseData(ins.P);
    const QString width = G().ParsedFields.value(0);
    const QString height = G().ParsedFields.value(1);
    if (!isNumericText(width)) throw RuntimeError(QStringLiteral("Type mismatch"));
    const double w = textValue(width);
    if (w >= 100) {
        engineView().windowMaximised();
        return;
    }
    // A height field of blanks is there and reads 0.
    engineView().windowPercent(w, height.isEmpty() ? w : textValue(height));
}

void ASPC(const Instruction& ins) {
    engineView().aspectRatioSet(textValue(ins.P));
}

void LOCK(const Instruction& ins) { G().UILock = toFlag(switchOn(ins.P)); }

void SHOW(const Instruction&) { engineView().windowShown(true); }

// The data page stays hidden after "!SHOW" until "!VISP ON".
void HIDE(const Instruction&) {
    if (Page* page = pages().PicData) page->hide();
    engineView().windowShown(false);
}

void VISP(const Instruction& ins) {
    const bool on = switchOn(ins.P);
    if (Page* page = pages().PicData) {
        if (on) page->show();
        else page->hide();
    }
    session().plotHidden = !on;
}

// The bar instructions run the menu's own command only when the bar is not
// already in the state asked for.
void toggleTo(const BoolSetting& shown, EngineView::Bar bar, bool on) {
    if (on != shown()) engineView().barCommand(bar);
}

void USRS(const Instruction& ins) { valuesource::setUserStatusText(ins.P); }

// The text is kept as written, blank included; the grid draws the picture.
// A saved name that running the line would work out ends in the mark that
// kept it as written; the mark is not part of it.
void BIMG(const Instruction& ins) {
    const QString picture = withoutKeptMark(ins.P);
    Plot().BIMG = picture;
    settings().txtPlotImage.set(picture);
    redraw();
}

// The title keeps the blank after the code; the caption adds three blanks.
// A saved title that holds what running the line would work out ends in
// the mark that kept it as written; the mark is not part of it.
void TITL(const Instruction& ins) {
    setPlotTitle({withoutKeptMark(ins.P), workOrigin()});
}

} // namespace

void registerWindowInstructions() {
    registerInstruction("PPER", PPER);
    registerInstruction("APER", APER);
    registerInstruction("ASPC", ASPC);
    registerInstruction("LOCK", LOCK);
    registerInstruction("SHOW", SHOW);
    registerInstruction("HIDE", HIDE);
    registerInstruction("VISP", VISP);
    registerInstruction("TBAR", [](const Instruction& ins) {
        toggleTo(settings().mnuShowTool, EngineView::Bar::Tool, switchOn(ins.P));
    });
    registerInstruction("SBAR", [](const Instruction& ins) {
        toggleTo(settings().mnuShowStatus, EngineView::Bar::Status, switchOn(ins.P));
    });
    registerInstruction("MENU", [](const Instruction& ins) {
        toggleTo(settings().mnuShowMenu, EngineView::Bar::Menu, switchOn(ins.P));
    });
    registerInstruction("USRS", USRS);
    registerInstruction("STAT", USRS);
    registerInstruction("TITL", TITL);
    registerInstruction("BIMG", BIMG);
    registerInstruction("PIMG", BIMG);
}
