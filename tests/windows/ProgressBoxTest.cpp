// Long work's progress box and a box that asks the person something while
// the work runs: the progress box, modal to the main window, would take the
// input from the question, so it is out of sight while the question is up
// and comes back after it while the work goes on; it is gone once the work
// ends, and it carries the window's title as it is now.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "state/EngineView.h"
#include "windows/PromptWindows.h"
#include <QElapsedTimer>
#include <QProgressDialog>
#include <optional>

namespace {

using testsupport::waitFor;

class ProgressBoxTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
    }
    QProgressDialog* progressBox() { return main().findChild<QProgressDialog*>("WorkProgress"); }
    bool progressShown() {
        QProgressDialog* box = progressBox();
        return box && box->isVisible();
    }
};

TEST_F(ProgressBoxTest, StepsAsideWhileABoxAsksAndComesBackAfter) {
    // Asked at once, before the box would show, and after it has shown.
    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "asked once the box showed" : "asked as the work starts");
        std::optional<WorkProgress> work(std::in_place, QStringLiteral("Opening Plot"));
        if (shownFirst) {
            ASSERT_TRUE(waitFor([&] { return progressShown(); }));
        }
        bool shownWhileAsked = false;
        prompts_.whileMessageBoxUp([&] {
            // The person reads the question for longer than the moment after
            // which the progress box shows itself.
            QElapsedTimer reading;
            reading.start();
            waitFor([&] {
                shownWhileAsked = shownWhileAsked || progressShown();
                return reading.elapsed() > 1000;
            });
        });
        prompts().msgBox(QStringLiteral("Go on?"), Prompts::YesNo, QStringLiteral("Plot File"));
        EXPECT_FALSE(shownWhileAsked);
        EXPECT_TRUE(waitFor([&] { return progressShown(); }));
        work.reset();
        EXPECT_FALSE(progressShown());
    }
}

// The controller's message window stays up on its own while lines run on.
TEST_F(ProgressBoxTest, StaysAsideWhileAControllersWindowIsUp) {
    std::optional<WorkProgress> work(std::in_place, QStringLiteral("Opening Plot"));
    run("!UMSG 0,Pump started");
    frmCtlMsg* message = controllerMessageWindow();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->isVisible());
    QElapsedTimer reading;
    reading.start();
    bool shownWhileUp = false;
    waitFor([&] {
        shownWhileUp = shownWhileUp || progressShown();
        return reading.elapsed() > 1000;
    });
    EXPECT_FALSE(shownWhileUp);
    message->Command1_Click();
    EXPECT_TRUE(waitFor([&] { return progressShown(); }));
    work.reset();
    EXPECT_FALSE(progressShown());
}

TEST_F(ProgressBoxTest, TakesTheWindowsTitleAsItIsNow) {
    main().mainCaption(QStringLiteral("Before"));
    WorkProgress work(QStringLiteral("Opening Plot"));
    // The plot being opened names itself.
    main().mainCaption(QStringLiteral("Sensor run"));
    ASSERT_TRUE(waitFor([&] { return progressShown(); }));
    EXPECT_EQ(progressBox()->windowTitle(), "Sensor run");
}

} // namespace
