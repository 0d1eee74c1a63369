// The serial port goes away under a running macro and comes back at the same
// place: the macro's timer tries to connect while it is gone (the box that
// says so is answered), connects once it is back, and every line the
// controller then sends is logged.
#include "PtyPair.h"
#include "RunningProgram.h"
#include <QTemporaryDir>

using e2e::dataLog;
using e2e::writeMacro;
using testsupport::waitFor;

namespace {

TEST(SerialComebackRun, PortLostAndBackUnderTheMacroTimer) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir dir;
    const QString macro = dir.path() + "/comeback.zmc";
    // The check box follows the link through the connection-state lines.
    writeMacro(macro, "!NAMD comeback.txt\n!SAVD ON\n!PLOT ON\n!DEFS " + dir.path() + "/comeback\n!PORT " +
                          pty.endA() + ",9600\n!POBJ OCHECK.chkConn=1,1\n!USET ON\n!INTT 0.5\n!CONN ON\nENDMAC\n"
                          "Timer:\n!LOGD tick (chkConn)\n!IFTH (chkConn),=,0,!CONN ON\nENDMAC\n");
    e2e::RunningProgram program({macro}, {"VZ_SCRIPTED_ANSWERS=Ok"});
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
    for (int i = 0; i < 200; ++i) lines += QByteArray::number(i) + ",7\r";
    ASSERT_TRUE(pty.send(lines));
    ASSERT_TRUE(waitFor([&] { return log().count(",7\r\n") == 200; })) << log().toStdString();
    QStringList values;
    for (const QString& row : log().split("\r\n"))
        if (row.endsWith(",7")) values << row.section(',', -2, -2).trimmed();
    QStringList expected;
    for (int i = 0; i < 200; ++i) expected << QString::number(i);
    EXPECT_EQ(values, expected);
    EXPECT_EQ(program.process().state(), QProcess::Running);
}

} // namespace
