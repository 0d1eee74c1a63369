// The "&View" and "&Help" menus picked in the program started in-process:
// the window toggles, the data player, the scales, the guide, the notes, the
// web pages and the about box.
#include "MenuCommandsFixture.h"
#include "commands/StatusBar.h"
#include "documents/DataLog.h"
#include "platform/WebAddresses.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "state/Settings.h"
#include "windows/frmAbout.h"
#include "windows/frmLog.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "windows/frmPlayer.h"
#include "windows/frmValues.h"
#include <QPointer>
#include <QTest>

namespace {

class ViewHelpCommandsTest : public MenuCommandsFixture {};

TEST_F(ViewHelpCommandsTest, EachWindowCommandShowsHidesAndRestoresItsWindow) {
    // Both options items open the same window.
    const std::pair<const char*, std::function<QWidget&()>> cases[] = {
        {"mnuViewOptions", [] () -> QWidget& { return OptionsForm(); }},
        {"mnuConfigPort", [] () -> QWidget& { return OptionsForm(); }},
        {"mnuViewMsgs", [] () -> QWidget& { return MsgsForm(); }},
        {"mnuDisplayValues", [] () -> QWidget& { return ValuesForm(); }},
        {"mnuViewLog", [] () -> QWidget& { return LogForm(); }},
    };
    // For each item: hidden, then picked, gives shown and not modal; picked again gives hidden;
    // minimised, then picked, gives restored. Each window is hidden at the end so the next case
    // starts the same way.
    for (const auto& [item, window] : cases) {
        QWidget& w = window();
        w.hide();
        pick(item);
        EXPECT_TRUE(w.isVisible()) << item;
        EXPECT_FALSE(w.isModal()) << item;
        pick(item);
        EXPECT_FALSE(w.isVisible()) << item;
        w.showMinimized();
        pick(item);
        EXPECT_TRUE(w.isVisible()) << item;
        EXPECT_FALSE(w.isMinimized()) << item;
        w.hide();
    }
}

TEST_F(ViewHelpCommandsTest, TheDataPlayerOpensFreshOnlyWhileDisconnected) {
    // While mnuConnect is set, the pick is refused with a message and no player is made. The
    // setting is cleared right after, so the next pick is made while disconnected.
    settings().mnuConnect.set(true);
    pick("mnuDatPlayer");
    settings().mnuConnect.set(false);
    EXPECT_EQ(dataPlayer(), nullptr);
    EXPECT_EQ(asked(), QStringList{"Cannot play data while connected for new data\r\nPlease un-uncheck 'Connect'"});

    pick("mnuDatPlayer");
    // A QPointer becomes null when its player is deleted. So isNull after the third pick shows
    // that closing removed the first player and that a new one was made.
    QPointer<frmPlayer> first = dataPlayer();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    first->close();
    pick("mnuDatPlayer");
    EXPECT_NE(dataPlayer(), nullptr);
    EXPECT_TRUE(first.isNull());
    dataPlayer()->close();
}

TEST_F(ViewHelpCommandsTest, DisplayScalesTwiceRedrawsTwiceBackToTheFirstPicture) {
    redraw();
    // Taken after a redraw, so it matches the picture the second pick must bring back.
    const QImage before = pages().PicData->Image();
    const unsigned redraws = redrawPasses();
    // mnuValues starts checked. One pick clears it and changes the picture, and the second pick
    // sets it again, with one redraw pass for each pick.
    pick("mnuValues");
    EXPECT_FALSE(settings().mnuValues());
    EXPECT_NE(pages().PicData->Image(), before);
    pick("mnuValues");
    EXPECT_TRUE(settings().mnuValues());
    EXPECT_EQ(redrawPasses(), redraws + 2);
    EXPECT_EQ(pages().PicData->Image(), before);
}

TEST_F(ViewHelpCommandsTest, GuideNotesAndPagesGoToTheLauncher) {
    // Both files are written into the program folder so that the guide and the notes are found.
    write(program_.path() + "/ombrix.htm", "<html></html>");
    write(program_.path() + "/xcp_dist_notes.htm", "<html></html>");
    // The launcher records one document per item in picking order: the two local paths first, then
    // the three web addresses.
    for (const char* item : {"mnuHelpContents", "mnuNotes", "mnuOnLineSamples", "mnuOnLine", "mnuUpdate"}) pick(item);
    EXPECT_EQ(launched(), QStringList({program_.path() + "/ombrix.htm", program_.path() + "/xcp_dist_notes.htm",
                                       webAddress(WebPage::Home), webAddress(WebPage::OnlineHelp),
                                       webAddress(WebPage::Updates)}));
    for (const RecordingLauncher::Call& c : launcher_.calls()) EXPECT_EQ(c.kind, RecordingLauncher::Kind::OpenDocument);
    // These two items are hidden in the menu, yet picking them still launches.
    EXPECT_FALSE(menuItem("mnuOnLine")->isVisible());
    EXPECT_FALSE(menuItem("mnuUpdate")->isVisible());
}

// A guide or notes file that is not there, or that the desktop cannot show,
// is said in the log window and the status bar with the file looked for; a
// data log open meanwhile stays open.
TEST_F(ViewHelpCommandsTest, AGuideThatIsNotThereIsSaid) {
    struct Case {
        const char* item;
        const char* file;
        bool present;
        QString said;
    };
    const QString folder = program_.path() + "/";
    // The first two cases have no file, so no launch is tried. The third writes the guide, and the
    // launcher then fails.
    const Case cases[] = {
        {"mnuHelpContents", "ombrix.htm", false, "Guide not found: " + folder + "ombrix.htm"},
        {"mnuNotes", "xcp_dist_notes.htm", false, "Release notes not found: " + folder + "xcp_dist_notes.htm"},
        {"mnuHelpContents", "ombrix.htm", true, "Guide could not be opened: " + folder + "ombrix.htm"},
    };
    // A data log is opened and fed one line so the test can check that the failures leave it open.
    setPlotData(true);
    pick("mnuSavDat");
    feed("1,2,3\r");
    ASSERT_TRUE(dataLogOpen());
    // Every launch reports failure from here on.
    launcher_.setResult(false);
    for (const Case& c : cases) {
        if (c.present) write(folder + c.file, "<html></html>");
        const qsizetype tried = launcher_.calls().size();
        pick(c.item);
        // A launch is attempted only when the file is present.
        EXPECT_EQ(launcher_.calls().size(), tried + (c.present ? 1 : 0)) << c.item;
        // The message must end the last log entry and status panel 2, after a space.
        EXPECT_TRUE(LogForm().entries().last().endsWith(" " + c.said)) << LogForm().entries().join('\n').toStdString();
        EXPECT_TRUE(main().sbStatusBar->panelText(2).endsWith(" " + c.said)) << main().sbStatusBar->panelText(2).toStdString();
    }
    EXPECT_TRUE(dataLogOpen());
    // No question or message box was raised.
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

// The about box comes up in front with the keyboard as the View menu's
// windows do, also when it is open but minimised.
TEST_F(ViewHelpCommandsTest, AboutShowsTheAboutBoxNotModal) {
    pick("mnuHelpAbout");
    ASSERT_NE(aboutBox(), nullptr);
    EXPECT_TRUE(aboutBox()->isVisible());
    EXPECT_FALSE(aboutBox()->isModal());
    EXPECT_TRUE(QTest::qWaitForWindowActive(aboutBox()));
    // The box is minimised and the main window made active, so the second pick has to restore the
    // box and bring it to the front.
    aboutBox()->showMinimized();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    pick("mnuHelpAbout");
    EXPECT_FALSE(aboutBox()->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(aboutBox()));
}

TEST_F(ViewHelpCommandsTest, UpdateAssociationsDoesNothing) {
    // The queue text is kept so the test can show that the pick adds nothing to it.
    const QString before = queue();
    pick("mnu_assoc");
    EXPECT_TRUE(prompts_.asked().isEmpty());
    EXPECT_TRUE(launched().isEmpty());
    EXPECT_EQ(queue(), before);
}

} // namespace
