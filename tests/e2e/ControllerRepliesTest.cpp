// A controller asks the running program for answers, over TCP and over a
// serial line, and gets them back on the same link.
#include "PtyPair.h"
#include "RunningProgram.h"
#include <QTemporaryDir>

using e2e::writeMacro;
using testsupport::visible;
using testsupport::waitFor;

namespace {

// The lines a controller sends, and the replies it must get, in order.
const char* const kAsked = "!SEND  word\r!BSND 65\r!GETX\r!ADDQ !SEND first\r!SEND second\r";
const char* const kReplies = "word\rA\r255\rsecond\rfirst\r";

QByteArray collect(QTcpSocket& peer, int count) {
    QByteArray got;
    waitFor([&] {
        got += peer.readAll();
        return got.size() >= count;
    });
    return got;
}

TEST(ControllerReplies, OverTcp) {
    e2e::LinkedProgram program("");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    peer->write(kAsked);
    peer->flush();
    const QByteArray replies = collect(*peer, int(strlen(kReplies)));
    EXPECT_EQ(visible(QString::fromLatin1(replies)), visible(kReplies));
}

TEST(ControllerReplies, OverASerialLine) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir dir;
    const QString macro = dir.path() + "/serial.zmc";
    writeMacro(macro, "!PORT " + pty.endA() + ",9600\n!CONN ON\nENDMAC\n");
    e2e::RunningProgram program({macro});
    ASSERT_TRUE(program.started());
    // Opening the port empties the queue, so the controller asks until the link answers.
    QByteArray heard;
    const bool open = waitFor([&] {
        pty.send("!SEND ready\r");
        heard += pty.receive(6, 300);
        return heard.contains("ready\r");
    });
    ASSERT_TRUE(open) << "the program did not open the port";
    // Asks still on the way get their answers before this one's.
    pty.send("!SEND asked\r");
    QByteArray late;
    ASSERT_TRUE(waitFor([&] {
        late += pty.receive(1, 0);
        return late.endsWith("asked\r");
    })) << visible(QString::fromLatin1(late)).toStdString();
    pty.send(kAsked);
    const QByteArray replies = pty.receive(int(strlen(kReplies)));
    EXPECT_EQ(visible(QString::fromLatin1(replies)), visible(kReplies));
}

} // namespace
