/*
 * Wires the main window to the object events: the back page's pointer moves and releases reach
 * their handlers in percent of that page's scale, a double click on either data page reaches
 * PicData_DblClick, and the values window's X and Y boxes become the object area's read-out before
 * the object timers are connected. The banner timer is started on its own, at load.
 */
#include "windows/ObjectEventsHookup.h"
#include "commands/FormParts.h"
#include "objects/BannerScroll.h"
#include "objects_runtime/ObjectEvents.h"
#include "plot/Page.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "windows/frmValues.h"
#include <QLineEdit>
#include <QTimer>

namespace {
// The area has no scale of its own: its pointer is turned into percent.
double percentX(const Page* p, double X) { return (X - p->ScaleLeft()) / p->ScaleWidth() * 100; }
// Example: with ScaleTop 100 and ScaleHeight 400, Y 300 becomes (300 - 100) / 400 * 100 = 50.
double percentY(const Page* p, double Y) { return (Y - p->ScaleTop()) / p->ScaleHeight() * 100; }
} // namespace

void connectObjectEvents(frmMain& m) {
    if (Page* back = pages().PicBack) {
        QObject::connect(back, &Page::MouseMove, &m, [back](int Button, int Shift, double X, double Y) {
            PicBack_MouseMove(Button, Shift, percentX(back, X), percentY(back, Y));
        });
        QObject::connect(back, &Page::MouseUp, &m, [back](int Button, int Shift, double X, double Y) {
            PicBack_MouseUp(Button, Shift, percentX(back, X), percentY(back, Y));
        });
    }
    for (Page* page : {pages().PicData, pages().PicData2})
        if (page) QObject::connect(page, &Page::DblClick, &m, [] { PicData_DblClick(); });
    setObjectAreaReadOut([](const QString& x, const QString& y) {
        frmValues& v = ValuesForm();
        if (v.txtBackX) formparts::showText(v.txtBackX, x);
        if (v.txtBackY) formparts::showText(v.txtBackY, y);
    });
    connectObjectTimers();
}

void startObjectTimers() { bannerTimer().start(); }
