// The real program given self-calling macro routines by its controller: each
// chain stops at the nesting limit and the controller's lines behind it are
// logged.
#include "RunningProgram.h"
#include "TestSupport.h"
#include <QDir>
#include <QTcpSocket>

namespace {

using e2e::dataLog;

TEST(MacroNestingRun, SelfCallingRoutinesLetTheControllerLinesRun) {
    e2e::LinkedProgram linked("!NAMD nest.txt\n!SAVD ON\n!PLOT ON\n");
    QTcpSocket* peer = linked.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    // R calls itself twice, nesting; A and B call each other, A logging a row each time.
    ASSERT_TRUE(QDir().mkpath(e2e::documentsPath("Macros")));
    const QString macro = e2e::documentsPath("Macros/self.zmc");
    e2e::writeMacro(macro, "R:\n!MACR " + macro + ".R\n!MACR " + macro + ".R\nEndMac\n"
                           "A:\n8000,1\n!MACR " + macro + ".B\nEndMac\n"
                           "B:\n!MACR " + macro + ".A\nEndMac\n");

    const QString call = "!MACR " + macro;
    peer->write((call + ".R\r8100,42,.5\r8101,42,.5\r" + call + ".A\r8102,42,.5\r").toUtf8());
    const auto rows = [](const QString& values) { return dataLog("nest.txt").count("," + values + "\r\n"); };
    ASSERT_TRUE(testsupport::waitFor([&] { return rows("8102,42,.5") == 1; })) << dataLog("nest.txt").toStdString();
    EXPECT_EQ(rows("8100,42,.5"), 1);
    EXPECT_EQ(rows("8101,42,.5"), 1);
    // The pair calls each other on their last lines: a loop, stopped after
    // 10000 runs, half of them A's.
    EXPECT_EQ(rows("8000,1"), 5000);

    // The program goes on taking lines.
    peer->write("8103,42,.5\r");
    EXPECT_TRUE(testsupport::waitFor([&] { return rows("8103,42,.5") == 1; }));
    EXPECT_EQ(linked.program().process().state(), QProcess::Running);
}

} // namespace
