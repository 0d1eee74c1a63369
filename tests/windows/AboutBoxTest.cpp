// The about box in the program started in-process: its texts, its closing,
// the link's looks with the pointer read through the test's seam, and the
// one page it opens, recorded by the launcher.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "platform/Launcher.h"
#include "platform/WebAddresses.h"
#include "windows/frmAbout.h"
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

using testsupport::waitFor;

// Starts the program in-process, calls holdTimers, and routes opened pages to launcher_. TearDown
// clears the pointer and launcher hooks and the version set here before the program is torn down.
class AboutBoxTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
        setLauncher(&launcher_);
        // The version decides what the version label reads: "3.0.0" shows as "Version 3
        // Release:0.0".
        QCoreApplication::setApplicationVersion("3.0.0");
    }
    void TearDown() override {
        setAboutPointer(nullptr);
        setLauncher(nullptr);
        QCoreApplication::setApplicationVersion(QString());
        ProgramFixture::TearDown();
    }

    // Each call asks the program to show the box and waits until its window is exposed. EXPECT
    // rather than ASSERT lets the helper return a reference.
    frmAbout& shown() {
        showAboutBox();
        frmAbout* box = aboutBox();
        EXPECT_NE(box, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        return *box;
    }
    static QColor colour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
    static bool underlined(const QLabel* l) { return l->font().underline(); }
    // The pointer, as the link's timer reads it, inside or far outside the link.
    void pointAt(frmAbout& box, bool inside) {
        // An offset of (-500, -500) from the picture's corner lies outside the link whatever the
        // link's size.
        const QPoint at = box.pichyperlink->mapToGlobal(inside ? QPoint(2, 2) : QPoint(-500, -500));
        setAboutPointer([at] { return at; });
    }
    // The pointer moving over the link (the platform under test moves no real pointer).
    void hover(frmAbout& box) {
        pointAt(box, true);
        const QPoint at(3, 3);
        // The move carries no button, so the label takes it as hovering. The pointer hook set just
        // before is what the link's timer then reads on its ticks.
        QMouseEvent move(QEvent::MouseMove, at, box.lbhyperlink->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(box.lbhyperlink, &move);
    }

    RecordingLauncher launcher_;
};

TEST_F(AboutBoxTest, ShowsItsTextsWithoutBeingModal) {
    frmAbout& box = shown();
    EXPECT_EQ(box.windowTitle(), "About Halvento Vivi Zaze");
    EXPECT_FALSE(box.isModal());
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_EQ(box.Label1->text(), "Drosvane");
    EXPECT_TRUE(box.Label1->font().bold());
    EXPECT_EQ(box.lblVersion->text(), "Version 3 Release:0.0");
    EXPECT_FALSE(box.Label2->text().isEmpty());
    EXPECT_FALSE(box.Picture1->pixmap().isNull());
    EXPECT_EQ(box.Text1->text(), webAddress(WebPage::Home));
    EXPECT_EQ(box.lbhyperlink->text(), webAddress(WebPage::Home));
    EXPECT_EQ(box.pichyperlink->size(), box.lbhyperlink->size());
    EXPECT_EQ(colour(box.lbhyperlink), QColor(0, 0, 0));
    EXPECT_FALSE(underlined(box.lbhyperlink));
    EXPECT_EQ(box.cmdOK->text(), "OK");
    EXPECT_TRUE(box.cmdOK->isDefault());
    // The link's timer runs only after the link has been hovered; a box just shown has it stopped.
    EXPECT_FALSE(box.Timer1.isActive());
    // Centred on the main window.
    EXPECT_LE((box.frameGeometry().center() - main().frameGeometry().center()).manhattanLength(), 4);
}

TEST_F(AboutBoxTest, VersionShowsMinorAndRevision) {
    QCoreApplication::setApplicationVersion("3.12.4");
    EXPECT_EQ(shown().lblVersion->text(), "Version 3 Release:12.4");
}

TEST_F(AboutBoxTest, OkEnterAndEscapeCloseItAndEachShowingLoadsAfresh) {
    // way 0 clicks OK, way 1 presses Return and way 2 presses Escape. Each time, the box must be
    // gone before the next showing, so the edited address never carries over.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        frmAbout& box = shown();
        box.Text1->setText("changed");
        if (way == 0) box.cmdOK->click();
        else QTest::keyClick(&box, way == 1 ? Qt::Key_Return : Qt::Key_Escape);
        ASSERT_TRUE(waitFor([] { return aboutBox() == nullptr; }));
    }
    EXPECT_EQ(shown().Text1->text(), webAddress(WebPage::Home));
}

TEST_F(AboutBoxTest, LinkLooksFollowThePointerAndAClickOpensTheProgramsPage) {
    frmAbout& box = shown();
    hover(box);
    EXPECT_EQ(colour(box.lbhyperlink), QColor(0, 0, 255));
    EXPECT_TRUE(underlined(box.lbhyperlink));
    EXPECT_TRUE(box.Timer1.isActive());
    EXPECT_EQ(box.Timer1.interval(), 100);
    // Pressing turns the link red, and releasing turns it blue again and opens the page exactly
    // once.
    QTest::mousePress(box.lbhyperlink, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(colour(box.lbhyperlink), QColor(255, 0, 0));
    EXPECT_TRUE(underlined(box.lbhyperlink));
    QTest::mouseRelease(box.lbhyperlink, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(colour(box.lbhyperlink), QColor(0, 0, 255));
    ASSERT_EQ(launcher_.calls().size(), 1);
    EXPECT_EQ(launcher_.calls().first().kind, RecordingLauncher::Kind::OpenDocument);
    EXPECT_EQ(launcher_.calls().first().target, webAddress(WebPage::Home));

    // Off the link with no mouse event: the next tick turns it plain.
    pointAt(box, false);
    // No mouse event arrives here, so only the 100 ms timer, reading the pointer hook, can notice
    // that the pointer has left. The timer stops itself when it does.
    ASSERT_TRUE(waitFor([&] { return !box.Timer1.isActive(); }));
    EXPECT_EQ(colour(box.lbhyperlink), QColor(0, 0, 0));
    EXPECT_FALSE(underlined(box.lbhyperlink));
}

TEST_F(AboutBoxTest, DraggedOffWhilePressedTurnsPlainAtTheNextTick) {
    frmAbout& box = shown();
    hover(box);
    QTest::mousePress(box.lbhyperlink, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(colour(box.lbhyperlink), QColor(255, 0, 0));
    pointAt(box, false);
    // The tick handler is called directly, so a single tick is shown to turn the link plain and
    // stop the timer.
    box.Timer1_Timer();
    EXPECT_EQ(colour(box.lbhyperlink), QColor(0, 0, 0));
    EXPECT_FALSE(underlined(box.lbhyperlink));
    EXPECT_FALSE(box.Timer1.isActive());
}

TEST_F(AboutBoxTest, AddressFollowsIntoTheLinkAndFocusSelectsItWithoutTheScheme) {
    struct Case {
        const char* address;
        int selectedBefore;
        const char* selectedAfter;
    };
    for (const Case& c : {Case{"http://x.org/a", 0, "x.org/a"}, Case{"www.example.org", 3, "www"},
                          Case{"www.example.org", 0, ""}}) {
        SCOPED_TRACE(c.address);
        frmAbout& box = shown();
        box.Text1->setText(c.address);
        EXPECT_EQ(box.lbhyperlink->text(), c.address);
        EXPECT_EQ(box.pichyperlink->size(), box.lbhyperlink->size());
        box.Text1->setSelection(0, c.selectedBefore);
        if (c.selectedBefore == 0) box.Text1->setCursorPosition(4);
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box.Text1, &focus);
        EXPECT_EQ(box.Text1->selectedText(), c.selectedAfter);
        // The box is closed and must be gone before the next case shows a new one.
        box.close();
        ASSERT_TRUE(waitFor([] { return aboutBox() == nullptr; }));
    }
}

} // namespace
