// The program's first start on real X screens of small laptops' sizes, under
// a window manager, as a newcomer meets it: the messages window that the
// start-up message brings up leaves the main window's menu bar, tool bar and
// tool strip in sight.
#include "RunningProgram.h"
#include "TestSupport.h"
#include "XScreen.h"
#include <QImage>
#include <QRect>

namespace {

using testsupport::waitFor;

// The tool strip's connection lamp, red until a link is up.
bool lampRed(QRgb p) { return qRed(p) > 240 && qGreen(p) < 20 && qBlue(p) < 20; }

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

INSTANTIATE_TEST_SUITE_P(Screens, FirstStart, ::testing::Values("800x600", "1024x600"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
