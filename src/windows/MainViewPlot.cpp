// What the plot shows in the main window and its values window.
#include "commands/FormParts.h"
#include "commands/StatusBar.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "shared/Colors.h"
#include "platform/SerialControl.h"
#include "windows/frmOptions.h"
#include "windows/frmValues.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolBar>

// A caption whose menu item is still null is dropped.
void frmMain::plotCaption(PlotCaption item, const QString& text) {
    QAction* shown = nullptr;
    switch (item) {
    case PlotCaption::AutoShift: shown = mnuShiftAamount; break;
    case PlotCaption::ManualShift: shown = mnuShiftvar; break;
    case PlotCaption::Flush: shown = mnuFlushAmount; break;
    case PlotCaption::AutoScaleChannel: shown = mnuAutoScaleChan; break;
    }
    if (shown) shown->setText(text);
}

// A panel is reached by position through setPanelText; the overload below reaches it by key and
// skips a key with no panel.
void frmMain::plotPanel(int index, const QString& text) { sbStatusBar->setPanelText(index, text); }

void frmMain::plotPanel(const QString& key, const QString& text) {
    if (QLabel* panel = sbStatusBar->panel(key)) panel->setText(text);
}

// A queue maximum of zero or less leaves the queue bar's range as it is. Only the points bar is
// set back to 0.
void frmMain::plotBarsReset(int pointsMaximum, int queueMaximum) {
    if (PbarPoints) PbarPoints->setMaximum(pointsMaximum);
    if (PbarQue && queueMaximum > 0) PbarQue->setMaximum(queueMaximum);
    if (PbarPoints) PbarPoints->setValue(0);
}

// Both colours are stored colour numbers passed through ColorValue. Base fills the box and Text
// colours its writing.
void frmMain::userStatusColours(std::int64_t back, std::int64_t text) {
    if (!txtUserStatus) return;
    QPalette pal = txtUserStatus->palette();
    pal.setColor(QPalette::Base, toQColor(ColorValue(back)));
    pal.setColor(QPalette::Text, toQColor(ColorValue(text)));
    txtUserStatus->setPalette(pal);
}

void frmMain::toolBarShown(bool shown) { tbToolBar->setVisible(shown); }

void frmMain::scaleStripShown(bool shown) { frmT->setVisible(shown); }

void frmMain::relayout() { formResize(); }

void frmMain::pointerReadOut(const PointerReadOut& r) {
    frmValues& v = ValuesForm();
    // The pairs bind references straight to r's members, so no text is copied while the table is
    // built.
    const std::pair<const std::optional<QString>&, QLineEdit*> boxes[] = {
        {r.plotTime, v.txtPlotTime}, {r.plotValue, v.txtPlotVal}, {r.xr, v.txtXR}, {r.xa, v.txtXA},
        {r.yr, v.txtYR},             {r.ya, v.txtYA},             {r.xo, v.txtXO}, {r.yo, v.txtYO},
        {r.xp, v.txtXP},             {r.yp, v.txtYP},
    };
    // Each of the ten parts is optional, and an absent part leaves its box as it was, so a caller
    // can update only some of the boxes.
    for (const auto& [text, box] : boxes)
        if (text && box) formparts::showText(box, *text);
}

void frmMain::channelStatisticsCleared() { ValuesForm().showStatisticsCleared(); }

