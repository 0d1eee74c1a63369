/*
 * Checks that analog and message lines reach the "default" routine of the start-up macro file when
 * its use is checked. Each test writes a macro file, names it in StartUpMac, feeds a line, then
 * checks the queued routine text and the math variables that hold the line's values.
 */
#include "DataLinesFixture.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class DefaultRoutineTest : public DataLinesFixture {
protected:
    void SetUp() override {
        DataLinesFixture::SetUp();
        // A bare StartUpMac name resolves under this temporary folder's Macro folder, as the first
        // case shows.
        session().AppPath = program_.path();
        main().mnuUseDefault->setChecked(true);
        session().rawdatain.clear();
    }
    // Writes a macro file whose ".default" routine queues its two arguments.
    static void writeDefault(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        // "Other" comes first, so a queue starting with "!DEFA" shows only the "default" body was
        // taken, with %m0 and %m1 left as written.
        f.write("Other:\r\n!NONE\r\nENDMAC\r\ndefault:\r\n!DEFA %m0,%m1\r\nENDMAC\r\n");
    }
    QTemporaryDir program_;
};

// A point in a folder name is part of the path, not the routine mark.
TEST_F(DefaultRoutineTest, AnalogLineCallsTheDefaultRoutineWithItsValues) {
    struct Case { QString startUpMac; QString file; };
    // The third case names a ".TXT" file in the document folder yet expects the ".zmc" file of the
    // same name.
    const Case cases[] = {
        {"start.zmc", program_.path() + "/Macro/start.zmc"},
        {"dir.v2/start.zmc", program_.path() + "/Macro/dir.v2/start.zmc"},
        {G().DocPath + "my.plots/start.TXT", G().DocPath + "my.plots/start.zmc"},
    };
    for (const Case& c : cases) {
        writeDefault(c.file);
        session().StartUpMac = c.startUpMac;
        // Cleared on each pass so the startsWith check sees only this case's queued text.
        session().rawdatain.clear();
        AnalogLine("1,2\r");
        // Canonical paths compare the file opened, whatever the separators.
        EXPECT_EQ(QFileInfo(session().CommonDialog2.FileName.read()).canonicalFilePath(), QFileInfo(c.file).canonicalFilePath())
            << c.startUpMac.toStdString();
        EXPECT_TRUE(queue().startsWith("!DEFA %m0,%m1\r")) << c.startUpMac.toStdString();
        EXPECT_EQ(G().MathVars[0].read().toText(), "1");
        EXPECT_EQ(G().MathVars[1].read().toText(), "2");
        QFile::remove(c.file);
    }
}

TEST_F(DefaultRoutineTest, MessageGoesToTheRoutineOnlyInMacroOnlyMode) {
    writeDefault(program_.path() + "/Macro/start.zmc");
    session().StartUpMac = "start.zmc";
    MessageLine("hello\r");
    // With mnuUseMsgs unchecked a message queues nothing.
    EXPECT_EQ(queue(), "");
    main().mnuUseMsgs->setChecked(true);
    MessageLine("hello\r");
    EXPECT_TRUE(queue().startsWith("!DEFA %m0,%m1\r"));
    EXPECT_EQ(G().MathVars[0].read().toText(), "hello");
}

TEST_F(DefaultRoutineTest, HistoryLineInMacroOnlyModeSkipsTheRoutine) {
    writeDefault(program_.path() + "/Macro/start.zmc");
    session().StartUpMac = "start.zmc";
    main().mnuUseA->setChecked(true);
    // With mnuUseA checked, a line marked as history skips the routine; clearing the mark restores
    // the call.
    session().hisdLine = kTrue;
    AnalogLine("1,2\r");
    EXPECT_FALSE(queue().contains("!DEFA"));
    session().hisdLine = kFalse;
    AnalogLine("1,2\r");
    EXPECT_TRUE(queue().startsWith("!DEFA"));
}

} // namespace
