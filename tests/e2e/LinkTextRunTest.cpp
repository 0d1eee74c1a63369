// A controller that writes UTF-8 over the gateway finds its text in the
// message log as it sent it; one that writes Latin-1 keeps its characters.
#include "RunningProgram.h"
#include "TestSupport.h"
#include <QFile>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

QByteArray messageLog() {
    QFile f(e2e::documentsPath("Data/SMsg.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LinkTextRun, Utf8AndLatin1MessagesReachTheMessageLog) {
    e2e::LinkedProgram program("!SAVM ON\n!TSMP OFF\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    peer->write("caf\xc3\xa9\rth\xe9\r");
    peer->flush();
    ASSERT_TRUE(testsupport::waitFor([] { return messageLog().count('\n') >= 3; })) << messageLog().toStdString();
    EXPECT_TRUE(messageLog().endsWith("caf\xc3\xa9\r\nth\xc3\xa9\r\n")) << messageLog().toHex(' ').toStdString();
}

} // namespace
