#include "Gateway.h"
#include "LinkFixture.h"
#include "documents/DataLog.h"
#include "windows/frmMsgs.h"
#include <QAction>
#include <algorithm>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QLineEdit>

using testsupport::waitFor;

namespace {

// The first place where two lists differ, -1 where they agree.
qsizetype firstDifference(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i)) return i;
    return -1;
}

QStringList messageLog() {
    QFile f(msgLogPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
    lines.removeLast();
    return lines;
}

// A controller that sends message after message while the messages window is
// open: every message reaches the message log in order, and the window lists
// the newest ones in order and shows the last.
TEST_F(LinkFixture, MessageFloodOverTcpIsLoggedAndListedInOrder) {
    constexpr int kMessages = 8000;
    Gateway gateway;
    options().optTCP->setChecked(true);
    options().txtIP->setText("127.0.0.1");
    options().txtPort->setText(QString::number(gateway.port()));
    main().mnuConnect_Click();
    ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    main().mnuSaveMsgs->setChecked(true);
    main().tbTimeStamp->setChecked(false);
    session().rawdatain.clear();
    frmMsgs& window = MsgsForm();
    window.show();
    pump().Timer3.start();

    QStringList sent;
    QByteArray stream;
    for (int i = 0; i < kMessages; ++i) {
        sent << QString("Valve %1 open").arg(i);
        stream += sent.last().toLatin1() + '\r';
    }
    ASSERT_TRUE(gateway.send(stream));

    ASSERT_TRUE(waitFor([] { return messageLog().size() >= kMessages; }, 60000)) << messageLog().size();
    EXPECT_EQ(firstDifference(messageLog(), sent), -1);
    EXPECT_EQ(firstDifference(testsupport::textsOf(window.entries()), sent.mid(kMessages - frmMsgs::kMaxEntries)), -1);
    EXPECT_EQ(window.lstMsgs->currentRow(), frmMsgs::kMaxEntries - 1);
    // The newest entry comes into view.
    QListWidget* list = window.lstMsgs;
    EXPECT_TRUE(waitFor([&] {
        return list->viewport()->rect().intersects(list->visualItemRect(list->item(list->count() - 1)));
    }));
}

} // namespace
