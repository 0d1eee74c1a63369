// The program on a real X screen lower than its main window is designed,
// under a window manager: every window it puts up, the main window's title
// bar and status bar included, lies inside the screen.
#include "RunningProgram.h"
#include "TestSupport.h"
#include "XScreen.h"
#include <QRect>
#include <QTemporaryDir>
#ifdef VZ_X11_KEYS
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

using testsupport::waitFor;

const QRect kScreen(0, 0, 1024, 600);

// The window's frame on the screen, title bar and borders included; empty
// until the window manager has framed the window.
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

class LowScreen : public e2e::ScreenTest {
protected:
    LowScreen() : ScreenTest(QStringLiteral("%1x%2").arg(kScreen.width()).arg(kScreen.height())) {}
};

TEST_F(LowScreen, EveryWindowOfTheProgramOpensInsideTheScreen) {
    QTemporaryDir dir;
    const QString macro = dir.path() + "/start.zmc";
    e2e::writeMacro(macro, "!VISP ON\nENDMAC\n");
    e2e::RunningProgram program({macro}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen_.display()});
    ASSERT_TRUE(program.started());
    QString main;
    ASSERT_TRUE(waitFor([&] {
        const QStringList found = screen_.windows("^Untitled");
        main = found.size() == 1 ? found[0] : QString();
        return !main.isEmpty();
    }));
    // The windows up once the start is over, the main window among them.
    QStringList shown;
    ASSERT_TRUE(waitFor([&] {
        shown = screen_.xdotool({"search", "--onlyvisible", "--pid", QString::number(program.process().processId())})
                    .value_or(QStringList());
        return shown.contains(main);
    }));
    for (const QString& window : shown) {
        SCOPED_TRACE(window.toStdString());
        QRect frame;
        EXPECT_TRUE(waitFor([&] {
            frame = frameOf(screen_.display(), window);
            return !frame.isEmpty() && kScreen.contains(frame);
        })) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

} // namespace
