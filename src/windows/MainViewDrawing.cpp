// What the drawing codes and the macros show, on the main window and the
// values window.
#include "commands/StatusBar.h"
#include "windows/Forms.h"
#include "core/Globals.h"
#include "windows/frmMain.h"
#include "plot/Page.h"
#include "shared/Colors.h"
#include <QComboBox>
#include <QLabel>

namespace {
// Showing an entry is not picking it: the list's own handlers stand still.
void showSpanEntry(QComboBox* list, const QString& entry) {
    if (!list) return;
    G().ListFilling = kTrue;
    constexpr auto exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
    if (list->findText(entry, exact) < 0) list->addItem(entry);
    list->setCurrentIndex(list->findText(entry, exact));
    list->setEditText(entry); // the box may show a text of its own, not the entry picked
    G().ListFilling = kFalse;
}
} // namespace

void frmMain::showAnalogSpan(const QString& entry) { showSpanEntry(cboASpans, entry); }

void frmMain::showTimeSpan(const QString& entry) { showSpanEntry(cboTSpans, entry); }

void frmMain::showMacroOptions(const QString& letters) {
    if (QLabel* label = sbStatusBar ? sbStatusBar->panel(QStringLiteral("Macro")) : nullptr) label->setText(letters);
}

std::int64_t frmMain::objectAreaColor() {
    return pages().PicBack ? fromQColor(pages().PicBack->BackColor()) : 0;
}

