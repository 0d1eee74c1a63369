// What the prompt instructions and the last window instructions show: the
// controller's prompt windows, the messages list emptied, the window's size
// on the screen and the special parse delimiter's caption.
#include "windows/Forms.h"
#include "windows/PromptWindows.h"
#include "windows/frmMain.h"
#include "windows/frmMsgs.h"
#include <QAction>
#include <QScreen>

void frmMain::valueRequest() { showValueRequest(); }

void frmMain::macroValueRequest() { runMacroValueRequest(); }

void frmMain::controllerMessage() { showControllerMessage(); }

void frmMain::messagesCleared() {
    if (isMsgsFormLoaded()) MsgsForm().lstMsgs->clear();
}

// Sizes in percent of the screen; the layout then applies its own rules.
void frmMain::windowPercent(double widthPct, double heightPct) {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        setWindowState(Qt::WindowNoState);
    const QRect area = screen()->geometry();
    resize(qRound(area.width() * widthPct / 100), qRound(area.height() * heightPct / 100));
}

void frmMain::windowMaximised() { setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized); }

void frmMain::parseCharCaption(const QString& caption) { mnuParseChar->setText(caption); }
