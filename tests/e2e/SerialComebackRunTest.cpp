// The serial port goes away under a running program and comes back at the
// same place: a timer tries to connect while it is gone (the box that says so
// is answered), connects once it is back, and every line the controller then
// sends is logged, in order.
#include "PtyPair.h"
#include "RunningProgram.h"
#include <QTemporaryDir>

using e2e::dataLog;
using e2e::writeMacro;
using testsupport::waitFor;

namespace {

struct Comeback {
    const char* name;
    // The macro's lines after "!PORT <port>,9600"; the timer logs "tick" and
    // the check box's state, then connects while the box is clear.
    const char* setUp;
    const char* boxUpMs; // how long each box stays up, its event loop running
};

class SerialComebackRun : public ::testing::TestWithParam<Comeback> {};

TEST_P(SerialComebackRun, EveryLineSentOnceThePortIsBackIsLogged) {
    const Comeback& c = GetParam();
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir dir;
    const QString macro = dir.path() + "/comeback.zmc";
    writeMacro(macro, "!NAMD comeback.txt\n!SAVD ON\n!PLOT ON\n!DEFS " + dir.path() + "/comeback\n!PORT " +
                          pty.endA() + ",9600\n!POBJ OCHECK.chkConn=1,1\n" + c.setUp);
    e2e::RunningProgram program({macro}, {"VZ_SCRIPTED_ANSWERS=Ok", QString("VZ_SCRIPTED_BOX_MS=") + c.boxUpMs});
    ASSERT_TRUE(program.started());
    const auto log = [] { return dataLog("comeback.txt"); };
    ASSERT_TRUE(waitFor([&] { return log().contains("tick 1"); })) << log().toStdString();

    pty.vanish();
    // A second tick with the link down follows the first one's failed connect.
    ASSERT_TRUE(waitFor([&] { return log().count("tick 0") >= 2; })) << log().toStdString();
    ASSERT_TRUE(pty.comeBack());
    ASSERT_TRUE(waitFor([&] { return log().lastIndexOf("tick 1") > log().lastIndexOf("tick 0"); }))
        << log().toStdString();

    QByteArray lines;
    QStringList expected;
    for (int i = 0; i < 200; ++i) {
        lines += QByteArray::number(i) + ",7\r";
        expected << QString::number(i);
    }
    ASSERT_TRUE(pty.send(lines));
    ASSERT_TRUE(waitFor([&] { return log().count(",7\r\n") == 200; })) << log().toStdString();
    QStringList values;
    for (const QString& row : log().split("\r\n"))
        if (row.endsWith(",7")) values << row.section(',', -2, -2).trimmed();
    EXPECT_EQ(values, expected);
    EXPECT_EQ(program.process().state(), QProcess::Running);
}

// The macro's own timer, its boxes answered at once; and a one-second object
// timer whose boxes stay up a while, as a person's do before they answer
// them, so the port comes back while one is up.
INSTANTIATE_TEST_SUITE_P(
    Timers, SerialComebackRun,
    ::testing::Values(Comeback{"MacroTimer",
                               "!USET ON\n!INTT 0.5\n!CONN ON\nENDMAC\n"
                               "Timer:\n!LOGD tick (chkConn)\n!IFTH (chkConn),=,0,!CONN ON\nENDMAC\n",
                               "0"},
                      Comeback{"ObjectTimerWithBoxesLeftUp",
                               "!POBJ oTimer0.C=!LOGD tick (chkConn)(ER)!IFTH (chkConn),=,0,!CONN ON\n"
                               "!POBJ oTimer0=1\n!CONN ON\nENDMAC\n",
                               "1500"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
