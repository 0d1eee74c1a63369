/*
 * Tests how the interpreter's prompt instructions behave: value requests and macro value requests,
 * the controller message window, yes/no questions and information, and the message log and its
 * switch. Each test runs script lines through the fixture, then checks the window's fields and
 * timer, the variables and channels an answer lands in, the log, or the lines that were queued or
 * seen. A macro value request does not let run return until its window closes, so its answer is
 * set up beforehand on a zero-delay timer. Window accessors return null once a window has closed,
 * and tests use that to check that sending, timing out or clicking closes it.
 */
#include "InterpreterFixture.h"
#include "TestSupport.h"
#include "windows/PromptWindows.h"
#include "windows/frmMsgs.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class PromptInstructionsTest : public InterpreterFixture {
protected:
    // Answers the macro value request once it is up (it holds the interpreter).
    void answerMacroRequest(const QString& text) {
        // The zero-delay timer fires from the event loop that spins while the window is open. A
        // failed ASSERT inside the lambda only leaves the lambda, so the test goes on and fails on
        // what was stored.
        QTimer::singleShot(0, [text] {
            frmMGetVal* form = macroValueRequestWindow();
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isVisible());
            form->txtReqVal->setText(text);
            QTest::keyClick(form->txtReqVal, Qt::Key_Return); // Enter presses the default button
        });
    }
};

TEST_F(PromptInstructionsTest, ValueRequestShowsItsDefaultPromptAndCountDown) {
    // Default 5 is shown as " 5", with a leading blank. A 10-second time-out gives a 10000 ms
    // timer, and the label starts one below it, at 9.
    run("!REQD 5,10,Enter a value, please");
    frmGetVal* form = valueRequestWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Value Request");
    EXPECT_EQ(form->txtReqVal->text(), " 5");
    EXPECT_EQ(form->textBox->toPlainText(), "Enter a value, please");
    EXPECT_EQ(form->lblSeconds->text(), "9");
    EXPECT_TRUE(form->tmrReq.isActive());
    EXPECT_EQ(form->tmrReq.interval(), 10000);

    // A second request only brings the open one forward.
    run("!REQD 7,20,Other");
    EXPECT_EQ(valueRequestWindow(), form);
    EXPECT_EQ(form->txtReqVal->text(), " 5");

    // Calling the timer slot directly stands in for the time-out running out, which closes the
    // window.
    form->tmrReq_Timer();
    EXPECT_EQ(valueRequestWindow(), nullptr);
}

TEST_F(PromptInstructionsTest, TimeOutsAreCappedAndNegativeMeansNone) {
    struct Case { const char* line; int interval; bool active; const char* label; };
    // The label always starts at the seconds minus one. 90 is capped at 60000 ms and shows 59.
    // Half a second gives 500 ms and shows -0.5. Any negative value leaves the timer stopped and
    // shows -1. A line with only one field still gets a 5-second timer.
    const Case cases[] = {
        {"!REQD 1,90,x", 60000, true, "59"},
        {"!REQD 1,0.5,x", 500, true, "-0.5"},
        {"!REQD 1,-5,x", 0, false, "-1"},
        {"!REQD 5", 5000, true, "4"},
    };
    for (const Case& c : cases) {
        run(c.line);
        frmGetVal* form = valueRequestWindow();
        ASSERT_NE(form, nullptr) << c.line;
        EXPECT_EQ(form->tmrReq.interval(), c.interval) << c.line;
        EXPECT_EQ(form->tmrReq.isActive(), c.active) << c.line;
        EXPECT_EQ(form->lblSeconds->text(), c.label) << c.line;
        form->cmdSend->click(); // not connected: nothing goes out
        EXPECT_EQ(valueRequestWindow(), nullptr) << c.line;
    }
}

TEST_F(PromptInstructionsTest, MacroValueRequestStoresTheAnswer) {
    answerMacroRequest("42");
    run("!MREQ 3,20,Level?,7");
    EXPECT_EQ(G().MathVars[7].read().toText(), "42");
    EXPECT_EQ(G().chan.AinVal[7].toText(), "42");
    EXPECT_EQ(macroValueRequestWindow(), nullptr);
    EXPECT_TRUE(logged().isEmpty());

    // Out of one table's range: only the other is set, and that is reported.
    const Value before = G().chan.AinVal[99];
    answerMacroRequest("5");
    run("!MREQ 3,20,Level?,100");
    EXPECT_EQ(G().MathVars[100].read().toText(), "5");
    EXPECT_EQ(G().chan.AinVal[99], before);
    EXPECT_EQ(logged().size(), 1);
    answerMacroRequest("6");
    run("!MREQ 3,20,Level?,-1");
    // Index -1 is outside both tables, and each table logs its own entry: two more, three in all.
    EXPECT_EQ(logged().size(), 3);
}

// An index left out, or one that is no number, names no slot: the answer
// does not land in variable 0 and channel 0, and the person learns why.
TEST_F(PromptInstructionsTest, MacroValueRequestWithoutANumberedIndexStoresNothing) {
    for (const char* line : {"!MREQ 3,20,Level?", "!MREQ 3,20,Level?,", "!MREQ 3,20,Level?,seven"}) {
        // Slot 0 is preset in both tables so that any stray store there would show. Each line must
        // add exactly one log entry, mentioning Value Request.
        G().MathVars[0] = "kept";
        G().chan.AinVal[0] = 1.5;
        const qsizetype before = logged().size();
        answerMacroRequest("42");
        run(line);
        EXPECT_EQ(G().MathVars[0].read().toText(), "kept") << line;
        EXPECT_EQ(G().chan.AinVal[0], Value(1.5)) << line;
        ASSERT_EQ(logged().size(), before + 1) << line;
        EXPECT_TRUE(logged().last().contains("Value Request")) << line;
    }
    // A number with blanks around it, or a half, still names its slot.
    answerMacroRequest("8");
    // " 6.5 " lands in slot 6, so blanks around the index and its fraction do not stop it naming a
    // slot.
    run("!MREQ 3,20,Level?, 6.5 ");
    EXPECT_EQ(G().MathVars[6].read().toText(), "8");
}

TEST_F(PromptInstructionsTest, MacroValueRequestTakesItsNamedValuesWhenItRuns) {
    G().MathVars[1] = "Depth";
    QTimer::singleShot(0, [] {
        frmMGetVal* form = macroValueRequestWindow();
        ASSERT_NE(form, nullptr);
        // %m1 is replaced by variable 1's text when the instruction runs. A time-out then leaves
        // variable 7 empty.
        EXPECT_EQ(form->txtReqVal->text(), " Depth"); // the default as written
        EXPECT_EQ(form->textBox->toPlainText(), "Level?");
        form->tmrReq_Timer(); // timed out: nothing stored
    });
    run("!MREQ %m1,20,Level?,7");
    EXPECT_EQ(G().MathVars[7].read().toText(), "");
}

// A default longer than a line edit's usual limit comes back whole.
TEST_F(PromptInstructionsTest, MacroValueRequestKeepsALongDefault) {
    // 40000 characters is more than QLineEdit's default limit of 32767. The stored value is the
    // default with its leading blank, one character longer.
    const QString text(40000, u'x');
    G().MathVars[1] = text;
    QTimer::singleShot(0, [] { QTest::keyClick(macroValueRequestWindow()->txtReqVal, Qt::Key_Return); });
    run("!MREQ %m1,20,Level?,7");
    const QString stored = G().MathVars[7].read().toText();
    EXPECT_EQ(stored.size(), text.size() + 1);
    EXPECT_TRUE(stored == " " + text);
}

// What the user types as a value request opens replaces the default.
TEST_F(PromptInstructionsTest, TypingAnswersAValueRequest) {
    run("!REQD 5,10,Enter a value");
    frmGetVal* form = valueRequestWindow();
    ASSERT_NE(form, nullptr);
    // The window must be active before typing, so that the keys reach the focused answer field.
    // Typing replaces " 5" rather than adding to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::keyClicks(QApplication::focusWidget(), "42");
    EXPECT_EQ(form->txtReqVal->text(), "42");

    QTimer::singleShot(0, [] {
        frmMGetVal* macroForm = macroValueRequestWindow();
        ASSERT_NE(macroForm, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(macroForm));
        QTest::keyClicks(QApplication::focusWidget(), "17");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    run("!MREQ 3,20,Level?,7");
    EXPECT_EQ(G().MathVars[7].read().toText(), "17");
}

TEST_F(PromptInstructionsTest, MessageWindowCountsDownWithoutTimeOut) {
    // A zero time-out leaves the timer stopped. The \n and \t escapes become a newline and a tab
    // in the window, while MsgText keeps the line break as CR LF. Timer1 keeps counting down past
    // -1.
    run("!UMSG 0,a\\nb\\tc");
    frmCtlMsg* form = controllerMessageWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Micro Message");
    EXPECT_EQ(form->textBox->toPlainText(), "a\nb\tc");
    EXPECT_EQ(session().MsgText, "a\r\nb\tc");
    EXPECT_FALSE(form->tmrReq.isActive());
    EXPECT_EQ(form->lblSeconds->text(), "-1");
    QStringList counted;
    for (int i = 0; i < 3; ++i) {
        form->Timer1_Timer();
        counted << form->lblSeconds->text();
    }
    EXPECT_EQ(counted, QStringList({"-1", "-2", "-3"}));

    // A second message reuses the open window with new text, and Command1 closes it.
    run("!UMSG 3,next");
    ASSERT_NE(controllerMessageWindow(), nullptr);
    EXPECT_EQ(controllerMessageWindow()->textBox->toPlainText(), "next");
    controllerMessageWindow()->Command1->click();
    EXPECT_EQ(controllerMessageWindow(), nullptr);
}

// The program ending while a new message window lets events run as it
// loads: the window goes with the others, and its load does not go on.
TEST_F(PromptInstructionsTest, MessageWindowUnloadedWhileItLoads) {
    // The unload is queued to fire while the window is still loading.
    QTimer::singleShot(0, [] { unloadPromptWindows(); });
    run("!UMSG 0,hello");
    EXPECT_EQ(controllerMessageWindow(), nullptr);
}

TEST_F(PromptInstructionsTest, ControllerTextIsNeverMarkup) {
    run("!UMSG 0,<b>bold</b>");
    EXPECT_EQ(controllerMessageWindow()->textBox->toPlainText(), "<b>bold</b>");
}

TEST_F(PromptInstructionsTest, QuestionsAndInformation) {
    run("!INFO Done, really");
    ASSERT_EQ(prompts_.asked().size(), 1);
    // Only the text before the first comma is shown.
    EXPECT_EQ(prompts_.asked().last().text.trimmed(), "Done");
    EXPECT_EQ(prompts_.asked().last().buttons, Prompts::OkOnly | Prompts::Information);

    // With no answer queued, the question gets No, so the embedded !AMAX 9 is skipped and the next
    // line's 3 stays.
    feed("!MRYN Go on?,!AMAX 9\r!AMAX 3\r"); // unanswered: No
    EXPECT_EQ(Plot().AMax, Value(3));
    prompts_.answerMsg(Prompts::Yes);
    spyOn("AMAX");
    // Yes runs the embedded instruction before the line that follows it.
    feed("!MRYN Go on?,!AMAX 9\r!AMAX 3\r");
    EXPECT_EQ(seenLines(), QStringList({"!AMAX 9\r", "!AMAX 3\r"}));
}

TEST_F(PromptInstructionsTest, YesInFramedModeQueuesOneFrame) {
    session().bracecheck = kTrue;
    prompts_.answerMsg(Prompts::Yes);
    run("!MRYN q,!BELL");
    // In framed mode, Yes queues the embedded instruction as one braced frame ending in CR.
    EXPECT_EQ(queue(), "{!BELL}\r");
}

TEST_F(PromptInstructionsTest, LogListMessagesAndSwitch) {
    // Everything after the instruction name is logged, leading blanks and commas included.
    run("!DBUG  note, kept");
    EXPECT_EQ(logged().last(), "  note, kept");
    MsgsForm().addEntry({"m"});
    run("!CLRM");
    EXPECT_TRUE(testsupport::textsOf(MsgsForm().entries()).isEmpty());
    struct Case { const char* param; bool on; };
    // on, 1 and CONNECTION turn messages off; 0, OFF and an empty parameter turn them back on.
    for (const Case& c : {Case{" on", true}, Case{" 0", false}, Case{" 1", true}, Case{" OFF", false},
                          Case{" CONNECTION", true}, Case{"", false}}) {
        run(QString("!MOFF") + c.param);
        EXPECT_EQ(session().msgsOff, toFlag(c.on)) << c.param;
    }
}

} // namespace
