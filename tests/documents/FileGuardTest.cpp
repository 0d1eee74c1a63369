/*
 * Tests CheckKill, which decides whether a named file may be accessed for change, by passing it
 * names and reading back the message boxes recorded by the fixture's prompts_. Relative names
 * resolve inside G().DataPath. Full paths outside that folder raise a Yes/No consent box while
 * mnuReqApp is checked. Restricted types, wildcards, names that climb out of the folder and links
 * that lead outside it are refused with an OK-only critical box. pathInFolder and pathFromLine
 * must also return empty for refused names.
 */
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/FileGuard.h"
#include "documents/OwnPlots.h"
#include "platform/SettingsStore.h"
#include <QAction>
#include <QDir>
#include <QFile>

namespace {
// The box texts are compared exactly, with %1 filled by the name as passed, so a leading space in
// the name also appears in the message.
const QString kDenied = "A restricted file type has attempted to be accessed.\r\n%1\r\nAccess denied";
const QString kAsk = "A file outside the macro directory is being access for change.\r\n%1\r\nAllow access?";
} // namespace

class FileGuardTest : public ProgramFixture {
protected:
    // start() runs after the base SetUp, and the prompt record is cleared afterwards so that boxes
    // shown at start-up do not count towards the per-test totals.
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        prompts_.clearAsked();
    }
    // Builds a full path in the test home directory, which lies outside DataPath.
    QString outside(const QString& name) { return testsupport::homeDir() + "/" + name; }
};

TEST_F(FileGuardTest, TypesWildcardsAndFolderRule) {
    // Each row pairs a name with its expected result and the box it should raise.
    struct Case {
        QString name;
        bool allowed;
        QString box; // the box shown, "" for none
    };
    const Case cases[] = {
        {"tool.exe", false, kDenied},
        {"TOOL.EXE", false, kDenied},
        {"lib.Dll", false, kDenied},
        {"a.b.exe", false, kDenied},
        // a separator or "." after the name still writes the program file
        {"tool.exe/", false, kDenied},
        {"tool.exe\\", false, kDenied},
        {"sub/tool.exe/.", false, kDenied},
        {"log*.txt", false, kDenied},
        {"log?.txt", false, kDenied},
        {"data.txt", true, ""},
        {" SDat.txt", true, ""},
        {"notes.exe.txt", true, ""},
        {"x.html", true, ""},
        {"a.co", true, ""},
        {".exe", true, ""},
        {"sub/new.txt", true, ""},
        // relative names may not climb out of the Data folder
        {"../x.txt", false, kDenied},
        {"..\\x.txt", false, kDenied},
        {"sub/../../Macros/m.zmc", false, kDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Clearing inside the loop makes each row's box count independent of the rows before it.
        prompts_.clearAsked();
        EXPECT_EQ(CheckKill(c.name), c.allowed);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(prompts_.asked().isEmpty());
        } else {
            // Exactly one box per refused name; two would mean a denial and a question were both
            // shown.
            ASSERT_EQ(prompts_.asked().size(), 1);
            EXPECT_EQ(prompts_.asked()[0].text, c.box.arg(c.name));
            // Buttons combine as a sum of flags, here OK-only plus the critical icon.
            EXPECT_EQ(prompts_.asked()[0].buttons, Prompts::OkOnly + Prompts::Critical);
        }
    }
}

TEST_F(FileGuardTest, FullPathOutsideDataNeedsConsent) {
    const QString bashrc = outside(".bashrc");
    // Answering No refuses the write, and the box quotes the name with its leading space.
    prompts_.answerMsg(Prompts::No);
    EXPECT_FALSE(CheckKill(" " + bashrc));
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, kAsk.arg(" " + bashrc));
    EXPECT_EQ(prompts_.asked()[0].buttons, int(Prompts::YesNo));

    // Answering Yes allows the same path. The record is not cleared here, so this step checks the
    // result but not the box.
    prompts_.answerMsg(Prompts::Yes);
    EXPECT_TRUE(CheckKill(bashrc));

    // The log's own folder needs no consent, written either way.
    prompts_.clearAsked();
    EXPECT_TRUE(CheckKill(G().DataPath + "SDat.txt"));
    // Climbing out of Data and back into it by name still counts as inside, so no box is shown.
    EXPECT_TRUE(CheckKill(G().DataPath + "../Data/SDat.txt"));
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

TEST_F(FileGuardTest, SecurityRequestOffTrustsFullPathsButNotClimbing) {
    // With the item unchecked, an outside full path passes silently, but climbing names and
    // restricted types are still refused.
    main().mnuReqApp->setChecked(false);
    EXPECT_TRUE(CheckKill(outside("notes.txt")));
    EXPECT_TRUE(prompts_.asked().isEmpty());
    EXPECT_FALSE(CheckKill("../notes.txt"));
    EXPECT_FALSE(CheckKill(outside("tool.exe")));
}

TEST_F(FileGuardTest, SymbolicLinksOutOfDataAreRefused) {
    QDir().mkpath(outside("elsewhere"));
    // Three ways out: a directory link, a dangling link, and a link to an existing file outside.
    ASSERT_TRUE(QFile::link(outside("elsewhere"), G().DataPath + "linkdir"));
    ASSERT_TRUE(QFile::link(outside(".profile"), G().DataPath + "dangling.txt"));
    QFile(outside("target.txt")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outside("target.txt"), G().DataPath + "escape.txt"));
    for (const QString name : {"linkdir/x.txt", "dangling.txt", "escape.txt"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(CheckKill(name));
        // pathInFolder also gives nothing back for these names, so callers get no path to open.
        EXPECT_TRUE(pathInFolder(G().DataPath, name).isEmpty());
    }
    // A link that stays inside the folder is fine.
    QDir().mkpath(G().DataPath + "real");
    ASSERT_TRUE(QFile::link(G().DataPath + "real", G().DataPath + "inner"));
    EXPECT_TRUE(CheckKill("inner/x.txt"));
}

TEST_F(FileGuardTest, LinkToARestrictedTypeIsRefused) {
    QFile(G().DataPath + "tool.exe").open(QIODevice::WriteOnly);
    // plain.txt links to tool.exe, so the type check follows the link target rather than the
    // harmless name.
    ASSERT_TRUE(QFile::link(G().DataPath + "tool.exe", G().DataPath + "plain.txt"));
    EXPECT_FALSE(CheckKill("plain.txt"));
    EXPECT_FALSE(CheckKill(G().DataPath + "plain.txt"));
    // The relative and full forms each raise one box, and the first box quotes the name as given.
    ASSERT_EQ(prompts_.asked().size(), 2);
    EXPECT_EQ(prompts_.asked()[0].text, kDenied.arg("plain.txt"));
}

// The program's settings files and the folder it keeps beside them, the
// record of the person's own plots and its key among them, are refused to
// every name, whatever the person answers and however the name leads there;
// a file beside them that is not the program's is asked about as before.
TEST_F(FileGuardTest, TheProgramsOwnSettingsAreRefusedWhateverTheAnswers) {
    // The folder and an empty record must exist before links to them can be made.
    QDir().mkpath(programSettingsFolder());
    QFile(ownPlotRecordPath()).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(ownPlotRecordPath(), G().DataPath + "record.txt"));
    ASSERT_TRUE(QFile::link(programSettingsFolder(), G().DataPath + "kept"));
    const QString names[] = {settingsFilePath(appSettingsName()),
                             settingsFilePath(exeSettingsName()),
                             ownPlotRecordPath(),
                             ownPlotKeyPath(),
                             programSettingsFolder(),
                             programSettingsFolder() + "/../" + QFileInfo(programSettingsFolder()).fileName() + "/new.txt",
                             "record.txt",
                             "kept/plot-key",
                             G().DataPath + "record.txt"};
    // Both states of the item are run, because refusal here must not depend on it.
    for (const bool request : {true, false}) {
        main().mnuReqApp->setChecked(request);
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString() + (request ? " asked" : " not asked"));
            prompts_.clearAsked();
            // Yes is queued so that a consent box, had one appeared, would grant access; only a
            // denial box passes.
            prompts_.answerMsg(Prompts::Yes);
            EXPECT_FALSE(CheckKill(name));
            ASSERT_EQ(prompts_.asked().size(), 1);
            EXPECT_TRUE(prompts_.asked()[0].text.endsWith("Access denied")) << prompts_.asked()[0].text.toStdString();
            EXPECT_TRUE(pathInFolder(G().DataPath, name).isEmpty());
            EXPECT_TRUE(pathFromLine(G().DataPath, name).isEmpty());
        }
    }
    main().mnuReqApp->setChecked(true);
    // A non-program file in the settings folder still gets the ordinary consent question.
    const QString beside = QFileInfo(settingsFilePath(appSettingsName())).absolutePath() + "/other.ini";
    prompts_.clearAsked();
    prompts_.answerMsg(Prompts::Yes);
    EXPECT_TRUE(CheckKill(beside));
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, kAsk.arg(beside));
}
