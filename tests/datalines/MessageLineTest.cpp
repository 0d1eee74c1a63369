/*
 * Tests how each controller line fed through the DataLines fixture ends up as a message. They
 * check the last-message value, the messages window list, the message log file, prompts and the
 * queue. Cases cover special lines and the upper-case "(ER)" marker, password masking, the list's
 * 5000-entry limit against the complete log, time-stamped entries, and messages that only run
 * object actions.
 */
#include "DataLinesFixture.h"
#include "TestSupport.h"
#include "platform/Prompts.h"
#include "state/DocumentsService.h"
#include "windows/frmMsgs.h"

namespace {

class MessageLineTest : public DataLinesFixture {
protected:
    // Every log entry ends in CRLF, so splitting "a\r\nb\r\n" gives "a", "b" and an empty last
    // piece, which removeLast drops. A log that cannot be opened gives an empty list.
    static QStringList messageLog() {
        QFile f(msgLogPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
        lines.removeLast();
        return lines;
    }
};

TEST_F(MessageLineTest, SpecialLinesAndMarkers) {
    // A null listed text means the line must add nothing to the list. Only upper-case "(ER)" is
    // cut out, so "a(ER)b" reads "ab" and "a(er)b" stays whole. A lone "(ER)" empties the last
    // message yet lists nothing.
    struct Case { const char* line; const char* last; const char* listed; };
    const Case cases[] = {
        {"Pump on", "Pump on", "Pump on"},
        {"Welcome to KOVRAN v2", "Pump on", nullptr},
        {"INIT:", "Pump on", nullptr},
        {"INIT: done", "INIT: done", "INIT: done"},
        {"a(ER)b", "ab", "ab"},
        {"a(er)b", "a(er)b", "a(er)b"},
        {"(ER)", "", nullptr},
    };
    for (const Case& c : cases) {
        // The count is taken again for each case, so an unlisted line is compared with the list as
        // it stood just before it.
        const int before = MsgsForm().lstMsgs->count();
        feed(QString(c.line) + "\r");
        EXPECT_EQ(session().lastMessage.read(), c.last) << c.line;
        if (c.listed) EXPECT_EQ(testsupport::textsOf(MsgsForm().entries()).last(), c.listed) << c.line;
        else EXPECT_EQ(MsgsForm().lstMsgs->count(), before) << c.line;
    }
}

// A "!" that a substitution brings into a message is looked for as one the
// controller sent: the password behind it is masked.
TEST_F(MessageLineTest, PasswordBehindASubstitutedBangIsMasked) {
    // This data line stores the text "!PORT" as channel 1's value, so "(AIN1)" in the next line
    // brings in a bang the controller never sent in that message.
    feed("1,!PORT\r");
    ASSERT_EQ(chan().AinVal[1].toText(), "!PORT");
    feed("saw (AIN1) TCP,h,2,secret\r");
    EXPECT_EQ(session().lastMessage.read(), "saw !PORT TCP,h,2,********");
}

// A password that a TAB or "(;)" split off its instruction, or that stands
// in a message, is masked in the messages window, the message log, the last
// message and a saved plot alike.
TEST_F(MessageLineTest, PasswordsInMessagesAreMasked) {
    // Saving messages must be on, or the log comparison below would see an empty file.
    main().mnuSaveMsgs->setChecked(true);
    run("!FORM ON");
    feed("!PORT\tTCP,127.0.0.1,1,topsecret\r!FTPC srv,21,(;)dir,,user,ftpsecret\rsaw !PORT TCP,h,2,quoted\r");
    const QStringList expected{"TCP,127.0.0.1,1,********", "dir,,user,********", "saw !PORT TCP,h,2,********"};
    EXPECT_EQ(testsupport::textsOf(MsgsForm().entries()).join('|').toStdString(), expected.join('|').toStdString());
    EXPECT_EQ(messageLog().join('|').toStdString(), expected.join('|').toStdString());
    EXPECT_EQ(session().lastMessage.read(), expected.last());
    const QString plot = testsupport::homeDir() + "/m.plt";
    ASSERT_TRUE(documents().SavePlot(plot));
    QFile f(plot);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(saved.contains("\"MSG:TCP,127.0.0.1,1,********\""));
    for (const char* secret : {"topsecret", "ftpsecret", "quoted"}) EXPECT_FALSE(saved.contains(secret)) << secret;
}

// Wherever its "!" stands in a long message, a password it carries is masked.
TEST_F(MessageLineTest, PasswordsAnywhereInALongMessageAreMasked) {
    // Lead 1 gives "m !PORT …" and lead 3 gives "mxx !PORT …", so the bang moves one place further
    // each round. Each round's secret differs, so a value left from an earlier round cannot pass.
    for (int lead = 1; lead <= 20; ++lead) {
        const QString before = "m" + QString(lead - 1, u'x') + ' ';
        feed(before + "!PORT TCP,h,2,secret" + QString::number(lead) + "\r");
        EXPECT_EQ(session().lastMessage.read(), before + "!PORT TCP,h,2,********") << lead;
    }
}

TEST_F(MessageLineTest, ClosedConnectionNoticeIsShownNotListed) {
    feed("Hello\r");
    // The closed-connection notice is shown as a prompt, so an answer is queued before it arrives.
    prompts_.answerMsg(Prompts::Ok);
    feed("x TCPMsg: closed\r");
    ASSERT_FALSE(prompts_.asked().isEmpty());
    EXPECT_EQ(prompts_.asked().last().text, "TCP Connection closed");
    EXPECT_EQ(session().lastMessage.read(), "Hello");
    EXPECT_EQ(testsupport::textsOf(MsgsForm().entries()), QStringList{"Hello"});
}

TEST_F(MessageLineTest, ListKeepsFiveThousandLogKeepsAll) {
    session().msgsOff = kTrue;
    main().mnuSaveMsgs->setChecked(true);
    QString text;
    for (int i = 1; i <= 5001; ++i) text += QString("m%1\r").arg(i);
    feed(text);
    const QStringList listed = testsupport::textsOf(MsgsForm().entries());
    ASSERT_EQ(listed.size(), 5000);
    EXPECT_EQ(listed.first(), "m2");
    EXPECT_EQ(listed.last(), "m5001");
    EXPECT_EQ(MsgsForm().lstMsgs->currentRow(), 4999);
    const QStringList logged = messageLog();
    ASSERT_EQ(logged.size(), 5001);
    EXPECT_EQ(logged.first(), "m1");
    EXPECT_FALSE(MsgsForm().isVisible());
}

TEST_F(MessageLineTest, StampedMessagesCarryTheElapsedSeconds) {
    // The clock is advanced 1.23 s before the line, so the stamp shows 12:00:01 and 1.23 elapsed
    // seconds. The log holds the very same text as the list entry.
    main().tbTimeStamp->setChecked(true);
    main().mnuSaveMsgs->setChecked(true);
    clock_.advance(1.23);
    feed("hello\r");
    const QString entry = testsupport::textsOf(MsgsForm().entries()).last();
    EXPECT_TRUE(entry.endsWith(" 12:00:01, 1.23,hello")) << entry.toStdString();
    EXPECT_EQ(messageLog(), QStringList{entry});
    EXPECT_TRUE(MsgsForm().isVisible());
}

TEST_F(MessageLineTest, MacroOnlyMessagesRunTheirActionsAndNothingElse) {
    main().mnuUseMsgs->setChecked(true);
    main().mnuSaveMsgs->setChecked(true);
    // The expected queue has DM_2's action first, then dm_1's action with "(ME)" replaced by
    // "dm_1", then the message code. Although use and save are on, nothing is listed or logged.
    G().oMessageCode = KeptText{"!MSG"};
    setObjectActions({{"dm_1", "!ONE (ME)"}, {"DM_2", "!TWO"}});
    session().rawdatain.clear();
    MessageLine("hi\r");
    EXPECT_EQ(queue(), "!TWO\r\n!ONE dm_1\r\n!MSG\r\n");
    EXPECT_EQ(session().lastMessage.read(), "hi");
    EXPECT_EQ(MsgsForm().lstMsgs->count(), 0);
    EXPECT_TRUE(messageLog().isEmpty());

    // Without a message action nothing of its own is queued.
    G().oMessageCode = KeptText{};
    setObjectActions({});
    session().rawdatain.clear();
    MessageLine("hi\r");
    EXPECT_EQ(queue(), "");
}

} // namespace
