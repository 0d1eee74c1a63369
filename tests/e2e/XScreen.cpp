/*
 * Reads the virtual X display directly through Xlib: a window's pixels, its frame as the window
 * manager reports it, and the text a selection holds. Each function opens its own connection to
 * the display and closes it before returning, so no state is kept between calls. Without
 * VZ_X11_KEYS each function returns its empty result. buttonsOf works only on the image
 * windowImage returns, telling buttons from background by pixel colour.
 */
#include "XScreen.h"
#ifdef VZ_X11_KEYS
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <climits>
#endif

namespace e2e {

QImage windowImage(const QString& display, const QString& window) {
    QImage shot;
#ifdef VZ_X11_KEYS
    Display* x = XOpenDisplay(display.toLatin1().constData());
    if (!x) return shot;
    const Window w = window.isEmpty() ? DefaultRootWindow(x) : Window(window.toULong());
    XWindowAttributes a{};
    if (XGetWindowAttributes(x, w, &a)) {
        // Each pixel from XGetPixel is stored as it is into an RGB32 image, which ignores its top
        // byte.
        if (XImage* image = XGetImage(x, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap)) {
            shot = QImage(a.width, a.height, QImage::Format_RGB32);
            for (int row = 0; row < a.height; ++row)
                for (int column = 0; column < a.width; ++column)
                    shot.setPixel(column, row, QRgb(XGetPixel(image, column, row)));
            XDestroyImage(image);
        }
    }
    XCloseDisplay(x);
#else
    (void)display, (void)window;
#endif
    return shot;
}

std::optional<QList<QPoint>> buttonsOf(const QString& display, const QString& window) {
    const QImage shot = windowImage(display, window);
    if (shot.isNull()) return std::nullopt;
    // The background is sampled two pixels in from the bottom right corner, below any button.
    const QRgb background = shot.pixel(shot.width() - 2, shot.height() - 2);
    // The buttons stand at the bottom right, the box's default one last:
    // going up from the bottom edge, the first row that is not background
    // there is the buttons' lower edge, unbroken along each button and
    // broken between them.
    const int column = shot.width() - 30;
    int edge = shot.height() - 1;
    while (edge > shot.height() / 2 && shot.pixel(column, edge) == background) --edge;
    QList<QPoint> buttons;
    int start = -1;
    for (int px = 0; px < shot.width(); ++px) {
        const bool inButton = shot.pixel(px, edge) != background;
        if (inButton && start < 0) start = px;
        if (!inButton && start >= 0) {
            // Runs of 20 pixels or fewer are dropped; each kept run is reported at its middle, 10
            // pixels above the edge. A run from 400 to 480 gives (440, edge - 10).
            if (px - start > 20) buttons << QPoint((start + px) / 2, edge - 10);
            start = -1;
        }
    }
    if (buttons.isEmpty()) return std::nullopt;
    return buttons;
}

QRect frameOf(const QString& display, const QString& window) {
    QRect frame;
#ifdef VZ_X11_KEYS
    Display* x = XOpenDisplay(display.toLatin1().constData());
    if (!x) return frame;
    const auto w = Window(window.toULong());
    XWindowAttributes a{};
    int left = 0, top = 0;
    Window child = 0;
    unsigned char* data = nullptr;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    // With True, None comes back when the atom was never created, and the frame stays empty.
    const Atom extents = XInternAtom(x, "_NET_FRAME_EXTENTS", True);
    if (extents != None && XGetWindowAttributes(x, w, &a) &&
        XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &left, &top, &child) &&
        XGetWindowProperty(x, w, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 4) {
        const auto* e = reinterpret_cast<const long*>(data); // left, right, top, bottom
        if (e[2] > 0)
            frame = QRect(left - int(e[0]), top - int(e[2]), a.width + int(e[0] + e[1]), a.height + int(e[2] + e[3]));
    }
    if (data) XFree(data);
    XCloseDisplay(x);
#else
    (void)display, (void)window;
#endif
    return frame;
}

std::optional<QString> copiedText(const QString& display, const char* selection) {
    std::optional<QString> text;
#ifdef VZ_X11_KEYS
    Display* x = XOpenDisplay(display.toLatin1().constData());
    if (!x) return text;
    // The holder answers by putting the text on a window of the asker's.
    const Window asking = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    const Atom into = XInternAtom(x, "VZ_COPIED", False);
    XConvertSelection(x, XInternAtom(x, selection, False), utf8, into, asking, CurrentTime);
    XFlush(x);
    testsupport::waitFor([&] {
        XEvent event;
        // Returning false until the notify arrives keeps waitFor polling; a None property means no
        // text came, and the result stays empty.
        if (!XCheckTypedWindowEvent(x, asking, SelectionNotify, &event)) return false;
        if (event.xselection.property == None) return true;
        unsigned char* data = nullptr;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        // Deleting on read removes the property; LONG_MAX / 4 asks for all of it, as the length is
        // counted in 32-bit units.
        if (XGetWindowProperty(x, asking, into, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success &&
            data && type == utf8 && format == 8)
            text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(count));
        if (data) XFree(data);
        return true;
    });
    XDestroyWindow(x, asking);
    XCloseDisplay(x);
#else
    (void)display, (void)selection;
#endif
    return text;
}

} // namespace e2e
