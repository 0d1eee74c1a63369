#include "windows/Layout.h"
#include "commands/StatusBar.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "objects/PlotObj.h"
#include "objects/ObjectDrops.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectFaces.h"
#include "windows/frmMain.h"
#include "windows/Placement.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "shared/Units.h"
#include "state/Settings.h"
#include "plot/PageView.h"
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace {

LayoutObjects& objects() {
    static LayoutObjects o;
    return o;
}

int px(double twips) { return twipsToPixels(twips); }

// A failing step of the layout is skipped; the layout goes on.
void step(const std::function<void()>& f) { runStep(f); }

// The room the pages and the object area have: the window's client area less
// what the menu bar and a shown tool bar take of it, as it is now (a bar just
// shown or hidden is settled first).
QSize clientArea(QMainWindow& window) {
    if (QLayout* l = window.layout()) l->activate();
    return window.centralWidget() ? window.centralWidget()->size() : window.size();
}

// The size the layout gives the window: the fixed size, no larger than its
// screen has room for; made smaller, it keeps a ratio that is set.
QSize enforcedSize(const QWidget& window, double ratio) {
    const QSize fixed = fixedWindowSize(ratio), room = roomOnScreen(window);
    if (fixed.width() <= room.width() && fixed.height() <= room.height()) return fixed;
    return ratio == 0 ? fixed.boundedTo(room) : fixed.scaled(room, Qt::KeepAspectRatio);
}

} // namespace

QSize fixedWindowSize(double aspectRatio) {
    const QSize fixed{px(kMainWidthTwips), px(kMainHeightTwips)};
    if (aspectRatio == 0) return fixed;
    const int height = px(kAspectHeightTwips);
    const double width = height * aspectRatio;
    // A ratio that gives no width, or one beyond any screen, cannot be kept;
    // a window one pixel wide would hide the plot and the objects.
    if (!(width > 0 && width <= 100000)) return fixed;
    return {std::max(1, int(std::lround(width))), height};
}

void setLayoutObjects(LayoutObjects o) { objects() = std::move(o); }

// ---------------------------------------------------------------- frmMain

void frmMain::setupLayout() {
    auto* surface = centralWidget();
    PicImage = new QLabel(PicBackView);
    PicImage->setObjectName("PicImage");
    PicImage->setScaledContents(true);
    PicImage->lower();
    picAsp = new QWidget(surface);
    picAsp->setObjectName("picAsp");
    picAsp->hide();
    PicBackView->move(0, px(200));
    setObjectArea(PicBackView);
    installObjectAccess();
    installObjectDrops(PicBackView); // palette drops and object moves
    // The layout places every object of the table on the area.
    setLayoutObjects({[] { return objectTable().ObjCount; },
                      [](int i) {
                          const ObjRec& r = objectAt(i);
                          return LayoutObject{controlWidget(r.Ctl.data()), r.FontSize, r.Top, r.Left,
                                              r.Width, r.Height, r.OType};
                      },
                      [](int i) { meterUpdate(i); }, [](int i) { gaugeUpdate(i); }});
    PicDataView->move(px(500), px(600));
    PicData2View->move(px(500), px(600));

    // Armed from the start, so the first layout follows once the window has settled.
    tmrResize.setInterval(250);
    connect(&tmrResize, &QTimer::timeout, this, &frmMain::tmrResize_Timer);
    tmrResize.start();
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void frmMain::Form_Resize() {
    // With a ratio the window takes the fixed aspect height and the width
    // the ratio gives it; a window already at that size is left alone, so
    // the resize events this raises come to rest.
    step([this] {
        const double ratio = AspectRatio.toNumber();
        if (ratio == 0 || isMinimized()) return;
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) setWindowState(Qt::WindowNoState);
        const QSize target = enforcedSize(*this, ratio);
        if (size() != target) resize(target);
    });
    tmrResize.stop();
    tmrResize.setInterval(500);
    tmrResize.start();
}

void frmMain::tmrResize_Timer() {
    if (pixelsToTwips(width()) == layoutWidth && pixelsToTwips(height()) == layoutHeight) return;
    formResize();
    tmrResize.stop();
}

void frmMain::formResize() {
    // The view of the page drawn on is placed first, the other one with it;
    // the pages take the sizes and their views follow.
    PageView* page = pages().drawPage == pages().PicData2 ? PicData2View : PicDataView;
    PageView* other = pages().otherPage == pages().PicData ? PicDataView : PicData2View;
    if (page == other) other = page == PicDataView ? PicData2View : PicDataView;
    auto place = [](PageView* view, int x, int y, int w, int h) {
        view->move(x, y);
        view->page()->resize(w, h);
    };
    // The status bar stays shown and the strip follows its mark, with its boxes.
    step([this] {
        sbStatusBar->show();
        if (frmT) frmT->setVisible(settings().mnuShowStatus());
    });
    step([this] { update(); });
    if (isMinimized()) return;
    // A maximised window keeps the size it has.
    step([this] {
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            resize(enforcedSize(*this, AspectRatio.toNumber()));
    });
    step([this] { pages().PicBack->hide(); });
    step([this] {
        if (width() < px(5000)) resize(px(5000), height());
        if (height() < px(3000)) resize(width(), px(3000));
    });
    // The page keeps its margins on the left and at the top and ends at the
    // client area's right edge, so its right margin and last time label show.
    QSize area = size();
    step([&] { area = clientArea(*this); });
    step([&] { place(page, px(500), px(600), area.width() - px(500), area.height() - px(700)); });
    step([&] {
        if (width() < px(9375)) place(page, page->x(), px(1150), page->width(), area.height() - px(2150));
    });
    step([&] { place(other, other->x(), page->y(), page->width(), page->height()); });
    step([&] {
        PicBackView->move(PicBackView->x(), px(200));
        pages().PicBack->resize(page->width(), page->height());
    });
    step([this] { PicImage->setGeometry(PicBackView->rect()); });
    step([this] {
        layoutHeight = pixelsToTwips(height());
        layoutWidth = pixelsToTwips(width());
    });
    step([this] { PicImage->setPixmap(G().picPic.isNull() ? QPixmap() : QPixmap::fromImage(G().picPic)); });
    step([this] { picAsp->setGeometry(PicDataView->geometry()); });
    step([this] {
        pages().PicData->resize(int(std::lround(pages().PicData->width() * session().PPerX / 100)),
                        int(std::lround(pages().PicData->height() * session().PPerY / 100)));
    });
    step([this] { pages().PicData2->resize(pages().PicData->size()); });
    step([this] { PicImage->setGeometry(PicBackView->rect()); });
    const LayoutObjects& table = objects();
    const int count = table.count && table.object ? table.count() : 0;
    for (int i = 1; i <= count; ++i) {
        LayoutObject obj;
        if (!runStep([&] { obj = table.object(i); }) || !obj.Ctl) continue;
        step([&] {
            if (obj.FontSize <= 0) throw RuntimeError("Invalid property value");
            QFont font = obj.Ctl->font();
            font.setPointSizeF(scaledFontSize(pixelsToTwips(width()), obj.FontSize));
            obj.Ctl->setFont(font);
        });
        step([&] {
            QRect place = percentRect(pages().PicBack->size(), obj.Top, obj.Left, obj.Width, obj.Height);
            // A drop-down's height follows its font, whatever height its record keeps.
            if (obj.OType == QLatin1String("POBJ:ODROP")) place.setHeight(obj.Ctl->sizeHint().height());
            // The area is hidden now: a meter's face, drawn next, must find
            // its page at the new size already.
            placeControlWidget(obj.Ctl, place);
        });
        step([&] {
            if (obj.OType == "POBJ:OMETER" && table.meterUpdate) table.meterUpdate(i);
            else if (obj.OType == "POBJ:OGAUGE" && table.gaugeUpdate) table.gaugeUpdate(i);
        });
    }
    step([this] { pages().PicBack->show(); });
    step([] { redraw(); });
    step([this] { if (!session().plotHidden) pages().PicData->show(); });
}
