#include "RunningProgram.h"
#include "TestSupport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A button's action text of two instructions, set on one line of a macro
// and run by the next, reaches the data log in order with the button's name
// in place of (ME).
TEST(ObjectRun, ButtonCodeRunsFromAMacro) {
    QTemporaryDir dir;
    const QString macro = dir.path() + "/objects.zmc";
    e2e::writeMacro(macro, "!NAMD objrun.txt\n"
                           "!POBJ OBUTTON.b1=10,90\n"
                           "!POBJ b1.C=!LOGD ran (ME)(;)!LOGD then (ME)\n"
                           "!POBJ b1.RUN\n"
                           "ENDMAC\n");
    e2e::RunningProgram program({macro});
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(testsupport::waitFor([] { return e2e::dataLog("objrun.txt").contains("then b1"); }))
        << e2e::dataLog("objrun.txt").toStdString();
    const QString log = e2e::dataLog("objrun.txt");
    EXPECT_EQ(log.count("ran b1"), 1) << log.toStdString();
    EXPECT_EQ(log.count("then b1"), 1) << log.toStdString();
    EXPECT_LT(log.indexOf("ran b1"), log.indexOf("then b1")) << log.toStdString();
}

} // namespace
