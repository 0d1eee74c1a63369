// The "&Macros" and "&User" menus picked in the program started in-process:
// running, editing and choosing macros, the interface lock, the macro
// options, the timer interval and the user buttons.
#include "MenuCommandsFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "core/Globals.h"
#include "core/PlotState.h"
#include "platform/SettingsStore.h"
#include "state/MacroOptions.h"
#include "state/Settings.h"
#include "windows/WindowToggle.h"
#include "windows/frmOptions.h"
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using Kind = ScriptedPrompts::Kind;
using testsupport::visible;

class MacroCommandsTest : public MenuCommandsFixture {
protected:
    QString macroPanel() { return main().sbStatusBar->panel("Macro")->text(); }
    static QString stored(const QString& key) { return getSetting(appSettingsName(), "Settings", key, "<none>"); }
    QString caption(const char* item) { return menuItem(item)->text(); }
};

// Each case sets the start-up macro's name and parameters, leaves text waiting in the raw input,
// and expects the queue to hold nothing but the call. The last case shows the file type is dropped
// from the call, so "Sub\\Test.TXT" becomes "!MACR Sub\\Test". An empty parameter list adds no
// comma.
TEST_F(MacroCommandsTest, RunStartupMacroQueuesOnlyItsCall) {
    // Each tuple is the start-up macro's file name, its parameters and the exact line the pick
    // must queue.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"startup.zmc", "5,6", "!MACR startup,5,6\r"},
        {"startup.zmc", "", "!MACR startup\r"},
        // A "(;)" at the end would carry the call on into the controller's next line.
        {"startup.zmc", "5,6(;)", "!MACR startup,5,6\r"},
        {"Sub\\Test.TXT", "", "!MACR Sub\\Test\r"},
    };
    for (const auto& [macro, params, line] : cases) {
        session().StartUpMacT = macro;
        session().startUpParams = KeptText{params};
        // Unlike the user item test at the end, the expected queue leaves this waiting text out,
        // so the start-up call does not keep it behind itself.
        session().rawdatain.setText("waiting\r");
        pick("mnuRunSU");
        EXPECT_EQ(visible(queue()), visible(line)) << macro;
    }
}

// The file holds a start section and an "R1" routine. Although the last routine and call both
// point at R1, the title must come from the start section, so Run Macro starts at the top of the
// chosen file.
TEST_F(MacroCommandsTest, RunMacroRunsTheStartSectionOfTheChosenFile) {
    // write() stores each "\n" as "\r\n", so the macro text is saved with those line ends.
    write(macroFolder() + "x.zmc", "!TITL FromStart\nENDMAC\nR1:\n!TITL FromR1\nENDMAC\n");
    session().macRoutine = "R1";
    session().macCall = ".R1";
    prompts_.answerFile(macroFolder() + "x.zmc");
    pick("mnuMacLoad");
    // Only the file question is asked. Its defaultText carries the filter list: macros first, then
    // the older ".txt" type, then all files.
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].defaultText, "Macros (*.zmc)|*.zmc|Pre 3.0 Macros (*.txt)|*.txt|All Files (*.*)|*.*");
    // The pick only queues the macro; the title changes once drain() runs what was queued.
    drain();
    EXPECT_EQ(Plot().plotTitle.read().trimmed(), "FromStart");
}

// Run Macro opens where the builder saves, the documents' macro folder (made
// when it is missing), also after a macro of the program's folder ran; that
// folder is one click away. A macro run from elsewhere keeps its folder.
TEST_F(MacroCommandsTest, RunMacroOpensTheDocumentsMacroFolderWithTheProgramFolderBeside) {
    // The documents' macro folder from the globals. Each case deletes it first, so the last check
    // can show whether the pick made it again.
    const QString documents = G().MacroPath;
    QTemporaryDir other;
    const QString elsewhere = other.path() + "/";
    QString tangled = documents + "x.zmc"; // backslashes and a doubled separator are tidied
    // Every "/" becomes "\" and the separator before the file name is doubled. The case expects
    // the start path to come back as documents + "x.zmc".
    tangled.replace('/', '\\').replace("\\x.zmc", "\\\\x.zmc");
    // Each pair is the dialog's last file name and the path the open question must start at. The
    // first four cases (the program's macro file, its folder, a file below it and no name) all
    // start at documents + "untitled.zmc". A file elsewhere keeps its own path.
    const std::pair<QString, QString> cases[] = {
        {program_.path() + "/Macro/Untitled.zmc", documents + "untitled.zmc"}, // as the program starts
        {macroFolder(), documents + "untitled.zmc"},                           // the start-up macro ran
        {macroFolder() + "Sub/startup.zmc", documents + "untitled.zmc"},
        {QString(), documents + "untitled.zmc"},
        {elsewhere + "run.zmc", elsewhere + "run.zmc"},
        {tangled, documents + "x.zmc"},
    };
    for (const auto& [named, start] : cases) {
        // QDir::removeRecursively also returns true when the folder is already gone, so this holds
        // on every pass.
        ASSERT_TRUE(QDir(documents).removeRecursively());
        session().CommonDialog2.FileName = named;
        prompts_.clearAsked();
        pick("mnuMacLoad"); // cancelled
        // With no file answer scripted, exactly one question is recorded per pick.
        ASSERT_EQ(prompts_.asked().size(), 1) << named.toStdString();
        EXPECT_EQ(prompts_.asked()[0].kind, Kind::OpenFile);
        EXPECT_EQ(prompts_.asked()[0].text, start) << named.toStdString();
        // The program's own macro folder is the one extra place offered beside the start path.
        EXPECT_EQ(prompts_.asked()[0].places, QStringList{macroFolder()}) << named.toStdString();
        // The documents folder exists again exactly when the start path lies inside it, so the
        // "elsewhere" case must leave it absent.
        EXPECT_EQ(QFileInfo(documents).isDir(), start.startsWith(documents)) << named.toStdString();
    }
}

// The same pick runs twice: first the create question is refused, then agreed to.
TEST_F(MacroCommandsTest, EditMacroCreatesANewFileOnlyWhenAgreedAndOpensIt) {
    const QString fresh = macroFolder() + "new.zmc";
    prompts_.answerFile(fresh);
    // The second scripted answer goes to the create question. No leaves no file behind and nothing
    // launched.
    prompts_.answerMsg(Prompts::No);
    pick("mnuEditMacro");
    ASSERT_EQ(prompts_.asked().size(), 2);
    // asked()[0] is the file question; the create question joins the path and its two sentences
    // with "\r\n".
    EXPECT_EQ(prompts_.asked()[1].text, fresh + "\r\nThis file does not exist.\r\nCreate the file?");
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_TRUE(launched().isEmpty());

    prompts_.answerFile(fresh);
    prompts_.answerMsg(Prompts::Yes);
    pick("mnuEditMacro");
    EXPECT_TRUE(QFile::exists(fresh));
    // An agreed file is created empty and then handed to the launcher to be opened as a document.
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
    EXPECT_EQ(launched(), QStringList{fresh});
    // The refused first pick launched nothing, so the only recorded call is this one.
    EXPECT_EQ(launcher_.calls()[0].kind, RecordingLauncher::Kind::OpenDocument);
}

// The launcher reports failure, so after the file question a second message names the macro's full
// path.
TEST_F(MacroCommandsTest, EditMacroThatTheDesktopCannotOpenSaysSo) {
    write(macroFolder() + "mine.zmc", "!TITL Mine\n");
    launcher_.setResult(false);
    prompts_.answerFile(macroFolder() + "mine.zmc");
    pick("mnuEditMacro");
    ASSERT_EQ(asked().size(), 2);
    EXPECT_EQ(asked()[1], "An error occured - The desktop could not open the macro: " + macroFolder() + "mine.zmc");
}

// A macro typed without its type is the ".zmc" file of that name, as the
// dialog's default type says; a file that has no type is still taken as it is.
TEST_F(MacroCommandsTest, EditMacroTypedWithoutItsTypeOpensOrCreatesTheZmcFile) {
    write(macroFolder() + "mine.zmc", "!TITL Mine\n");
    prompts_.answerFile(macroFolder() + "mine");
    pick("mnuEditMacro");
    EXPECT_EQ(asked().size(), 1); // no question: the macro is there
    EXPECT_EQ(launched(), QStringList{macroFolder() + "mine.zmc"});
    // The bare name typed is never created as a file of its own.
    EXPECT_FALSE(QFile::exists(macroFolder() + "mine"));

    // No "fresh.zmc" exists, so the create question names the file with ".zmc" added, and only
    // that file appears.
    prompts_.answerFile(macroFolder() + "fresh");
    prompts_.answerMsg(Prompts::Yes);
    pick("mnuEditMacro");
    EXPECT_EQ(asked().last(), macroFolder() + "fresh.zmc\r\nThis file does not exist.\r\nCreate the file?");
    EXPECT_TRUE(QFile::exists(macroFolder() + "fresh.zmc"));
    EXPECT_FALSE(QFile::exists(macroFolder() + "fresh"));

    // A file that exists under a name without a type is launched by that name as it stands.
    write(macroFolder() + "README", "notes\n");
    prompts_.answerFile(macroFolder() + "README");
    pick("mnuEditMacro");
    EXPECT_EQ(launched().last(), macroFolder() + "README");
}

// The chosen path lies in the program folder's MACRO folder. The session, the stored setting, the
// options box and the menu caption all receive only "abc.zmc".
TEST_F(MacroCommandsTest, StartUpMacroIsStoredByItsBareNameInTheProgramsFolder) {
    prompts_.answerFile(program_.path() + "/MACRO/abc.zmc");
    // Declining the question about starting a new plot is why the queue stays empty.
    prompts_.answerMsg(Prompts::No);
    pick("mnuDefStartupmac");
    EXPECT_EQ(asked().last(), "Start a new plot using this Macro?");
    EXPECT_EQ(session().StartUpMacT, "abc.zmc");
    EXPECT_EQ(stored("startupmac2"), "abc.zmc");
    EXPECT_EQ(settings().txtSUMacro(), "abc.zmc");
    EXPECT_EQ(OptionsForm().txtSUMacro->text(), "abc.zmc");
    EXPECT_EQ(caption("mnuDefStartupmac"), "Select Start-Up macro (abc.zmc)");
    EXPECT_EQ(queue(), "");

    // An "&" in the name is shown, not taken for a keyboard shortcut.
    prompts_.answerFile(program_.path() + "/MACRO/salt&pepper.zmc");
    prompts_.answerMsg(Prompts::No);
    pick("mnuDefStartupmac");
    // Only the caption doubles the "&"; the session keeps the name exactly as picked.
    EXPECT_EQ(session().StartUpMacT, "salt&pepper.zmc");
    EXPECT_EQ(caption("mnuDefStartupmac"), "Select Start-Up macro (salt&&pepper.zmc)");
}

// A macro under the documents folder keeps its full path in the settings and is shown as "Docs: "
// plus the part below DocPath. Agreeing to start a plot queues the call without the ".zmc" type,
// and draining runs it.
TEST_F(MacroCommandsTest, StartUpMacroUnderTheDocumentsFolderKeepsItsPathAndMayStartAPlot) {
    const QString path = G().DocPath + "Macros/m.zmc";
    QDir().mkpath(G().DocPath + "Macros");
    write(path, "!TITL From m\nENDMAC\n");
    // Empty parameters keep the queued line to "!MACR" and the path alone.
    session().startUpParams = KeptText{};
    prompts_.answerFile(path);
    prompts_.answerMsg(Prompts::Yes);
    pick("mnuDefStartupmac");
    EXPECT_EQ(stored("startupmac2"), path);
    EXPECT_EQ(caption("mnuDefStartupmac"), "Select Start-Up macro (Docs: Macros/m.zmc)");
    EXPECT_EQ(visible(queue()), visible("!MACR " + G().DocPath + "Macros/m\r"));
    drain();
    EXPECT_EQ(Plot().plotTitle.read().trimmed(), "From m");
}

// The mark tells what the next start does, so a choice the settings file
// did not take is told and the mark stays as the file has it.
TEST_F(MacroCommandsTest, AStartUpChoiceThatCannotBeStoredSaysSo) {
    // Precondition: the option starts checked, so the pick tries to store it as off.
    ASSERT_TRUE(main().mnuUseStartup->isChecked());
    {
        // NoNewFiles covers only the pick. The expected error below shows the settings file could
        // not be written during it.
        testsupport::NoNewFiles noFiles;
        pick("mnuUseStartup");
    }
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(asked()[0], "An error occured - Settings could not be saved: " + settingsFilePath(appSettingsName()));
    EXPECT_TRUE(main().mnuUseStartup->isChecked());
    EXPECT_TRUE(OptionsForm().chkUseStartup->isChecked());
    EXPECT_EQ(stored("Startup"), "<none>");
}

TEST_F(MacroCommandsTest, AStartUpMacroThatCannotBeStoredLeavesTheOldOne) {
    session().StartUpMacT = "old.zmc";
    const QString before = caption("mnuDefStartupmac");
    // The settings file cannot be written where a folder stands in its place.
    const QString ini = settingsFilePath(appSettingsName());
    QFile::remove(ini);
    // This must succeed, or the settings write below would not fail.
    ASSERT_TRUE(QDir().mkpath(ini));
    // Read before the pick. Afterwards the dialog's file name must be this value passed through
    // QDir::cleanPath, not emptied and not the newly picked file.
    const QString dialogName = session().CommonDialog2.FileName.read();
    prompts_.answerFile(macroFolder() + "abc.zmc");
    pick("mnuDefStartupmac");
    // Only the file question and the error are asked; a failed store is not followed by the
    // start-a-new-plot question.
    ASSERT_EQ(asked().size(), 2);
    EXPECT_TRUE(asked()[1].startsWith("An error occured - The start-up macro could not be stored"))
        << asked()[1].toStdString();
    EXPECT_EQ(session().StartUpMacT, "old.zmc");
    EXPECT_EQ(caption("mnuDefStartupmac"), before);
    EXPECT_FALSE(session().CommonDialog2.FileName.read().isEmpty());
    EXPECT_EQ(session().CommonDialog2.FileName.read(), QDir::cleanPath(dialogName));
}

// With the lock on, three items answer with the same critical message and do nothing else. Run
// Macro still asks for a file, and Run Start-up Macro still queues its call.
TEST_F(MacroCommandsTest, TheLockRefusesThreeCommandsOnly) {
    G().UILock = kTrue;
    for (const char* item : {"mnuEditMacro", "mnuSaveCurrent", "mnuDefStartupmac"}) {
        prompts_.clearAsked();
        pick(item);
        ASSERT_EQ(prompts_.asked().size(), 1) << item;
        EXPECT_EQ(prompts_.asked()[0].kind, Kind::Message) << item;
        EXPECT_EQ(prompts_.asked()[0].text, "This feature is currently restricted.") << item;
        EXPECT_EQ(prompts_.asked()[0].buttons, Prompts::OkOnly + Prompts::Critical) << item;
    }
    // The start-up macro keeps the name the program starts with, and no editor was launched.
    EXPECT_EQ(session().StartUpMacT, "startup.zmc");
    EXPECT_TRUE(launched().isEmpty());

    prompts_.clearAsked();
    pick("mnuMacLoad");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].kind, Kind::OpenFile);
    pick("mnuRunSU");
    EXPECT_TRUE(queue().startsWith("!MACR startup"));
}

// A plain QWidget takes the builder window's place so its visibility and modality can be read
// directly. The last line clears the entry again.
TEST_F(MacroCommandsTest, TheMacroBuilderIsShownNotModalWhenUnlocked) {
    QWidget builder;
    setEditorWindow(Editor::MacroBuilder, [&] { return &builder; });
    pick("mnuSaveCurrent");
    EXPECT_TRUE(builder.isVisible());
    EXPECT_FALSE(builder.isModal());
    pick("mnuSaveCurrent"); // shown again, not toggled
    EXPECT_TRUE(builder.isVisible());
    setEditorWindow(Editor::MacroBuilder, {});
}

// AppPath points at the source tree so the shipped macro is found. This call keeps its ".zmc" type
// and ends in "\r\n", unlike the start-up run, and the waiting raw input is left out of the queue.
TEST_F(MacroCommandsTest, InterfaceSelectQueuesOnlyTheInstalledMacroWhichRuns) {
    // The program folder of the source tree ships "Macro/startup.zmc".
    session().AppPath = QFileInfo(QString(VZ_SOURCE_DIR)).canonicalFilePath();
    session().rawdatain.setText("waiting\r");
    pick("mnuMacrSelect");
    EXPECT_EQ(visible(queue()), visible("!MACR Startup.zmc\r\n"));
    drain();
    EXPECT_EQ(Plot().plotTitle.read().trimmed(), "Halvento Vivi Zaze");
}

TEST_F(MacroCommandsTest, OptionsFlipTheirMarksAndWhatFollowsThem) {
    // UpdateMacro refreshes the panel first; with the start-up option on it reads "S".
    UpdateMacro();
    ASSERT_EQ(macroPanel(), "S");
    // The analog-only option adds "A" after the start-up letter, and picking it again takes the
    // letter away.
    pick("mnuUseA");
    EXPECT_TRUE(main().mnuUseA->isChecked());
    EXPECT_EQ(macroPanel(), "SA");
    pick("mnuUseA");
    EXPECT_EQ(macroPanel(), "S");

    // The panel is set by hand to show that the messages option leaves it untouched.
    main().sbStatusBar->panel("Macro")->setText("unchanged");
    pick("mnuUseMsgs");
    EXPECT_TRUE(main().mnuUseMsgs->isChecked());
    EXPECT_EQ(macroPanel(), "unchanged");

    // The start-up option is stored as the text "False" or "True". It is mirrored in the options
    // box, and the panel's "S" follows it.
    pick("mnuUseStartup");
    EXPECT_EQ(stored("Startup"), "False");
    EXPECT_FALSE(OptionsForm().chkUseStartup->isChecked());
    EXPECT_EQ(macroPanel(), "");
    pick("mnuUseStartup");
    EXPECT_EQ(stored("Startup"), "True");
    EXPECT_TRUE(OptionsForm().chkUseStartup->isChecked());
    EXPECT_EQ(macroPanel(), "S");
    // The box and the menu item are one setting, so the click clears the menu mark as well.
    OptionsForm().chkUseStartup->click(); // the box is the same choice
    EXPECT_FALSE(main().mnuUseStartup->isChecked());

    // Start-up is off after the click above, so the timed routine's panel reads "T" alone, not
    // "ST". Picking again stops the timer.
    pick("mnuMacTimed");
    EXPECT_TRUE(macroTimer().isActive());
    EXPECT_EQ(macroPanel(), "T");
    pick("mnuMacTimed");
    EXPECT_FALSE(macroTimer().isActive());
}

// The timed routine is switched on first. Each refused answer must leave the interval at 10000 ms
// and the caption as it was.
TEST_F(MacroCommandsTest, TimerIntervalTakesOneToSixtySeconds) {
    pick("mnuMacTimed");
    const QString firstCaption = caption("mnuMacTimerInt");
    for (const char* refused : {"", "0", "61", "x"}) {
        prompts_.clearAsked();
        prompts_.answerInput(refused);
        pick("mnuMacTimerInt");
        EXPECT_EQ(macroTimer().interval(), 10000) << refused;
        EXPECT_EQ(caption("mnuMacTimerInt"), firstCaption) << refused;
        // A number out of range is said; no number is passed over.
        EXPECT_EQ(prompts_.asked().size(), isNumericText(refused) ? 2 : 1) << refused;
    }
    pick("mnuMacTimerInt"); // cancelled
    EXPECT_EQ(macroTimer().interval(), 10000);

    prompts_.clearAsked();
    prompts_.answerInput("5");
    pick("mnuMacTimerInt");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "Please enter the timer interval (1-60) in seconds:");
    // The question's title field carries the current interval, "10", and the answer box starts
    // empty.
    EXPECT_EQ(prompts_.asked()[0].title, "10");
    EXPECT_EQ(prompts_.asked()[0].defaultText, "");
    // An answer of "5" seconds becomes 5000 ms. 5% of 5000 is 250, so the remaining time is at
    // most 5250, and above 3000 shows the timer was just restarted.
    EXPECT_EQ(macroTimer().interval(), 5000);
    EXPECT_TRUE(macroTimer().isActive());
    // A coarse timer may be set to fire up to 5% after its interval.
    EXPECT_LE(macroTimer().remainingTime(), 5250);
    EXPECT_GT(macroTimer().remainingTime(), 3000);
    // The caption pads the number as "( 5sec )", a different layout from the "(10 sec)" caption
    // the program starts with.
    EXPECT_EQ(caption("mnuMacTimerInt"), "Set Timer Interval ( 5sec )");
    EXPECT_EQ(settings().txtTmrInterval(), "5"); // the macro builder's interval box
}

// "!BUTC 3,Start,!MACS" gives user button 3 the code "!MACS". Picking its item queues that code
// ahead of the waiting text, and draining it runs the start-up macro, which sets the title.
TEST_F(MacroCommandsTest, AUserItemRunsItsButtonsCodeAheadOfWhatWaits) {
    write(macroFolder() + "startup.zmc", "!TITL From the start-up macro\nENDMAC\n");
    session().StartUpMacT = "startup.zmc";
    session().startUpParams = KeptText{};
    feed("!BUTC 3,Start,!MACS\r");
    session().rawdatain.setText("waiting\r");
    pick("mnuMacButtonRun_3");
    EXPECT_EQ(visible(queue()), visible("!MACS\rwaiting\r"));
    drain();
    EXPECT_EQ(Plot().plotTitle.read().trimmed(), "From the start-up macro");
}

} // namespace
