// Every window and editor opens inside the screen's available area, on a
// screen 1000 pixels high (also where a window's stored place is low on it),
// on a 1366 x 768 one (also where a stored place is at its top) and on one
// lower than the editors are designed, where their contents scroll.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "platform/SettingsStore.h"
#include "shared/Units.h"
#include "object_editor/frmObjSet.h"
#include "macro_builder/frmMacro.h"
#include "objects/PlotObj.h"
#include "windows/WindowToggle.h"
#include "windows/frmLog.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "windows/frmPlayer.h"
#include "windows/frmValues.h"
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QLineEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <functional>

namespace {

const char* const kTallScreen = VZ_SOURCE_DIR "/tests/support/screen-1000.json";
const char* const kLowScreen = VZ_SOURCE_DIR "/tests/support/screen-small.json";
const char* const kLaptopScreen = VZ_SOURCE_DIR "/tests/support/screen-1366.json";

struct Opened {
    const char* name;
    std::function<QWidget*()> open;
};

// The windows as the person opens them.
const Opened kWindows[] = {
    {"object editor",
     [] {
         toggleEditor(Editor::ObjectEditor);
         return static_cast<QWidget*>(&ObjSetForm());
     }},
    {"macro builder",
     [] {
         toggleEditor(Editor::MacroBuilder);
         return static_cast<QWidget*>(&MacroForm());
     }},
    {"configuration", [] { return static_cast<QWidget*>(&OptionsForm()); }},
    {"log", [] { return static_cast<QWidget*>(&LogForm()); }},
    {"messages", [] { return static_cast<QWidget*>(&MsgsForm()); }},
    {"values", [] { return static_cast<QWidget*>(&ValuesForm()); }},
    {"player",
     [] {
         showDataPlayer();
         return static_cast<QWidget*>(dataPlayer());
     }},
};

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Shows the window and waits until the window system has it where it stays.
void showAndSettle(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

class TallScreen : public ProgramOnScreen {
protected:
    TallScreen() : ProgramOnScreen(kTallScreen) {}
    void SetUp() override {
        // Windows saved low on a taller screen: their stored places would
        // have them run past the foot of this one.
        if (onItsScreen())
            for (const auto& [section, top] : {std::pair{"Settings", "optionsTop"}, std::pair{"Settings", "LogTop"},
                                               std::pair{"Messages", "optionsTop"}, std::pair{"Values", "optionsTop"},
                                               std::pair{"Settings", "PlayerTop"}})
                saveSetting(appSettingsName(), section, top, QString::number(pixelsToTwips(950)));
        ProgramOnScreen::SetUp();
        G().UILock = kFalse; // as the shipped start-up macro leaves the program
    }
};

TEST_F(TallScreen, EveryWindowOpensInsideTheScreen) {
    if (ranOnItsScreen()) return;
    ASSERT_EQ(available().height(), 1000);
    // The main window stands low on the screen, where a window opened below
    // or over it would run past the foot of the screen.
    frmMain& m = main();
    showAndSettle(m);
    m.move(m.x(), available().bottom() + 1 - m.frameGeometry().height());
    ASSERT_TRUE(testsupport::waitFor([&] { return m.frameGeometry().bottom() == available().bottom(); }));
    for (const Opened& w : kWindows) {
        SCOPED_TRACE(w.name);
        QWidget* window = w.open();
        ASSERT_NE(window, nullptr);
        showAndSettle(*window);
        EXPECT_TRUE(available().contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    }
}

class LaptopScreen : public ProgramOnScreen {
protected:
    LaptopScreen() : ProgramOnScreen(kLaptopScreen) {}
    void SetUp() override {
        // Stored at the screen's top edge, where a title bar has no room above.
        if (onItsScreen())
            for (const char* section : {"Messages", "Values"}) saveSetting(appSettingsName(), section, "optionsTop", "0");
        ProgramOnScreen::SetUp();
        G().UILock = kFalse;
    }
};

// On a 1366 x 768 screen every window's frame, title bar included, opens
// inside the screen; the object editor shows each of its tabs whole and an
// object's Text Tip box inside the window.
TEST_F(LaptopScreen, FramesTabsAndTheTextTipBoxAreOnTheScreen) {
    if (ranOnItsScreen()) return;
    ASSERT_EQ(available().size(), QSize(1366, 768));
    showAndSettle(main());
    for (const Opened& w : kWindows) {
        SCOPED_TRACE(w.name);
        QWidget* window = w.open();
        ASSERT_NE(window, nullptr);
        showAndSettle(*window);
        ASSERT_TRUE(testsupport::waitFor([&] { return window->frameGeometry() != window->geometry(); }));
        EXPECT_TRUE(available().contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    }
    frmObjSet& e = ObjSetForm();
    const QTabBar* tabs = e.SSTab1->tabBar();
    ASSERT_EQ(tabs->count(), 4);
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        EXPECT_TRUE(tabs->rect().contains(tab)) << tabs->tabText(i).toStdString();
        EXPECT_GE(tab.width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
    }
    // The editor's other controls stay clear of its wider tabs.
    EXPECT_LT(e.SSTab1->geometry().right(), e.drpObjects->x());

    PlotObj("oButton.b1=10,10");
    e.selectObject(1);
    ASSERT_TRUE(e.txtTT->isVisible());
    const QWidget* surface = e.frmCode->parentWidget();
    for (const QWidget* box : {static_cast<QWidget*>(e.txtTT), static_cast<QWidget*>(e.txtObjUpdate),
                               static_cast<QWidget*>(e.txtObjCode)}) {
        const QRect shown(box->mapTo(surface, QPoint(0, 0)), box->size());
        EXPECT_TRUE(surface->rect().contains(shown)) << box->objectName().toStdString();
        EXPECT_TRUE(e.frmCode->rect().contains(box->geometry())) << box->objectName().toStdString();
    }
}

class LowScreen : public ProgramOnScreen {
protected:
    LowScreen() : ProgramOnScreen(kLowScreen) {}
    void SetUp() override {
        ProgramOnScreen::SetUp();
        G().UILock = kFalse;
    }
};

// The main window, whose layout sets its size again and again, opens inside
// a screen lower than that size and stays inside it through every layout,
// keeping a width-to-height ratio that is set.
TEST_F(LowScreen, TheMainWindowOpensAndIsLaidOutInsideTheScreen) {
    if (ranOnItsScreen()) return;
    frmMain& m = main();
    ASSERT_GT(twipsToPixels(9735), available().height()) << "the screen is to be lower than the main window";
    auto inside = [&] {
        EXPECT_TRUE(available().contains(m.frameGeometry()))
            << m.frameGeometry().x() << "," << m.frameGeometry().y() << " " << m.frameGeometry().width() << "x"
            << m.frameGeometry().height();
    };
    showAndSettle(m);
    inside();
    const struct {
        const char* ratio;
        double widthPerHeight; // 0: none kept
    } cases[] = {{"0", 0}, {"1.5", 1.5}, {"0.5", 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        run(QStringLiteral("!ASPC ") + c.ratio);
        m.formResize();
        QCoreApplication::processEvents();
        inside();
        if (c.widthPerHeight != 0) {
            EXPECT_NEAR(double(m.width()) / m.height(), c.widthPerHeight, 0.01);
        }
    }
}

// The messages window, which has no place of its own yet, opens on the
// screen where it leaves the main window's menu bar, tool bar and tool strip
// in sight, though no side of the main window has room for it.
TEST_F(LowScreen, TheMessagesWindowLeavesTheMenusAndBarsInSight) {
    if (ranOnItsScreen()) return;
    frmMain& m = main();
    // As the shipped start-up macro shows them.
    run("!MENU ON");
    run("!TBAR ON");
    showAndSettle(m);
    frmMsgs& w = MsgsForm();
    showAndSettle(w);
    EXPECT_TRUE(available().contains(w.frameGeometry()));
    for (const QWidget* bar : {static_cast<QWidget*>(m.menuBar()), static_cast<QWidget*>(m.tbToolBar),
                               static_cast<QWidget*>(m.frmT)}) {
        ASSERT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
        EXPECT_FALSE(w.frameGeometry().intersects(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())))
            << bar->objectName().toStdString() << ": " << w.frameGeometry().x() << "," << w.frameGeometry().y();
    }
}

// An editor taller than the screen is made to fit, and its controls, which
// stand at fixed places, scroll into sight.
TEST_F(LowScreen, EditorsScrollWhereTheScreenIsTooLow) {
    if (ranOnItsScreen()) return;
    const std::pair<const char*, QMainWindow*> editors[] = {{"object editor", &ObjSetForm()},
                                                             {"macro builder", &MacroForm()}};
    for (const auto& [name, window] : editors) {
        SCOPED_TRACE(name);
        ASSERT_GT(window->height(), available().height()) << "the screen is to be lower than the editor";
        showAndSettle(*window);
        EXPECT_TRUE(available().contains(window->frameGeometry()));
        auto* scroll = qobject_cast<QScrollArea*>(window->centralWidget());
        ASSERT_NE(scroll, nullptr);
        QWidget* surface = scroll->widget();
        ASSERT_NE(surface, nullptr);
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
        // The control that begins lowest begins below the part in sight at
        // first, and comes into sight scrolled to the end.
        QWidget* lowest = nullptr;
        for (QWidget* c : surface->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->isVisible() && (!lowest || c->y() > lowest->y())) lowest = c;
        ASSERT_NE(lowest, nullptr);
        EXPECT_GT(lowest->y() + std::min(lowest->height(), 20), scroll->viewport()->height());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const QRect start(lowest->mapTo(scroll->viewport(), QPoint(0, 0)), QSize(1, std::min(lowest->height(), 20)));
        EXPECT_TRUE(scroll->viewport()->rect().contains(start)) << lowest->objectName().toStdString();
    }
}

} // namespace
