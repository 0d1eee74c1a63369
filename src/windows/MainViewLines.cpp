// What the data lines, the window instructions and the macro instructions
// show: the bars, the values and messages windows, the window itself, and the
// pump, port and macro timer the main window still owns.
#include "commands/MenuTree.h"
#include "core/ErrorLog.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "platform/SerialControl.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "windows/frmValues.h"
#include "commands/FormParts.h"
#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

void frmMain::pointsUsed(int points) {
    if (PbarPoints) PbarPoints->setValue(points);
}

void frmMain::queueWaiting(int waiting, bool full) {
    if (!PbarQue) return;
    // A full queue pins the bar at its maximum, whatever the count.
    if (full) {
        PbarQue->setValue(PbarQue->maximum());
        return;
    }
    // The maximum only grows, and it grows with headroom. With a maximum of 500 and 620 waiting,
    // it becomes 720, so a queue that keeps rising doesn't change the range on every call.
    if (PbarQue->maximum() < waiting) PbarQue->setMaximum(waiting + 100);
    PbarQue->setValue(waiting);
}

void frmMain::channelValueArrived(int ch) { ValuesForm().showArrival(ch); }

void frmMain::channelValuesArrived(unsigned drawn) { ValuesForm().showArrivals(drawn); }

void frmMain::dataValueSet(std::size_t slot, const OriginText& text) {
    frmValues& v = ValuesForm();
    // Slots beyond the values window's boxes are ignored. Slot 0 also appears in the main window's
    // own box.
    if (slot < v.txtGetD.size()) formparts::showText(v.txtGetD[slot], text);
    if (slot == 0) formparts::showText(txtGetD, text);
}

void frmMain::dataLabelSet(std::size_t slot, const OriginText& label) {
    frmValues& v = ValuesForm();
    if (slot < v.lblData.size()) formparts::showText(v.lblData[slot], label);
}

void frmMain::dataValuesCleared() {
    ValuesForm().showClearedData();
    formparts::showText(txtGetD, OriginText::programMade(QStringLiteral("0")));
}

void frmMain::messageListed(const KeptText& entry, bool bringUp) {
    frmMsgs& msgs = MsgsForm();
    msgs.addEntry(entry);
    if (bringUp && !msgs.isVisible()) msgs.show();
}

// Reading the entries never loads the messages window; while it isn't loaded, the list is empty.
QList<KeptText> frmMain::messageEntries() { return isMsgsFormLoaded() ? MsgsForm().entries() : QList<KeptText>(); }

void frmMain::objectAreaShown(bool shown) {
    if (pages().PicBack) pages().PicBack->setVisible(shown);
}

void frmMain::plotAreaChanged() { formResize(); }

void frmMain::aspectRatioSet(double ratio) {
    AspectRatio = ratio;
    Form_Resize();
}

void frmMain::windowShown(bool shown) {
    // Unlike objectAreaShown, this uses PicBack without checking it, so the object area must
    // already exist.
    pages().PicBack->setVisible(shown);
    setVisible(shown);
}

void frmMain::barCommand(Bar bar) {
    switch (bar) {
    case Bar::Tool: toggleToolBar(); break;
    case Bar::Status: toggleStatusStrip(); break;
    // The menu bar goes through the menu item's own click handler, so both paths act alike.
    case Bar::Menu: mnuShowMenu_Click(); break;
    }
}

void frmMain::macroTimerIntervalShown(const QString& secondsAsWritten) {
    mnuMacTimerInt->setText(QStringLiteral("Set Timer Interval (") + secondsAsWritten + QStringLiteral(" sec )"));
}

// n must be a valid index for both the options window's buttons and mnuMacButtonRun, because
// neither array is bounds-checked here.
void frmMain::macroButtonCaption(std::size_t n, const QString& caption) {
    OptionsForm().cmdMacButton[n]->setText(caption);
    mnuMacButtonRun[n]->setText(caption);
}
