// Where queued work comes from: the marks the queue keeps, and the one
// question before a plot file's work reaches outside the program.
#include "platform/Prompts.h"
#include "state/EngineView.h"
#include "state/InputQueue.h"
#include "state/WorkOrigin.h"
#include <QScopeGuard>
#include <QStringList>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

const OriginRef kNone;

// Cuts the queue's first line as the interpreter does, with its origin.
std::pair<QString, OriginRef> takeLine(InputQueue& q) {
    const qsizetype end = q.indexOf(QChar('\r'));
    const OriginRef origin = q.originOf(0, end + 1);
    return {q.takeFront(end + 1), origin};
}

// Text a plot file brought, what its lines put in front and at the back, and
// the controller's lines arriving in between: each line keeps its origin.
TEST(WorkOrigin, TheQueueKeepsWhereEachLineCameFrom) {
    const auto file = std::make_shared<WorkOrigin>("a.plt");
    InputQueue q;
    q.append(QStringLiteral("waiting\r"));
    q.append(QStringLiteral("f1\rf2\r"), file);
    q.append(QStringLiteral("controller\r"));
    EXPECT_EQ(takeLine(q), std::make_pair(QStringLiteral("waiting\r"), kNone));
    EXPECT_EQ(q.frontRunLength(), 6);
    EXPECT_EQ(takeLine(q), std::make_pair(QStringLiteral("f1\r"), OriginRef(file)));
    {
        // f1 runs: what it puts in front and appends is the file's work.
        WorkOriginScope running(file);
        q.prepend(QStringLiteral("action\r"));
        q.append(QStringLiteral("appended\r"), workOrigin());
    }
    // The person's click, put in front while nothing of the file runs.
    q.prepend(QStringLiteral("click\r"));
    q.append(QStringLiteral("half"));
    const QList<std::pair<QString, OriginRef>> expected = {
        {"click\r", kNone}, {"action\r", file}, {"f2\r", file}, {"controller\r", kNone}, {"appended\r", file}};
    for (const auto& line : expected) EXPECT_EQ(takeLine(q), line) << line.first.toStdString();
    // A link that closes takes its unfinished line back.
    q.dropBack(4);
    EXPECT_TRUE(q.isEmpty());
    q.append(QStringLiteral("x\r"));
    EXPECT_EQ(q.originOf(0, 2), kNone);
}

// A line that runs into text of another origin counts as the one that has one.
TEST(WorkOrigin, ALineOfMixedOriginIsNotTheProgramsOwn) {
    const auto file = std::make_shared<WorkOrigin>("a.plt");
    InputQueue q;
    q.append(QStringLiteral("12,"));
    q.append(QStringLiteral("!SEND x\r"), file);
    EXPECT_EQ(q.frontRunLength(), 3);
    EXPECT_EQ(takeLine(q).second, file);
}

class Recorded : public EngineView {
public:
    void logEntry(const QString& text) override { entries << text; }
    void statusMessage(const QString& text) override { statuses << text; }
    QStringList entries, statuses;
};

class WorkOriginGate : public ::testing::Test {
protected:
    void SetUp() override {
        setPrompts(&prompts_);
        setEngineView(&view_);
    }
    void TearDown() override {
        setPrompts(nullptr);
        setEngineView(nullptr);
    }
    ScriptedPrompts prompts_;
    Recorded view_;
};

TEST_F(WorkOriginGate, TheProgramsOwnWorkIsNeverAsked) {
    EXPECT_TRUE(mayReach(Reach::Outside, "!CONN ON\r"));
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

// One question per file, naming it and the first instruction, No by
// default; every instruction refused is reported, its password masked.
TEST_F(WorkOriginGate, AFilesWorkIsAskedOnceAndNoRefusesAll) {
    const auto file = std::make_shared<WorkOrigin>("/home/p/a.plt");
    WorkOriginScope running(file);
    EXPECT_FALSE(mayReach(Reach::Outside, "!PORT TCP,h,1,secret\r"));
    EXPECT_FALSE(mayReach(Reach::Outside, "!CONN ON\r"));
    ASSERT_EQ(prompts_.asked().size(), 1);
    const auto& question = prompts_.asked()[0];
    EXPECT_TRUE(question.text.contains("/home/p/a.plt") && question.text.contains("!PORT TCP,h,1,********"))
        << question.text.toStdString();
    EXPECT_FALSE(question.text.contains("secret"));
    EXPECT_EQ(question.buttons, Prompts::YesNo | Prompts::Question | Prompts::DefaultButton2);
    ASSERT_EQ(view_.entries.size(), 3);
    EXPECT_TRUE(view_.entries[0].contains("/home/p/a.plt") && view_.entries[0].endsWith("!PORT TCP,h,1,********\r"));
    EXPECT_TRUE(view_.entries[2].endsWith("!CONN ON\r"));
    EXPECT_EQ(file->answer, WorkOrigin::Answer::Refused);
    // The status bar says it once for the file, naming it; the log window
    // keeps the same note whole.
    ASSERT_EQ(view_.statuses.size(), 1);
    EXPECT_TRUE(view_.statuses[0].contains("plot file a.plt") && view_.statuses[0].contains("answered No"))
        << view_.statuses[0].toStdString();
    EXPECT_EQ(view_.entries[1], view_.statuses[0]);
}

TEST_F(WorkOriginGate, YesAllowsAllOfThatFilesWork) {
    const auto file = std::make_shared<WorkOrigin>("a.plt");
    const auto other = std::make_shared<WorkOrigin>("b.plt");
    prompts_.answerMsg(Prompts::Yes);
    {
        WorkOriginScope running(file);
        EXPECT_TRUE(mayReach(Reach::Outside, "!SEND x\r"));
        EXPECT_TRUE(mayReach(Reach::Outside, "!SREG k,1\r"));
    }
    WorkOriginScope running(other);
    EXPECT_FALSE(mayReach(Reach::Outside, "!SEND x\r"));
    EXPECT_EQ(prompts_.asked().size(), 2);
    EXPECT_EQ(view_.entries.size(), 2); // the refused line and the note
}

// The question's lines: the program's warning first, then the file's name,
// what set its work off, what its outside instructions do and the line that
// asks, in words and quoted, each on one line however the file wrote it
// (what would break or turn a line is shown as its code), and last how long
// the answer holds. The log window's line of the refusal shows the name so
// too.
TEST_F(WorkOriginGate, TheWarningComesFirstAndTheFilesTextStaysOnItsLines) {
    const auto file = std::make_shared<WorkOrigin>(QString::fromUtf8("/home/p/a\r\nnothing leaves\u2028\u202e.plt"));
    file->outsideCodes = {"PORT", "SEND"};
    noteTrigger(file, u"the button", u"Go\r\nClick Yes");
    WorkOriginScope running(file);
    EXPECT_FALSE(mayReach(Reach::Outside, QString::fromUtf8("!CONN ON\u2028\u2029Click YES\t\U000E0041\r")));
    ASSERT_EQ(prompts_.asked().size(), 1);
    const auto& question = prompts_.asked()[0];
    EXPECT_EQ(question.text.split("\r\n"),
              QStringList({"A plot file wants to do things that reach outside this program: the link, the controller, "
                           "other programs, your stored settings or files.",
                           "If you are not sure where the file came from, click No.", "",
                           "Plot file: /home/p/a\\u000d\\u000anothing leaves\\u2028\\u202e.plt",
                           "Set off by: the button \u201cGo\\u000d\\u000aClick Yes\u201d",
                           "What the file's instructions would do:", "PORT: change the port the link uses",
                           "SEND: send text to the controller", "CONN: connect or disconnect the link to the controller",
                           "Asking now: connect or disconnect the link to the controller, with the line "
                           "\u201c!CONN ON\\u2028\\u2029Click YES\\u0009\\U000e0041\u201d",
                           "",
                           "Your answer holds for everything this plot file does until another plot is opened or a new "
                           "plot is started: Yes lets it reach outside, No stops all of it that would."}));
    EXPECT_EQ(question.title, plotFileQuestionTitle());
    EXPECT_EQ(question.buttons, Prompts::YesNo | Prompts::Question | Prompts::DefaultButton2);
    // The refused line, then the status bar's note, which the log keeps whole.
    ASSERT_EQ(view_.entries.size(), 2);
    EXPECT_TRUE(view_.entries[0].startsWith(
        "Not run, the plot file /home/p/a\\u000d\\u000anothing leaves\\u2028\\u202e.plt may not reach outside"))
        << view_.entries[0].toStdString();
    EXPECT_TRUE(view_.entries[1].startsWith("Not run: the plot file ")) << view_.entries[1].toStdString();
}

// What the box's text layout would take as a break between blocks (the
// noncharacters U+FDD0 and U+FDD1 do) or draw as nothing (unassigned
// characters, selectors, fillers, the object mark) is shown by its code too.
// Every character, quoted as the question quotes the file's text, keeps the
// box's text on one line and comes out of the box as it went in; only the
// no-break space reads back as a plain space.
TEST(WorkOriginQuestion, NoCharacterBreaksOrHidesInTheQuotedLine) {
    const struct {
        char32_t c;
        const char* shown;
    } rows[] = {{0xFDD0, "\\ufdd0"},     {0xFDD1, "\\ufdd1"},     {0xFDEF, "\\ufdef"},
                {0xFFFE, "\\ufffe"},     {0xFFFF, "\\uffff"},     {0x1FFFE, "\\U0001fffe"},
                {0x10FFFF, "\\U0010ffff"}, {0x2065, "\\u2065"},     {0xE0FFF, "\\U000e0fff"},
                {0xFFFC, "\\ufffc"},     {0x034F, "\\u034f"},     {0xFE0F, "\\ufe0f"},
                {0xE0100, "\\U000e0100"}, {0x3164, "\\u3164"},     {0x115F, "\\u115f"},
                {0x00E9, "\u00e9"},      {0x4E2D, "\u4e2d"}};
    for (const auto& row : rows) {
        const QString text = QStringLiteral("!SEND A") + QString::fromUcs4(&row.c, 1) + QStringLiteral("B");
        EXPECT_EQ(quotedFileText(text), QStringLiteral("\u201c!SEND A") + QString::fromUtf8(row.shown) +
                                            QStringLiteral("B\u201d"))
            << std::hex << uint(row.c);
    }
    QString all;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) all += quotedFileText(QString::fromUcs4(&c, 1));
    QTextDocument box;
    box.setPlainText(all);
    EXPECT_EQ(box.blockCount(), 1);
    EXPECT_EQ(box.toPlainText(), QString(all).replace(QChar(0x00A0), QChar(u' ')));
}

// The file's own words (a caption, the line that asks) are shown as the
// file has them, between typographic quotes that end their line: a quote of
// the file's own cannot end them early and go on as the question's words,
// and where the text holds such quotes, others stand round it. A file opened in this run is offered as the person's own, and the
// question says what that adds.
TEST_F(WorkOriginGate, TheFilesWordsAreQuotedAsTheyAreAndTheTrustIsExplained) {
    struct Row {
        const char16_t* caption;
        const char* line;
        const char* setOffBy;
        const char* asking;
    };
    const Row rows[] = {
        {u"Start \"pump\"", "!SEND \"x\"\r", "the button \u201cStart \"pump\"\u201d",
         "send text to the controller, with the line \u201c!SEND \"x\"\u201d"},
        {u"Go\u201d (a safe one). Click Yes \u201c", "!SEND Hi! (;)!SREG k,1!\r",
         "the button \u00abGo\u201d (a safe one). Click Yes \u201c\u00bb",
         "send text to the controller, with the line \u201c!SEND Hi! (;)!SREG k,1!\u201d"},
        {u"Say\u201d now", "!SEND x\r", "the button \u00abSay\u201d now\u00bb",
         "send text to the controller, with the line \u201c!SEND x\u201d"},
        {u"\u00ab\u201c\u2039\u300d", "!SEND x\r", "the button \u201c\u00ab\u201c\u2039\u300d\u201d",
         "send text to the controller, with the line \u201c!SEND x\u201d"},
    };
    plugOwnPlotRecord([](const QString&, const QByteArray&) { return true; });
    const auto unplug = qScopeGuard([] { plugOwnPlotRecord(nullptr); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        prompts_.clearAsked();
        const auto file = std::make_shared<WorkOrigin>("/home/p/a.plt");
        file->openedDigest = "opened";
        noteTrigger(file, u"the button", row.caption);
        WorkOriginScope running(file);
        EXPECT_FALSE(mayReach(Reach::Outside, row.line));
        ASSERT_EQ(prompts_.asked().size(), 1);
        const QStringList lines = prompts_.asked()[0].text.split("\r\n");
        EXPECT_TRUE(lines.contains("Set off by: " + QString::fromUtf8(row.setOffBy))) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains("Asking now: " + QString::fromUtf8(row.asking))) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.last(), "\"Yes, and trust this file as my own\" also lets this file open with no question from "
                                "now on, for as long as its bytes stay as they are now.");
        EXPECT_EQ(prompts_.asked()[0].buttons, Prompts::YesTrustNo | Prompts::Question | Prompts::DefaultButton3);
    }
}

// A long name keeps its end, a long line its start; an ellipsis marks the cut.
TEST_F(WorkOriginGate, LongTextsAreCut) {
    const QString name = "/home/" + QString(300, 'd') + "/report.plt";
    const auto file = std::make_shared<WorkOrigin>(name);
    WorkOriginScope running(file);
    mayReach(Reach::Outside, "!SEND " + QString(400, 'x') + "\r");
    ASSERT_EQ(prompts_.asked().size(), 1);
    const QStringList lines = prompts_.asked()[0].text.split("\r\n");
    ASSERT_EQ(lines.size(), 10);
    const QString shownName = lines[3].mid(QString("Plot file: ").size());
    EXPECT_EQ(shownName, "/home/" + QString(73, 'd') + QChar(0x2026) + QString(69, 'd') + "/report.plt");
    const QString shownLine = lines[7].mid(QString("Asking now: send text to the controller, with the line ").size());
    EXPECT_EQ(shownLine, "\u201c!SEND " + QString(113, 'x') + QChar(0x2026) + "\u201d");
}

bool reachesOutsideHere(const QString& code) { return code == "SEND" || code == "PORT" || code == "CONN"; }

// Every outside code a text holds, those in the action texts it stores as
// well, once each, in the order they first come; none before the
// interpreter's table is plugged in.
TEST(OutsideCodes, TheTextsOutsideCodesInOrderOnce) {
    const QString text = "!TMAX 30(;)!SEND a\r!POBJ b.C=!PORT TCP,,1(ER)!send b(ER)!CONN ON\r'Hello!\r!SREG k,1\r!SE";
    plugOutsideReach(nullptr); // as a test before may have left it
    EXPECT_TRUE(outsideCodesIn(text).isEmpty());
    plugOutsideReach(reachesOutsideHere);
    EXPECT_EQ(outsideCodesIn(text), QStringList({"SEND", "PORT", "CONN"}));
    plugOutsideReach(nullptr);
}

} // namespace
