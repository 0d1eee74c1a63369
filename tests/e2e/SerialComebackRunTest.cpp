// The serial port goes away under a running program and comes back at the
// same place: a timer tries to connect while it is gone (the box that says so
// is answered), connects once it is back, and every line the controller then
// sends is logged, in order.
#include "PtyPair.h"
#include "RunningProgram.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

using e2e::dataLog;
using e2e::writeMacro;
using testsupport::waitFor;

namespace {

struct Comeback {
    const char* name;
    // The macro's lines after "!PORT <port>,9600"; the timer logs "tick" and
    // the check box's state, then connects while the box is clear.
    const char* setUp;
    // Each box stays up until the test answers it, as a person's does;
    // otherwise it is answered at once.
    bool boxesLeftUp;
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
    // There while a box is up; removed, it answers the box.
    const QString box = dir.path() + "/box-up";
    QStringList environment{"VZ_SCRIPTED_ANSWERS=Ok"};
    if (c.boxesLeftUp) environment << "VZ_SCRIPTED_BOX_FILE=" + box;
    e2e::RunningProgram program({macro}, environment);
    ASSERT_TRUE(program.started());
    const auto log = [] { return dataLog("comeback.txt"); };
    ASSERT_TRUE(waitFor([&] { return log().contains("tick 1"); })) << log().toStdString();

    pty.vanish();
    if (c.boxesLeftUp) {
        // The connect that failed with the port gone shows its box, which
        // stays up while the port comes back.
        ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(box); })) << log().toStdString();
        QFile shown(box);
        ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
        EXPECT_TRUE(shown.readAll().startsWith("The selected port is not available.\n")) << log().toStdString();
        ASSERT_TRUE(pty.comeBack());
    } else {
        // A second tick with the link down follows the first one's failed connect.
        ASSERT_TRUE(waitFor([&] { return log().count("tick 0") >= 2; })) << log().toStdString();
        ASSERT_TRUE(pty.comeBack());
    }
    // From here on every box is answered as soon as it is up.
    const auto answered = [&](const std::function<bool()>& done) {
        return waitFor([&] {
            QFile::remove(box);
            return done();
        });
    };
    // The link is back once a tick finds it up after one found it down: the
    // open drops what waited at the port, so the lines go only after it. The
    // data log may not show the failed connect's "tick 0" yet while its box
    // is up, so both ticks must be there.
    ASSERT_TRUE(answered([&] {
        const QString ticks = log();
        const qsizetype down = ticks.lastIndexOf("tick 0");
        return down >= 0 && ticks.lastIndexOf("tick 1") > down;
    })) << log().toStdString();

    QByteArray lines;
    QStringList expected;
    for (int i = 0; i < 200; ++i) {
        lines += QByteArray::number(i) + ",7\r";
        expected << QString::number(i);
    }
    ASSERT_TRUE(pty.send(lines));
    ASSERT_TRUE(answered([&] { return log().count(",7\r\n") == 200; })) << log().toStdString();
    QStringList values;
    for (const QString& row : log().split("\r\n"))
        if (row.endsWith(",7")) values << row.section(',', -2, -2).trimmed();
    EXPECT_EQ(values, expected);
    EXPECT_EQ(program.process().state(), QProcess::Running);
}

// The macro's own timer, its boxes answered at once; and a one-second object
// timer whose box stays up, as a person's does before they answer it, until
// the port has come back.
INSTANTIATE_TEST_SUITE_P(
    Timers, SerialComebackRun,
    ::testing::Values(Comeback{"MacroTimer",
                               "!USET ON\n!INTT 0.5\n!CONN ON\nENDMAC\n"
                               "Timer:\n!LOGD tick (chkConn)\n!IFTH (chkConn),=,0,!CONN ON\nENDMAC\n",
                               false},
                      Comeback{"ObjectTimerWithBoxesLeftUp",
                               "!POBJ oTimer0.C=!LOGD tick (chkConn)(ER)!IFTH (chkConn),=,0,!CONN ON\n"
                               "!POBJ oTimer0=1\n!CONN ON\nENDMAC\n",
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
