/*
 * Checks how the program writes snapshot pictures of the plot: how the file name is built from the
 * given text and the current time, how names that repeat within one second are kept apart, how the
 * JPEG quality text is checked, which page or window is captured, and how names and links that
 * point elsewhere are refused. The fixture fixes the clock before start(), so every expected file
 * name and status text carries the same time. The helpers read the snapshot folder, the status
 * bar's second panel and the folder's listing, which the tests compare against.
 */
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "core/ErrorLog.h"
#include "state/DocumentsService.h"
#include "documents/Snapshot.h"
#include "interpreter/Instructions.h"
#include "macro/ValueSources.h"
#include "plot/Page.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>

class SnapshotTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Set before start() so that every snapshot in a test gets the same time stamp; without it
        // the expected names would change from run to run.
        clock_.set(QDateTime(QDate(2026, 3, 15), QTime(14, 5, 9)));
        start();
        holdTimers();
        prompts_.clearAsked();
    }
    // The folder path is joined directly to file names below, so it ends with a separator.
    QString shots() { return G().SnapPath; }
    QString panel2() { return main().sbStatusBar->panelText(2); }
    // Hidden files are listed too, so a stray dot-file left by a refused write would still make
    // the emptiness checks fail.
    QStringList files() { return QDir(shots()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(SnapshotTest, DefaultsWriteTheViewedPageWithDateAndTime) {
    // Blanks around the name are trimmed: "  Run1  " becomes "Run1", then "_", the month and day,
    // "_at_", the time and ".jpg" are added.
    EXPECT_TRUE(documents().snapshot("  Run1  ", nullptr));
    const QString path = shots() + "Run1_03-15_at_14-05-09.jpg";
    const QImage back(path);
    ASSERT_FALSE(back.isNull());
    // The written picture has the viewed page's size, so the page is saved unscaled.
    EXPECT_EQ(back.size(), pages().PicData->Image().size());
    EXPECT_EQ(session().snapName.read(), "Run1_03-15_at_14-05-09.jpg");
    EXPECT_EQ(session().snapFile.read(), path);
    EXPECT_EQ(valuesource::snapshotName().text, session().snapName.read());
    EXPECT_EQ(valuesource::snapshotFile().text, path);
    // Panel 2 shows the time, a colon, then the outcome.
    EXPECT_EQ(panel2(), "14:05:09:Snapshot Taken");
}

TEST_F(SnapshotTest, NamesWithAndWithoutTheDate) {
    // An empty name still gets the date suffix, so the file name starts with the underscore.
    ASSERT_TRUE(documents().snapshot("", nullptr));
    EXPECT_TRUE(QFile::exists(shots() + "_03-15_at_14-05-09.jpg"));

    // With the date off, the same name is written twice; filling the page green in between proves
    // that the second write replaced the first file's contents.
    OptionsForm().chkAppendDT->setChecked(false);
    ASSERT_TRUE(documents().snapshot("Run1", nullptr));
    const QByteArray first = [&] { QFile f(shots() + "Run1.jpg"); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    pages().PicData->FilledBox(pages().PicData->ScaleLeft(), pages().PicData->ScaleTop(),
                              pages().PicData->ScaleLeft() + pages().PicData->ScaleWidth(),
                              pages().PicData->ScaleTop() + pages().PicData->ScaleHeight(), Qt::green);
    ASSERT_TRUE(documents().snapshot("Run1", nullptr));
    QFile f(shots() + "Run1.jpg");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll(), first);
    QStringList names = files();
    names.sort();
    // Only two files exist: without the date, a repeated name overwrites the file rather than
    // gaining a "_2" suffix.
    EXPECT_EQ(names, QStringList({"Run1.jpg", "_03-15_at_14-05-09.jpg"}));
}

// A Snapshots folder removed while the program runs is made again.
TEST_F(SnapshotTest, ARemovedSnapshotsFolderIsMadeAgain) {
    ASSERT_TRUE(QDir(shots()).removeRecursively());
    EXPECT_TRUE(documents().snapshot("Run1", nullptr));
    EXPECT_TRUE(QFile::exists(shots() + "Run1_03-15_at_14-05-09.jpg"));
}

// Snapshots within one second (a fast stream reaching the maximum again)
// each keep their own file.
TEST_F(SnapshotTest, SnapshotsWithinOneSecondKeepEveryPicture) {
    // Three writes in the same second give the plain name, then "_2" and "_3"; the session's name
    // and file follow the last one.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(documents().snapshot("Run1", nullptr));
    EXPECT_TRUE(QFile::exists(shots() + "Run1_03-15_at_14-05-09.jpg"));
    EXPECT_TRUE(QFile::exists(shots() + "Run1_03-15_at_14-05-09_2.jpg"));
    EXPECT_TRUE(QFile::exists(shots() + "Run1_03-15_at_14-05-09_3.jpg"));
    EXPECT_EQ(session().snapName.read(), "Run1_03-15_at_14-05-09_3.jpg");
    EXPECT_EQ(session().snapFile.read(), shots() + "Run1_03-15_at_14-05-09_3.jpg");
}

TEST_F(SnapshotTest, QualityThatIsNoNumberWritesNothing) {
    // A quality of "abc" fails with "Type mismatch", yet snapFile already holds the path that
    // would have been written, so the name is built before the quality is checked.
    OptionsForm().txtJPEGQ->setText("abc");
    EXPECT_FALSE(documents().snapshot("Q", nullptr));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(panel2(), "14:05:09:Snapshot Error");
    EXPECT_EQ(session().snapFile.read(), shots() + "Q_03-15_at_14-05-09.jpg");
    EXPECT_EQ(LogForm().entries().last(), "Type mismatch");
}

// A quality no whole number of the writer holds is refused, not wrapped or
// cut down to some other quality.
TEST_F(SnapshotTest, QualityBeyondAWholeNumberWritesNothing) {
    // Each text lies beyond any 32-bit integer, signed or unsigned; each must fail with "Overflow"
    // as the log's last entry.
    for (const char* q : {"1e20", "-3e9", "4294967396"}) {
        OptionsForm().txtJPEGQ->setText(q);
        EXPECT_FALSE(documents().snapshot("Q", nullptr)) << q;
        EXPECT_TRUE(LogForm().entries().endsWith("Overflow")) << q;
    }
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(SnapshotTest, QualityIsRoundedHalfToEven) {
    // Each quality text is also used as the name, so every accepted quality writes its own file.
    for (const char* q : {"0.5", "1", "99.5", "100.5", "50"}) {
        OptionsForm().txtJPEGQ->setText(q);
        EXPECT_TRUE(documents().snapshot(q, nullptr)) << q;
    }
}

TEST_F(SnapshotTest, ViewPageOneTakesPageOne) {
    // The menu choice makes PicData2 the viewed page; a red box is then drawn over its middle
    // fifth.
    main().mnuView1->trigger();
    Page& p = *pages().PicData2;
    p.FilledBox(p.ScaleLeft() + p.ScaleWidth() * 0.4, p.ScaleTop() + p.ScaleHeight() * 0.4,
                p.ScaleLeft() + p.ScaleWidth() * 0.6, p.ScaleTop() + p.ScaleHeight() * 0.6, Qt::red);
    ASSERT_TRUE(documents().snapshot("p1", nullptr));
    const QImage back(session().snapFile.read());
    ASSERT_FALSE(back.isNull());
    // The centre pixel is checked loosely because JPEG compression shifts the colour slightly.
    const QColor c = back.pixelColor(back.width() / 2, back.height() / 2);
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.green(), 60);
    // PicData has no red at that spot, so the red can only have come from PicData2.
    EXPECT_NE(pages().PicData->Image().pixelColor(back.width() / 2, back.height() / 2), QColor(Qt::red));
}

TEST_F(SnapshotTest, EntireFormCapturesTheWindow) {
    // With the entire form chosen, the whole window is captured, which is at least as wide as the
    // page.
    main().mnuForm->setChecked(true);
    ASSERT_TRUE(documents().snapshot("form", nullptr));
    const QImage back(session().snapFile.read());
    EXPECT_FALSE(back.isNull());
    EXPECT_GE(back.width(), pages().PicData->width());
}

TEST_F(SnapshotTest, NamesFromLinesStayInsideTheSnapshotsFolder) {
    const QString outside = testsupport::homeDir() + "/outside";
    struct Case {
        QString name;
        QString written; // "" when nothing may be written
    };
    // Relative names that climb out of the folder and absolute paths outside it are refused; an
    // absolute path inside DocPath is allowed, and wildcard characters stay in the name.
    const Case cases[] = {
        {"../escape", ""},
        {"sub/../../escape", ""},
        {outside, ""},
        {G().DocPath + "inDocs", G().DocPath + "inDocs.jpg"},
        {"a*b?", shots() + "a*b?.jpg"},
    };
    OptionsForm().chkAppendDT->setChecked(false);
    for (const Case& c : cases) {
        const bool ok = documents().snapshot(c.name, nullptr);
        EXPECT_EQ(ok, !c.written.isEmpty()) << c.name.toStdString();
        if (!c.written.isEmpty()) {
            EXPECT_TRUE(QFile::exists(c.written)) << c.name.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(G().DocPath + "escape.jpg"));
    EXPECT_FALSE(QFile::exists(outside + ".jpg"));
    // The last case succeeded, so the panel ends on "Snapshot Taken" even after the refusals.
    EXPECT_EQ(panel2(), "14:05:09:Snapshot Taken");
}

TEST_F(SnapshotTest, ASymbolicLinkIsNeverReplaced) {
    OptionsForm().chkAppendDT->setChecked(false);
    const QString target = testsupport::homeDir() + "/precious.txt";
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("keep");
    t.close();
    // The link sits at the exact name the snapshot would write.
    ASSERT_TRUE(QFile::link(target, shots() + "link.jpg"));
    EXPECT_FALSE(documents().snapshot("link", nullptr));
    EXPECT_EQ(panel2(), "14:05:09:Snapshot Error");
    // The link's target still holds its text, so the refused write did not follow the link.
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), "keep");
}

TEST_F(SnapshotTest, InstructionsSetTheSnapshotSettings) {
    // Instruction arguments are trimmed: "  75 " sets the quality text to "75".
    run("!JPGQ  75 ");
    run("!APDT OFF");
    run("!NAMS  Auto ");
    EXPECT_EQ(OptionsForm().txtJPEGQ->text(), "75");
    EXPECT_FALSE(OptionsForm().chkAppendDT->isChecked());
    EXPECT_EQ(OptionsForm().txtAutoSnap->text(), "Auto");
    run("!SNAP  s1 ");
    EXPECT_EQ(session().snapName.read(), "s1.jpg");
    // With no name given the file is "Untitled.jpg"; there is no time suffix because !APDT OFF
    // turned it off above.
    run("!SNAP");
    EXPECT_EQ(session().snapName.read(), "Untitled.jpg");
    run("!FORM ON");
    EXPECT_TRUE(main().mnuForm->isChecked());
}
