// What the documents room shows through the main window: the print items'
// states and the window's own picture.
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
