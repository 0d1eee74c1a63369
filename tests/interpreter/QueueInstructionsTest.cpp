#include "InterpreterFixture.h"
#include "TestSupport.h"
#include "commands/ImmediateLine.h"
#include "macro_builder/MacButtons.h"
#include "platform/SerialControl.h"
#include "windows/frmOptions.h"
#include <QTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <utility>

using testsupport::visible;

namespace {

class QueueInstructionsTest : public InterpreterFixture {};

TEST_F(QueueInstructionsTest, FrontAndBackOfTheQueue) {
    spyOn("AMAX");
    feed("!QADD !AMAX 5\r!AMAX 7\r");
    feed("!ADDQ !AMAX 5\r!AMAX 7\r");
    feed("!QUEU !AMAX 6\r!AMAX 8\r");
    EXPECT_EQ(seenLines(), QStringList({"!AMAX 5\r", "!AMAX 7\r", "!AMAX 7\r", "!AMAX 5\r", "!AMAX 8\r",
                                        "!AMAX 6\r"}));
}

// In framed-line mode the lines the queue instructions put in are framed
// too, so they run instead of being refused as unframed data.
TEST_F(QueueInstructionsTest, FramedLinesQueueFramedLines) {
    spyOn("AMAX");
    main().mnuErrT->setChecked(true);
    feed("{!QADD !AMAX 5}\r{!AMAX 7}\r{!ADDQ  !AMAX 6 }\r{!QUEU}\r");
    // Without the trap the intake takes lines as they come, braces and all.
    main().mnuErrT->setChecked(false);
    feed("!QADD !AMAX 8\r");
    EXPECT_EQ(seenLines(), QStringList({"!AMAX 5\r", "!AMAX 7\r", "!AMAX 6\r", "!AMAX 8\r"}));
    EXPECT_EQ(logged(), QStringList());
}

// A queued text that holds "(;)" (here from a named value) is two lines, and
// one that ends in it carries an object's action on: in framed-line mode
// every line must still reach the intake framed.
TEST_F(QueueInstructionsTest, FramedLinesKeepSeparatedAndContinuedLinesFramed) {
    spyOn("AMAX");
    spyOn("AMIN");
    main().mnuErrT->setChecked(true);
    session().bracecheck = kTrue;
    session().lastMessage = "!AMAX 5(;)!AMIN 3";
    feed("{!QUEU (MESSAGE)}\r{!QADD (MESSAGE)}\r");
    session().lastMessage = "!POBJ oBack.C=!AMAX 1(;)";
    feed("{!QADD (MESSAGE)}\r");
    EXPECT_EQ(seenLines(), QStringList({"!AMAX 5\r", "!AMIN 3\r", "!AMAX 5\r", "!AMIN 3\r"}));
    EXPECT_EQ(logged(), QStringList());
    EXPECT_EQ(G().oBackCode.text, "!AMAX 1(ER)");
}

// A controller's line ending in "(;)" carries on into its next line; a line
// the person queues behind it is not the controller's and must run as typed.
TEST_F(QueueInstructionsTest, LineQueuedBehindAControllersCarriedOnLineRunsAlone) {
    spyOn("AMAX");
    spyOn("AMIN");
    struct Case { const char* controller; bool waited; };
    const Case cases[] = {{"!AMAX 1(;)\r", false}, {"!AMAX 1(;)\r\n", false}, {"!AMAX 1(;)\n", false},
                          {"!AMAX 1(;)\r", true}};
    for (const Case& c : cases) {
        seen_.clear();
        session().rawdatain.clear();
        session().rawdatain.append(QString::fromLatin1(c.controller));
        // The intake has looked at the line already and waits for its end.
        if (c.waited) ProcessData();
        session().QueueFrontFramed(QStringLiteral("!ADDQ !AMIN 2"));
        drain();
        EXPECT_EQ(seenLines(), QStringList({"!AMAX 1\r", "!AMIN 2\r"})) << visible(c.controller).toStdString();
        EXPECT_EQ(visible(queue()), QString()) << visible(c.controller).toStdString();
    }
}

// The program's own text that ends in "(;)" meets a controller's line: put in
// front of it, or queued at the back before it arrives. The carried-on line
// is the text's own and ends with it; the controller's line runs as sent.
TEST_F(QueueInstructionsTest, OwnTextEndingInACarryOnLeavesTheControllersLineAlone) {
    spyOn("AMAX");
    spyOn("AMIN");
    const QString controller = QStringLiteral("!AMIN 2\r");
    const std::pair<const char*, std::function<void(const QString&)>> sources[] = {
        {"action", [](const QString& t) { session().addRaw(t, kFalse); }},
        {"action keeping its breaks", [](const QString& t) { session().addRaw(t, kTrue); }},
        {"immediate line", [](const QString& t) { ImmediateLine::runTypedLine(t); }},
        {"macro button", [](const QString& t) { G().MacButtonCode[0] = KeptText{t}; cmdMacButton_Click(0); }},
        {"!QADD", [this](const QString& t) { run("!QADD " + t); }},
        {"!ADDQ", [this, &controller](const QString& t) {
             session().rawdatain.clear();
             run("!ADDQ " + t);
             session().rawdatain.append(controller);
         }},
    };
    for (const auto& [source, put] : sources) {
        for (const char* text : {"!AMAX 1(;)", "!AMAX 1(;)\r\n"}) {
            const QString own = QString::fromLatin1(text);
            seen_.clear();
            session().rawdatain.setText(controller);
            put(own);
            drain();
            const std::string name = std::string(source) + ": " + visible(own).toStdString();
            EXPECT_EQ(visible(seenLines().join(u'|')).toStdString(), "!AMAX 1<CR>|!AMIN 2<CR>") << name;
            EXPECT_EQ(visible(queue()), QString()) << name;
        }
    }
    EXPECT_EQ(logged(), QStringList());
}

// A value ending in "(;)" (here a variable's, put in after "(CR)" has
// split the line) at the end of a piece: the pieces after the first go back
// to the front of the queue, where the carry-on would join the next piece or
// the line waiting behind them. Each piece ends where the line splits.
TEST_F(QueueInstructionsTest, ValueEndingInACarryOnEndsItsPieceOfALineSplitByCr) {
    spyOn("AMAX");
    spyOn("AMIN");
    struct Case { const char* name; bool framed; bool own; const char* value; const char* line; const char* ran; };
    const char* const ended = "!AMIN 3<CR>|!AMAX 4<CR>|!AMIN 2<CR>";
    const char* const middle = "!AMIN 3<CR>|!AMAX 4<CR>|!AMIN 5<CR>|!AMIN 2<CR>";
    const char* const twice = "!AMIN 3<CR>|!AMAX 4<CR>|!AMAX 4<CR>|!AMIN 5<CR>|!AMIN 2<CR>";
    // A "(;)" inside a piece splits it, framed or not.
    const char* const split = "!AMIN 3<CR>|!AMAX 4<CR>|!AMIN 6<CR>|!AMIN 2<CR>";
    const Case cases[] = {
        {"controller's line", false, false, "4(;)", "!AMIN 3(CR)!AMAX %m1", ended},
        {"controller's framed line", true, false, "4(;)", "!AMIN 3(CR)!AMAX %m1", ended},
        {"own action", false, true, "4(;)", "!AMIN 3(CR)!AMAX %m1", ended},
        {"own framed action", true, true, "4(;)", "!AMIN 3(CR)!AMAX %m1", ended},
        {"a piece before the last", false, false, "4(;)", "!AMIN 3(CR)!AMAX %m1(CR)!AMIN 5", middle},
        {"a framed piece before the last", true, false, "4(;)", "!AMIN 3(CR)!AMAX %m1(CR)!AMIN 5", middle},
        {"own action's piece before the last", false, true, "4(;)", "!AMIN 3(CR)!AMAX %m1(CR)!AMIN 5", middle},
        {"own framed action's piece before the last", true, true, "4(;)", "!AMIN 3(CR)!AMAX %m1(CR)!AMIN 5", middle},
        {"two pieces in the middle", false, false, "4(;)", "!AMIN 3(CR)!AMAX %m1(CR)!AMAX %m1(CR)!AMIN 5", twice},
        {"two framed pieces in the middle", true, false, "4(;)", "!AMIN 3(CR)!AMAX %m1(CR)!AMAX %m1(CR)!AMIN 5", twice},
        {"inside a piece", false, false, "4(;)!AMIN 6", "!AMIN 3(CR)!AMAX %m1", split},
        {"inside a framed piece", true, false, "4(;)!AMIN 6", "!AMIN 3(CR)!AMAX %m1", split},
    };
    for (const Case& c : cases) {
        seen_.clear();
        session().rawdatain.clear();
        main().mnuErrT->setChecked(c.framed);
        session().bracecheck = c.framed ? kTrue : kFalse;
        G().MathVars[1] = QString::fromLatin1(c.value);
        const QString line = QString::fromLatin1(c.line);
        const auto framed = [&c](const QString& l) { return c.framed ? u'{' + l + u'}' : l; };
        if (c.own) {
            session().rawdatain.append(framed("!AMIN 2") + u'\r');
            session().addRaw(line, kFalse);
        } else {
            session().rawdatain.append(framed(line) + u'\r' + framed("!AMIN 2") + u'\r');
        }
        drain();
        EXPECT_EQ(visible(seenLines().join(u'|')).toStdString(), c.ran) << c.name;
        EXPECT_EQ(visible(queue()), QString()) << c.name;
        EXPECT_EQ(logged().join(u'|').toStdString(), "") << c.name;
    }
}

TEST_F(QueueInstructionsTest, ClearingKeepsOnlyTheLineBeingReceived) {
    struct Case { const char* name; bool binary; const char* queue; const char* left; };
    const Case cases[] = {
        {"half a line waits", false, "a\rb\rc\rhal", "\rhal"},
        {"whole lines only", false, "a\rb\r", "\r"},
        {"no line end", false, "hal", "hal"},
        {"lines ended by line feeds", false, "a\nb\nhal", "\nhal"},
        {"a line feed after the last CR", false, "a\r\nb\nc\nhal", "\nhal"},
        {"binary mode", true, "a\rb\rc\rhal", ""},
    };
    for (const Case& c : cases) {
        main().mnuUseBinary->setChecked(c.binary);
        session().rawdatain.setText(c.queue);
        run("!CLRQ");
        EXPECT_EQ(visible(queue()), visible(c.left)) << c.name;
    }
}

TEST_F(QueueInstructionsTest, ParseCharacterAndSplit) {
    run("!PCHR");
    EXPECT_EQ(G().ParseChar, " ");
    EXPECT_EQ(main().mnuParseChar->text(), "Special Parse Character ( )");
    EXPECT_EQ(OptionsForm().txtParseChar->text(), " ");
    run("!PCHR  ; ");
    EXPECT_EQ(G().ParseChar, ";");
    run("!SPLT  a;b;;c ");
    EXPECT_EQ(session().parseParts.read(), QStringList({"a", "b", "", "c"}));
    run("!SPLT  no delimiter ");
    EXPECT_EQ(session().parseParts.read(), QStringList({"no delimiter"}));

    run("!PARS ON");
    EXPECT_TRUE(main().mnuSpecialParse->isChecked());
    EXPECT_TRUE(OptionsForm().optParse->isChecked());
    run("!PARS OFF");
    EXPECT_FALSE(main().mnuSpecialParse->isChecked());
    EXPECT_TRUE(OptionsForm().optACSII->isChecked());
}

TEST_F(QueueInstructionsTest, GrabWithoutAnOpenPortAnswersAtOnce) {
    session().grabText = "old";
    // A grab that waited would let window events run, this one among them.
    bool eventsRan = false;
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&eventsRan] { eventsRan = true; });
    probe.start(0);
    run("!GRAB 5");
    EXPECT_FALSE(eventsRan) << "the grab waited";
    EXPECT_EQ(session().grabText.read(), "?");
    EXPECT_EQ(links().SerialComm->RThreshold(), 1);
}

} // namespace

