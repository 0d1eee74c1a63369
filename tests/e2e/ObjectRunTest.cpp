#include "RunningProgram.h"
#include "TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A button's action text, set and run by lines of a macro, reaches the data
// log with the button's name in place of (ME).
TEST(ObjectRun, ButtonCodeRunsFromAMacro) {
    QTemporaryDir dir;
    const QString macro = dir.path() + "/objects.zmc";
    e2e::writeMacro(macro, "!NAMD objrun.txt\n"
                           "!POBJ OBUTTON.b1=10,90\n"
                           "!POBJ b1.C=!LOGD ran (ME)\n"
                           "!POBJ b1.RUN\n"
                           "ENDMAC\n");
    e2e::RunningProgram program({macro});
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(testsupport::waitFor([] { return e2e::dataLog("objrun.txt").contains("ran b1"); }, 15000))
        << e2e::dataLog("objrun.txt").toStdString();
}

} // namespace
