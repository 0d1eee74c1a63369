// The real program with the example plug-in in the Controls folder beside it.
#include "RunningProgram.h"
#include "TestSupport.h"
#include <QTemporaryDir>
#include <memory>

namespace {

using e2e::dataLog;

// The program running a macro that makes the knob k1, holding 42, and then
// runs `lines`; started once the data log "knob.txt" holds "done".
class KnobRun {
public:
    explicit KnobRun(const QString& lines) {
        const QString macro = dir_.path() + "/knob.zmc";
        e2e::writeMacro(macro, "!NAMD knob.txt\n!POBJ Knob_Obj.k1=10,80\n!POBJ k1=42\n" + lines +
                                   "!LOGD done\nENDMAC\n");
        run_ = std::make_unique<e2e::RunningProgram>(QStringList{macro}, QStringList{"VZ_SCRIPTED_ANSWERS=Yes"});
    }
    bool done() {
        return run_->started() && testsupport::waitFor([] { return dataLog("knob.txt").contains("done"); });
    }
    QProcess& process() { return run_->process(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<e2e::RunningProgram> run_;
};

TEST(PlugInRun, KnobFromTheControlsFolderHoldsItsValueAndLeavesWithTheProgram) {
    KnobRun run("!LOGD v=(k1)\n");
    ASSERT_TRUE(run.done()) << dataLog("knob.txt").toStdString();

    // Shutdown takes the plug-in's control away while its library is loaded.
    QProcess& program = run.process();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(testsupport::kPatienceMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0);

    const QString log = dataLog("knob.txt");
    EXPECT_TRUE(log.contains("v=42")) << log.toStdString();
}

// The knob keeps its value among the settings a controller saves, and has
// it back when the settings are restored.
TEST(PlugInRun, KnobValueComesBackWithTheSavedSettings) {
    KnobRun run("!SSET Run1\n!POBJ k1=7\n!GSET Run1\n!LOGD v=(k1)\n");
    ASSERT_TRUE(run.done()) << dataLog("knob.txt").toStdString();
    EXPECT_TRUE(dataLog("knob.txt").contains("v=42")) << dataLog("knob.txt").toStdString();
}

} // namespace
