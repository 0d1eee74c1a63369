// A macro file as the builder writes it, run by the real program: its start
// section from the command line, and a routine of the user's named by the
// controller.
#include "RunningProgram.h"
#include "TestSupport.h"
#include "macro_builder/frmMacro.h"
#include "platform/Prompts.h"
#include <QAction>
#include <QPlainTextEdit>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(BuilderFileRun, TheStartSectionRunsAndTheControllerCallsARoutine) {
    QTcpServer gateway;
    ASSERT_TRUE(gateway.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const QString file = dir.path() + "/built.zmc";
    {
        // Written by the builder, as the person saves it.
        ScriptedPrompts prompts;
        setPrompts(&prompts);
        frmMacro builder;
        builder.txtHeader->setPlainText("made in the builder");
        builder.txtInit->setPlainText(
            QString("!NAMD built.txt\n!LOGD built\n!PORT TCP,127.0.0.1,%1\n!CONN ON").arg(gateway.serverPort()));
        builder.txtUser->setPlainText("greet:\n!LOGD hello\nENDMAC");
        prompts.answerFile(file);
        prompts.answerMsg(Prompts::No); // no rebuild
        builder.findChild<QAction*>("SaveAs")->trigger();
        setPrompts(nullptr);
        ASSERT_TRUE(QFile::exists(file));
    }

    e2e::RunningProgram program({file});
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(testsupport::waitFor([] { return e2e::dataLog("built.txt").contains("built"); }))
        << e2e::dataLog("built.txt").toStdString();

    ASSERT_TRUE(testsupport::waitFor([&] { return gateway.hasPendingConnections(); }));
    QTcpSocket* peer = gateway.nextPendingConnection();
    ASSERT_TRUE(testsupport::waitFor([&] { return peer->bytesAvailable() > 0; }));
    peer->readAll();
    peer->write("OK\r");
    peer->write(("!MACR " + file.chopped(4) + ".greet\r").toUtf8());
    peer->flush();
    EXPECT_TRUE(testsupport::waitFor([] { return e2e::dataLog("built.txt").contains("hello"); }))
        << e2e::dataLog("built.txt").toStdString();
}

} // namespace
