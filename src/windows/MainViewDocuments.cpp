// What the documents room shows through the main window: the print items'
// states and the window's own picture.
#include "windows/frmMain.h"
#include "documents/Printing.h"
#include "shared/Value.h"
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QWindow>

QImage frmMain::entireFormImage() {
    // The window's inside is the window's own rendering, as the command
    // leaves it: on the screen a menu it was chosen from, or any window over
    // it, still shows there until the window paints again, however soon it
    // is asked to. Only the frame, which the window system draws, is read
    // from the screen.
    const QImage own = grab().toImage();
    const QRect frame = frameGeometry();
    QScreen* screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    QImage shot;
    if (screen && isVisible())
        shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    // Where no screen can be read, the window's own rendering stands alone.
    if (shot.isNull() || shot.size() != frame.size() || !isVisible()) return own;
    shot = shot.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shot);
    painter.drawImage(geometry().topLeft() - frame.topLeft(), own);
    painter.end();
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
