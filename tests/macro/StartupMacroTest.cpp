#include "MacroFixture.h"
#include "state/Settings.h"
#include <QDir>
#include <QFileInfo>

namespace {

// The start-up macro shipped beside the program.
class StartupMacro : public MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        // The shipped macro folder sits at the top of the source tree.
        session().AppPath = QFileInfo(QString(VZ_SOURCE_DIR)).canonicalFilePath();
    }
    // The macro's lines, queued as the start-up does.
    QStringList queueShipped() {
        session().StartUpMacT = "startup.zmc";
        run("!MACS");
        run(queue().chopped(1)); // the "!MACR" line it queued
        return queue().split('\r', Qt::SkipEmptyParts);
    }
};

TEST_F(StartupMacro, UsesOnlyInstructionsOfTheProgram) {
    const QStringList lines = queueShipped();
    ASSERT_GT(lines.size(), 5);
    for (const QString& line : lines) {
        if (!line.startsWith('!')) continue;
        EXPECT_NE(findInstruction(line.mid(1, 4).toUpper()), nullptr) << line.toStdString();
    }
    EXPECT_TRUE(lines.filter("!TITL").size() == 1);
    EXPECT_FALSE(lines.filter("To connect").isEmpty());

    // Run, the macro leaves the program ready: nothing reported, plot shown,
    // menus and interface unlocked.
    feed(QString());
    EXPECT_TRUE(logged().filter("not yet available").isEmpty()) << logged().join('\n').toStdString();
    EXPECT_FALSE(session().plotHidden);
    EXPECT_EQ(G().UILock, kFalse);
    EXPECT_TRUE(main().mnuShowMenu->isChecked());
}

// The user status box stays the controller's: the macro cannot follow the
// link, so it writes nothing there, and what the controller wrote stays.
TEST_F(StartupMacro, LeavesTheUserStatusBoxToTheController) {
    feed("!USRS Oven warm\r");
    const QString before = settings().txtUserStatus();
    ASSERT_EQ(before.trimmed().toStdString(), "Oven warm");
    queueShipped();
    feed(QString());
    EXPECT_EQ(settings().txtUserStatus().toStdString(), before.toStdString());
}

} // namespace
