/*
 * Tests the !APPA, !APPE and !APPS instructions and the two wave-sound switches. !APPA opens
 * documents or addresses, !APPE starts programs and !APPS types keys into the last program
 * started. The fixture swaps in a recording launcher and key sender, so nothing real starts. The
 * tests read back the calls those fakes received, the prompts asked, the log and
 * session().appTask. While the mnuReqApp menu item is checked, anything but a plain document in
 * the documents folder or a web address must be confirmed first.
 */
#include "InterpreterFixture.h"
#include "platform/KeySender.h"
#include "platform/Launcher.h"
#include "state/Session.h"
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class ApplicationInstructionsTest : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        // The fakes are members of this fixture. TearDown therefore clears both hooks before the
        // fixture is destroyed, so no later code reaches them.
        setLauncher(&launcher);
        setKeySender(&keys);
        // Resets the prompt record so that each test counts only its own questions.
        prompts_.clearAsked();
    }
    void TearDown() override {
        setLauncher(nullptr);
        setKeySender(nullptr);
        InterpreterFixture::TearDown();
    }
    // Creates or empties the file, so that the lookup done by !APPA finds it.
    void touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // Keeps only the OpenDocument calls, in the order they were made.
    QStringList opened() const {
        QStringList out;
        for (const auto& call : launcher.calls())
            if (call.kind == RecordingLauncher::Kind::OpenDocument) out << call.target;
        return out;
    }
    RecordingLauncher launcher;
    RecordingKeySender keys;
};

// The guard is on, yet a .txt file inside DocPath and an https address both open with no question.
// A successful open sets appTask to 1.
TEST_F(ApplicationInstructionsTest, HarmlessDocumentsAndWebAddressesOpenUnasked) {
    ASSERT_TRUE(main().mnuReqApp->isChecked());
    touch(G().DocPath + "readme.txt");
    run("!APPA readme.txt");
    run("!APPA https://example.com/a.b");
    EXPECT_EQ(opened(), QStringList({G().DocPath + "readme.txt", "https://example.com/a.b"}));
    EXPECT_TRUE(prompts_.asked().isEmpty());
    EXPECT_TRUE(logged().isEmpty()); // an address is no file to look for
    EXPECT_EQ(session().appTask, Value(1));
}

TEST_F(ApplicationInstructionsTest, AnythingElseAsksWhileTheGuardIsOn) {
    const QString outside = QDir(G().DocPath).absoluteFilePath("../outside.txt");
    touch(outside);
    touch(G().DocPath + "setup.exe");
    // Each case needs confirmation for a different reason. The prompt shows the target as written,
    // resolved against DocPath but not normalised, so "../outside.txt" appears unchanged.
    struct Case { const char* name; QString line; QString target; };
    const Case cases[] = {
        {"a program", "!APPA setup.exe", G().DocPath + "setup.exe"},
        {"a name without a dot", "!APPA xterm", G().DocPath + "xterm"},
        {"out of the documents folder", "!APPA ../outside.txt", G().DocPath + "../outside.txt"},
        {"an absolute path", "!APPA " + outside, outside},
        {"another scheme", "!APPA ftp://example.com/x.txt", "ftp://example.com/x.txt"},
        {"a missing document", "!APPA missing.txt", G().DocPath + "missing.txt"},
    };
    for (const Case& c : cases) {
        prompts_.clearAsked();
        run(c.line); // unanswered: the default No
        ASSERT_EQ(prompts_.asked().size(), 1) << c.name;
        const auto& q = prompts_.asked().first();
        EXPECT_EQ(q.title, "Application Startup") << c.name;
        // The low four bits hold the button set. DefaultButton2 makes No the default, so an
        // unanswered prompt refuses.
        EXPECT_EQ(q.buttons & 0xF, Prompts::YesNo) << c.name;
        EXPECT_TRUE(q.buttons & Prompts::DefaultButton2) << c.name;
        EXPECT_EQ(q.text, "The associated program for \r\n" + c.target +
                              "\r\n is being started by a macro.\r\nALLOW THE APPLICATION TO BE STARTED?\r\n"
                              "Click NO if unsure of the source")
            << c.name;
    }
    // Six refusals produce no launcher call and no log entry, including for the missing document.
    EXPECT_TRUE(launcher.calls().isEmpty());
    EXPECT_TRUE(logged().isEmpty());

    // Allowed, a missing document is reported and still handed on.
    prompts_.answerMsg(Prompts::Yes);
    run("!APPA missing.txt");
    EXPECT_EQ(opened(), QStringList{G().DocPath + "missing.txt"});
    EXPECT_EQ(logged().size(), 1);
    // The log line has two blanks between "!APPA" and the name.
    EXPECT_TRUE(logged().first().contains("Could not find file for !APPA  missing.txt"));

    // Off, nothing is asked.
    main().mnuReqApp->setChecked(false);
    prompts_.clearAsked();
    run("!APPA setup.exe");
    EXPECT_TRUE(prompts_.asked().isEmpty());
    // Two opens in total: missing.txt from above and setup.exe now, which opened without a prompt.
    EXPECT_EQ(opened().size(), 2);
}

// What the desktop could not open is reported, once, a missing file included.
TEST_F(ApplicationInstructionsTest, WhatCouldNotBeOpenedIsReportedOnce) {
    main().mnuReqApp->setChecked(false);
    touch(G().DocPath + "there.txt");
    // Every launcher call now fails. The existing file, the address and the missing file each give
    // exactly one report, and each leaves appTask at 0.
    launcher.setResult(false);
    for (const QString name : {"there.txt", "https://example.com/", "missing.txt"}) {
        const qsizetype before = logged().size();
        run("!APPA " + name);
        ASSERT_EQ(logged().size(), before + 1) << name.toStdString();
        EXPECT_TRUE(logged().last().contains("Could not find file for !APPA  " + name)) << name.toStdString();
        EXPECT_EQ(session().appTask, Value(0)) << name.toStdString();
    }
    EXPECT_EQ(launcher.calls().size(), 3);
}

// The line is split as a command line: quotes group "b c", and ";rm" is passed as a plain
// argument. The prompt still shows the whole line. appTask takes the value the recording launcher
// returns for a started program, which the key test below expects to see activated.
TEST_F(ApplicationInstructionsTest, ProgramsStartWithAnArgumentListNeverAShell) {
    prompts_.answerMsg(Prompts::Yes);
    run("!APPE prog a \"b c\" ;rm");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_TRUE(prompts_.asked().first().text.startsWith("The application \r\n prog a \"b c\" ;rm\r\n"));
    ASSERT_EQ(launcher.calls().size(), 1);
    EXPECT_EQ(launcher.calls()[0].kind, RecordingLauncher::Kind::StartProgram);
    EXPECT_EQ(launcher.calls()[0].target, "prog");
    EXPECT_EQ(launcher.calls()[0].args, QStringList({"a", "b c", ";rm"}));
    EXPECT_EQ(session().appTask, Value(1000));

    run("!APPE prog"); // answered No by default
    EXPECT_EQ(launcher.calls().size(), 1);

    // With the guard off and the launcher failing, the failure is reported as a missing
    // application.
    main().mnuReqApp->setChecked(false);
    launcher.setResult(false);
    run("!APPE missing");
    EXPECT_EQ(launcher.calls().size(), 2);
    ASSERT_EQ(logged().size(), 1);
    EXPECT_TRUE(logged().first().contains("Could not find application"));
}

// The program's own folders hold blanks, and the values that name them give
// them without quotes: a run of words that names a program file is the
// program, the words after it its arguments.
TEST_F(ApplicationInstructionsTest, AProgramPathWithBlanksNeedsNoQuotes) {
    main().mnuReqApp->setChecked(false);
    // A precondition for the cases below: the documents folder path must contain a blank.
    ASSERT_TRUE(G().DocPath.contains(' '));
    const QString program = G().DocPath + "run me";
    touch(program);
    touch(G().DocPath + "plain");
    // Only "run me" is made executable. "plain" is not, so for it the words are split as usual.
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The expected split of the non-executable path is computed the same way, so the blank in
    // DocPath splits it.
    QStringList plainWords = QProcess::splitCommand(G().DocPath + "plain x");
    const QString plainFirst = plainWords.takeFirst();
    struct Case { QString line; QString target; QStringList args; };
    const Case cases[] = {
        {"!APPE (DOCPATH)run me a  \"b c\"", program, {"a", "b c"}},
        {"!APPE " + program + "  ", program, {}},
        {"!APPE \"" + program + "\" a", program, {"a"}},
        // Only a program file counts; otherwise the words are taken as before.
        {"!APPE " + G().DocPath + "plain x", plainFirst, plainWords},
    };
    for (const Case& c : cases) {
        const qsizetype before = launcher.calls().size();
        feed(c.line + '\r');
        ASSERT_EQ(launcher.calls().size(), before + 1) << c.line.toStdString();
        EXPECT_EQ(launcher.calls().last().target, c.target) << c.line.toStdString();
        EXPECT_EQ(launcher.calls().last().args, c.args) << c.line.toStdString();
    }
}

// !APPS activates the id of the program started last (1000) and types the keys with a blank in
// front. {ENTER} parses the same as "~".
TEST_F(ApplicationInstructionsTest, KeysGoToTheProgramStartedLastWithTheBlankFirst) {
    main().mnuReqApp->setChecked(false);
    run("!APPE prog");
    run("!APPS ab{ENTER}");
    EXPECT_EQ(keys.activated(), QList<qint64>{1000});
    ASSERT_EQ(keys.typed().size(), 1);
    EXPECT_EQ(keys.typed()[0], *parseKeyString(" ab~"));
    EXPECT_TRUE(logged().isEmpty());
    EXPECT_EQ(session().errLogged, kFalse);
}

// Each failure gives exactly one "Application not open" report and sets errLogged. Keys are handed
// on only when activation and parsing both succeed but typing fails.
TEST_F(ApplicationInstructionsTest, NoProgramOrBadKeysReportAndTypeNothing) {
    struct Case {
        const char* name;
        bool activates;
        bool types;
        QString line;
        qsizetype handed; // whether the keys were handed on to be typed
    };
    const Case cases[] = {
        {"no window to activate", false, true, "!APPS %{F4}", 0},
        {"an unknown key name", true, true, "!APPS {NOPE}", 0},
        {"an unbalanced parenthesis", true, true, "!APPS +(ab", 0},
        {"groups nested without end", true, true, "!APPS " + QString(1000000, '(') + QString(1000000, ')'), 0},
        {"a key the keyboard lacks", true, false, "!APPS x", 1},
    };
    for (const Case& c : cases) {
        keys.setResults(c.activates, c.types);
        const qsizetype before = logged().size();
        const qsizetype typed = keys.typed().size();
        run(c.line);
        ASSERT_EQ(logged().size(), before + 1) << c.name;
        EXPECT_TRUE(logged().last().contains("Application not open")) << c.name;
        EXPECT_EQ(keys.typed().size() - typed, c.handed) << c.name;
        EXPECT_NE(session().errLogged, kFalse) << c.name;
    }
}

// PSND and WAVS both set the same menu item.
TEST_F(ApplicationInstructionsTest, WaveSoundsSwitch) {
    run("!PSND OFF");
    EXPECT_FALSE(main().mnuPlayWav->isChecked());
    run("!WAVS ON");
    EXPECT_TRUE(main().mnuPlayWav->isChecked());
}

} // namespace
