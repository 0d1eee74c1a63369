// The real program closed as a user closes it: "Exit Program?" is asked, No
// keeps it running, Yes ends it in order with status 0. Ended by the system
// (TERM, HUP) it ends in order without asking.
#include "RunningProgram.h"
#include "TestSupport.h"
#include "platform/SettingsStore.h"
#include <QDirIterator>
#include <QTcpSocket>
#include <csignal>

namespace {

using e2e::dataLog;
using e2e::RunningProgram;

// True once the process has its own handler for SIGTERM, as its status shows.
bool catchesTerminate(qint64 pid) {
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

int loggedRows() { return int(dataLog("end.txt").count('\n')); }

// The settings the program saves as it ends.
QString savedSettings() {
    QString all;
    QDirIterator it(testsupport::configDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
    }
    return all;
}

void sendSignal(QProcess& program, int sig) { ::kill(pid_t(program.processId()), sig); }

// An interrupt that comes from no terminal is a close like the person's.
TEST(ProgramEnd, ExitAnsweredYesEndsWithStatusZero) {
    // The program's message boxes are answered in advance: the first close No, the second Yes.
    e2e::LinkedProgram linked("!NAMD end.txt\n!SAVD ON\n!PLOT ON\n", {"VZ_SCRIPTED_ANSWERS=No,Yes"});
    QTcpSocket* peer = linked.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    QProcess& program = linked.program().process();

    peer->write("1,2,3\r4,5,6\r");
    ASSERT_TRUE(testsupport::waitFor([] { return loggedRows() >= 2; })) << dataLog("end.txt").toStdString();

    sendSignal(program, SIGINT); // answered No: the program goes on with the next lines
    peer->write("7,8,9\r");
    ASSERT_TRUE(testsupport::waitFor([] { return loggedRows() >= 3; })) << dataLog("end.txt").toStdString();
    ASSERT_EQ(program.state(), QProcess::Running);
    EXPECT_FALSE(savedSettings().contains("MainState"));

    sendSignal(program, SIGINT); // answered Yes
    ASSERT_TRUE(program.waitForFinished(testsupport::kPatienceMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(savedSettings().contains("MainState")); // the end ran its steps
    EXPECT_EQ(loggedRows(), 3);
}

// The system ends the program as at logout or from a service manager: no
// question (one asked would be answered No), every line taken is in the
// log, the settings are saved, status 0.
void endsInOrderUnasked(int sig) {
    e2e::LinkedProgram linked("!NAMD end.txt\n!SAVD ON\n!PLOT ON\n", {"VZ_SCRIPTED_ANSWERS=No"});
    QTcpSocket* peer = linked.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    QProcess& program = linked.program().process();
    constexpr int kLines = 400;
    QByteArray lines;
    for (int i = 0; i < kLines; ++i) lines += QByteArray::number(i) + ",2,3\r";
    // Its answer comes once every line before it has been taken.
    EXPECT_EQ(e2e::sendAndReply(peer, lines + "!SEND taken\r"), "taken\r");
    sendSignal(program, sig);
    ASSERT_TRUE(program.waitForFinished(testsupport::kPatienceMs)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(loggedRows(), kLines);
    EXPECT_TRUE(dataLog("end.txt").contains(QString::number(kLines - 1) + ",2,3"));
    EXPECT_TRUE(savedSettings().contains("MainState")); // the end ran its steps
}

TEST(ProgramEnd, TerminateEndsInOrderWithoutAsking) { endsInOrderUnasked(SIGTERM); }

TEST(ProgramEnd, HangUpEndsInOrderWithoutAsking) { endsInOrderUnasked(SIGHUP); }

// With the main window hidden by "!HIDE", a value request that runs out
// its time closes the only window shown: the program goes on with the next
// line and ends only when asked, saving its settings as it does.
TEST(ProgramEnd, AWindowClosingWhileTheMainWindowIsHiddenDoesNotEndTheProgram) {
    e2e::LinkedProgram linked("!NAMD hidden.txt\n!HIDE\n!MREQ 3,0.5,Level?,7\n!LOGD answered\n", {"VZ_SCRIPTED_ANSWERS=Yes"});
    QTcpSocket* peer = linked.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    QProcess& program = linked.program().process();
    ASSERT_TRUE(testsupport::waitFor([] { return dataLog("hidden.txt").contains("answered"); }))
        << program.readAllStandardError().toStdString();
    // A program that ended by itself would not take the next line.
    peer->write("!LOGD later\r");
    peer->flush();
    ASSERT_TRUE(testsupport::waitFor([] { return dataLog("hidden.txt").contains("later"); }))
        << "the program ended by itself";
    ASSERT_EQ(program.state(), QProcess::Running);

    sendSignal(program, SIGINT); // answered Yes
    ASSERT_TRUE(program.waitForFinished(testsupport::kPatienceMs));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(savedSettings().contains("MainState")); // the end ran its steps
}

// A request to end the program that comes while it is still starting up is
// taken once it has started: the program then ends in order, keeping the
// port it had stored.
TEST(ProgramEnd, AnEndRequestedWhileStartingIsTakenOnceStarted) {
    saveSetting(appSettingsName(), "Settings", "Port", "/dev/ttyS7");
    RunningProgram running({}, {"VZ_SCRIPTED_ANSWERS=No"});
    ASSERT_TRUE(running.started());
    QProcess& program = running.process();
    ASSERT_TRUE(testsupport::waitFor([&] { return catchesTerminate(program.processId()); }));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(testsupport::kPatienceMs)) << "the request was lost";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(getSetting(appSettingsName(), "Settings", "Port"), "/dev/ttyS7");
    EXPECT_TRUE(savedSettings().contains("MainState")); // the end ran its steps
}

} // namespace
