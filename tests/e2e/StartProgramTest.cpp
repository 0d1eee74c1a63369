#include "TestSupport.h"
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

// The real program, started headless in a fresh home, builds its documents
// folder tree and keeps running until it is told to stop.
TEST(StartProgram, CreatesDocumentFoldersHeadless) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", testsupport::homeDir());
    env.insert("XDG_CONFIG_HOME", testsupport::configDir());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(VZ_EXE, {});
    ASSERT_TRUE(program.waitForStarted(testsupport::kPatienceMs));
    const QString base = testsupport::homeDir() + "/Documents/Halvento Vivi Zaze/";
    EXPECT_TRUE(testsupport::waitFor([&] { return QFileInfo(base + "Snapshots").isDir(); }));
    EXPECT_TRUE(QFileInfo(base + "Data").isDir());
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished(testsupport::kPatienceMs);
}
