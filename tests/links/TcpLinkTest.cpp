#include "Gateway.h"
#include "LinkFixture.h"
#include "commands/StatusBar.h"
#include "core/TcpLink.h"
#include "platform/SettingsStore.h"
#include <QAction>
#include <QFile>

using testsupport::visible;
using testsupport::waitFor;

namespace {

const char* const kConnectFailed = "The TCP Connection failed.\n"
                                   "The IP/Port setting may be incorrect,\n"
                                   "or the Gateway may not be listening or is currently busy";

class TcpLinkTest : public LinkFixture {
protected:
    void useGateway(quint16 port, const QString& password = QString()) {
        options().optTCP->setChecked(true);
        options().txtIP->setText("127.0.0.1");
        options().txtPort->setText(QString::number(port));
        options().txtPassword->setText(password);
    }
    QString status() { return options().lblStatus->text(); }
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

    main().rawdatain.clear();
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
    ASSERT_TRUE(waitFor([&] { return !main().mnuConnect->isChecked(); }, 3000));
    EXPECT_EQ(lastMessage(), "TCP Connection Closed");
    EXPECT_EQ(status(), "TCP Connection Closed");
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red));
    EXPECT_FALSE(main().tbConnect->isChecked());
}

TEST_F(TcpLinkTest, NoGatewayListening) {
    quint16 port = 0;
    {
        Gateway gone;
        port = gone.port();
    }
    useGateway(port);
    main().mnuConnect_Click();
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_EQ(lastMessage(), kConnectFailed);
    EXPECT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(status(), "TCP Connection Closed");
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red));
}

TEST_F(TcpLinkTest, BinaryFramesFromTheGateway) {
    Gateway gateway;
    useGateway(gateway.port());
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked());
    run("USEB", " ON");
    run("NUMB", " 2");
    main().rawdatain.clear();
    main().oldData.clear();

    ASSERT_TRUE(gateway.send(QByteArray("\x05\x07\x0c", 3)));
    ASSERT_TRUE(waitFor([&] { return !queue().isEmpty(); }));
    EXPECT_EQ(visible(queue()), " 5, 7<CR>");

    main().rawdatain.clear();
    ASSERT_TRUE(gateway.send(QByteArray("\x05\x07\x0d", 3)));
    ASSERT_TRUE(waitFor([&] { return main().oldData.size() == 2; }));
    EXPECT_EQ(main().oldData, QByteArray("\x07\x0d", 2));
    EXPECT_EQ(queue(), "");
    EXPECT_EQ(logEntriesContaining("Checksum error-- 5, 7,"), 1);
    EXPECT_TRUE(main().sbStatusBar->panelText(2).endsWith(" Checksum error"));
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

TEST_F(TcpLinkTest, TypedPasswordIsStoredForTheOwnerOnly) {
    saveSetting(appSettingsName(), "Settings", "IP", "10.0.0.5");
    options().txtPassword->setText("typed-secret");
    emit options().txtPassword->editingFinished();
    const QString file = settingsFilePath(appSettingsName());
    EXPECT_EQ(getSetting(appSettingsName(), "Settings", "PSWD"), "typed-secret");
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(file) & others);
    // Later writes of other settings keep the file private.
    saveSetting(appSettingsName(), "Settings", "Portnum", "9002");
    EXPECT_FALSE(QFile::permissions(file) & others);
    EXPECT_TRUE(QFile::permissions(file) & QFile::ReadOwner);
}

} // namespace
