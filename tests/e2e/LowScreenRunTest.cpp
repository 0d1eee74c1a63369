// The program on a real X screen lower than its main window is designed,
// under a window manager: every window it puts up, the main window's title
// bar and status bar included, lies inside the screen, and so does the
// macro builder's note on what a save left out, however long its list.
#include "RunningProgram.h"
#include "TestSupport.h"
#include "XScreen.h"
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

namespace {

using testsupport::waitFor;

const QRect kScreen(0, 0, 1024, 600);

class LowScreen : public e2e::ScreenTest {
protected:
    LowScreen() : ScreenTest(QStringLiteral("%1x%2").arg(kScreen.width()).arg(kScreen.height())) {}
    bool key(const QString& keys) {
        return screen_.xdotool(QStringList{"key", "--clearmodifiers"} + keys.split(u' ')).has_value();
    }
    // The window, once the window manager has framed it, lies inside the screen.
    ::testing::AssertionResult framedInside(const QString& window) {
        QRect frame;
        if (waitFor([&] {
                frame = e2e::frameOf(screen_.display(), window);
                return !frame.isEmpty() && kScreen.contains(frame);
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                             << frame.height();
    }
    // The one window whose title matches and that is not `other`, once it
    // is on the screen and has the input; "" when it never came.
    QString activeWhenShown(const QString& title, const QString& other = {}) {
        QString shown;
        waitFor([&] {
            QStringList found = screen_.windows(title);
            found.removeAll(other);
            shown = found.size() == 1 ? found[0] : QString();
            return !shown.isEmpty();
        });
        if (shown.isEmpty()) return {};
        screen_.xdotool({"windowactivate", shown});
        return waitFor([&] { return screen_.activeWindow() == shown; }) ? shown : QString();
    }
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
        EXPECT_TRUE(framedInside(window));
    }
}

// Where the picture of the tool bar button whose tile has colour `tile`
// stands in the window: the middle of the tile; nothing while it is not
// shown.
std::optional<QPoint> tileOf(const QImage& shot, QRgb tile) {
    QRect found;
    for (int row = 0; row < shot.height(); ++row)
        for (int column = 0; column < shot.width(); ++column)
            if ((shot.pixel(column, row) & 0xffffff) == (tile & 0xffffff)) found |= QRect(column, row, 1, 1);
    if (found.isEmpty()) return std::nullopt;
    return found.center();
}

// A plot file gives 72 objects; the macro builder's Save, answered as a
// person does, leaves the OBJECTS section out and says so in a box that
// lies inside the screen, where a click on its button closes it.
TEST_F(LowScreen, TheNoteOnWhatASaveLeftOutOpensInsideTheScreen) {
    QTemporaryDir dir;
    const QString plot = dir.path() + "/many.plt";
    QString objects;
    for (int n = 0; n < 72; ++n)
        objects += QStringLiteral("!POBJ OBUTTON.b%1=%2,%3,7,5,go\n").arg(n + 1).arg(n % 12 * 8).arg(98 - n / 12 * 8);
    e2e::writePlotFile(plot, "60", objects);
    const QString macro = dir.path() + "/start.zmc";
    e2e::writeMacro(macro, "!MENU ON\n!LOCK OFF\nENDMAC\n");
    e2e::RunningProgram program({macro}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen_.display()});
    ASSERT_TRUE(program.started());
    ASSERT_FALSE(activeWhenShown("^Untitled").isEmpty());
    ASSERT_TRUE(key("ctrl+o"));
    ASSERT_FALSE(activeWhenShown("^Open$").isEmpty());
    ASSERT_TRUE(key("ctrl+a"));
    ASSERT_TRUE(screen_.xdotool({"type", "--delay", "5", plot}));
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(waitFor([&] { return screen_.windows("^Open$").isEmpty(); }));
    const QString main = activeWhenShown("^Untitled");
    ASSERT_FALSE(main.isEmpty());
    // Macros, then, once it is open, its sixth entry: "Edit Macros with
    // Macro Builder". While the program is still busy with the open the
    // menu may not open: the person presses again.
    const auto shown = [&] {
        return screen_.xdotool({"search", "--onlyvisible", "--pid", QString::number(program.process().processId())})
            .value_or(QStringList());
    };
    const QStringList before = shown();
    const auto menuOpen = [&] {
        const QStringList now = shown();
        return std::any_of(now.begin(), now.end(), [&](const QString& w) { return !before.contains(w); });
    };
    ASSERT_TRUE(waitFor([&] { return key("alt+m") && waitFor(menuOpen, 2000); }));
    ASSERT_TRUE(key("Down Down Down Down Down Return"));
    const QString builder = activeWhenShown("^Macro Editor");
    ASSERT_FALSE(builder.isEmpty());
    std::optional<QPoint> save;
    ASSERT_TRUE(waitFor([&] {
        save = tileOf(e2e::windowImage(screen_.display(), builder), 0xff3b6ea5);
        return save.has_value();
    }));
    ASSERT_TRUE(screen_.xdotool({"mousemove", "--window", builder, QString::number(save->x()),
                                 QString::number(save->y()), "click", "1"}));
    ASSERT_FALSE(activeWhenShown("^Save As$").isEmpty());
    ASSERT_TRUE(key("ctrl+a"));
    ASSERT_TRUE(screen_.xdotool({"type", "--delay", "5", dir.path() + "/saved.zmc"}));
    ASSERT_TRUE(key("Return"));
    // "Would you like to rebuild the object macro to update paths?": Yes.
    const QString rebuild = activeWhenShown("^Halvento Vivi Zaze$");
    ASSERT_FALSE(rebuild.isEmpty());
    ASSERT_TRUE(key("Return"));

    const QString note = activeWhenShown("^Halvento Vivi Zaze$", rebuild);
    ASSERT_FALSE(note.isEmpty());
    ASSERT_TRUE(framedInside(note));
    const std::optional<QList<QPoint>> ok = e2e::buttonsOf(screen_.display(), note);
    ASSERT_TRUE(ok.has_value());
    ASSERT_EQ(ok->size(), 1);
    ASSERT_TRUE(screen_.xdotool({"mousemove", "--window", note, QString::number(ok->first().x()),
                                 QString::number(ok->first().y()), "click", "1"}));
    EXPECT_TRUE(waitFor([&] { return screen_.windows("^Halvento Vivi Zaze$").isEmpty(); }));
    EXPECT_TRUE(QFile::exists(dir.path() + "/saved.zmc"));
}

} // namespace
