// What the instruction lines show in the main window.
#include "core/Globals.h"
#include "windows/frmMain.h"
#include "platform/SerialControl.h"
#include "shared/Value.h"
#include <QAction>
#include <QComboBox>

void frmMain::binaryFrameSizeShown(const QString& bytes) { mnuSetBytes->setText("Number of Bytes (" + bytes + ")"); }

void frmMain::spanChosen(bool timeSpan, const QString& text) {
    QComboBox* list = timeSpan ? cboTSpans : cboASpans;
    // The list's click would apply the span while it is being filled.
    G().ListFilling = kTrue;
    bool present = false;
    for (int i = 0; i < list->count() && !present; ++i) present = list->itemText(i) == text;
    if (!present) list->addItem(text);
    G().ListFilling = kFalse;
    list->setCurrentText(text);
}

