// What a plot file's work leaves in the stores that outlive the run (a
// button's code set as default, an object's value kept by "!SSET") comes
// back after a restart as that file's work, and so does what it leaves for
// later in this run (the start-up parameters): the person
// is asked before it reaches outside, and No drops and lists it. The same
// texts of the person's own run with no question.
#include "InterpreterFixture.h"
#include "commands/MenuTree.h"
#include "core/ObjectTable.h"
#include "platform/SettingsStore.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include "windows/Forms.h"
#include "windows/frmOptions.h"
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

namespace {

const QString kPlotFile = QStringLiteral("/plots/kept.plt");

class KeptStores : public InterpreterFixture {
public:
    void line(const QString& text) { feed(text); }
    void setAsDefault() {
        prompts_.answerMsg(Prompts::Yes); // "Save these settings as default?"
        OptionsForm().cmdDefSet->click();
    }
    void clickButton(int n) { OptionsForm().cmdMacButton[std::size_t(n)]->click(); }
    void pickMenu(const QString& item) { menuItem(item)->trigger(); }

protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        spySend();
        inProgramFolder();
        macro("outside.zmc", "GO:\r\n!SEND fired\r\nENDMAC\r\n");
        macro("startup.zmc", "!SEND fired\r\nENDMAC\r\n");
    }
    // SEND records its lines and still counts as reaching outside.
    void spySend() {
        spyOn("SEND", Reach::Outside);
    }
    void inProgramFolder() {
        session().AppPath = program_.path();
        QDir(program_.path()).mkpath("Macro");
    }
    void macro(const QString& name, const QByteArray& text) {
        QFile f(program_.path() + "/Macro/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void restart() {
        restartProgram();
        inProgramFolder();
    }
    QStringList fileQuestions() const {
        QStringList out;
        for (const ScriptedPrompts::Question& q : prompts_.asked())
            if (q.title == QLatin1String("Plot File")) out << q.text;
        return out;
    }
    QStringList refused() const { return logged().filter("Not run, the plot file " + kPlotFile); }
    QTemporaryDir program_;
};

struct KeptRow {
    const char* what;
    const char* stores;                     // the stored action's lines, run as the work that writes them
    std::function<void(KeptStores&)> keep;  // the person's step that keeps them, if any
    bool restart;                           // whether the program starts again before they are used
    std::function<void(KeptStores&)> use;   // the person's later line or click
};

class KeptOverRestart : public KeptStores, public ::testing::WithParamInterface<KeptRow> {
protected:
    // The row's texts stored as the work of `origin`, kept, used, the
    // question answered `answer`.
    void storeKeepUse(OriginRef origin, int answer) {
        const KeptRow& row = GetParam();
        session().rawdatain.append(QString::fromLatin1(row.stores), origin);
        origin.reset();
        drain();
        if (row.keep) row.keep(*this);
        if (row.restart) restart();
        ASSERT_TRUE(fileQuestions().isEmpty()) << "storing asks nothing";
        prompts_.clearAsked();
        prompts_.answerMsg(answer);
        row.use(*this);
        drain();
    }
};

TEST_P(KeptOverRestart, TheFilesTextIsAskedAboutAndNoDropsIt) {
    storeKeepUse(std::make_shared<WorkOrigin>(kPlotFile), Prompts::No);
    EXPECT_FALSE(seenLines().contains("!SEND fired\r")) << seenLines().join('|').toStdString();
    const QStringList asked = fileQuestions();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("Plot file: " + kPlotFile)) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("SEND")) << asked[0].toStdString();
    EXPECT_FALSE(refused().isEmpty()) << logged().join('\n').toStdString();
}

TEST_P(KeptOverRestart, TheFilesTextRunsOnYes) {
    storeKeepUse(std::make_shared<WorkOrigin>(kPlotFile), Prompts::Yes);
    EXPECT_TRUE(seenLines().contains("!SEND fired\r")) << seenLines().join('|').toStdString();
    EXPECT_EQ(fileQuestions().size(), 1);
}

TEST_P(KeptOverRestart, ThePersonsOwnRunsWithoutAQuestion) {
    storeKeepUse(nullptr, Prompts::No);
    EXPECT_TRUE(seenLines().contains("!SEND fired\r")) << seenLines().join('|').toStdString();
    EXPECT_TRUE(fileQuestions().isEmpty()) << fileQuestions().join('\n').toStdString();
    EXPECT_TRUE(refused().isEmpty());
}

const KeptRow kRows[] = {
    {"ButtonCodeSetAsDefault", "!BUTC 1,Connect/Plot,!SEND fired(CR)!CONN ON\r",
     [](KeptStores& t) { t.setAsDefault(); }, true, [](KeptStores& t) { t.clickButton(1); }},
    {"ObjectValueKeptBySset", "!POBJ oButton.t=10,80,30,5,x\r!POBJ t=fired\r",
     [](KeptStores& t) { t.line("!SSET kept\r"); }, true,
     [](KeptStores& t) { t.line("!POBJ oButton.t=10,80,30,5,x\r!GSET kept\r!SEND (t)\r"); }},
    {"StartUpParameters", "!DEFP 5\r", {}, false, [](KeptStores& t) { t.pickMenu("mnuRunSU"); }},
    // A label kept as written holds a TAB, which splits the line that puts it back.
    {"AxisLabelKeptBySset", "!XLBL x(TAB)!SEND fired(CR)'!RAW!\r", [](KeptStores& t) { t.line("!SSET kept\r"); },
     true, [](KeptStores& t) { t.line("!GSET kept\r"); }},
};

INSTANTIATE_TEST_SUITE_P(Stores, KeptOverRestart, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.what); });

// Two stores bring back texts of one file: the person is asked once for both.
TEST_F(KeptStores, OneQuestionPerFileWhateverStoreBringsItBack) {
    session().rawdatain.append(u"!BUTC 1,Go,!SEND fired\r!POBJ oButton.t=10,80,30,5,x\r!POBJ t=fired too\r",
                               std::make_shared<WorkOrigin>(kPlotFile));
    drain();
    setAsDefault();
    line("!SSET kept\r");
    restart();
    prompts_.clearAsked();
    clickButton(1);
    drain();
    line("!POBJ oButton.t=10,80,30,5,x\r!GSET kept\r!SEND (t)\r");
    EXPECT_EQ(fileQuestions().size(), 1) << fileQuestions().join('\n').toStdString();
    EXPECT_EQ(refused().size(), 2) << logged().join('\n').toStdString();
    EXPECT_TRUE(seenLines().isEmpty()) << seenLines().join('|').toStdString();
}

// A code the person writes over the file's becomes theirs, in the store too.
TEST_F(KeptStores, ACodeThePersonWritesOverLosesItsMark) {
    session().rawdatain.append(u"!BUTC 1,Go,!SEND fired\r", std::make_shared<WorkOrigin>(kPlotFile));
    drain();
    setAsDefault();
    EXPECT_EQ(getSetting(appSettingsName(), "Buttons", "code1Origin"), kPlotFile);
    line("!BUTC 1,Go,!SEND mine\r");
    setAsDefault();
    EXPECT_EQ(getSetting(appSettingsName(), "Buttons", "code1Origin", "absent"), "");
    restart();
    prompts_.clearAsked();
    clickButton(1);
    drain();
    EXPECT_EQ(seenLines(), QStringList{"!SEND mine\r"});
    EXPECT_TRUE(fileQuestions().isEmpty());
}

// A store the person's own work alone wrote holds no key more than before.
TEST_F(KeptStores, ThePersonsStoresHoldNoMarks) {
    line("!BUTC 1,Go,!SEND mine\r!POBJ oButton.t=10,80,30,5,x\r!SSET kept\r");
    setAsDefault();
    EXPECT_EQ(settingKeys(appSettingsName(), "Buttons").filter("Origin", Qt::CaseInsensitive), QStringList{});
    EXPECT_EQ(settingKeys(exeSettingsName(), "kept").filter("origin", Qt::CaseInsensitive), QStringList{});
}

} // namespace
