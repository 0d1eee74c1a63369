#include "Gateway.h"
#include "LinkFixture.h"
#include "commands/StatusBar.h"
#include "links/LinkIntake.h"
#include "links/Links.h"
#include "links/TcpLink.h"
#include "documents/DataLog.h"
#include "interpreter/ProcessData.h"
#include "platform/SettingsStore.h"
#include <QAction>
#include <QFile>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

using testsupport::visible;
using testsupport::waitFor;

namespace {

const char* const kConnectFailed = "The TCP Connection failed.\n"
                                   "The IP/Port setting may be incorrect,\n"
                                   "or the Gateway may not be listening or is currently busy";

// A gateway that greets every connection the program makes and hangs up
// when the test says so.
class RedialGateway : public QObject {
public:
    RedialGateway() {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* peer = server_.nextPendingConnection();
            peer_ = peer;
            connect(peer, &QTcpSocket::readyRead, this, [peer] {
                peer->readAll();
                if (peer->property("greeted").toBool()) return;
                peer->setProperty("greeted", true);
                peer->write("OK\r");
            });
        });
    }
    quint16 port() const { return server_.serverPort(); }
    // Sends the bytes, then closes the connection.
    void hangUp(const QByteArray& last = QByteArray()) {
        ASSERT_TRUE(peer_);
        if (!last.isEmpty()) peer_->write(last);
        peer_->flush();
        peer_->disconnectFromHost();
    }

private:
    QTcpServer server_;
    QPointer<QTcpSocket> peer_;
};

// Records whether the interpreter's call was running when a box came up; the
// first box stays on the screen while `whileOpen` runs.
class HeldBoxPrompts : public ScriptedPrompts {
public:
    std::function<void()> whileOpen;
    QList<bool> shownInsideInterpreter;
    int msgBox(const QString& text, int buttons, const QString& title) override {
        shownInsideInterpreter << interpreterRunning();
        if (whileOpen) std::exchange(whileOpen, nullptr)();
        return ScriptedPrompts::msgBox(text, buttons, title);
    }
};

class TcpLinkTest : public LinkFixture {
protected:
    void useGateway(quint16 port, const QString& password = QString()) {
        options().optTCP->setChecked(true);
        options().txtIP->setText("127.0.0.1");
        options().txtPort->setText(QString::number(port));
        options().txtPassword->setText(password);
    }
    QString status() { return options().lblStatus->text(); }

    void connectLink() {
        main().mnuConnect_Click();
        holdPump();
        ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    }
    // Runs act once, from the event loop, as soon as the link starts to
    // connect: what a timer or a click may do during the connect wait. The
    // flag tells whether it ran.
    std::shared_ptr<bool> onceWhileConnecting(QObject* context, std::function<void()> act) {
        auto ran = std::make_shared<bool>(false);
        QObject::connect(links().sckclient, &QAbstractSocket::stateChanged, context,
                         [ran, context, act](QAbstractSocket::SocketState state) {
                             if (state != QAbstractSocket::ConnectingState || std::exchange(*ran, true)) return;
                             QTimer::singleShot(0, context, act);
                         });
        return ran;
    }
    void waitForClose() {
        ASSERT_TRUE(waitFor([&] { return !main().mnuConnect->isChecked(); }));
    }
    // Works the complete lines off, as the pump would.
    void workOff() {
        for (int calls = 0; calls < 1000 && session().rawdatain.indexOf(QChar('\r')) >= 0; ++calls) ProcessData();
        holdPump();
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(TcpLinkTest, PasswordFirstThenLinesBothWays) {
    Gateway gateway;
    useGateway(gateway.port());
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    EXPECT_EQ(gateway.received(), QByteArray("DORVAMint")); // the default, with no line end
    EXPECT_EQ(status(), "Passed... Connected");
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::green));
    EXPECT_TRUE(main().tbConnect->isChecked());

    main().sendata("12");
    ASSERT_TRUE(waitFor([&] { return gateway.received().size() >= 12; }));
    EXPECT_EQ(gateway.received(), QByteArray("DORVAMint12\r"));

    session().rawdatain.clear();
    ASSERT_TRUE(gateway.send("4,5"));
    ASSERT_TRUE(waitFor([&] { return queue() == "4,5"; })) << visible(queue()).toStdString();
    ASSERT_TRUE(gateway.send(",6\r"));
    ASSERT_TRUE(waitFor([&] { return queue() == "4,5,6\r"; })) << visible(queue()).toStdString();

    main().mnuConnect_Click();
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_EQ(status(), "TCP Connection Closed");
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red));
    EXPECT_TRUE(prompts_.asked().isEmpty()) << lastMessage().toStdString(); // our own close is no news
}

// Lines from the gateway are worked off as they come, not at the pump's next
// tick: with the tick an hour away the queue still empties.
TEST_F(TcpLinkTest, ReceivedLinesRunWithoutWaitingForTheTick) {
    Gateway gateway;
    useGateway(gateway.port());
    main().mnuPlotData->setChecked(true);
    run("TSMP", " OFF");
    run("SAVD", " ON");
    connectLink();
    session().rawdatain.clear();
    pump().Timer3.start(3600 * 1000);
    ASSERT_TRUE(gateway.send("1,2,3\r4,5,6\r"));
    EXPECT_TRUE(waitFor([&] { return read(dataLogPath()).count('\n') == 2; }))
        << visible(queue()).toStdString();
    EXPECT_TRUE(session().rawdatain.isEmpty()) << visible(queue()).toStdString();
    pump().Timer3.setInterval(5);
}

TEST_F(TcpLinkTest, TypedPasswordAndStoredDefault) {
    {
        Gateway gateway;
        useGateway(gateway.port(), "Gate-Pw 1");
        main().mnuConnect_Click();
        EXPECT_EQ(gateway.received(), QByteArray("Gate-Pw 1"));
        main().mnuConnect_Click();
    }
    saveSetting(appSettingsName(), "Settings", "DefaultPSWD", "Factory9");
    Gateway gateway;
    useGateway(gateway.port());
    main().mnuConnect_Click();
    EXPECT_EQ(gateway.received(), QByteArray("Factory9"));
}

TEST_F(TcpLinkTest, GatewayHangingUpLeavesTheLinkDown) {
    Gateway gateway(Gateway::OnFirstData::HangUp);
    useGateway(gateway.port());
    main().mnuConnect_Click();
    ASSERT_TRUE(waitFor([&] { return !main().mnuConnect->isChecked(); }));
    EXPECT_EQ(lastMessage(), "TCP Connection Closed");
    EXPECT_EQ(status(), "TCP Connection Closed");
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red));
    EXPECT_FALSE(main().tbConnect->isChecked());
}

// A reply sent just as the gateway hangs up, before the program has heard of
// it, is not the occasion for a new connection: the link is down.
TEST_F(TcpLinkTest, ReplyAsTheGatewayHangsUpOpensNoConnection) {
    RedialGateway gateway;
    useGateway(gateway.port());
    connectLink();
    int connections = 0;
    QObject::connect(links().sckclient, &QAbstractSocket::connected, &gateway, [&connections] { ++connections; });
    gateway.hangUp();
    main().sendata("5");
    // A connection made for the reply would be under way by the time the
    // hang-up is heard of, and would not be in the unconnected state.
    waitForClose();
    testsupport::runPendingEvents();
    EXPECT_EQ(lastMessage(), "TCP Connection Closed");
    EXPECT_EQ(connections, 0);
    EXPECT_EQ(links().sckclient->state(), QAbstractSocket::UnconnectedState);
}

TEST_F(TcpLinkTest, NoGatewayListening) {
    quint16 port = 0;
    {
        Gateway gone;
        port = gone.port();
    }
    useGateway(port);
    // The lamp already tells the link is down while the box says why.
    QColor lampWhileAsked;
    prompts_.whileMessageBoxUp([&] { lampWhileAsked = lamp(main().lblconnected); });
    main().mnuConnect_Click();
    prompts_.whileMessageBoxUp({});
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_EQ(lastMessage(), kConnectFailed);
    EXPECT_EQ(lampWhileAsked, QColor(Qt::red));
    EXPECT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(status(), "TCP Connection Closed");
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red));
}

// A reply that a timer or a click sends while the connection is being made
// follows the password instead of going ahead of it on the same connection.
TEST_F(TcpLinkTest, ReplySentWhileConnectingFollowsThePassword) {
    Gateway gateway;
    useGateway(gateway.port());
    const auto sent = onceWhileConnecting(&gateway, [this] { main().sendata("5"); });
    connectLink();
    ASSERT_TRUE(*sent);
    ASSERT_TRUE(waitFor([&] { return gateway.received().size() >= 11; }));
    EXPECT_EQ(gateway.received(), QByteArray("DORVAMint5\r"));
}

// Taking the link down while it is being made is no failed connection.
TEST_F(TcpLinkTest, DisconnectWhileConnectingShowsNoFailure) {
    Gateway gateway;
    useGateway(gateway.port());
    const auto clicked = onceWhileConnecting(&gateway, [this] { main().mnuConnect_Click(); });
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(*clicked);
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_TRUE(prompts_.asked().isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(status(), "TCP Connection Closed");
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red));
    EXPECT_FALSE(main().tbConnect->isChecked());
}

// Taking the link down and up again while it is being made leaves one link,
// which got one password.
TEST_F(TcpLinkTest, DisconnectAndConnectWhileConnectingLeavesOneLink) {
    Gateway gateway;
    useGateway(gateway.port());
    const auto clicked = onceWhileConnecting(&gateway, [this] {
        main().mnuConnect_Click();
        main().mnuConnect_Click();
    });
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(*clicked);
    EXPECT_TRUE(main().mnuConnect->isChecked());
    EXPECT_TRUE(prompts_.asked().isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(status(), "Passed... Connected");
    EXPECT_EQ(links().sckclient->state(), QAbstractSocket::ConnectedState);
    // A second password would come before a reply sent now.
    main().sendata("5");
    ASSERT_TRUE(waitFor([&] { return gateway.received().endsWith("5\r"); })) << gateway.received().toStdString();
    EXPECT_EQ(gateway.received(), QByteArray("DORVAMint5\r"));
}

TEST_F(TcpLinkTest, BinaryFramesFromTheGateway) {
    Gateway gateway;
    useGateway(gateway.port());
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked());
    run("USEB", " ON");
    run("NUMB", " 2");
    session().rawdatain.clear();
    session().oldData.clear();

    ASSERT_TRUE(gateway.send(QByteArray("\x05\x07\x0c", 3)));
    ASSERT_TRUE(waitFor([&] { return !queue().isEmpty(); }));
    EXPECT_EQ(visible(queue()), " 5, 7<CR>");

    session().rawdatain.clear();
    ASSERT_TRUE(gateway.send(QByteArray("\x05\x07\x0d", 3)));
    ASSERT_TRUE(waitFor([&] { return session().oldData.size() == 2; }));
    EXPECT_EQ(session().oldData, QByteArray("\x07\x0d", 2));
    EXPECT_EQ(queue(), "");
    EXPECT_EQ(logEntriesContaining("Checksum error-- 5, 7,"), 1);
    EXPECT_TRUE(main().sbStatusBar->panelText(2).endsWith(" Checksum error"));
}

// A queue size that leaves no room (0, or a text without a number) still
// lets frames in, one at a time, as it lets text lines in.
TEST_F(TcpLinkTest, BinaryFramesArriveWhenTheQueueSizeLeavesNoRoom) {
    Gateway gateway;
    useGateway(gateway.port());
    connectLink();
    run("USEB", " ON");
    run("NUMB", " 2");
    run("QSIZ", " 0");
    session().rawdatain.clear();
    session().oldData.clear();

    ASSERT_TRUE(gateway.send(QByteArray("\x05\x07\x0c\x01\x02\x03", 6)));
    ASSERT_TRUE(waitFor([&] { return !queue().isEmpty(); })) << session().oldData.size();
    EXPECT_EQ(visible(queue()), " 5, 7<CR>");
    session().rawdatain.clear();
    pullFromLinks();
    EXPECT_EQ(visible(queue()), " 1, 2<CR>");
}

TEST_F(TcpLinkTest, SocketErrorKeepsTheLinkWantedAndTheNextSendReconnects) {
    Gateway gateway;
    useGateway(gateway.port());
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked());
    sckclient_Error(QAbstractSocket::NetworkError);
    EXPECT_EQ(lastMessage(), "The TCP Connection closed on an errror.");
    EXPECT_EQ(status(), "Error- TCP Closed");
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red));
    EXPECT_TRUE(main().mnuConnect->isChecked());
    EXPECT_EQ(links().sckclient->state(), QAbstractSocket::UnconnectedState);

    // The next reply connects on demand, without a second password.
    main().sendata("7");
    ASSERT_TRUE(waitFor([&] { return gateway.received().size() >= 11; }));
    EXPECT_EQ(gateway.received(), QByteArray("DORVAMint7\r"));
}

TEST_F(TcpLinkTest, PasswordStaysWithItsGateway) {
    options().txtIP->setText("127.0.0.1");
    options().txtPassword->setText("secret");
    run("PORT", " TCP,127.0.0.1,9001");
    EXPECT_EQ(options().txtPassword->text(), "secret");

    // A line that points the link at another host without a password of its
    // own leaves the secret behind.
    Gateway elsewhere;
    run("PORT", " TCP,localhost," + QString::number(elsewhere.port()));
    EXPECT_EQ(options().txtPassword->text(), "");
    main().mnuConnect_Click();
    ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    EXPECT_EQ(elsewhere.received(), QByteArray("DORVAMint"));
}

// Typing a password keeps it for this run; only the TCP "Set as default"
// stores it, and then for the owner only.
TEST_F(TcpLinkTest, PasswordIsStoredOnlyAsDefaultAndForTheOwnerOnly) {
    saveSetting(appSettingsName(), "Settings", "IP", "10.0.0.5");
    options().txtPassword->setText("typed-secret");
    emit options().txtPassword->editingFinished();
    EXPECT_EQ(getSetting(appSettingsName(), "Settings", "PSWD", "none"), "none");
    options().cmdTCPDef->click();
    const QString file = settingsFilePath(appSettingsName());
    EXPECT_EQ(getSetting(appSettingsName(), "Settings", "PSWD"), "typed-secret");
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(file) & others);
    // Later writes of other settings keep the file private.
    saveSetting(appSettingsName(), "Settings", "Portnum", "9002");
    EXPECT_FALSE(QFile::permissions(file) & others);
    EXPECT_TRUE(QFile::permissions(file) & QFile::ReadOwner);
}

TEST_F(TcpLinkTest, GatewayHangingUpMidLineLosesOnlyTheCutLine) {
    constexpr int kHangUps = 100;
    RedialGateway gateway;
    useGateway(gateway.port());
    main().mnuPlotData->setChecked(true);
    run("TSMP", " OFF");
    run("SAVD", " ON");
    for (int i = 0; i < kHangUps; ++i) {
        connectLink();
        gateway.hangUp(QString("%1,1,2\r%1,3,4\r9000,9").arg(i).toLatin1());
        waitForClose();
        workOff();
    }
    CloseDatFile();
    const QList<QByteArray> rows = read(dataLogPath()).split('\n');
    ASSERT_EQ(rows.size(), 2 * kHangUps + 1) << read(dataLogPath()).left(400).toStdString();
    for (int i = 0; i < 2 * kHangUps; ++i) {
        const QList<QByteArray> f = rows[i].trimmed().split(',');
        ASSERT_GE(f.size(), 3);
        EXPECT_EQ(f.mid(f.size() - 3).join(','), QString("%1,%2").arg(i / 2).arg(i % 2 ? "3,4" : "1,2").toLatin1())
            << "row " << i;
    }
    EXPECT_EQ(logEntriesContaining("Partial line of 6 characters dropped when the link closed"), kHangUps);
}

// Lines the gateway sent before it hung up that had no room in the queue
// yet still come before anything the next connection brings.
TEST_F(TcpLinkTest, LinesLeftByAHungUpLinkComeBeforeTheNextConnections) {
    RedialGateway gateway;
    useGateway(gateway.port());
    run("QSIZ", " 100");
    connectLink();
    session().rawdatain.clear();
    QByteArray old;
    for (int i = 0; i < 60; ++i) old += "old" + QByteArray::number(i) + "\r";
    gateway.hangUp(old);
    waitForClose();
    ASSERT_FALSE(session().linkBacklog.isEmpty()) << visible(queue()).toStdString();
    session().rawdatain.clear(); // the interpreter worked off what had room
    connectLink();
    QString arrived;
    const auto waiting = [&] {
        return !queue().isEmpty() || !session().linkBacklog.isEmpty() || links().sckclient->bytesAvailable() > 0;
    };
    for (int i = 0; i < 200 && waiting(); ++i) {
        arrived += queue();
        session().rawdatain.clear();
        pullFromLinks();
    }
    const QStringList lines = arrived.split('\r', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.indexOf("OK"), lines.size() - 1) << visible(arrived).toStdString();
    EXPECT_EQ(lines.indexOf("old59"), lines.size() - 2) << visible(arrived).toStdString();
}

TEST_F(TcpLinkTest, LineTooLongToWaitForIsDroppedWholeNotInPieces) {
    Gateway gateway;
    useGateway(gateway.port());
    connectLink();
    main().mnuPlotData->setChecked(true);
    run("TSMP", " OFF");
    run("SAVD", " ON");
    // Sends bytes and lets the pump run until the data log holds `last`.
    const auto sendUntilLogged = [&](const QByteArray& bytes, const char* last) {
        if (!gateway.send(bytes)) return false;
        pump().Timer3.start();
        const bool logged = waitFor([&] {
            flushLogs();
            return read(dataLogPath()).contains(last);
        });
        holdPump();
        return logged;
    };
    // The line's digits would read as one huge number if its end were taken for a line.
    ASSERT_TRUE(sendUntilLogged("1,1\r" + QByteArray(20000, '7') + "\r2,2\r", "2,2"))
        << read(dataLogPath()).toStdString();
    QStringList values; // after the time and the bits
    for (const QString& row : QString::fromLatin1(read(dataLogPath())).split("\r\n", Qt::SkipEmptyParts))
        values << row.section(',', 2);
    EXPECT_EQ(values, QStringList({"1,1", "2,2"}));
    EXPECT_GE(logEntriesContaining("No ASCII 13 found in string"), 1);
    EXPECT_EQ(logEntriesContaining("Rest of a line without ASCII 13 dropped, "), 1);

    // Unended text that is not the link's leaves the link's next line alone.
    session().rawdatain.append(QString(3001, 'x'));
    ProcessData();
    EXPECT_TRUE(sendUntilLogged("3,3\r", "3,3")) << read(dataLogPath()).toStdString();
}

TEST_F(TcpLinkTest, HangUpsAreReportedOnceAndOutsideTheInterpretersCall) {
    RedialGateway gateway;
    useGateway(gateway.port());
    HeldBoxPrompts box;
    setPrompts(&box);
    box.whileOpen = [&] {
        for (int i = 0; i < 10; ++i) {
            connectLink();
            gateway.hangUp();
            waitForClose();
        }
    };

    // The gateway hangs up while the interpreter works off lines that let
    // window events run.
    connectLink();
    gateway.hangUp();
    session().rawdatain.setText("!DELD\r!DELD\r!DELD\r");
    ProcessData();
    holdPump();
    EXPECT_FALSE(main().mnuConnect->isChecked()) << "the hang-up did not come in during the call";
    EXPECT_TRUE(box.asked().isEmpty());

    ASSERT_TRUE(waitFor([&] { return !box.asked().isEmpty() && !links().tmrClosed.isActive(); }));
    EXPECT_EQ(box.asked().size(), 1);
    EXPECT_EQ(box.asked().first().text, "TCP Connection Closed");
    EXPECT_EQ(box.shownInsideInterpreter, QList<bool>{false});
    EXPECT_EQ(status(), "TCP Connection Closed");
    setPrompts(&prompts_);
}

TEST_F(TcpLinkTest, TextLinesAreReadAsUtf8WhereTheyAreUtf8) {
    Gateway gateway;
    useGateway(gateway.port());
    connectLink();
    session().rawdatain.clear();
    run("TSMP", " OFF");
    run("SAVM", " ON");
    // "é" cut between two reads.
    ASSERT_TRUE(gateway.send("caf\xc3"));
    ASSERT_TRUE(waitFor([&] { return queue() == "caf"; })) << visible(queue()).toStdString();
    ASSERT_TRUE(gateway.send("\xa9 au lait\r"));
    ASSERT_TRUE(waitFor([&] { return queue().endsWith('\r'); }));
    EXPECT_EQ(queue(), QString::fromUtf8("café au lait\r"));
    // A Latin-1 controller keeps its characters.
    ASSERT_TRUE(gateway.send("th\xe9\r"));
    ASSERT_TRUE(waitFor([&] { return queue().count('\r') == 2; }));
    workOff();
    EXPECT_EQ(read(msgLogPath()), QByteArray("caf\xc3\xa9 au lait\r\nth\xc3\xa9\r\n"));
}

// Each row: what one read after another brings, and the queue text it gives.
TEST(LinkTextTest, EachLineIsUtf8OrLatin1Whole) {
    struct Case {
        QList<QByteArray> reads;
        QString queued;
    };
    const QList<Case> cases = {
        {{"1,2,3\r"}, "1,2,3\r"},
        {{"caf\xc3\xa9\r"}, QString::fromUtf8("café\r")},
        {{"caf\xc3", "\xa9\r"}, QString::fromUtf8("café\r")},
        {{"\xe2\x82", "\xac", "\n"}, QString::fromUtf8("€\n")},
        {{"caf\xe9\r"}, QString::fromUtf8("café\r")},
        // One byte that is no UTF-8 makes the whole line Latin-1.
        {{"\xe9 \xc3\xa9\r"}, QString::fromUtf8("é Ã©\r")},
        {{"a\xc3\xa9\rb\xe9\rc"}, QString::fromUtf8("aé\rbé\rc")},
        // A line cut short stays held until its end comes.
        {{"x\xc3\xa9y"}, "x"},
        {{"\xc3", "\xa9"}, ""},
        // Control bytes are characters like any other; a NUL is no text and goes.
        {{QByteArray("a\0b\x01\x1b\x7f\r", 7)}, QString::fromLatin1("ab\x01\x1b\x7f\r")},
        {{QByteArray("\xc3\xa9\0\x02\r", 5)}, QString::fromUtf8("é\x02\r")},
        // A CR and its line feed in two reads, the second line cut there too.
        {{"1,2\r", "\n3,4", "\r\n"}, "1,2\r\n3,4\r\n"},
        {{"\xe9\r", "\n\xc3\xa9\n"}, QString::fromUtf8("é\r\né\n")},
        // A byte order mark at a line's start stays a character of the line.
        {{"\xef\xbb\xbf" "1\r"}, QChar(0xFEFF) + QString("1\r")},
        // Long ASCII runs before and after the line read whole.
        {{"0123456789,0123456789,\xc3\xa9\r0123456789,0123456789,0123456789\r"},
         QString::fromUtf8("0123456789,0123456789,é\r0123456789,0123456789,0123456789\r")},
        {{"0123456789,0123456789,0123456789,0\xe9\r"}, QString::fromUtf8("0123456789,0123456789,0123456789,0é\r")},
        // A TAB ends no decoding: the line's bytes are read whole.
        {{"\xe9\t\xc3\xa9\r"}, QString::fromUtf8("é\tÃ©\r")},
    };
    for (const Case& c : cases) {
        resetSession();
        QString queued;
        for (const QByteArray& bytes : c.reads) queued += decodeLinkText(bytes);
        EXPECT_EQ(queued, c.queued) << c.reads.join('|').toHex(' ').toStdString();
        // Decoded straight into the queue, behind what waits there, the text is the same.
        resetSession();
        session().rawdatain.append(u"w\r");
        bool anyQueued = false;
        for (const QByteArray& bytes : c.reads) anyQueued = appendLinkText(bytes) || anyQueued;
        EXPECT_EQ(session().rawdatain.text(), "w\r" + c.queued) << c.reads.join('|').toHex(' ').toStdString();
        EXPECT_EQ(anyQueued, !c.queued.isEmpty());
    }
    // Text too long to be a line never reaches the queue, and nothing of it
    // stays held: what comes after its first 3001 characters is counted
    // until its line end, and the next line comes through.
    resetSession();
    const QByteArray overlong = "\xe9" + QByteArray(kLongestUnendedText + 10, 'x');
    EXPECT_EQ(decodeLinkText(overlong), "");
    EXPECT_TRUE(session().linkTextHeld.isEmpty());
    EXPECT_EQ(session().linkRestDropped, 10);
    EXPECT_EQ(decodeLinkText("yy\r1,2\r"), "\r1,2\r");
    // The same through the queue, where the line's start already waits.
    resetSession();
    EXPECT_TRUE(appendLinkText("0\r\xe9xx"));
    EXPECT_EQ(session().rawdatain.text(), "0\r");
    EXPECT_FALSE(appendLinkText(QByteArray(kLongestUnendedText, 'x')));
    EXPECT_EQ(session().rawdatain.text(), "0\r");
    EXPECT_TRUE(session().linkTextHeld.isEmpty());
    EXPECT_TRUE(appendLinkText("yy\r1,2\r"));
    EXPECT_EQ(session().rawdatain.text(), "0\r\r1,2\r");
    resetSession();
}

} // namespace
