// The main window's view of the links: the traffic lamps, the link status
// text, the port boxes and the message panel.
#include "commands/StatusBar.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "windows/frmOptions.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPalette>

void frmMain::setLamp(QLabel* lamp, Qt::GlobalColor colour) {
    if (!lamp) return;
    // A widget paints its background in its parent's role unless it has one
    // of its own, and a tool bar's is the button colour: the lamp names the
    // role its colour is set in.
    lamp->setBackgroundRole(QPalette::Window);
    QPalette pal = lamp->palette();
    pal.setColor(QPalette::Window, colour);
    lamp->setPalette(pal);
    lamp->setAutoFillBackground(true);
}

void frmMain::linkLamp(LinkLamp lamp, LampColour colour) {
    QLabel* label = lamp == LinkLamp::Connected ? lblconnected : lamp == LinkLamp::Receive ? lblRX : lblTX;
    setLamp(label, colour == LampColour::Red      ? Qt::red
                   : colour == LampColour::Yellow ? Qt::yellow
                                                  : Qt::green);
}

void frmMain::linkStatus(const QString& text) {
    // The configuration window shows it; as it goes, nothing is left to show.
    if (isOptionsFormLoaded()) OptionsForm().lblStatus->setText(text);
}

void frmMain::portBoxesEnabled(bool on) {
    cboCom->setEnabled(on);
    cboBaud->setEnabled(on);
}

void frmMain::portsListed(const QList<QString>& entries, const QList<QString>& devices) {
    QList<QComboBox*> boxes{cboCom};
    if (isOptionsFormLoaded()) boxes << OptionsForm().cboCom;
    for (QComboBox* box : boxes) {
        box->clear();
        box->addItems(entries);
        for (int i = 0; i < entries.size(); ++i) box->setItemData(i, devices.value(i), Qt::ToolTipRole);
        if (!entries.isEmpty()) box->setCurrentIndex(0);
    }
    placeToolStrip();
}

void frmMain::messagePanel(const QString& text) { sbStatusBar->setPanelText(2, text); }

void frmMain::beep() { QApplication::beep(); }
