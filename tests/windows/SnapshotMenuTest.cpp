// A snapshot with "Save/Print/snap entire form" checked shows the window as
// the command leaves it: not the menu it was chosen from, nor a popup lying
// over it, nor any other window. On a screen whose windows have no frame, the headless platform
// reads the window's picture from what each window last painted, as a
// screen shows it until the window paints again.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/MenuTree.h"
#include "documents/Snapshot.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <cstdlib>

namespace {

const char* const kFramelessScreen = VZ_SOURCE_DIR "/tests/support/screen-frameless.json";

// How far two pictures differ inside the rectangle: the mean difference of
// a pixel's three colours taken together.
double difference(const QImage& a, const QImage& b, const QRect& r) {
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    return sum / (r.width() * r.height());
}

class FramelessScreen : public ProgramOnScreen {
protected:
    FramelessScreen() : ProgramOnScreen(kFramelessScreen) {}
};

TEST_F(FramelessScreen, SnapshotFromTheFileMenuShowsTheWindowWithTheMenuClosed) {
    if (ranOnItsScreen()) return;
    frmMain& m = main();
    run("!MENU ON");
    settings().mnuForm.set(true);
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    QMenuBar* bar = m.menuBar();
    const QRect title = bar->actionGeometry(m.mnufile->menuAction());
    const QRect titleInWindow(bar->mapTo(&m, title.topLeft()), title.size());
    const QImage closed = m.grab().toImage();

    // The menu opens and its title is lit on the screen.
    QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
    ASSERT_TRUE(testsupport::waitFor([&] { return m.mnufile->isVisible(); }));
    const auto shown = [&] { return m.screen()->grabWindow(0, m.x(), m.y(), m.width(), m.height()).toImage(); };
    ASSERT_TRUE(testsupport::waitFor([&] { return difference(shown(), closed, titleInWindow) > 20; }));

    QAction* snap = menuItem("mnuSnapshot");
    QTest::mouseClick(m.mnufile, Qt::LeftButton, {}, m.mnufile->actionGeometry(snap).center());
    EXPECT_FALSE(m.mnufile->isVisible());
    const QImage picture(session().snapFile.read());
    ASSERT_FALSE(picture.isNull()) << session().snapFile.read().toStdString();
    ASSERT_EQ(picture.size(), closed.size());
    EXPECT_LT(difference(picture, closed, titleInWindow), 8);
}

// A tip, or any other window lying over the window, which the screen shows,
// is left out.
TEST_F(FramelessScreen, AWindowOverTheWindowIsNotInThePicture) {
    if (ranOnItsScreen()) return;
    frmMain& m = main();
    settings().mnuForm.set(true);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    const QImage closed = m.grab().toImage();

    QWidget tip(nullptr, Qt::ToolTip);
    QPalette red = tip.palette();
    red.setColor(QPalette::Window, Qt::red);
    tip.setPalette(red);
    tip.setAutoFillBackground(true);
    tip.setGeometry(QRect(m.geometry().center(), QSize(80, 60)));
    tip.show();
    const QRect over(tip.geometry().topLeft() - m.geometry().topLeft(), tip.size());
    const auto shown = [&] { return m.screen()->grabWindow(0, m.x(), m.y(), m.width(), m.height()).toImage(); };
    ASSERT_TRUE(testsupport::waitFor([&] { return difference(shown(), closed, over) > 100; }));

    ASSERT_TRUE(snapshot(QString(), nullptr));
    const QImage picture(session().snapFile.read());
    ASSERT_EQ(picture.size(), closed.size());
    EXPECT_LT(difference(picture, closed, over), 8);
    tip.close();
}

} // namespace
