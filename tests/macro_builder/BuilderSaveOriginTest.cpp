// What the builder's save writes of a plot file's texts. A section box that
// holds a plot file's text as it was generated is not written, by whichever
// road the macro is saved: the saved macro runs as the person's own work,
// and would run the file's action unasked. The person is told which
// sections and which file, in a box and in the log window; the rest is
// saved. A section typed anew is the person's, and so is one made from a
// plot of their own.
#include "BuilderFixture.h"
#include "core/ObjectTable.h"
#include "documents/OwnPlots.h"
#include "object_editor/frmObjSet.h"
#include "state/DocumentsService.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <functional>

namespace {

const QString kPlot = QStringLiteral("/plots/a.plt");
const QString kButton = QStringLiteral("!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C=!SEND text\r");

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
        builder().cmdPOBJGet->click();
        builder().txtInit->setPlainText("!LOGD mine");
        prompts_.answerFile(file());
        prompts_.answerMsg(Prompts::No);
        road.save();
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
    EXPECT_TRUE(box[0].text.contains("The OBJECTS section, made from the plot file " + kPlot +
                                     ".\r\nA plot file's text is still held on the plot by:\r\n- the object \u201cb\u201d\r\n"
                                     "Type the section anew in its box."))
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
    EXPECT_TRUE(told()[0].text.contains("OBJECTS section, made from the plot file " + kPlot +
                                        " (the file keeps the OBJECTS section it held).\r\n"))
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
    EXPECT_TRUE(told()[0].text.contains("MENU section, made from the plot file " + kPlot)) << told()[0].text.toStdString();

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
    EXPECT_TRUE(told()[0].text.contains("Nothing on the plot holds a plot file's text for it now: \"Update from "
                                        "current settings\" on its page makes it anew as your own"))
        << told()[0].text.toStdString();
    EXPECT_FALSE(told()[0].text.contains("still held")) << told()[0].text.toStdString();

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

} // namespace
