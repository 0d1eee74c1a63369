// A macro built and saved by the builder from a plot, with its port and
// "Connect and Plot on Initialization", named on the real program's command
// line: the program sets the plot up again and connects to the gateway.
#include "ProgramFixture.h"
#include "RunningProgram.h"
#include "interpreter/ProcessData.h"
#include "macro_builder/frmMacro.h"
#include "macro/MacroValues.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QTcpServer>
#include <QTcpSocket>
#include <QAction>
#include <QCheckBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class GeneratedMacroRun : public ProgramFixture {};

TEST_F(GeneratedMacroRun, ConnectsAndSetsThePlotUpAgain) {
    QTcpServer gateway;
    ASSERT_TRUE(gateway.listen(QHostAddress::LocalHost));

    start();
    holdTimers();
    session().rawdatain.append(QString("!AMIN -5\r\n!AMAX 50\r\n!TMAX 120\r\n!TITL Round trip\r\n"));
    for (int i = 0; i < 100 && !session().rawdatain.isEmpty(); ++i) ProcessData();
    // The title as the plot names it, blank and all.
    QString name = "TITLE";
    const QString expected = "50|120|" + macValues(name);
    ASSERT_TRUE(expected.endsWith("Round trip")) << expected.toStdString();
    settings().optTCP.set(true);
    settings().txtIP.set("127.0.0.1");
    settings().txtPort.set(QString::number(gateway.serverPort()));

    QTemporaryDir dir;
    const QString file = dir.path() + "/trip.zmc";
    frmMacro& builder = MacroForm();
    builder.chkPort->setChecked(true);
    builder.chkConnect->setChecked(true);
    prompts_.answerFile(file);
    prompts_.answerMsg(Prompts::Yes); // built for the file's own folder
    builder.findChild<QAction*>("SaveAs")->trigger();
    ASSERT_TRUE(QFile::exists(file));

    e2e::RunningProgram program({file});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(testsupport::waitFor([&] { return gateway.hasPendingConnections(); }))
        << "the program did not connect";
    QTcpSocket* peer = gateway.nextPendingConnection();
    ASSERT_TRUE(testsupport::waitFor([&] { return peer->bytesAvailable() > 0; }));
    peer->readAll();
    peer->write("OK\r!LOGD (AMAX)|(TMAX)|(TITLE)\r");
    peer->flush();
    EXPECT_TRUE(testsupport::waitFor([&] { return e2e::dataLog("SDat.txt").contains(expected); }))
        << e2e::dataLog("SDat.txt").toStdString();
}

} // namespace
