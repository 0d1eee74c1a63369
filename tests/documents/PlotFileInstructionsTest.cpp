// The plot file, template and FTP instructions.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/Forms.h"
#include "windows/frmLog.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
class PlotFileInstructionsTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        clock_.set(QDateTime(QDate(2026, 3, 15), QTime(14, 5, 9)));
        start();
        holdTimers();
    }
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QStringList logged() { return LogForm().entries(); }
    // The macro folder, where templates are read from.
    static QString macroFolder() { return session().AppPath + "/Macro/"; }
    // Writes a file of the given bytes, its folder made as needed.
    static bool writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
};

TEST_F(PlotFileInstructionsTest, SaveNamesInThePlotsFolder) {
    const QString other = "/nonexistent-vz/x";
    const struct {
        QString title, setup, param, file; // file empty: refused
    } cases[] = {
        {" Run 4", "!APDT OFF", "", "Run 4_.plt"},
        {"", "!APDT OFF", "", "Untitled_.plt"},
        {" Run 4", "!APDT ON", "", "Run 4_03-15-26_at_14-05-09.plt"},
        {"", "!APDT OFF", " test ", "test.plt"},
        {"", "!APDT ON", "test", "test03-15-26_at_14-05-09.plt"},
        {"", "!APDT OFF", "x.plt", "x.plt"},
        {"", "!APDT OFF", "../up", ""},
        {"", "!APDT OFF", other, ""},
    };
    for (const auto& c : cases) {
        QDir(G().PlotPath).removeRecursively();
        Plot().plotTitle = c.title;
        run(c.setup);
        run("!SAVP" + c.param);
        const QStringList files = QDir(G().PlotPath).entryList(QDir::Files);
        EXPECT_EQ(files, c.file.isEmpty() ? QStringList() : QStringList{c.file}) << c.param.toStdString();
        if (!c.file.isEmpty()) {
            EXPECT_EQ(session().CommonDialog1.FileName.read(), G().PlotPath + c.file);
            EXPECT_TRUE(read(G().PlotPath + c.file).startsWith("\"Ver 1.0\"\r\n"));
        } else {
            EXPECT_TRUE(logged().last().contains("Plot file name not allowed")) << logged().last().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(other + ".plt"));
}

// A plot title names a file, not a place: one with slashes (a date, a
// ratio) saves and snaps into the Plots and Snapshots folders themselves.
TEST_F(PlotFileInstructionsTest, TitlesWithSlashesNameFilesInTheirFolders) {
    const struct {
        const char* title;
        const char* file;
    } cases[] = {{"Test 12/14/26", "Test 12-14-26_"}, {"a\\b", "a-b_"}, {"../up", "..-up_"}, {"/tmp/x", "-tmp-x_"}};
    run("!APDT OFF");
    for (const auto& c : cases) {
        for (const QString& folder : {G().PlotPath, G().SnapPath}) QDir(folder).removeRecursively();
        Plot().plotTitle = c.title;
        run("!SAVP");
        run("!SNAP");
        const QStringList plots = QDir(G().PlotPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(plots, QStringList{QString(c.file) + ".plt"}) << c.title;
        const QStringList shots = QDir(G().SnapPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(shots, QStringList{QString(c.file).chopped(1) + ".jpg"}) << c.title;
        EXPECT_EQ(session().snapName.read(), QString(c.file).chopped(1) + ".jpg") << c.title;
    }
}

// Saves within one second each keep their own file when the name carries the
// date and time; a name without them is saved over, as asked.
TEST_F(PlotFileInstructionsTest, DatedSavesWithinOneSecondKeepEveryFile) {
    QDir(G().PlotPath).removeRecursively();
    Plot().plotTitle = "Run 4";
    run("!APDT ON");
    for (const char* line : {"!SAVP", "!SAVP", "!SAVP test", "!SAVP test", "!SAVP"}) run(line);
    EXPECT_EQ(session().CommonDialog1.FileName.read(), G().PlotPath + "Run 4_03-15-26_at_14-05-09_3.plt");
    run("!APDT OFF");
    run("!SAVP test");
    run("!SAVP test");
    QStringList files = QDir(G().PlotPath).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{"Run 4_03-15-26_at_14-05-09.plt", "Run 4_03-15-26_at_14-05-09_2.plt",
                                  "Run 4_03-15-26_at_14-05-09_3.plt", "test.plt", "test03-15-26_at_14-05-09.plt",
                                  "test03-15-26_at_14-05-09_2.plt"}));
}

TEST_F(PlotFileInstructionsTest, TemplatesAreFilledIntoTheTemplatesFolder) {
    const QString macroFolder = this->macroFolder();
    ASSERT_TRUE(writeFile(macroFolder + "Report.TXT", "a\\nb"));
    QDir(G().TemplatePath).removeRecursively();
    run("!TMPL Report.TXT,Out.HTM");
    EXPECT_EQ(read(G().TemplatePath + "out.htm"), "a<BR>b\r\n");
    run("!TMPL Report.TXT");
    EXPECT_EQ(read(G().TemplatePath + "report.txt"), "a\r\nb\r\n");
    run("!TMPL Missing.txt,m.txt");
    EXPECT_TRUE(logged().last().contains("File not found: " + macroFolder + "Missing.txt"))
        << logged().last().toStdString();
    EXPECT_FALSE(QFile::exists(G().TemplatePath + "m.txt"));
    run("!TMPL Report.TXT,../../escaped.txt");
    EXPECT_FALSE(QFile::exists(G().DocPath + "../escaped.txt"));
    EXPECT_TRUE(logged().last().contains("Template file name not allowed: ../../escaped.txt"))
        << logged().last().toStdString();
    QFile::remove(macroFolder + "Report.TXT");
}

// A template is a whole page of text: its markers are filled whatever words
// it holds, even words that contain an instruction code ("fifth", "IFTH"),
// and whatever brackets follow them that are no marker.
TEST_F(PlotFileInstructionsTest, TemplateMarkersAreFilledWhateverTheTextAroundThem) {
    const QString macroFolder = this->macroFolder();
    const struct {
        QByteArray text, filled;
    } cases[] = {
        {"pi=(PI)", "pi=3.14159265358979\r\n"},
        {"Fifth sensor: pi=(PI)", "Fifth sensor: pi=3.14159265358979\r\n"},
        {"Buttons: (PI) BUTC", "Buttons: 3.14159265358979 BUTC\r\n"},
        {"T (PI) deg (Celsius)", "T 3.14159265358979 deg (Celsius)\r\n"},
        {"(PI)\r\nsee (below) or :(", "3.14159265358979\r\nsee (below) or :(\r\n"},
        {"((PI)) (PI) (x86)", "(3.14159265358979) 3.14159265358979 (x86)\r\n"},
        {"[2,*,3] [", "6 [\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeFile(macroFolder + "w.txt", c.text));
        run("!TMPL w.txt");
        EXPECT_EQ(read(G().TemplatePath + "w.txt"), QString::fromUtf8(c.filled)) << c.text.constData();
    }
    QFile::remove(macroFolder + "w.txt");
}

// Templates written on Windows keep their code-page characters, and are found
// whatever the letter case of the name in the line.
TEST_F(PlotFileInstructionsTest, ATemplateInTheWindowsCodePageIsFoundAndKeepsItsCharacters) {
    const QString macroFolder = this->macroFolder();
    ASSERT_TRUE(writeFile(macroFolder + "Degrees.TXT", "20 \xb0" "C"));
    run("!TMPL degrees.txt,deg.txt");
    QFile::remove(macroFolder + "Degrees.TXT");
    EXPECT_EQ(read(G().TemplatePath + "deg.txt"), QString::fromUtf8("20 \u00b0C\r\n"));
}

// A marker that cannot be filled is reported and leaves no earlier fill in
// the target; a target that cannot be written is reported as the template's
// failure, not as the last value looked up.
TEST_F(PlotFileInstructionsTest, TemplateFailuresAreReportedForWhatFailed) {
    const QString macroFolder = this->macroFolder();
    ASSERT_TRUE(writeFile(macroFolder + "t.txt", "v=(AIN3) m=(AINMAX999)"));
    ASSERT_TRUE(writeFile(G().TemplatePath + "t.txt", "v=1 m=2\r\n"));
    run("!TMPL t.txt");
    EXPECT_TRUE(logged().last().contains("Error returning macro value AINMAX999")) << logged().last().toStdString();
    EXPECT_EQ(read(G().TemplatePath + "t.txt"), "v=(AIN3) m=(AINMAX999)\r\n");

    ASSERT_TRUE(writeFile(macroFolder + "t.txt", "v=(AIN3)"));
    QDir().mkpath(G().TemplatePath + "folder.txt");
    run("!TMPL t.txt,folder.txt");
    QFile::remove(macroFolder + "t.txt");
    EXPECT_TRUE(logged().last().contains("File not found: " + macroFolder + "t.txt")) << logged().last().toStdString();
}

// A template that does not fit on the disk is reported, not left cut short
// in silence.
TEST_F(PlotFileInstructionsTest, ATemplateCutShortByAFullDiskIsReported) {
    const QString macroFolder = this->macroFolder();
    ASSERT_TRUE(writeFile(macroFolder + "long.txt", QByteArray(200, 'a')));
    {
        testsupport::RoomOnDisk room(100);
        run("!TMPL long.txt,out.txt");
    }
    QFile::remove(macroFolder + "long.txt");
    EXPECT_TRUE(logged().join('\n').contains("File not found: " + macroFolder + "long.txt"))
        << logged().join('\n').toStdString();
}

TEST_F(PlotFileInstructionsTest, FtpFieldsFillOnlyTheirBoxes) {
    Settings& s = settings();
    run("!FTPC srv, 2121 ,,proxy,me,pw");
    run("!FTPC ,,upload");
    EXPECT_EQ(s.txtFTPServer(), "srv");
    EXPECT_EQ(s.txtFTPPort(), "2121");
    EXPECT_EQ(s.txtFTPDir(), "upload");
    EXPECT_EQ(s.txtFTPProxy(), "proxy");
    EXPECT_EQ(s.txtFTPUserName(), "me");
    EXPECT_EQ(s.txtFTPPassword(), "pw");
}

TEST_F(PlotFileInstructionsTest, NamesAndWholeWindow) {
    run("!NAMA  night run ");
    EXPECT_EQ(settings().txtAuotSaveTitle(), "night run");
    run("!FORM ON");
    EXPECT_TRUE(settings().mnuForm());
    run("!FORM OFF");
    EXPECT_FALSE(settings().mnuForm());
}
} // namespace
