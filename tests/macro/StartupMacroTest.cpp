#include "MacroFixture.h"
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
};

TEST_F(StartupMacro, UsesOnlyInstructionsOfTheProgram) {
    session().StartUpMacT = "startup.zmc";
    run("!MACS");
    run(queue().chopped(1));  // the "!MACR" line it queued
    const QStringList lines = queue().split('\r', Qt::SkipEmptyParts);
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

} // namespace
