// The builder's files: saving, opening, the marks they set, the instructions
// and commands that open a file in it, and running what it holds.
#include "BuilderFixture.h"
#include "TestSupport.h"
#include "core/PlotState.h"
#include "macro/MacroFiles.h"
#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <functional>

using testsupport::visible;
using Kind = ScriptedPrompts::Kind;

class BuilderFilesTest : public BuilderFixture {};

namespace {
void fill(frmMacro& b) {
    b.txtHeader->setPlainText("Made by me\n\nfor the bench");
    const char* texts[] = {"!NEWP\n'!MACR .Menu\n\n!LOGD init ran", "!POBJ Clear", "!CLRC\n!LINE 0,0,5,5",
                           "!CVAR\n!MVAR a=1", "~CPY0", "!LOGD tick", "!LOGD reset ran", "!LOGD click",
                           "!BUTC  1,a,b"};
    for (int i = 0; i < MacroDocument::kSections; ++i)
        b.sectionBox(MacroDocument::Section(i))->setPlainText(QString::fromLatin1(texts[i]));
    b.txtUser->setPlainText("greet:\n!LOGD hello\n\nENDMAC\n\n\nlast:\n!LOGD bye\nENDMAC");
    b.chkButtons->setChecked(true);
}
} // namespace

TEST_F(BuilderFilesTest, SavedFilesOpenBoxByBoxAndRunAsRoutines) {
    fill(builder());
    const MacroDocument before = builder().document();
    const QString file = inMacros("all.zmc");
    prompts_.answerFile(file);
    prompts_.answerMsg(Prompts::No); // no rebuild
    press("SaveAs");
    const QString bytes = readAll(file);
    EXPECT_EQ(visible(bytes).toStdString(), visible(writeMacroText(before, true)).toStdString());
    EXPECT_EQ(s().MacUntitled, kFalse);

    press("New");
    builder().showDocument(MacroDocument{});
    prompts_.answerFile(file);
    press("Open");
    EXPECT_EQ(builder().document(), before);
    EXPECT_EQ(s().cdlMacro.FileName.read(), file);
    EXPECT_EQ(s().MacUntitled, kFalse);
    press("Save");
    EXPECT_EQ(visible(readAll(file)).toStdString(), visible(bytes).toStdString()) << file.toStdString();

    // The runner reads the same file: the start section, a section, a routine of the user's.
    spyOn("LOGD");
    for (const auto& [call, entry] : {std::pair{"", "init ran"}, {".RESET", "reset ran"}, {".greet", "hello"}}) {
        seen_.clear();
        feed(QStringLiteral("!MACR ") + file.chopped(4) + QString::fromLatin1(call) + u'\r');
        ASSERT_EQ(seen_.size(), 1u) << call << logged().join('\n').toStdString();
        EXPECT_EQ(seen_[0].P.trimmed(), QString::fromLatin1(entry));
    }
}

TEST_F(BuilderFilesTest, OpeningSetsTheOptionBoxesFromTheMarkers) {
    const QString file = inMacros("marks.zmc");
    writeFile(file, "\r\nINIT:\r\n!usea on\r\n!INTT 30\r\n!MACR .Menu\r\nENDMAC\r\nOBJECTS:\r\n!APER 50,50\r\nENDMAC\r\n");
    builder().chkNEWP->setChecked(true);
    prompts_.answerFile(file);
    press("Open");
    for (const auto& [name, on] : std::initializer_list<std::pair<const char*, bool>>{
             {"chkUseA", true}, {"chkButtons", true}, {"chkAPER", true}, {"chkNEWP", false}, {"chkUseM", false}})
        EXPECT_EQ(builder().optionTicked(QString::fromLatin1(name)), on) << name;
    EXPECT_EQ(builder().txtTmrInterval->text(), "30");
    // The mirror's mark follows its box.
    EXPECT_TRUE(main().mnuUseA->isChecked());
    // The boxes the markers do not touch keep their state.
    EXPECT_TRUE(builder().optionTicked("chkComments"));
}

// A menu section that the start section does not call (written before INIT
// was rebuilt, or called from a routine of the user's) is still the file's:
// opening and saving keeps it.
TEST_F(BuilderFilesTest, AnOpenedMenuSectionIsSavedAgain) {
    for (const char* menu : {"MENU:", "BUTTONS:"}) {
        const QString file = inMacros("menu.zmc");
        writeFile(file, QByteArray("\r\nINIT:\r\n!NEWP\r\nENDMAC\r\n\r\n") + menu +
                            "\r\n!BUTC  1,a,b\r\nENDMAC\r\n\r\nuser:\r\n!MACR .Menu\r\nENDMAC\r\n");
        builder().chkButtons->setChecked(false);
        prompts_.answerFile(file);
        press("Open");
        EXPECT_TRUE(builder().chkButtons->isChecked()) << menu;
        press("Save");
        EXPECT_TRUE(readAll(file).contains("MENU:\r\n!BUTC  1,a,b\r\nENDMAC")) << visible(readAll(file)).toStdString();
    }
}

TEST_F(BuilderFilesTest, SavingIntoTheProgramFolderIsRefusedAndACancelWritesNothing) {
    s().cdlMacro.FileName = programMacroFolder() + "mine.zmc";
    s().MacUntitled = kFalse;
    builder().txtInit->setPlainText("!NEWP");
    press("Save"); // the dialog is cancelled
    ASSERT_GE(prompts_.asked().size(), 2);
    EXPECT_EQ(prompts_.asked()[0].text, "Files cannot be saved in the program folder.\r\nSave to your documents folder.");
    EXPECT_EQ(prompts_.asked()[1].kind, Kind::SaveFile);
    EXPECT_TRUE(prompts_.asked()[1].text.startsWith(G().MacroPath)) << prompts_.asked()[1].text.toStdString();
    EXPECT_FALSE(QFile::exists(programMacroFolder() + "mine.zmc"));
    EXPECT_EQ(s().MacUntitled, kFalse);

    prompts_.clearAsked();
    s().cdlMacro.FileName = inMacros("kept.zmc");
    s().MacUntitled = kTrue;
    press("Save"); // Save As, cancelled
    EXPECT_EQ(s().MacUntitled, kTrue);
    EXPECT_FALSE(QFile::exists(inMacros("kept.zmc")));

    // Picked in the dialog, the program folder is refused as well, and the
    // dialog opens again in the documents' folder with the name given.
    prompts_.clearAsked();
    prompts_.answerFile(programMacroFolder() + "mine");
    prompts_.answerMsg(Prompts::Ok);
    prompts_.answerFile(inMacros("mine.zmc"));
    prompts_.answerMsg(Prompts::No); // no rebuild
    press("Save");
    ASSERT_EQ(prompts_.asked().size(), 4);
    EXPECT_EQ(prompts_.asked()[1].text, "Files cannot be saved in the program folder.\r\nSave to your documents folder.");
    EXPECT_EQ(prompts_.asked()[2].kind, Kind::SaveFile);
    EXPECT_EQ(prompts_.asked()[2].text, inMacros("mine.zmc"));
    EXPECT_FALSE(QFile::exists(programMacroFolder() + "mine.zmc"));
    EXPECT_TRUE(readAll(inMacros("mine.zmc")).contains("INIT:\r\n!NEWP\r\n"));
    EXPECT_EQ(s().cdlMacro.FileName.read(), inMacros("mine.zmc"));
}

// A new macro has no folder the person picked: its first save opens the
// documents' macro folder, made when it is missing, and warns of nothing.
TEST_F(BuilderFilesTest, TheFirstSaveOpensTheMacrosFolderMadeWhenMissingWithNoWarning) {
    int saved = 0;
    const auto saveFirst = [&](const char* start, const char* key) {
        ASSERT_TRUE(QDir(G().MacroPath).removeRecursively());
        builder().txtInit->setPlainText("!NEWP");
        prompts_.clearAsked();
        const QString file = inMacros(QStringLiteral("first%1.zmc").arg(++saved));
        prompts_.answerFile(file);
        prompts_.answerMsg(Prompts::No); // no rebuild
        press(key);
        ASSERT_EQ(prompts_.asked().size(), 2) << start << " " << key;
        EXPECT_EQ(prompts_.asked()[0].kind, Kind::SaveFile) << start << " " << key;
        EXPECT_EQ(prompts_.asked()[0].text.toStdString(), inMacros("Untitled.zmc").toStdString()) << start << " " << key;
        EXPECT_TRUE(prompts_.asked()[1].text.startsWith("The path of the file may have changed.")) << start;
        EXPECT_TRUE(readAll(file).contains("INIT:\r\n!NEWP\r\n")) << start << " " << key;
        EXPECT_EQ(s().MacUntitled, kFalse);
    };
    saveFirst("as loaded", "Save");
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"New", [&] { prompts_.answerMsg(Prompts::Yes); press("New"); }},
        {"a new plot", [&] { builder().NewMac(); }},
        // Run Macro shows a program macro in the builder, as no file of its own.
        {"a program macro shown", [&] { s().cdlMacro.FileName = programMacroFolder() + "shown.zmc"; s().MacUntitled = kTrue; }},
        {"a name without a folder", [&] { s().cdlMacro.FileName = "loose.zmc"; s().MacUntitled = kTrue; }},
    };
    for (const auto& [start, makeNew] : starts) {
        for (const char* key : {"Save", "SaveAs"}) {
            makeNew();
            saveFirst(start, key);
        }
    }
}

TEST_F(BuilderFilesTest, ACancelledOrFailedOpenKeepsNameBoxesAndUntitled) {
    const QString mine = inMacros("mine.zmc");
    s().cdlMacro.FileName = mine;
    s().MacUntitled = kFalse;
    builder().txtInit->setPlainText("my work");
    press("Open"); // cancelled
    prompts_.answerFile(inMacros("gone.zmc"));
    press("Open"); // missing
    EXPECT_EQ(s().cdlMacro.FileName.read(), mine);
    EXPECT_EQ(s().MacUntitled, kFalse);
    EXPECT_EQ(builder().txtInit->toPlainText(), "my work");
    EXPECT_TRUE(prompts_.asked().last().text.startsWith("An error occured - "));

    // A bare name is a macro file in the program's macro folder.
    prompts_.clearAsked();
    s().cdlMacro = {"Test", {}, "x.zmc"};
    press("Open");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, programMacroFolder() + "Test.zmc");
}

TEST_F(BuilderFilesTest, NewEmptiesEverySectionAndDatesTheHeader) {
    fill(builder());
    prompts_.answerMsg(Prompts::Yes);
    press("New");
    EXPECT_EQ(prompts_.asked()[0].text, "Start a new macro?");
    MacroDocument expected;
    expected.header = QDate::currentDate().toString("MM-dd-yyyy");
    EXPECT_EQ(builder().document(), expected);
    EXPECT_EQ(s().cdlMacro.FileName.read(), inMacros("Untitled.zmc"));
    EXPECT_EQ(s().MacUntitled, kTrue);
}

TEST_F(BuilderFilesTest, RunPutsTheFilesStartSectionBeforeWhatWaits) {
    // A name with a dot and a comma would change the file or routine as instruction text.
    const QString file = inMacros("run.me,x.zmc");
    writeFile(file, "\r\nINIT:\r\n!LOGD started\r\nENDMAC\r\n\r\n\r\n\r\n");
    s().cdlMacro.FileName = file;
    session().rawdatain.setText("X\r");
    prompts_.answerMsg(Prompts::Yes);
    press("Run");
    EXPECT_EQ(prompts_.asked()[0].text,
              "Macro to run: \r\n" + file + "?\r\nBe sure to save your build first!\r\n\r\nRun this macro?");
    EXPECT_EQ(prompts_.asked()[0].buttons, Prompts::YesNo + Prompts::Question);
    // The runner starts the section after its label, with the label's line end.
    EXPECT_EQ(visible(queue()), visible("\r!LOGD started\rX\r"));
}

TEST_F(BuilderFilesTest, DefaultMacroInstructionsLoadOnlyAnUneditedBuilder) {
    const QString file = inMacros("d.zmc");
    writeFile(file, "H\r\nINIT:\r\n!LOGD d\r\nENDMAC\r\n\r\n\r\n\r\n");
    feed("!DEFS " + file + "\r");
    EXPECT_EQ(builder().txtInit->toPlainText(), "!LOGD d");
    EXPECT_EQ(s().cdlMacro.FileName.read(), file);
    // Named by a line, the file is not written without asking.
    EXPECT_EQ(s().MacUntitled, kTrue);

    builder().txtInit->setPlainText("edited");
    writeFile(inMacros("e.zmc"), "\r\nINIT:\r\n!LOGD e\r\nENDMAC\r\n\r\n\r\n\r\n");
    feed("!DEFM " + inMacros("e.zmc") + "\r");
    EXPECT_EQ(builder().txtInit->toPlainText(), "edited");
    EXPECT_EQ(s().cdlMacro.FileName.read(), file);
    EXPECT_EQ(logged().filter("was not loaded").size(), 1) << logged().join('\n').toStdString();

    // A name that leaves the macro folder, or a missing file, opens nothing and
    // is reported in the log, not in a box the controller's line would raise.
    builder().txtInit->setPlainText("!LOGD d"); // as opened
    prompts_.clearAsked();
    feed("!DEFM ../../x.zmc\r");
    feed("!DEFM " + inMacros("gone.zmc") + "\r");
    EXPECT_EQ(builder().txtInit->toPlainText(), "!LOGD d");
    EXPECT_EQ(s().cdlMacro.FileName.read(), file);
    EXPECT_EQ(logged().filter("An error occured - ").size(), 2) << logged().join('\n').toStdString();
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

TEST_F(BuilderFilesTest, ABareNameIsSavedAsAMacroFileAndReplacesOneOnlyWhenAsked) {
    builder().txtInit->setPlainText("!NEWP");
    prompts_.answerFile(inMacros("plain"));
    prompts_.answerMsg(Prompts::No); // no rebuild
    press("SaveAs");
    EXPECT_TRUE(readAll(inMacros("plain.zmc")).contains("INIT:\r\n!NEWP\r\n"));
    EXPECT_EQ(s().cdlMacro.FileName.read(), inMacros("plain.zmc"));

    builder().txtInit->setPlainText("!RSET");
    prompts_.clearAsked();
    prompts_.answerFile(inMacros("plain"));
    prompts_.answerMsg(Prompts::No); // keep the file there
    press("SaveAs");
    EXPECT_EQ(prompts_.asked().last().text, "plain.zmc already exists.\r\nDo you want to replace it?");
    EXPECT_TRUE(readAll(inMacros("plain.zmc")).contains("!NEWP"));
}

// A disk that fills up part way through: the save says so and the old file
// stays whole, for a long macro and for a short one whose bytes all wait in
// the file's buffer until the end.
TEST_F(BuilderFilesTest, ASaveCutShortByAFullDiskKeepsTheOldFile) {
    const struct {
        int repeats;
        rlim_t room;
    } cases[] = {{3000, 64 * 1024}, {3, 20}};
    for (const auto& c : cases) {
        const QString file = inMacros("full.zmc");
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        builder().txtUser->setPlainText(QString("line:\n!LOGD a line of the macro\nENDMAC\n").repeated(c.repeats));
        prompts_.answerFile(file);
        prompts_.answerMsg(Prompts::No); // no rebuild
        {
            testsupport::RoomOnDisk room(c.room);
            press("SaveAs");
        }
        EXPECT_EQ(readAll(file).toStdString(), "old") << c.repeats;
        ASSERT_FALSE(prompts_.asked().isEmpty());
        EXPECT_EQ(prompts_.asked().last().text, "An error occured - File too large: " + file);
    }
}

TEST_F(BuilderFilesTest, AnOpenedFileReplacesEveryBox) {
    fill(builder());
    const QString file = inMacros("routines.zmc");
    writeFile(file, "greet:\r\n!LOGD hello\r\nENDMAC\r\n");
    prompts_.answerFile(file);
    press("Open");
    MacroDocument expected;
    expected.user = "greet:\n!LOGD hello\nENDMAC";
    EXPECT_EQ(builder().document(), expected);
}

// A macro written by hand without a start section runs its top lines; opened
// and saved by the builder it still runs them, not the section that followed.
TEST_F(BuilderFilesTest, AFileWithoutAStartSectionRunsTheSameAfterASave) {
    const QString file = inMacros("top.zmc");
    writeFile(file, "!TITL top\r\nENDMAC\r\nRESET:\r\n!TITL reset\r\nENDMAC\r\ngreet:\r\n!TITL hi\r\nENDMAC\r\n");
    prompts_.answerFile(file);
    press("Open");
    builder().txtReset->setPlainText("!TITL reset 2");
    press("Save");
    ASSERT_TRUE(readAll(file).contains("reset 2"));
    for (const auto& [call, title] : {std::pair{"", "top"}, {".RESET", "reset 2"}, {".greet", "hi"}}) {
        feed(QStringLiteral("!TITL none\r!MACR ") + file.chopped(4) + QString::fromLatin1(call) + u'\r');
        EXPECT_EQ(Plot().plotTitle.read().trimmed(), QString::fromLatin1(title)) << call;
    }
}

TEST_F(BuilderFilesTest, AnEmptySectionOfTheFileStaysThroughOpenAndSave) {
    const QString file = inMacros("empty.zmc");
    const QByteArray bytes = "!TITL top\r\nINIT:\r\nENDMAC\r\n\r\nTIMER:\r\nENDMAC\r\n\r\n"
                             "RESET:\r\n!TITL reset\r\nENDMAC\r\n\r\nU\r\n\r\n";
    writeFile(file, bytes);
    prompts_.answerFile(file);
    press("Open");
    EXPECT_FALSE(builder().edited());
    press("Save");
    EXPECT_EQ(visible(readAll(file)).toStdString(), visible(QString::fromLatin1(bytes)).toStdString());
    // The empty start section still keeps the header from running as lines.
    feed(QStringLiteral("!TITL none\r!MACR ") + file.chopped(4) + u'\r');
    EXPECT_EQ(Plot().plotTitle.read().trimmed(), QStringLiteral("none"));

    // A box the person emptied of what the file held is left out, as ever.
    builder().txtReset->clear();
    press("Save");
    EXPECT_FALSE(readAll(file).contains("RESET:"));
    EXPECT_TRUE(readAll(file).contains("INIT:\r\nENDMAC\r\n"));
}

TEST_F(BuilderFilesTest, WhatFollowsALabelOrAnEndOnItsLineStaysThroughOpenAndSave) {
    const QString file = inMacros("notes.zmc");
    const QByteArray bytes = "top\r\nINIT: ' start here\r\n!TITL init\r\nENDMAC ' end of start\r\n\r\n"
                             "TIMER:\t' each tick\r\nENDMAC\r\n\r\nBUTTONS: ' old menu\r\n!BUTC  1,a,b\r\nEndMac\r\n\r\n"
                             "U\r\n\r\n";
    writeFile(file, bytes);
    prompts_.answerFile(file);
    press("Open");
    EXPECT_EQ(builder().txtInit->toPlainText(), QStringLiteral("!TITL init"));
    press("Save");
    EXPECT_EQ(visible(readAll(file)).toStdString(),
              visible(QString::fromLatin1(bytes).replace("BUTTONS:", "MENU:").replace("EndMac", "ENDMAC")).toStdString());
    feed(QStringLiteral("!TITL none\r!MACR ") + file.chopped(4) + u'\r');
    EXPECT_EQ(Plot().plotTitle.read().trimmed(), QStringLiteral("init"));
}

// A file with both of the menu's labels, or with a menu label inside a
// section, opened, its menu edited and saved: it opens again with the menu
// and the user's text as the person had them.
TEST_F(BuilderFilesTest, AnEditedMenuOpensAgainAsItWasSaved) {
    struct Case {
        const char* fixture;
        const char* menuHolds;
        const char* userEnds;
    };
    const Case cases[] = {
        {"menu-then-buttons.zmc", "!BUTC 1,Old,!SEND old", "BUTTONS:\n!BUTC 1,New,!SEND new\nENDMAC"},
        {"buttons-inside-a-section.zmc", "MAC\nBUTTONS:\n", "\nb\nENDMAC"},
    };
    frmMacro& b = builder();
    for (const Case& c : cases) {
        QFile fixture(QStringLiteral(VZ_SOURCE_DIR "/tests/fixtures/macrofiles/") + c.fixture);
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << c.fixture;
        const QString file = inMacros(QString::fromLatin1(c.fixture));
        writeFile(file, fixture.readAll());
        prompts_.answerFile(file);
        press("Open");
        EXPECT_TRUE(b.txtButtons->toPlainText().contains(QString::fromLatin1(c.menuHolds))) << c.fixture;
        EXPECT_TRUE(b.txtUser->toPlainText().endsWith(QString::fromLatin1(c.userEnds))) << c.fixture;
        b.txtButtons->setPlainText(b.txtButtons->toPlainText() + "\n!BUTC 2,Mine,!SEND mine");
        const MacroDocument had = b.document();
        press("Save");
        b.NewMac();
        prompts_.answerFile(file);
        press("Open");
        EXPECT_EQ(visible(b.document().sections[MacroDocument::Menu]).toStdString(),
                  visible(had.sections[MacroDocument::Menu]).toStdString())
            << c.fixture;
        EXPECT_EQ(visible(b.document().user).toStdString(), visible(had.user).toStdString()) << c.fixture;
        EXPECT_EQ(b.document(), had) << c.fixture;
    }
}

// A no-break space, such as byte A0 of an older file, is a character of the
// line like any other: the boxes give it back as it was read.
TEST_F(BuilderFilesTest, ANoBreakSpaceStaysThroughOpenAndSave) {
    const QString file = inMacros("nbsp.zmc");
    writeFile(file, QByteArray("top\xA0line\r\nINIT:\r\n!TITL a\xA0" "b\r\nENDMAC\r\n\r\nU\xA0" "x\r\n\r\n"));
    prompts_.answerFile(file);
    press("Open");
    press("Save");
    EXPECT_EQ(visible(readAll(file)).toStdString(),
              visible(QStringLiteral("top\u00A0line\r\nINIT:\r\n!TITL a\u00A0b\r\nENDMAC\r\n\r\nU\u00A0x\r\n\r\n")).toStdString());
}

// Shift+Enter in a box starts a new line as the person sees it: the saved
// file and a section's test take it as a line break, so the line after it runs.
TEST_F(BuilderFilesTest, ALineStartedWithShiftEnterIsALineOfTheFile) {
    frmMacro& b = builder();
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    for (QPlainTextEdit* box : {b.txtInit, b.txtUser}) {
        box->setFocus();
        QTest::keyClicks(box, box == b.txtInit ? "!TITL a" : "greet:");
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(box, box == b.txtInit ? "!AMAX 55" : "!AMIN -5");
    }
    const QString file = inMacros("lines.zmc");
    prompts_.answerFile(file);
    prompts_.answerMsg(Prompts::No);
    press("SaveAs");
    EXPECT_EQ(visible(readAll(file)).toStdString(),
              visible("\r\nINIT:\r\n!TITL a\r\n!AMAX 55\r\nENDMAC\r\n\r\ngreet:\r\n!AMIN -5\r\n\r\n").toStdString());
    feed("!MACR " + file.chopped(4) + "\r!MACR " + file.chopped(4) + ".greet\r");
    EXPECT_EQ(Plot().plotTitle.read().trimmed().toStdString(), "a");
    EXPECT_EQ(Plot().AMax.toText().toStdString(), "55");
    EXPECT_EQ(Plot().AMin.toText().toStdString(), "-5");

    feed("!TITL none\r");
    b.cmdTestInit->click();
    drain();
    EXPECT_EQ(Plot().plotTitle.read().trimmed().toStdString(), "a");
}
