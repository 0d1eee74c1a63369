// The main window on a real X screen of a laptop's size under a window
// manager, with the plot shown over the object area: an object at the top of
// the area shows in the band above the plot, the plot lying over the rest of
// it, and Tab goes round the tool strip and the one object in sight, passing
// over the three that the plot covers.
#include "RunningProgram.h"
#include "TestSupport.h"
#include "XScreen.h"
#include "shared/Units.h"
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

using testsupport::waitFor;

bool blue(QRgb p) { return qBlue(p) > 180 && qRed(p) < 90 && qGreen(p) < 90; }
bool red(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool white(QRgb p) { return qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) > 220; }

// The tool strip's data box is red while it has the focus: a row of red
// wider than the "C" lamp's.
bool dataBoxFocused(const QImage& shot) {
    for (int row = 0; row < shot.height(); ++row) {
        int count = 0;
        for (int column = 0; column < shot.width(); ++column) count += red(shot.pixel(column, row));
        if (count > 24) return true;
    }
    return false;
}

// Where the blue object shows, on the window.
QRect blueShown(const QImage& shot) {
    QRect shown;
    for (int row = 0; row < shot.height(); ++row)
        for (int column = 0; column < shot.width(); ++column)
            if (blue(shot.pixel(column, row))) shown |= QRect(column, row, 1, 1);
    return shown;
}

class FocusOnScreen : public e2e::ScreenTest {
protected:
    FocusOnScreen() : ScreenTest(QStringLiteral("1366x768")) {}
    bool key(const QString& keys) {
        return screen_.xdotool(QStringList{"key", "--clearmodifiers"} + keys.split(u' ')).has_value();
    }
    QImage shot() { return e2e::windowImage(screen_.display(), window_); }

    QString window_;
};

TEST_F(FocusOnScreen, TheTopOfTheObjectAreaShowsAboveThePlotAndTabPassesOverWhatThePlotCovers) {
    QTemporaryDir dir;
    const QString macro = dir.path() + "/objects.zmc";
    // A blue check box at the very top of the area; three buttons in its
    // middle, which the whole plot covers.
    e2e::writeMacro(macro, "!VISP ON\n!POBJ OCHECK.top=2,100,10,8,Top\n!POBJ top.BC=16711680\n"
                           "!POBJ OBUTTON.c1=20,60,10,6,C1\n!POBJ OBUTTON.c2=40,60,10,6,C2\n"
                           "!POBJ OBUTTON.c3=60,60,10,6,C3\nENDMAC\n");
    e2e::RunningProgram program({macro}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen_.display()});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(waitFor([&] {
        const QStringList found = screen_.windows("^Untitled");
        window_ = found.size() == 1 ? found[0] : QString();
        return !window_.isEmpty();
    }));
    screen_.xdotool({"windowactivate", window_});
    ASSERT_TRUE(waitFor([&] { return screen_.activeWindow() == window_; }));

    // The area begins 400 twips above the plot and 500 to its left: the
    // check box shows whole in that band and at the plot's left, and the
    // plot lies over the rest of it.
    const int band = twipsToPixels(600) - twipsToPixels(200);
    int shownAbove = 0;
    QRect box;
    const bool placed = waitFor([&] {
        const QImage now = shot();
        box = blueShown(now);
        if (box.isEmpty()) return false;
        const int column = box.right() - 3;
        int row = box.top();
        while (row <= box.bottom() && !blue(now.pixel(column, row))) ++row;
        const int first = row;
        while (row <= box.bottom() && blue(now.pixel(column, row))) ++row;
        shownAbove = row - first;
        return std::abs(shownAbove - band) <= 3 && row < now.height() && white(now.pixel(column, row)) &&
               box.height() > shownAbove + 8;
    });
    EXPECT_TRUE(placed) << "shown above the plot: " << shownAbove << " of " << box.height() << " pixels, the band "
                        << band;

    // The focus starts on the strip's first box; the fifth Tab brings it
    // to the data box.
    ASSERT_TRUE(key("Tab Tab Tab Tab Tab"));
    ASSERT_TRUE(waitFor([&] { return dataBoxFocused(shot()); }));
    ASSERT_TRUE(key("Tab")); // the time span box
    ASSERT_TRUE(waitFor([&] { return !dataBoxFocused(shot()); }));
    // The check box in sight, the strip from its first box, and the data
    // box again: seven presses, none spent on a covered button.
    ASSERT_TRUE(key("Tab Tab Tab Tab Tab Tab Tab"));
    EXPECT_TRUE(waitFor([&] { return dataBoxFocused(shot()); }));
}

} // namespace
