// The program's first start on real X screens of small laptops' sizes, under
// a window manager, as a newcomer meets it: the messages window that the
// start-up message brings up leaves the main window's menu bar, tool bar and
// tool strip in sight, and a window the person opens from the tool bar or a
// menu comes up with the keyboard.
#include "RunningProgram.h"
#include "TestSupport.h"
#include "XScreen.h"
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>

namespace {

using testsupport::waitFor;

// The tool strip's connection lamp, red until a link is up.
bool lampRed(QRgb p) { return qRed(p) > 240 && qGreen(p) < 20 && qBlue(p) < 20; }

// A pixel of a tool bar button's picture: a colour, not a grey.
bool coloured(QRgb p) {
    return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 80;
}

// Where the tool bar's buttons stand in the main window's image: the first
// rows from the top that hold coloured pixels are the bar's pictures, each
// button a run of columns that stand out from the bar's ground there (a
// separator's line is narrower); the buttons from left to right, each by
// its middle.
QList<QPoint> toolButtons(const QImage& window) {
    auto rowColoured = [&](int row) {
        for (int column = 0; column < window.width(); ++column)
            if (coloured(window.pixel(column, row))) return true;
        return false;
    };
    int top = 0;
    while (top < window.height() && !rowColoured(top)) ++top;
    int bottom = top;
    while (bottom + 1 < window.height() && rowColoured(bottom + 1)) ++bottom;
    if (top >= window.height()) return {};
    const QRgb ground = window.pixel(window.width() - 2, (top + bottom) / 2);
    auto standsOut = [&](QRgb p) {
        return std::abs(qRed(p) - qRed(ground)) + std::abs(qGreen(p) - qGreen(ground)) +
                   std::abs(qBlue(p) - qBlue(ground)) >
               90;
    };
    QList<QPoint> buttons;
    int start = -1;
    for (int column = 0; column <= window.width(); ++column) {
        bool inButton = false;
        for (int row = top; column < window.width() && row <= bottom && !inButton; ++row)
            inButton = standsOut(window.pixel(column, row));
        if (inButton && start < 0) start = column;
        if (!inButton && start >= 0) {
            if (column - start >= 8) buttons << QPoint((start + column) / 2, (top + bottom) / 2);
            start = -1;
        }
    }
    return buttons;
}

class FirstStart : public e2e::ScreenTest, public ::testing::WithParamInterface<const char*> {
protected:
    FirstStart() : ScreenTest(QString::fromLatin1(GetParam())) {}
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // No file named: the shipped start-up macro runs, as at a newcomer's first start.
        program_ = std::make_unique<e2e::RunningProgram>(
            QStringList{}, QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen_.display()});
        ASSERT_TRUE(program_->started());
        main_ = framed(QStringLiteral("Halvento Vivi Zaze"));
        ASSERT_FALSE(main_.isEmpty());
    }
    // The one window whose title matches, once the window manager has
    // framed it; "" when it never came.
    QString framed(const QString& title) {
        QString shown;
        waitFor([&] {
            const QStringList found = screen_.windows(title);
            const bool one = found.size() == 1 && !e2e::frameOf(screen_.display(), found[0]).isEmpty();
            shown = one ? found[0] : QString();
            return !shown.isEmpty();
        });
        return shown;
    }

    std::unique_ptr<e2e::RunningProgram> program_;
    QString main_;
};

TEST_P(FirstStart, TheMessagesWindowLeavesTheMenusAndBarsInSight) {
    const QString messages = framed(QStringLiteral("^Messages$"));
    ASSERT_FALSE(messages.isEmpty());
    // The menu bar, the tool bar and the tool strip: the main window's frame
    // from its top down to the foot of the strip's lamp.
    QRect screen, bars, shown;
    EXPECT_TRUE(waitFor([&] {
        const QImage now = e2e::windowImage(screen_.display(), {});
        screen = now.rect();
        const QRect frame = e2e::frameOf(screen_.display(), main_) & screen;
        shown = e2e::frameOf(screen_.display(), messages);
        int lampFoot = -1;
        for (int row = frame.top(); row <= frame.bottom(); ++row)
            for (int column = frame.left(); column <= frame.right(); ++column)
                if (lampRed(now.pixel(column, row))) lampFoot = row;
        bars = QRect(frame.topLeft(), QPoint(frame.right(), lampFoot));
        return lampFoot >= 0 && screen.contains(shown) && !shown.intersects(bars);
    })) << "messages at " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height()
        << ", the bars " << bars.x() << "," << bars.y() << " " << bars.width() << "x" << bars.height();
}

TEST_P(FirstStart, AWindowOpenedFromTheToolBarOrAMenuTakesTheKeyboard) {
    struct Opening {
        const char* how;
        const char* keys; // "": the tool bar's object editor button, clicked
        const char* title;
    };
    const Opening openings[] = {
        {"the tool bar's object editor button", "", "^Plot Object Configuration Editor$"},
        {"View, Values", "alt+v v", "^Values$"},
        {"View, Log", "alt+v l", "^Logs "},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.how);
        screen_.xdotool({"windowactivate", main_});
        ASSERT_TRUE(waitFor([&] { return screen_.activeWindow() == main_; }));
        if (*o.keys) {
            ASSERT_TRUE(screen_.xdotool(QStringList{"key", "--clearmodifiers", "--delay", "100"} +
                                        QString::fromLatin1(o.keys).split(u' ')));
        } else {
            // The object editor's button is the tool bar's last but one.
            const QList<QPoint> buttons = toolButtons(e2e::windowImage(screen_.display(), main_));
            ASSERT_GE(buttons.size(), 2);
            const QPoint at = buttons[buttons.size() - 2];
            ASSERT_TRUE(screen_.xdotool(
                {"mousemove", "--window", main_, QString::number(at.x()), QString::number(at.y()), "click", "1"}));
        }
        const QString opened = framed(QString::fromLatin1(o.title));
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_TRUE(waitFor([&] { return screen_.activeWindow() == opened; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstStart, ::testing::Values("800x600", "1024x600"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
