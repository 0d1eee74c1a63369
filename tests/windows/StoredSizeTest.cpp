// A size stored for a window larger than all the screens together (a
// hand-edited settings file) is held to the screens: the window shows and
// paints instead of ending the program.
#include "ProgramFixture.h"
#include "platform/SettingsStore.h"
#include "windows/Forms.h"
#include "windows/frmLog.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "windows/frmPlayer.h"
#include "windows/frmValues.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test saves its settings first and only then calls start(), so the program reads them while
// it starts; holdTimers() follows start() in both tests.
class StoredSizeTest : public ProgramFixture {};

TEST_F(StoredSizeTest, ASizeBeyondTheScreensIsShownWithinThem) {
    // Each row gives the settings section, the width and height keys, and a function that returns
    // the window. Messages and Values use the same key names under different sections, so each row
    // is told apart by its section.
    const struct {
        const char* section;
        const char* width;
        const char* height;
        std::function<QWidget*()> open;
    } windows[] = {
        {"Settings", "LogWidth", "LogHeight", [] { return static_cast<QWidget*>(&LogForm()); }},
        {"Messages", "optionsWidth", "optionsHeight", [] { return static_cast<QWidget*>(&MsgsForm()); }},
        {"Values", "optionsWidth", "optionsHeight", [] { return static_cast<QWidget*>(&ValuesForm()); }},
        {"Settings", "PlayerWidth2", "PlayerHeight3",
         [] {
             // The player is shown first so that dataPlayer() returns it; the check on the next
             // loop's null pointer catches the case where it does not.
             showDataPlayer();
             return static_cast<QWidget*>(dataPlayer());
         }},
    };
    for (const auto& w : windows) {
        // 3000000 is larger than any screen, so each stored size can only pass the check below by
        // being held to the screens.
        saveSetting(appSettingsName(), w.section, w.width, "3000000");
        saveSetting(appSettingsName(), w.section, w.height, "3000000");
    }
    start();
    holdTimers();
    // virtualGeometry spans every screen of the primary screen's desktop, so the bound is all the
    // screens together, not one screen.
    const QSize screens = QGuiApplication::primaryScreen()->virtualGeometry().size();
    for (const auto& w : windows) {
        SCOPED_TRACE(w.width);
        QWidget* window = w.open();
        ASSERT_NE(window, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->repaint();
        // The limit is the larger of the screens' size and the window's minimum size hint. A
        // layout that needs more than the screens still passes; for example, a hint 400 wide on
        // screens 1366 wide lets the window be at most 1366 wide.
        const QSize least = window->minimumSizeHint();
        EXPECT_LE(window->width(), std::max(screens.width(), least.width()));
        EXPECT_LE(window->height(), std::max(screens.height(), least.height()));
        window->hide();
    }
}

// A window saved on a screen that is gone (a monitor left of or above this
// one) opens where it can be reached, not off every screen.
TEST_F(StoredSizeTest, APlaceOffEveryScreenIsBroughtOntoIt) {
    const struct {
        const char* section;
        const char* left;
        const char* top;
        std::function<QWidget*()> open;
    } windows[] = {
        {"Settings", "optionsLeft", "optionsTop", [] { return static_cast<QWidget*>(&OptionsForm()); }},
        {"Settings", "LogLeft", "LogTop", [] { return static_cast<QWidget*>(&LogForm()); }},
        {"Messages", "optionsLeft", "optionsTop", [] { return static_cast<QWidget*>(&MsgsForm()); }},
        {"Values", "optionsLeft", "optionsTop", [] { return static_cast<QWidget*>(&ValuesForm()); }},
    };
    for (const auto& w : windows) {
        // -90000 puts the stored place far to the left of and above the primary screen.
        saveSetting(appSettingsName(), w.section, w.left, "-90000");
        saveSetting(appSettingsName(), w.section, w.top, "-90000");
    }
    start();
    holdTimers();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const auto& w : windows) {
        SCOPED_TRACE(w.left);
        QWidget* window = w.open();
        ASSERT_NE(window, nullptr);
        // Any overlap with the primary screen's geometry passes, even one of a single pixel.
        EXPECT_TRUE(QRect(window->pos(), window->size()).intersects(screen))
            << window->x() << "," << window->y();
    }
}

} // namespace
