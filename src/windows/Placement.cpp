#include "windows/Placement.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include "core/ErrorLog.h"
#include "platform/SettingsStore.h"
#include "shared/Units.h"
#include "shared/Value.h"
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// A stored number, or the default when it is missing or not a number; a
// number no window can take (its pixels would not fit a window's whole
// numbers) is reported and gives the default too.
double storedNumber(const SettingsFile& file, const QString& section, const QString& key, double def) {
    const QString text = file.value(section, key, QString::number(def));
    if (!isNumericText(text)) return def;
    const double twips = textValue(text);
    if (isWindowTwips(twips)) return twips;
    reportInvalidSetting(key);
    return def;
}

} // namespace

bool isWindowTwips(double twips) {
    constexpr double kMost = double(QWIDGETSIZE_MAX) * kTwipsPerPixel;
    return twips >= -kMost && twips <= kMost;
}

double storedWindowNumber(const QString& section, const QString& key, double def) {
    return storedNumber(SettingsFile(appSettingsName()), section, key, def);
}

void storeWindowNumber(const QString& section, const QString& key, double value) {
    saveSetting(appSettingsName(), section, key, QString::number(value));
}

namespace {
const PlacementKeys kOptionsKeys{"optionsLeft", "optionsTop", "optionsWidth", "optionsHeight"};
} // namespace

StoredPlacement readPlacement(const QString& section, const StoredPlacement& defaults) {
    return readPlacement(section, defaults, kOptionsKeys);
}

void savePlacement(const QWidget& window, const QString& section) { savePlacement(window, section, kOptionsKeys); }

StoredPlacement readPlacement(const QString& section, const StoredPlacement& defaults, const PlacementKeys& keys) {
    const SettingsFile file(appSettingsName());
    StoredPlacement p{storedNumber(file, section, keys.left, defaults.left),
                      storedNumber(file, section, keys.top, defaults.top),
                      storedNumber(file, section, keys.width, defaults.width),
                      storedNumber(file, section, keys.height, defaults.height)};
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const double sw = pixelsToTwips(screen->geometry().width());
        const double sh = pixelsToTwips(screen->geometry().height());
        if (p.left > sw - 500) p.left = sw - 1000;
        if (p.top > sh - 2000) p.top = sh - 2000;
    }
    return p;
}

QSize storedSize(const StoredPlacement& p) {
    QSize most(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) most = screen->virtualGeometry().size();
    return {std::min(twipsToPixels(p.width), most.width()), std::min(twipsToPixels(p.height), most.height())};
}

void fitListAbove(const QWidget& window, QWidget* list, QWidget* below, double widthLess, double heightLess) {
    const double w = pixelsToTwips(window.width());
    const double h = pixelsToTwips(window.height());
    if (w - widthLess >= 0) list->resize(twipsToPixels(w - widthLess), list->height());
    if (h - heightLess >= 0) list->resize(list->width(), twipsToPixels(h - heightLess));
    const double listBottom = pixelsToTwips(list->y()) + pixelsToTwips(list->height());
    below->move(below->x(), twipsToPixels(listBottom + 50));
}

void savePlacement(const QWidget& window, const QString& section, const PlacementKeys& keys) {
    // The four numbers reach the settings file in one write, not four.
    const SettingsBatch once(appSettingsName());
    storeWindowNumber(section, keys.left, pixelsToTwips(window.x()));
    storeWindowNumber(section, keys.top, pixelsToTwips(window.y()));
    storeWindowNumber(section, keys.width, pixelsToTwips(window.width()));
    storeWindowNumber(section, keys.height, pixelsToTwips(window.height()));
}

namespace {
// Between the main window and a window placed beside it.
constexpr int kGap = 8;

int area(const QRect& r) { return r.isValid() ? r.width() * r.height() : 0; }

// The rectangle moved, as little as may be, to lie inside the screen.
QRect pulledInside(QRect r, const QRect& screen) {
    if (r.right() > screen.right()) r.moveRight(screen.right());
    if (r.bottom() > screen.bottom()) r.moveBottom(screen.bottom());
    if (r.left() < screen.left()) r.moveLeft(screen.left());
    if (r.top() < screen.top()) r.moveTop(screen.top());
    return r;
}
} // namespace

QPoint reachablePlace(const QRect& window) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (window.intersects(screen->availableGeometry())) return window.topLeft();
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? pulledInside(window, primary->availableGeometry()).topLeft() : window.topLeft();
}

QPoint placeBeside(const QRect& screen, const QRect& mainFrame, const QRect& bars, const QRect& plot, QSize window) {
    const QRect sides[] = {
        QRect(QPoint(mainFrame.right() + 1 + kGap, mainFrame.top()), window),
        QRect(QPoint(mainFrame.left(), mainFrame.bottom() + 1 + kGap), window),
        QRect(QPoint(mainFrame.left() - kGap - window.width(), mainFrame.top()), window),
        QRect(QPoint(mainFrame.left(), mainFrame.top() - kGap - window.height()), window),
    };
    for (const QRect& side : sides) {
        // Slid along the main window's edge to stay on the screen; the side
        // is taken when the window then neither leaves the screen nor hides any of the plot.
        const QRect r = pulledInside(side, screen);
        if (screen.contains(r) && !r.intersects(plot) && !r.intersects(mainFrame)) return r.topLeft();
    }
    const QRect corners[] = {
        QRect(QPoint(screen.right() - window.width() + 1, screen.bottom() - window.height() + 1), window),
        QRect(QPoint(screen.left(), screen.bottom() - window.height() + 1), window),
        QRect(QPoint(screen.right() - window.width() + 1, screen.top()), window),
        QRect(screen.topLeft(), window),
    };
    // The menus and tool bars stay in sight, where a corner leaves them so.
    const auto better = [&](const QRect& c, const QRect& than) {
        if (c.intersects(bars) != than.intersects(bars)) return !c.intersects(bars);
        return area(c & plot) < area(than & plot);
    };
    const QRect* best = &corners[0];
    for (const QRect& c : corners)
        if (better(c, *best)) best = &c;
    return best->topLeft();
}

void fitLayout(QWidget& window) {
    if (QLayout* layout = window.layout()) {
        layout->invalidate();
        layout->activate();
    }
}

namespace {
// Set on a window once it has been placed for a showing.
constexpr char kPlaced[] = "placedOnScreen";

// The frame a window has, or will have once the window system frames it:
// a window never shown has none yet, and takes the main window's. One shown
// before stands where its client area was put, whatever frame it has now.
QMargins frameMargins(const QWidget& window) {
    const QMargins own(window.geometry().left() - window.frameGeometry().left(),
                       window.geometry().top() - window.frameGeometry().top(),
                       window.frameGeometry().right() - window.geometry().right(),
                       window.frameGeometry().bottom() - window.geometry().bottom());
    if (!own.isNull() || window.property(kPlaced).toBool() || !isMainFormLoaded() || &window == &MainForm() ||
        !MainForm().isVisible())
        return own;
    return frameMargins(MainForm());
}

// Places the window beside the plot; false while the main window is not shown.
bool placeBesidePlot(QWidget& window) {
    if (!isMainFormLoaded()) return false;
    frmMain& m = MainForm();
    QScreen* screen = m.screen();
    if (!m.isVisible() || !screen) return false;
    const QWidget* plot = m.PicDataView;
    const QRect plotRect = plot ? QRect(plot->mapToGlobal(QPoint(0, 0)), plot->size()) : m.frameGeometry();
    // What stands above the central area: the title bar, the menu bar, the tool bar and the tool strip.
    QRect bars = m.frameGeometry();
    if (const QWidget* surface = m.centralWidget()) bars.setBottom(surface->mapToGlobal(QPoint(0, 0)).y() - 1);
    const QMargins margins = frameMargins(window);
    const QSize frame = window.size().grownBy(margins);
    // The frame's place; fitting the window on the screen puts its client area inside that frame.
    window.move(placeBeside(screen->availableGeometry(), m.frameGeometry(), bars, plotRect, frame));
    return true;
}

// A window loaded while the program starts, before the main window shows,
// is placed when it is first shown itself.
class PlaceWhenShown : public QObject {
public:
    explicit PlaceWhenShown(QWidget& window) : QObject(&window) {
        setObjectName(QStringLiteral("placeWhenShown"));
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && placeBesidePlot(*static_cast<QWidget*>(watched))) deleteLater();
        return false;
    }
};
} // namespace

void placeFirstTime(QWidget& window, const QString& section, const PlacementKeys& keys) {
    const bool stored = !getSetting(appSettingsName(), section, keys.left, QString()).isEmpty() ||
                        !getSetting(appSettingsName(), section, keys.top, QString()).isEmpty();
    if (stored || placeBesidePlot(window)) return;
    new PlaceWhenShown(window);
}

void placeFirstTime(QWidget& window, const QString& section) { placeFirstTime(window, section, kOptionsKeys); }

QRect fittedFrame(const QRect& frame, const QRect& area, QSize least) {
    const QSize size = frame.size().boundedTo(area.size()).expandedTo(least);
    return pulledInside(QRect(frame.topLeft(), size), area);
}

namespace {
// A window whose controls stand at fixed places on one surface keeps them
// there when it is made smaller: the surface scrolls inside it.
void scrollSurface(QWidget& window) {
    auto* frame = qobject_cast<QMainWindow*>(&window);
    QWidget* surface = frame ? frame->centralWidget() : nullptr;
    if (!surface || surface->layout() || qobject_cast<QScrollArea*>(surface)) return;
    if (QLayout* outer = frame->layout()) outer->activate();
    surface->setMinimumSize(surface->size());
    frame->takeCentralWidget();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(surface->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(surface);
    frame->setCentralWidget(scroll);
}

// Set on a window fitted before the window system framed it: fitted again,
// frame and all, once the frame is known.
constexpr char kFittedUnframed[] = "fittedUnframed";

bool isMain(const QWidget& window) { return isMainFormLoaded() && &window == &MainForm(); }

const QScreen* screenOf(const QWidget& window) {
    const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen) screen = isMainFormLoaded() ? MainForm().screen() : QGuiApplication::primaryScreen();
    return screen;
}

// The window made no larger than the available area of its screen, and
// moved onto it.
void fitInside(QWidget& window) {
    const QScreen* screen = screenOf(window);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = frameMargins(window);
    const QRect frame(window.pos(), window.size().grownBy(margins));
    // The main window's layout fills whatever size it has; another window's
    // controls may stand at fixed places, and scroll into sight.
    QSize least = window.minimumSize().grownBy(margins);
    if (!isMain(window)) {
        if (frame.width() > area.width() || frame.height() > area.height()) scrollSurface(window);
        least = window.minimumSizeHint().expandedTo(window.minimumSize()).grownBy(margins);
    }
    // Placed by its client area, inside the frame: a place given for the frame
    // of a window the window system has not framed yet is taken for its
    // client area there, which puts the title bar above the screen's top.
    const QRect client = fittedFrame(frame, area, least).marginsRemoved(margins);
    if (client != window.geometry()) window.setGeometry(client);
    window.setProperty(kPlaced, true);
    window.setProperty(kFittedUnframed, margins.isNull());
}

void fitOnScreen(QWidget& window) {
    // Not placed by anyone yet (a dialog is placed over its owner by Qt), or
    // waiting to go beside the plot: placed before it is fitted.
    QObject* waiting = window.findChild<QObject*>(QStringLiteral("placeWhenShown"), Qt::FindDirectChildrenOnly);
    if (waiting && placeBesidePlot(window)) delete waiting;
    else if (!isMain(window) && !window.testAttribute(Qt::WA_Moved) && !qobject_cast<QDialog*>(&window))
        placeBesidePlot(window);
    fitInside(window);
}

class KeepOnScreen : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        // The first window shown, the main window, has no frame yet to go by:
        // its frame is known once the window system has put it up.
        const QEvent::Type type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate) &&
            window->property(kFittedUnframed).toBool() && window->isVisible() && !frameMargins(*window).isNull()) {
            window->setProperty(kFittedUnframed, false);
            runStep([window] { fitInside(*window); });
            return false;
        }
        if (type != QEvent::Show) return false;
        const Qt::WindowType kind = window->windowType();
        if (!window->isWindow() || (kind != Qt::Window && kind != Qt::Dialog && kind != Qt::Tool)) return false;
        // A dialog is placed over its owner by its own show handling, which
        // comes after this and only for a dialog nobody has moved: it is
        // fitted once it stands where it opens.
        if (qobject_cast<QDialog*>(window) && !window->testAttribute(Qt::WA_Moved)) {
            QMetaObject::invokeMethod(
                window, [w = QPointer<QWidget>(window)] { if (w) runStep([&] { fitOnScreen(*w); }); },
                Qt::QueuedConnection);
            return false;
        }
        runStep([window] { fitOnScreen(*window); });
        return false;
    }
};
} // namespace

QSize roomOnScreen(const QWidget& window) {
    const QScreen* screen = screenOf(window);
    if (!screen) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableGeometry().size().shrunkBy(frameMargins(window));
}

void keepWindowsOnScreen() {
    static QPointer<KeepOnScreen> kept;
    if (kept || !QCoreApplication::instance()) return;
    kept = new KeepOnScreen(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(kept);
}
