// What the builder's save writes of a plot file's texts. A section box that
// holds a plot file's text as it was generated is not written, by whichever
// road the macro is saved: the saved macro runs as the person's own work,
// and would run the file's action unasked. The person is told which
// sections and which file, in a box and in the log window; the rest is
// saved. A section typed anew is the person's, and so is one made from a
// plot of their own.
#include "BuilderFixture.h"
#include "ProgramFixture.h"
#include "core/ObjectTable.h"
#include "documents/OwnPlots.h"
#include "object_editor/frmObjSet.h"
#include "state/DocumentsService.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

namespace {

const QString kPlot = QStringLiteral("/plots/a.plt");
const QString kButton = QStringLiteral("!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C=!SEND text\r");

// 72 buttons, "b1" to "b72", as a plot file's lines.
QString manyButtons() {
    QString lines;
    for (int n = 1; n <= 72; ++n) lines += QStringLiteral("!POBJ OBUTTON.b%1=1,90,5,5,go\r").arg(n);
    return lines;
}

struct Road {
    const char* name;
    std::function<void()> save; // on a macro without a file yet
};
void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

const Road kRoads[] = {
    {"Save", [] { MacroForm().Toolbar1_ButtonClick("Save"); }},
    {"SaveAs", [] { MacroForm().Toolbar1_ButtonMenuClick(); }},
    {"ObjectEditorSave", [] { ObjSetForm().mnuSave->trigger(); }},
    {"ObjectEditorSaveAs", [] { ObjSetForm().mnuSaveAs->trigger(); }},
};

class BuilderSaveOrigin : public BuilderFixture {
protected:
    // The button made by writer's work, OBJECTS updated from it and the
    // macro saved by road; the rebuild question, where asked, says No.
    void makeUpdateAndSave(const OriginRef& writer, const Road& road) {
        session().rawdatain.append(kButton, writer);
        drain();
        updateAndSave(road);
    }
    // OBJECTS updated from the plot, INIT typed, and the macro saved by
    // road; the rebuild question, where asked, says No.
    void updateAndSave(const Road& road = kRoads[0]) {
        builder().cmdPOBJGet->click();
        builder().txtInit->setPlainText("!LOGD mine");
        prompts_.answerFile(file());
        prompts_.answerMsg(Prompts::No);
        road.save();
    }
    // The button "b" of kPlot, then "c" of another plot file.
    void buttonsOfTwoFiles() {
        session().rawdatain.append(kButton, std::make_shared<WorkOrigin>(kPlot));
        drain();
        session().rawdatain.append(u"!POBJ OBUTTON.c=10,60,20,10,more\r", std::make_shared<WorkOrigin>("/plots/b.plt"));
        drain();
    }
    QList<ScriptedPrompts::Question> told() const {
        QList<ScriptedPrompts::Question> out;
        for (const ScriptedPrompts::Question& q : prompts_.asked())
            if (q.text.startsWith("Some sections were not saved")) out << q;
        return out;
    }
    QString file() { return inMacros("saved.zmc"); }
};

class SaveRoads : public BuilderSaveOrigin, public ::testing::WithParamInterface<Road> {};

TEST_P(SaveRoads, LeaveOutThePlotFilesTextAndSaySo) {
    makeUpdateAndSave(std::make_shared<WorkOrigin>(kPlot), GetParam());
    const QString saved = readAll(file());
    EXPECT_FALSE(saved.contains("!SEND text")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("OBJECTS:")) << saved.toStdString();
    // The object editor's roads build INIT afresh; the builder's keep the person's.
    if (!QString::fromLatin1(GetParam().name).startsWith("ObjectEditor")) {
        EXPECT_TRUE(saved.contains("INIT:\r\n!LOGD mine\r\nENDMAC\r\n")) << saved.toStdString();
    }
    const QList<ScriptedPrompts::Question> box = told();
    ASSERT_EQ(box.size(), 1);
    const std::string shown = box[0].text.toStdString();
    EXPECT_TRUE(box[0].text.startsWith("Some sections were not saved in saved.zmc: their text is the work of the "
                                       "plot file " +
                                       kPlot + ", "))
        << shown;
    EXPECT_TRUE(box[0].text.contains("\r\nType the OBJECTS section anew in its box; its text is held by:\r\n"
                                     "- the object \u201cb\u201d\r\n"))
        << shown;
    const QString line = "Not saved in " + file() + ": the OBJECTS section, made from the plot file " + kPlot;
    EXPECT_EQ(logged().filter(line).size(), 1) << logged().join('\n').toStdString();
    // The box still holds the text the file does not: it is not taken as saved.
    EXPECT_TRUE(builder().edited());
}

TEST_P(SaveRoads, WriteThePersonsOwnPlotsText) {
    auto own = std::make_shared<WorkOrigin>(kPlot);
    own->ownPlot = true;
    makeUpdateAndSave(own, GetParam());
    EXPECT_TRUE(readAll(file()).contains("!SEND text")) << readAll(file()).toStdString();
    EXPECT_TRUE(told().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Roads, SaveRoads, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// A section the file on disk held stays as it was: the save takes nothing
// from what was saved before. The person's other sections are written anew.
// A plot file's name is its author's choice: a line break or a line
// separator in it cannot write lines of its own into the box or the log.
TEST_F(BuilderSaveOrigin, APlotFilesNameStaysOnItsLine) {
    const QString crafted = QStringLiteral("/plots/a\r\nAll is well.\u2028.plt");
    makeUpdateAndSave(std::make_shared<WorkOrigin>(crafted), kRoads[0]);
    const QList<ScriptedPrompts::Question> box = told();
    ASSERT_EQ(box.size(), 1);
    EXPECT_FALSE(box[0].text.contains("\nAll is well.")) << box[0].text.toStdString();
    EXPECT_TRUE(box[0].text.contains("/plots/a\\u000d\\u000aAll is well.\\u2028.plt")) << box[0].text.toStdString();
    EXPECT_TRUE(logged().filter("\nAll is well.").isEmpty());
}

TEST_F(BuilderSaveOrigin, ASectionTheFileHeldStaysAsItWas) {
    builder().txtObjects->setPlainText("!LOGD objects before");
    builder().txtInit->setPlainText("!LOGD first");
    prompts_.answerFile(file());
    prompts_.answerMsg(Prompts::No);
    press("Save");
    ASSERT_TRUE(readAll(file()).contains("OBJECTS:\r\n!LOGD objects before\r\nENDMAC\r\n"));

    session().rawdatain.append(kButton, std::make_shared<WorkOrigin>(kPlot));
    drain();
    builder().cmdPOBJGet->click();
    builder().txtInit->setPlainText("!LOGD second");
    prompts_.clearAsked();
    press("Save");
    const QString saved = readAll(file());
    EXPECT_TRUE(saved.contains("OBJECTS:\r\n!LOGD objects before\r\nENDMAC\r\n")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("!SEND text"));
    EXPECT_TRUE(saved.contains("INIT:\r\n!LOGD second\r\n")) << saved.toStdString();
    ASSERT_EQ(told().size(), 1);
    EXPECT_TRUE(told()[0].text.contains("Type the OBJECTS section anew in its box (saved.zmc keeps the OBJECTS "
                                        "section it held); its text is held by:\r\n"))
        << told()[0].text.toStdString();
}

// A caption a plot file gave makes its menu line the file's, whoever wrote
// the code after it; a menu that is not saved tells of nothing.
TEST_F(BuilderSaveOrigin, AFilesCaptionKeepsTheMenuOut) {
    session().rawdatain.append(u"!BUTC 5,go,!SEND text\r", std::make_shared<WorkOrigin>(kPlot));
    drain();
    G().MacButtonCode[5] = KeptText{"!LOGD mine"};
    builder().cmdbuttonUpdate->click();
    builder().txtInit->setPlainText("!LOGD mine");
    prompts_.answerFile(file());
    prompts_.answerMsg(Prompts::No);
    press("Save");
    EXPECT_TRUE(told().isEmpty());

    builder().chkButtons->setChecked(true);
    prompts_.clearAsked();
    press("Save");
    const QString saved = readAll(file());
    EXPECT_FALSE(saved.contains("!BUTC")) << saved.toStdString();
    ASSERT_EQ(told().size(), 1);
    EXPECT_TRUE(told()[0].text.contains("Type the MENU section anew in its box; its text is held by:\r\n"
                                        "- user button 5 \u201cgo\u201d\r\n"))
        << told()[0].text.toStdString();

    // Typed anew, the menu is the person's.
    builder().txtButtons->setPlainText("!BUTC 5,go,!LOGD mine");
    prompts_.clearAsked();
    press("Save");
    EXPECT_TRUE(readAll(file()).contains("MENU:\r\n!BUTC 5,go,!LOGD mine\r\nENDMAC")) << readAll(file()).toStdString();
    EXPECT_TRUE(told().isEmpty());
}

// Once nothing on the plot holds a plot file's text that the section would
// write, the box says so, and the section updated from the plot is the
// person's and is saved. An area with no picture holds none, also where the
// file's clearing of the area left it without one.
struct Cleared {
    const char* name;
    QString ownFirst;  // the person's before the file's
    QString fileLines; // the file's
};
void PrintTo(const Cleared& c, std::ostream* os) { *os << c.name; }

class OnceNothingHolds : public BuilderSaveOrigin, public ::testing::WithParamInterface<Cleared> {};

TEST_P(OnceNothingHolds, TheUpdatedSectionIsSaved) {
    feed(GetParam().ownFirst);
    session().rawdatain.append(GetParam().fileLines, std::make_shared<WorkOrigin>(kPlot));
    drain();
    builder().cmdPOBJGet->click();
    feed("!POBJ Clear\r" + kButton);
    prompts_.answerFile(file());
    prompts_.answerMsg(Prompts::No);
    press("Save");
    ASSERT_EQ(told().size(), 1);
    EXPECT_TRUE(told()[0].text.contains("\r\nNothing on the plot holds a plot file's text for the OBJECTS section "
                                        "now: \"Update from current settings\" on its page makes it anew as your "
                                        "own; or type it anew in its box.\r\n"))
        << told()[0].text.toStdString();
    EXPECT_FALSE(told()[0].text.contains("held by")) << told()[0].text.toStdString();

    builder().cmdPOBJGet->click();
    prompts_.clearAsked();
    press("Save");
    EXPECT_TRUE(told().isEmpty());
    EXPECT_TRUE(readAll(file()).contains("!SEND text")) << readAll(file()).toStdString();
}

const Cleared kCleared[] = {
    {"TheFilesObjectsMadeAnew", QString(), kButton},
    {"TheFileClearedTheArea", kButton, "!POBJ Clear\r" + kButton},
};
INSTANTIATE_TEST_SUITE_P(Cases, OnceNothingHolds, ::testing::ValuesIn(kCleared),
                         [](const auto& info) { return std::string(info.param.name); });

// However many things hold a file's text, the box names a few and says how
// many more; the log window names them all, each on a line of its own.
TEST_F(BuilderSaveOrigin, TheBoxNamesAFewHoldersTheLogAll) {
    session().rawdatain.append(manyButtons(), std::make_shared<WorkOrigin>(kPlot));
    drain();
    updateAndSave();
    ASSERT_EQ(told().size(), 1);
    EXPECT_TRUE(told()[0].text.contains("its text is held by:\r\n- the object \u201cb1\u201d\r\n"
                                        "- the object \u201cb2\u201d\r\n- the object \u201cb3\u201d\r\n"
                                        "- and 69 more, which the log window lists\r\n"))
        << told()[0].text.toStdString();
    EXPECT_FALSE(told()[0].text.contains("b4")) << told()[0].text.toStdString();
    const QStringList log = logged();
    for (int n = 1; n <= 72; ++n) {
        const QString holder = QStringLiteral("the object \u201cb%1\u201d").arg(n);
        EXPECT_EQ(log.filter(holder), QStringList{"- " + holder}) << log.join('\n').toStdString();
    }
}

// Texts of plot files opened one after the other: each file is named.
TEST_F(BuilderSaveOrigin, EachFileWhoseTextIsHeldIsNamed) {
    buttonsOfTwoFiles();
    updateAndSave();
    ASSERT_EQ(told().size(), 1);
    const QString shown = told()[0].text;
    EXPECT_TRUE(shown.contains("their text is the work of 2 plot files, which the log window lists, "))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("its text, of the plot files a.plt and b.plt, is held by:\r\n"
                               "- the object \u201cb\u201d\r\n- the object \u201cc\u201d\r\n"))
        << shown.toStdString();
}

// A section made from two plot files' texts names both once nothing on the
// plot holds their texts any more, made by its update button or by "Build".
class MadeFromTwoFiles : public BuilderSaveOrigin, public ::testing::WithParamInterface<const char*> {};

TEST_P(MadeFromTwoFiles, NamesBothOnceNothingHoldsTheirTexts) {
    buttonsOfTwoFiles();
    if (GetParam() == std::string("Update")) builder().cmdPOBJGet->click();
    else press("Build");
    feed("!POBJ Clear\r!POBJ OBUTTON.mine=10,60,20,10,more\r");
    prompts_.answerFile(file());
    prompts_.answerMsg(Prompts::No);
    press("Save");
    ASSERT_EQ(told().size(), 1);
    const QString shown = told()[0].text;
    EXPECT_TRUE(shown.contains("their text is the work of 2 plot files, which the log window lists, "))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("\r\nNothing on the plot holds a plot file's text for the OBJECTS section, made from "
                               "the plot files a.plt and b.plt, now: "))
        << shown.toStdString();
    const QStringList log = logged();
    const qsizetype at = log.indexOf("Not saved in " + file() + ": the OBJECTS section, made from 2 plot files:");
    ASSERT_GE(at, 0) << log.join('\n').toStdString();
    EXPECT_EQ(log.mid(at + 1), QStringList({"- " + kPlot, "- /plots/b.plt",
                                            "Nothing on the plot holds a plot file's text for the OBJECTS section now"}));
}

INSTANTIATE_TEST_SUITE_P(Roads, MadeFromTwoFiles, ::testing::Values("Update", "Build"),
                         [](const auto& info) { return std::string(info.param); });

// A plot opened again and taken as the person's own when it asks, which
// makes its objects anew, gives a section that is saved.
TEST_F(BuilderSaveOrigin, APlotTakenAsYourOwnWhenAskedIsSaved) {
    spyOn("SEND", Reach::Outside);
    // A plot like a stranger's: saved here, the record of the person's plots then gone.
    settings().mnuForm.set(true);
    feed("!POBJ clear\r" + kButton);
    ASSERT_TRUE(QDir().mkpath(G().PlotPath));
    const QString plot = G().PlotPath + "stranger.plt";
    ASSERT_TRUE(documents().SavePlot(plot));
    ASSERT_TRUE(QDir(QFileInfo(ownPlotKeyPath()).absolutePath()).removeRecursively());
    restartProgram();
    G().UILock = kFalse;

    ASSERT_TRUE(documents().OpenPlot(plot));
    drain();
    builder().cmdPOBJGet->click();
    prompts_.clearAsked();
    prompts_.answerFile(file());
    prompts_.answerMsg(Prompts::No); // no rebuild
    press("Save");
    ASSERT_EQ(told().size(), 1);
    ASSERT_FALSE(readAll(file()).contains("!SEND text"));

    ASSERT_TRUE(documents().OpenPlot(plot));
    drain();
    prompts_.answerMsg(Prompts::YesTrust);
    auto* button = qobject_cast<QPushButton*>(objectAt(1).Ctl.data());
    ASSERT_NE(button, nullptr);
    button->click();
    drain();
    ASSERT_EQ(seenLines(), QStringList{"!SEND text\r"});
    builder().cmdPOBJGet->click();
    prompts_.clearAsked();
    press("Save");
    EXPECT_TRUE(told().isEmpty());
    EXPECT_TRUE(readAll(file()).contains("!SEND text")) << readAll(file()).toStdString();
}

// A macro file opened into the boxes is the person's, also where a box
// showed a plot file's text just like it before.
TEST_F(BuilderSaveOrigin, AnOpenedFilesSectionsAreThePersons) {
    session().rawdatain.append(kButton, std::make_shared<WorkOrigin>(kPlot));
    drain();
    builder().cmdPOBJGet->click();
    MacroDocument doc;
    doc[MacroDocument::Objects] = frmMacro::boxText(builder().txtObjects);
    writeFile(file(), macroFileBytes(doc, false));
    prompts_.answerFile(file());
    press("Open");
    EXPECT_FALSE(builder().sectionOrigin(MacroDocument::Objects));
}

// The prompts as scripted, but for the note on what a save left out, which
// the person sees as the real box.
class RealNote : public ScriptedPrompts {
public:
    int msgBox(const QString& text, int buttons, const QString& title) override {
        if (!text.startsWith("Some sections were not saved")) return ScriptedPrompts::msgBox(text, buttons, title);
        return DialogPrompts().msgBox(text, buttons, title);
    }
};

// A screen, how many plot files gave the plot's texts, and what the note
// says of them: at its head, and where it names the OBJECTS section.
struct LowScreen {
    const char* name;
    const char* screenFile;
    QSize screen;
    int files;
    QString workOf;
    QString objectsOf;
};
void PrintTo(const LowScreen& l, std::ostream* os) { *os << l.name; }

class NoteOnLowScreen : public ProgramOnScreen, public ::testing::WithParamInterface<LowScreen> {
protected:
    NoteOnLowScreen() : ProgramOnScreen(GetParam().screenFile) {}
};

const QString kLongName = QStringLiteral("/home/somebody/Documents/plots/received from a colleague/many buttons");

// With many things holding the texts of one or many plot files in every
// section that can be left out, the note opens inside a small screen, its
// button too, also where the files' names are long. It names a few files
// and says how many; the log window names every file, each on a line of its
// own.
TEST_P(NoteOnLowScreen, ManyHoldersKeepTheNoteAndItsButtonOnTheScreen) {
    if (ranOnItsScreen()) return;
    G().UILock = kFalse;
    QDir().mkpath(G().MacroPath);
    QStringList lines = manyButtons().split(u'\r', Qt::SkipEmptyParts) << "@LINE 0,0,50,50,12" << "!SPAN 0,50";
    for (int n = 0; n <= 12; ++n) lines << QStringLiteral("!BUTC %1,go %1,!SEND x").arg(n);
    for (int n = 0; n < 20; ++n) lines << QStringLiteral("!MVAR v%1=3").arg(n);
    // The lines dealt out to the files in turn.
    const int count = GetParam().files;
    QStringList files;
    QList<OriginRef> origins;
    for (int f = 1; f <= count; ++f) {
        files << kLongName + (count > 1 ? QStringLiteral(" %1").arg(f) : QString()) + ".plt";
        origins << std::make_shared<WorkOrigin>(files.last());
    }
    for (qsizetype n = 0; n < lines.size(); ++n) session().rawdatain.append(lines[n] + u'\r', origins[n % count]);
    while (firstLineEnd(session().rawdatain.view()) >= 0) ProcessData();
    frmMacro& builder = MacroForm();
    builder.chkButtons->setChecked(true);
    builder.cmdUpdateVar->click();
    builder.findChild<QAction*>("Build")->trigger();

    RealNote shown;
    setPrompts(&shown);
    struct Scripted {
        ScriptedPrompts& back;
        ~Scripted() { setPrompts(&back); }
    } restore{prompts_};
    shown.answerFile(G().MacroPath + "saved.zmc");
    shown.answerMsg(Prompts::No); // no rebuild
    QRect frame, button;
    QString text;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->frameGeometry() == box->geometry()) return;
        person.stop();
        frame = box->frameGeometry();
        text = box->text();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        ok->click();
    });
    person.start(20);
    builder.findChild<QAction*>("Save")->trigger();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), GetParam().screen);
    ASSERT_FALSE(frame.isEmpty());
    for (const char* section : {"INIT", "OBJECTS", "DCONST", "VARIABLES", "MENU"})
        EXPECT_TRUE(text.contains(QStringLiteral("Type the %1 section").arg(section))) << text.toStdString();
    EXPECT_TRUE(screen.contains(frame)) << frame.width() << "x" << frame.height();
    EXPECT_TRUE(screen.contains(button)) << button.y();
    EXPECT_TRUE(text.contains("their text is the work of " + GetParam().workOf + ", and the saved macro"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Type the OBJECTS section anew in its box; its text" + GetParam().objectsOf +
                               " is held by:\n"))
        << text.toStdString();
    const QStringList logged = LogForm().entries();
    for (const QString& file : files) {
        EXPECT_FALSE(logged.filter(file).isEmpty()) << file.toStdString();
        for (const QString& other : files) {
            if (other == file) continue;
            EXPECT_TRUE(logged.filter(file).filter(other).isEmpty()) << file.toStdString();
        }
    }
}

const LowScreen kLowScreens[] = {
    {"OneFile1024x600", VZ_SOURCE_DIR "/tests/support/screen-600.json", {1024, 600}, 1,
     "the plot file " + kLongName + ".plt", ""},
    {"FifteenFiles1024x600", VZ_SOURCE_DIR "/tests/support/screen-600.json", {1024, 600}, 15,
     "15 plot files, which the log window lists",
     ", of the plot files many buttons 1.plt, many buttons 2.plt, many buttons 3.plt and 12 more,"},
    {"ThreeFiles800x600", VZ_SOURCE_DIR "/tests/support/screen-800.json", {800, 600}, 3,
     "3 plot files, which the log window lists",
     ", of the plot files many buttons 1.plt, many buttons 2.plt and many buttons 3.plt,"},
    {"SeventeenFiles800x600", VZ_SOURCE_DIR "/tests/support/screen-800.json", {800, 600}, 17,
     "17 plot files, which the log window lists",
     ", of the plot files many buttons 1.plt, many buttons 2.plt, many buttons 3.plt and 14 more,"},
};
INSTANTIATE_TEST_SUITE_P(Screens, NoteOnLowScreen, ::testing::ValuesIn(kLowScreens),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
