// What the documents room shows through the main window: the print items of
// the File menu and the window's own picture.
#include "windows/frmMain.h"
#include "documents/Printing.h"
#include "shared/Value.h"
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QWindow>

QImage frmMain::entireFormImage() {
    const QRect frame = frameGeometry();
    QScreen* screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    QImage shot;
    if (screen && isVisible())
        shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    // Where no screen can be read, the window's own rendering stands in.
    if (shot.isNull() || shot.size() != frame.size() || !isVisible()) shot = grab().toImage();
    return shot;
}

QString frmMain::captionText() const { return windowTitle(); }

void frmMain::printPageOpen(bool open) {
    if (mnuMultiPrint) mnuMultiPrint->setEnabled(!open);
    if (mnuSize) mnuSize->setEnabled(!open);
}

void frmMain::printSizeShown(double pct) {
    if (mnuSize) mnuSize->setText("Plot Size (" + numberText(pct) + "%)");
}

void frmMain::addPrintMenus() {
    auto add = [this](const char* caption) {
        auto* a = new QAction(QString::fromLatin1(caption), this);
        mnufile->insertAction(mnuExit, a);
        return a;
    };
    mnuPrint = add("&Print...");
    mnuPrint->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(mnuPrint, &QAction::triggered, this, [] { mnuFilePrint_Click(); });
    mnuPrintNow = add("Print now");
    connect(mnuPrintNow, &QAction::triggered, this, [] { endPrintPage(); });
    mnuKillPrint = add("Delete print job");
    connect(mnuKillPrint, &QAction::triggered, this, [] { cancelPrintJob(); });
    mnuMultiPrint = add("Multiple plots per page");
    mnuMultiPrint->setCheckable(true);
    // Hidden: kept out of the menu, so that its enabled state stays its own.
    mnuSize = new QAction(QStringLiteral("Plot Size (100%)"), this);
}
