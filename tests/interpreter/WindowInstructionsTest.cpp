/*
 * Feeds single window instructions, each closed with a CR by run(), and checks the main window,
 * its pages, bars, status text and title. Sizes set by "!APER" are taken from the first resize
 * event an event filter sees, before the layout adjusts them. The last two tests check the
 * background picture text and the "(STATUS)" value in a logged line.
 */
#include "InterpreterFixture.h"
#include "plot/Page.h"
#include "windows/frmOptions.h"
#include <QFile>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QMenuBar>
#include <QToolBar>

namespace {

class WindowInstructionsTest : public InterpreterFixture {
protected:
    void run(const QString& line) { feed(line + "\r"); }
};

TEST_F(WindowInstructionsTest, PlotAreaPercentagesAreCappedAtHundred) {
    struct Case { const char* line; double x, y; };
    // 150 is capped to 100; with no second number PPerY is 0.
    for (const Case& c : {Case{"!PPER 150,80", 100, 80}, Case{"!PPER 50", 50, 0}}) {
        run(c.line);
        EXPECT_EQ(session().PPerX, c.x) << c.line;
        EXPECT_EQ(session().PPerY, c.y) << c.line;
    }
}

TEST_F(WindowInstructionsTest, LockFollowsTheSwitchRule) {
    run("!LOCK OFF");
    EXPECT_EQ(G().UILock, kFalse);
    run("!LOCK NONE"); // the text contains ON
    EXPECT_EQ(G().UILock, kTrue);
}

TEST_F(WindowInstructionsTest, DataPageNeedsVispAfterHideAndShow) {
    run("!VISP ON");
    EXPECT_FALSE(pages().PicData->isHidden());
    EXPECT_FALSE(session().plotHidden);
    run("!HIDE");
    EXPECT_FALSE(main().isVisible());
    run("!SHOW");
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(pages().PicBack->isHidden());
    // After "!SHOW" the back page is shown, but the data page stays hidden until the next "!VISP
    // ON".
    EXPECT_TRUE(pages().PicData->isHidden());
    run("!VISP ON");
    EXPECT_FALSE(pages().PicData->isHidden());
    run("!VISP OFF");
    EXPECT_TRUE(session().plotHidden);
}

TEST_F(WindowInstructionsTest, BarsAndMenusToggleOnlyWhenTheyDiffer) {
    run("!MENU ON");
    EXPECT_TRUE(main().mnuShowMenu->isChecked());
    EXPECT_FALSE(main().menuBar()->isHidden());
    // A second "!MENU ON" leaves the switch on.
    run("!MENU ON");
    EXPECT_TRUE(main().mnuShowMenu->isChecked());
    run("!MENU OFF");
    EXPECT_FALSE(main().mnuShowMenu->isChecked());
    EXPECT_TRUE(main().menuBar()->isHidden());

    const bool toolShown = main().mnuShowTool->isChecked();
    // The first line matches the current state and the second differs; only the second changes it.
    run(toolShown ? "!TBAR ON" : "!TBAR OFF");
    EXPECT_EQ(main().mnuShowTool->isChecked(), toolShown);
    run(toolShown ? "!TBAR OFF" : "!TBAR ON");
    EXPECT_EQ(main().mnuShowTool->isChecked(), !toolShown);
    EXPECT_EQ(main().tbToolBar->isHidden(), toolShown);
}

TEST_F(WindowInstructionsTest, StatusTextAndTitleKeepTheirBlank) {
    run("!USRS  Oven <b>hot</b>");
    // Everything after the code, both blanks included, is shown, and the markup is kept.
    EXPECT_EQ(main().txtUserStatus->text(), "  Oven <b>hot</b>");
    run("!TITL Oven test");
    EXPECT_EQ(Plot().plotTitle.read(), " Oven test");
    // The title keeps its blank and gains three more at the end.
    EXPECT_EQ(main().windowTitle(), " Oven test   ");
}

// Each size the window is given, before the layout's own rules follow.
class ResizeRecorder : public QObject {
public:
    QList<QSize> sizes;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) sizes << static_cast<QResizeEvent*>(e)->size();
        // Returning false lets the resize go on to the window.
        return false;
    }
};

TEST_F(WindowInstructionsTest, WindowSizeInPercentOfTheScreen) {
    main().show();
    const QSize screen = main().screen()->geometry().size();
    ResizeRecorder recorder;
    main().installEventFilter(&recorder);
    run("!APER 50,30");
    ASSERT_FALSE(recorder.sizes.isEmpty());
    // 50% of the width and 30% of the height, rounded; a single number sets both sides to that
    // share.
    EXPECT_EQ(recorder.sizes.first(), QSize(screen.width() / 2, qRound(screen.height() * 0.3)));
    recorder.sizes.clear();
    run("!APER 25");
    ASSERT_FALSE(recorder.sizes.isEmpty());
    EXPECT_EQ(recorder.sizes.first(), QSize(screen.width() / 4, screen.height() / 4));
    EXPECT_FALSE(main().isMaximized());
    // A share over 100 maximizes the window.
    run("!APER 120");
    EXPECT_TRUE(main().isMaximized());
}

TEST_F(WindowInstructionsTest, BadWindowSizeIsReportedAndChangesNothing) {
    main().show();
    const QSize before = main().size();
    // A non-numeric size and a missing one are each reported once and change nothing.
    for (const char* line : {"!APER wide", "!APER"}) {
        const auto reports = logged().size();
        run(line);
        EXPECT_EQ(logged().size(), reports + 1) << line;
        EXPECT_FALSE(main().isMaximized()) << line;
        EXPECT_EQ(main().size(), before) << line;
    }
}

TEST_F(WindowInstructionsTest, BackgroundPictureTextIsKeptAndDrawn) {
    for (const char* code : {"BIMG", "PIMG"}) {
        const auto reports = logged().size();
        run(QString("!%1 10,10,90,90,pic%1.jpg").arg(code));
        // Both codes store the same text, blank included, in Plot().BIMG and the options box.
        const QString text = QString(" 10,10,90,90,pic%1.jpg").arg(code);
        EXPECT_EQ(Plot().BIMG.withOrigin().value, text);
        EXPECT_EQ(OptionsForm().txtPlotImage->text(), text);
        // The redraw's grid tried to paint it.
        ASSERT_GT(logged().size(), reports) << code;
        EXPECT_TRUE(logged().last().contains(QString("cannot read pic%1.jpg").arg(code))) << code;
    }
}

TEST_F(WindowInstructionsTest, StatusValueReadsTheUserStatus) {
    // Timestamps are off, so the logged line holds only the text.
    main().tbTimeStamp->setChecked(false);
    feed("!USRS hello\r!LOGD a(STATUS)b\r");
    EXPECT_EQ(main().txtUserStatus->text(), " hello");
    QFile log(G().DataPath + "SDat.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // "(STATUS)" is replaced by the user status " hello".
    EXPECT_EQ(QString::fromUtf8(log.readAll()), " a hellob\r\n");
}

} // namespace
