// The real program with the example plug-in in the Controls folder beside it.
#include "RunningProgram.h"
#include "TestSupport.h"
#include <QTemporaryDir>

namespace {

using e2e::dataLog;

TEST(PlugInRun, KnobFromTheControlsFolderHoldsItsValueAndLeavesWithTheProgram) {
    QTemporaryDir dir;
    const QString macro = dir.path() + "/knob.zmc";
    e2e::writeMacro(macro, "!NAMD knob.txt\n"
                           "!POBJ Knob_Obj.k1=10,80\n"
                           "!POBJ k1=42\n"
                           "!LOGD v=(k1)\n"
                           "!LOGD done\n"
                           "ENDMAC\n");
    e2e::RunningProgram run({macro}, {"VZ_SCRIPTED_ANSWERS=Yes"});
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(testsupport::waitFor([] { return dataLog("knob.txt").contains("done"); }, 15000))
        << dataLog("knob.txt").toStdString();

    // Shutdown takes the plug-in's control away while its library is loaded.
    QProcess& program = run.process();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0);

    const QString log = dataLog("knob.txt");
    EXPECT_TRUE(log.contains("v=42")) << log.toStdString();
}

} // namespace
