/*
 * Tests for how "!MACR" calls turn macro files into queued lines: the runner finds the file in the
 * macro folder, takes the routine under the named header (or the opening section when no routine
 * is named), and puts its lines in front of what already waits in session().rawdatain. The
 * MacroRunner fixture writes "t.zmc" and seeds that queue with "waiting\r", so each check can see
 * where the routine's lines landed. Further groups cover framed-line mode, file lookup and folder
 * limits, MacParse's split of a call into routine and arguments, and start-up and command-line
 * macros.
 */
#include "MacroFixture.h"
#include "TestSupport.h"
#include "core/ErrorLog.h"
#include "macro/MacroFiles.h"
#include "macro/MacroRunner.h"
#include "core/PlotState.h"
#include "state/Settings.h"
#include "windows/frmOptions.h"

namespace {

// The opening section before the first ENDMAC is only a comment line; Blink's second line keeps
// "%m0" as text, because queued lines are not expanded.
const QString kBlinkFile = "' test macro\n"
                           "ENDMAC\n"
                           "Blink:\n"
                           "!AMAX 5\n"
                           "!AMIN %m0\n"
                           "ENDMAC\n";

class MacroRunner : public MacroFixture {
protected:
    // The queue starts as "waiting\r" so every expected queue ends with it, which shows that the
    // routine went in front of it rather than behind.
    void SetUp() override {
        MacroFixture::SetUp();
        write(macroFolder() + "t.zmc", kBlinkFile);
        session().rawdatain.setText("waiting\r");
    }
    // Both sides of each queue comparison go through testsupport::visible, so a mismatch is
    // printed the same way on both.
    QString shownQueue() { return testsupport::visible(queue()); }
};

TEST_F(MacroRunner, RoutineLinesGoInFrontWithTheirArgument) {
    // File "t", routine "Blink", and argument "5", which becomes %m0; curMacro then reads the file
    // name with its extension.
    run("!MACR t.Blink,5");
    EXPECT_EQ(var(0), "5");
    EXPECT_EQ(shownQueue(), testsupport::visible("!AMAX 5\r!AMIN %m0\rwaiting\r"));
    EXPECT_EQ(session().curMacro.read(), "t.zmc");
}

TEST_F(MacroRunner, FramedLineModeFramesEveryLine) {
    session().bracecheck = kTrue;
    run("!MACR t.Blink,5");
    EXPECT_EQ(shownQueue(), testsupport::visible("{!AMAX 5}\r{!AMIN %m0}\rwaiting\r"));
}

// With "ASCII Error Trap" the intake takes only framed lines: a "(;)" that
// separates two lines, or that carries an object's action on to the next
// line, must leave every line framed, as a typed line is.
TEST_F(MacroRunner, FramedLineModeKeepsSeparatedAndContinuedLinesFramed) {
    // The error trap plus bracecheck make the intake accept only braced lines, so the call below
    // is fed braced and the queue is emptied first.
    settings().mnuErrT = true;
    session().bracecheck = kTrue;
    session().rawdatain.clear();
    write(macroFolder() + "sep.zmc", "!AMAX 70(;)!AMIN 30\n!POBJ oBack.C=!AMAX 1(;)\n!AMIN 2\nENDMAC\n");
    feed("{!MACR sep}\r");
    EXPECT_FALSE(loggedContaining("Bad Data")) << logged().join('|').toStdString();
    EXPECT_EQ(Plot().AMax, 70);
    EXPECT_EQ(Plot().AMin, 30);
    // The carried-on action is stored on the object with "(ER)" where the "(;)" stood, and both
    // parts stay in one line.
    EXPECT_EQ(G().oBackCode.text, "!AMAX 1(ER)!AMIN 2");
}

// The start-up macro's call is queued by the program itself: in framed-line
// mode it must come framed, or the intake drops it as unframed.
TEST_F(MacroRunner, FramedLineModeRunsTheStartUpMacro) {
    settings().mnuErrT = true;
    session().bracecheck = kTrue;
    write(macroFolder() + "su.zmc", "!AMAX 70\nENDMAC\n");
    // No "!MACR" is fed here; "!MACS" itself queues the call to this file.
    session().StartUpMacT = "su.zmc";
    session().rawdatain.clear();
    feed("{!MACS}\r");
    EXPECT_FALSE(loggedContaining("Bad Data")) << logged().join('|').toStdString();
    EXPECT_EQ(Plot().AMax, 70);
}

TEST_F(MacroRunner, NoRoutineRunsTheInitialSection) {
    run("!MACR t");
    // With no routine, the section before the first ENDMAC is queued, here the single comment
    // line.
    EXPECT_EQ(shownQueue(), testsupport::visible("' test macro\rwaiting\r"));
}

TEST_F(MacroRunner, InitMarkerKeepsWhatFollowsIt) {
    write(macroFolder() + "i.zmc", "!AMAX 1\nINIT:\n!AMAX 2\nENDMAC\n");
    run("!MACR i");
    // The "!AMAX 1" before the marker is dropped, and the queue begins with an empty line ahead of
    // "!AMAX 2".
    EXPECT_EQ(shownQueue(), testsupport::visible("\r!AMAX 2\rwaiting\r"));
}

// Only the start section is looked for after "INIT:"; a routine keeps a
// line that says it.
TEST_F(MacroRunner, RoutineKeepsALineThatSaysInit) {
    write(macroFolder() + "s.zmc", "Go:\n!USRS Sensor init: done\n!AMAX 2\nENDMAC\n");
    run("!MACR s.Go");
    EXPECT_EQ(shownQueue(), testsupport::visible("!USRS Sensor init: done\r!AMAX 2\rwaiting\r"));
}

TEST_F(MacroRunner, RoutineNameMatchesAnyCase) {
    run("!MACR t.BLINK");
    EXPECT_TRUE(queue().startsWith("!AMAX 5\r"));
}

// A routine starts at its own header line, not at a comment that names it
// nor at a longer routine name that ends in its name.
TEST_F(MacroRunner, RoutineStartsAtItsOwnHeaderLine) {
    write(macroFolder() + "h.zmc", "' Timer: logs a tick\n!AMAX 1\nENDMAC\nStopTimer:\n!AMAX 2\nENDMAC\n"
                                   "Timer:\n!AMAX 3\nENDMAC\n  Go: indented\n!AMAX 4\nENDMAC\n");
    // "Timer" must skip the comment that names it and "StopTimer:", and take the third header.
    run("!MACR h.Timer");
    EXPECT_EQ(shownQueue(), testsupport::visible("!AMAX 3\rwaiting\r"));
    // The first run put its lines in front, so the queue is reset before the second call.
    session().rawdatain.setText("waiting\r");
    // An indented header with text after its colon still starts "Go", matched here in lower case.
    run("!MACR h.go");
    EXPECT_EQ(shownQueue(), testsupport::visible("!AMAX 4\rwaiting\r"));
}

TEST_F(MacroRunner, MissingRoutineIsListedAndNothingQueued) {
    // With a default macro set, a missing routine is reported together with the file it was looked
    // for in.
    session().StartUpMac = "t";
    run("!MACR t.Nope,5");
    EXPECT_EQ(queue(), "waiting\r");
    EXPECT_TRUE(loggedContaining("Macro routine Nopenot found in t.zmc"));
}

TEST_F(MacroRunner, MissingRoutineWithoutDefaultMacroReportsTheFile) {
    run("!MACR t.Nope");
    EXPECT_EQ(queue(), "waiting\r");
    EXPECT_TRUE(loggedContaining("Macro " + macroFolder() + "t.zmc not found."));
}

TEST_F(MacroRunner, RoutineFoundInTheDefaultMacro) {
    write(macroFolder() + "u.zmc", "ENDMAC\n");
    session().StartUpMac = "t";
    run("!MACR u.Blink");
    EXPECT_TRUE(queue().startsWith("!AMAX 5\r"));
    // The lines come from the default macro "t", but curMacro keeps the file that was named in the
    // call.
    EXPECT_EQ(session().curMacro.read(), "u.zmc");
}

TEST_F(MacroRunner, MissingFileIsReported) {
    run("!MACR nothing.Blink");
    EXPECT_EQ(queue(), "waiting\r");
    EXPECT_TRUE(loggedContaining("Macro " + macroFolder() + "nothing.zmc not found."));
}

// Its last line would otherwise join the first line that was waiting.
TEST_F(MacroRunner, RoutineWithoutFinalLineEndStillEndsItsLine) {
    write(macroFolder() + "e.zmc", "Go:\n!AMAX 5");
    run("!MACR e.Go");
    EXPECT_EQ(shownQueue(), testsupport::visible("!AMAX 5\rwaiting\r"));
}

// A last line ending in "(;)" would carry on into the first line that was
// waiting, the controller's maybe: it ends with the routine.
TEST_F(MacroRunner, RoutineEndingInACarryOnEndsItsLastLine) {
    // The cases with and without an ENDMAC must give the same queue; the queue is reset on each
    // pass because each run adds to its front.
    for (const char* text : {"Go:\n!AMAX 5(;)\nENDMAC\n", "Go:\n!AMAX 5(;)"}) {
        SCOPED_TRACE(testsupport::visible(text).toStdString());
        write(macroFolder() + "c.zmc", text);
        session().rawdatain.setText("waiting\r");
        run("!MACR c.Go");
        EXPECT_EQ(shownQueue(), testsupport::visible("!AMAX 5\rwaiting\r"));
    }
}

// A file written on this system ends its lines with line feeds alone; one
// edited here and there mixes the ends.
TEST_F(MacroRunner, EveryLineEndEndsALine) {
    // Plain line feeds, and a mix of lone carriage returns, "\n\r" and "\r\n", must each give the
    // same two lines.
    for (const char* text : {"Go:\n!AMAX 5\n!AMIN 1\nENDMAC\n", "Go:\r!AMAX 5\n\r!AMIN 1\r\nENDMAC\n"}) {
        SCOPED_TRACE(testsupport::visible(text).toStdString());
        write(macroFolder() + "lf.zmc", text, false);
        session().rawdatain.setText("waiting\r");
        run("!MACR lf.Go");
        EXPECT_EQ(shownQueue(), testsupport::visible("!AMAX 5\r!AMIN 1\rwaiting\r"));
    }
}

TEST_F(MacroRunner, OlderTextFileIsRead) {
    write(macroFolder() + "old.TXT", "Go:\n!AMAX 6\nENDMAC\n");
    // When the extension is named, the file is found even though its extension on disk is in
    // capitals.
    run("!MACR old.txt.Go");
    EXPECT_TRUE(queue().startsWith("!AMAX 6\r"));
}

TEST_F(MacroRunner, FileNameLetterCaseIgnored) {
    write(macroFolder() + "Mixed.zmc", "Go:\n!AMAX 7\nENDMAC\n");
    run("!MACR mixed.Go");
    EXPECT_TRUE(queue().startsWith("!AMAX 7\r"));
}

TEST_F(MacroRunner, PathValueIsTheMacroFolder) {
    write(macroFolder() + "p.zmc", "Go:\n!BIMG (PATH)x.jpg\nENDMAC\n");
    run("!MACR p.Go");
    // "(PATH)" is replaced by the macro folder as the lines are queued, unlike "%m0" in Blink.
    EXPECT_TRUE(queue().startsWith("!BIMG " + macroFolder() + "x.jpg\r"));
}

TEST_F(MacroRunner, LongMacroRaisesTheQueueSize) {
    OptionsForm().txtBuffer->setText("10");
    session().rawdatain.setText(QString(1000, 'x') + "\r");
    run("!MACR t.Blink");
    // The buffer is raised from 10 to the queue's length plus 500: 1001 waiting characters plus 8
    // and 10 for Blink's two lines gives 1019, so 1519.
    EXPECT_EQ(textValue(OptionsForm().txtBuffer->text()), double(queue().size()) + 500);
}

TEST_F(MacroRunner, RelativeNameMayNotLeaveTheMacroFolder) {
    write(program_.path() + "/x.zmc", "Go:\n!AMAX 8\nENDMAC\n");
    // The file exists one folder up, so only the folder rule keeps it from being read.
    run("!MACR ../x.Go");
    EXPECT_EQ(queue(), "waiting\r");
    EXPECT_TRUE(loggedContaining("Macro name leaves the macro folder"));
}

TEST_F(MacroRunner, FullPathOutsideTheFoldersOnlyWhenChosen) {
    QTemporaryDir elsewhere;
    write(elsewhere.path() + "/x.zmc", "Go:\n!AMAX 8\nENDMAC\n");
    run("!MACR " + elsewhere.path() + "/x.Go");
    EXPECT_EQ(queue(), "waiting\r");
    EXPECT_TRUE(loggedContaining("is outside the macro and documents folders"));

    // Once this one file is allowed, the same call is read and queued.
    allowMacroFile(elsewhere.path() + "/x.zmc");
    run("!MACR " + elsewhere.path() + "/x.Go");
    EXPECT_TRUE(queue().startsWith("!AMAX 8\r"));
}

TEST_F(MacroRunner, FullPathInTheDocumentsFolderIsRead) {
    write(G().DocPath + "d.zmc", "Go:\n!AMAX 9\nENDMAC\n");
    run("!MACR " + G().DocPath + "d.Go");
    EXPECT_TRUE(queue().startsWith("!AMAX 9\r"));
}

class CommandLineMacro : public ProgramFixture {};

TEST_F(CommandLineMacro, RunsFromAnywhere) {
    QTemporaryDir elsewhere;
    writeMacroFile(elsewhere.path() + "/run.zmc", "!MATH %m1 = 3\nENDMAC\n");
    // The macro sits outside every macro folder and is given on the command line.
    start(elsewhere.path() + "/run.zmc");
    pump().Timer3.stop();
    // Timer3 is stopped and Timer5's handler is called directly, so the start-up step runs once,
    // under the test's control.
    main().Timer5_Timer();
    // ProcessData runs while a whole line waits, with 100 calls at most, so a queue that never
    // drains still ends the test.
    for (int calls = 0; calls < 100 && session().rawdatain.indexOf(QChar('\r')) >= 0; ++calls) ProcessData();
    EXPECT_EQ(G().MathVars[1].read().toText(), "3");
}

// ---------------------------------------------------------------- MacParse

struct ParseRow {
    const char* id;
    QString call;
    QString routine;
    std::vector<std::pair<int, QString>> vars;  // math variable, value
    std::vector<std::pair<int, QString>> data;  // DataVal entry, value
};

// gtest prints only the row's id, which is also the name of its instance.
void PrintTo(const ParseRow& row, std::ostream* os) { *os << row.id; }

class ParseRows : public MacroFixture, public ::testing::WithParamInterface<ParseRow> {};

TEST_P(ParseRows, ArgumentsReachTheVariables) {
    // Every entry starts as "old", so an entry that a call leaves untouched still reads "old".
    for (int i = 0; i < 101; ++i) G().MathVars[std::size_t(i)] = Value("old");
    for (int i = 0; i < 100; ++i) G().DataVal[std::size_t(i)] = Value("old");
    session().macCall = GetParam().call;
    MacParse();
    EXPECT_EQ(session().macRoutine, GetParam().routine);
    for (const auto& [n, v] : GetParam().vars) EXPECT_EQ(var(n), v) << "%m" << n;
    for (const auto& [n, v] : GetParam().data) EXPECT_EQ(G().DataVal[std::size_t(n)].read().toText(), v) << "DataVal " << n;
}

std::vector<ParseRow> parseRows() {
    // Arguments fill %m from the start index upward; with two or more, each also fills DataVal at
    // 99 minus its variable's index, so "%5,a" puts "a" in DataVal 94; an empty argument is
    // skipped unless it is the last one, and a lone trailing comma stores nothing.
    return {
        {"OneArgumentOnlyTheVariable", ".Go,x", "Go", {{0, "x"}}, {{99, "old"}}},
        {"SeveralAlsoDataValues", ".Go,1,2", "Go", {{0, "1"}, {1, "2"}}, {{99, "1"}, {98, "2"}}},
        {"EmptyArgumentKeepsItsVariable", ".Go,1,,3", "Go", {{0, "1"}, {1, "old"}, {2, "3"}}, {{98, "old"}, {97, "3"}}},
        {"LastEmptyArgumentStored", ".Go,1,", "Go", {{0, "1"}, {1, ""}}, {{98, ""}}},
        {"StartIndexAfterPercent", ".Go%5,a,b", "Go", {{5, "a"}, {6, "b"}, {0, "old"}}, {{94, "a"}}},
        {"StartIndexAfterAmpersand", ".Go&3,a", "Go", {{3, "a"}}, {}},
        {"NoRoutine", "a,b", "", {{0, "a"}, {1, "b"}}, {}},
        {"RoutineWithoutArguments", ".Go", "Go", {{0, "old"}}, {}},
        {"RoutineTrailingComma", ".Go,", "Go", {{0, "old"}}, {}},
    };
}

INSTANTIATE_TEST_SUITE_P(Calls, ParseRows, ::testing::ValuesIn(parseRows()),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(MacroFixture, ArgumentIndexOutOfRangeFails) {
    session().macCall = ".Go%100,a,b";
    // A start index of 100 with two arguments throws, as the test expects, rather than storing
    // anything.
    EXPECT_THROW(MacParse(), RuntimeError);
}

TEST_F(MacroFixture, StartupMacroReplacesTheQueue) {
    session().rawdatain.setText("dropped\r");
    session().StartUpMacT = "startup.zmc";
    session().startUpParams = KeptText{"5"};
    run("!MACS");
    // The waiting "dropped" line is gone; the call names the file without its extension and
    // carries the start-up parameters after a comma.
    EXPECT_EQ(queue(), "!MACR startup,5\r");
    EXPECT_EQ(session().curMacro.read(), "startup");
}

} // namespace
