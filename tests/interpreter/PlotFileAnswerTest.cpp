// How long the answer to the plot file's question holds, and whose work a
// plot is. The answer holds until another plot is opened or a new plot is
// started: then what the earlier file left behind asks again before it
// reaches outside, and No drops it. A plot the person keeps as their own is
// never asked about. A plot a file's work starts, resets or opens is that
// file's work; the person's new plot is nobody's.
#include "InterpreterFixture.h"
#include "commands/FileCommands.h"
#include "commands/PlotCommands.h"
#include "core/ObjectTable.h"
#include "documents/OwnPlots.h"
#include "objects_runtime/ObjectEvents.h"
#include "state/DocumentsService.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include "windows/frmOptions.h"
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <functional>

namespace {

class PlotFileAnswerTest : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        // SEND records its lines and still counts as reaching outside.
        spyOn("SEND", Reach::Outside);
    }
    // The work of a plot file whose stored texts came back (as texts of an
    // earlier plot do): held for that file like any other.
    OriginRef heldFile(const QString& name = "/plots/a.plt") { return originOfFile(name, u""); }
    // A plot saved by the person, its own.
    QString savedPlot(const QString& name, const QString& objects = QString()) {
        settings().mnuForm.set(!objects.isEmpty());
        feed("!POBJ clear\r" + objects);
        QDir().mkpath(G().PlotPath);
        const QString path = G().PlotPath + name;
        EXPECT_TRUE(documents().SavePlot(path));
        feed("!POBJ clear\r");
        settings().mnuForm.set(false);
        return path;
    }
    QList<ScriptedPrompts::Question> fileQuestions() const {
        QList<ScriptedPrompts::Question> out;
        for (const ScriptedPrompts::Question& q : prompts_.asked())
            if (q.title == plotFileQuestionTitle()) out << q;
        return out;
    }
    void newPlotKeepingObjects() {
        prompts_.answerMsg(Prompts::Yes); // "Start a new plot?"
        prompts_.answerMsg(Prompts::No);  // "Delete all obects?"
        mnuNew_Click();
        drain();
    }
    void clickButton(int index = 1) {
        auto* button = qobject_cast<QPushButton*>(objectAt(index).Ctl.data());
        ASSERT_NE(button, nullptr);
        button->click();
        drain();
    }
    void forgetWhatWasSeen() {
        prompts_.clearAsked();
        seen_.clear();
    }
};

// What a file leaves behind, each fired as the person or the plot fires it.
struct LeftBehind {
    const char* what;
    const char* sends;
    void (*fire)(PlotFileAnswerTest&);
};
void PrintTo(const LeftBehind& left, std::ostream* os) { *os << left.what; }

// How the plot the answer was given for ends.
struct PlotEnds {
    const char* how;
    void (*end)(PlotFileAnswerTest&, const QString& otherPlot);
};

class AnswerScope : public PlotFileAnswerTest,
                    public ::testing::WithParamInterface<std::tuple<LeftBehind, PlotEnds>> {
public:
    using PlotFileAnswerTest::clickButton;
    using PlotFileAnswerTest::drain;
    using PlotFileAnswerTest::newPlotKeepingObjects;
};

void PrintTo(const PlotEnds& ends, std::ostream* os) { *os << ends.how; }

const LeftBehind kLeftBehind[] = {
    {"Button", "!SEND button\r", [](PlotFileAnswerTest& t) { static_cast<AnswerScope&>(t).clickButton(); }},
    {"UserButton", "!SEND user\r",
     [](PlotFileAnswerTest& t) {
         OptionsForm().cmdMacButton[3]->click();
         static_cast<AnswerScope&>(t).drain();
     }},
    {"Timer", "!SEND tick\r",
     [](PlotFileAnswerTest& t) {
         PTimer_Timer(0);
         static_cast<AnswerScope&>(t).drain();
     }},
};
const PlotEnds kPlotEnds[] = {
    {"NewPlotKeepingObjects", [](PlotFileAnswerTest& t, const QString&) { static_cast<AnswerScope&>(t).newPlotKeepingObjects(); }},
    {"AnotherPlotOpened",
     [](PlotFileAnswerTest& t, const QString& other) {
         ASSERT_TRUE(documents().OpenPlot(other));
         static_cast<AnswerScope&>(t).drain();
     }},
};

TEST_P(AnswerScope, WhatTheFileLeftAsksAgainAndNoSendsNothing) {
    const auto& [left, ends] = GetParam();
    const QString other = savedPlot("other.plt");
    const OriginRef file = heldFile();
    // The file's work leaves a button, a user button and a running timer,
    // each sending; the timer's start asks, and the person says Yes.
    prompts_.answerMsg(Prompts::Yes);
    session().rawdatain.append(QStringLiteral("!POBJ oButton.b=10,80,30,5,Go\r!POBJ b.C=!SEND button\r"
                                              "!BUTC 3,U,!SEND user\r!POBJ oTimer0.C=!SEND tick\r!POBJ oTimer0=600\r"),
                               file);
    drain();
    ASSERT_EQ(fileQuestions().size(), 1);
    forgetWhatWasSeen();
    left.fire(*this);
    EXPECT_EQ(seenLines(), QStringList{left.sends}) << "Yes holds while the plot lasts";
    EXPECT_TRUE(fileQuestions().isEmpty());

    ends.end(*this, other);
    forgetWhatWasSeen();
    left.fire(*this);
    ASSERT_EQ(fileQuestions().size(), 1);
    EXPECT_TRUE(fileQuestions()[0].text.contains("Plot file: /plots/a.plt\r\n")) << fileQuestions()[0].text.toStdString();
    EXPECT_TRUE(seenLines().isEmpty()) << seenLines().join('|').toStdString();
    // The No covers the rest of what the file left.
    for (const LeftBehind& each : kLeftBehind) each.fire(*this);
    EXPECT_TRUE(seenLines().isEmpty()) << seenLines().join('|').toStdString();
    EXPECT_EQ(fileQuestions().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Leftovers, AnswerScope, ::testing::Combine(::testing::ValuesIn(kLeftBehind), ::testing::ValuesIn(kPlotEnds)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).how) + std::get<0>(info.param).what;
                         });

// The control: the person's own plots run unasked after a new plot as
// before it, the one saved by the program and the one the person took as
// their own when asked.
TEST_F(PlotFileAnswerTest, ThePersonsOwnPlotsStayUnasked) {
    const QString objects = "!POBJ b.C=!SEND mine\r";
    // Its record gone, the first is a plot like a stranger's, asked about.
    const QString taken = savedPlot("taken.plt", "!POBJ oButton.b=10,80,30,5,Taken\r" + objects);
    ASSERT_TRUE(QDir(QFileInfo(ownPlotKeyPath()).absolutePath()).removeRecursively());
    restartProgram();
    const QString recorded = savedPlot("mine.plt", "!POBJ oButton.b=10,80,30,5,Mine\r" + objects);
    for (const QString& plot : {recorded, taken}) {
        SCOPED_TRACE(plot.toStdString());
        forgetWhatWasSeen();
        if (plot == taken) prompts_.answerMsg(Prompts::YesTrust);
        ASSERT_TRUE(documents().OpenPlot(plot));
        drain();
        clickButton();
        EXPECT_EQ(seenLines(), QStringList{"!SEND mine\r"});
        EXPECT_EQ(fileQuestions().size(), plot == taken ? 1 : 0);
        newPlotKeepingObjects();
        forgetWhatWasSeen();
        clickButton();
        EXPECT_EQ(seenLines(), QStringList{"!SEND mine\r"});
        EXPECT_TRUE(fileQuestions().isEmpty());
    }
}

// A new plot that a file's own work starts is that file's work: its answer,
// Yes or No, covers it, so a file refused cannot be asked about again by
// starting plot after plot. Another file's answer ends there.
class OwnNewPlot : public PlotFileAnswerTest, public ::testing::WithParamInterface<int> {};

TEST_P(OwnNewPlot, KeepsTheFilesAnswer) {
    const OriginRef file = heldFile();
    const OriginRef other = heldFile("/plots/b.plt");
    prompts_.answerMsg(GetParam());
    prompts_.answerMsg(Prompts::Yes);
    session().rawdatain.append(QStringLiteral("!SEND before\r"), file);
    session().rawdatain.append(QStringLiteral("!SEND other\r"), other);
    drain();
    ASSERT_EQ(fileQuestions().size(), 2);
    forgetWhatWasSeen();
    session().rawdatain.append(QStringLiteral("!NEWP\r!SEND after\r"), file);
    drain();
    EXPECT_TRUE(fileQuestions().isEmpty());
    EXPECT_EQ(seenLines().contains("!SEND after\r"), GetParam() == Prompts::Yes);
    session().rawdatain.append(QStringLiteral("!SEND other again\r"), other);
    drain();
    ASSERT_EQ(fileQuestions().size(), 1);
    EXPECT_TRUE(fileQuestions()[0].text.contains("/plots/b.plt"));
}

INSTANTIATE_TEST_SUITE_P(Answers, OwnNewPlot, ::testing::Values(int(Prompts::Yes), int(Prompts::No)),
                         [](const auto& info) { return info.param == Prompts::Yes ? "Yes" : "No"; });

// A plot a file's work starts, resets or opens is that file's; the person's
// reset leaves it so, and the person's new plot makes it nobody's.
TEST_F(PlotFileAnswerTest, APlotAFilesWorkStartsIsTheFiles) {
    const QString mine = savedPlot("mine.plt");
    const OriginRef file = heldFile();
    struct Row {
        const char* what;
        std::function<void()> act;
        bool filesAfter;
    };
    const Row rows[] = {
        {"the file's new plot", [&] { session().rawdatain.append(QStringLiteral("!NEWP\r"), file); }, true},
        {"the person's reset", [] { mnuReset_Click(); }, true},
        {"the person's new plot", [this] { newPlotKeepingObjects(); }, false},
        {"the file's reset", [&] { session().rawdatain.append(QStringLiteral("!RSET\r"), file); }, true},
        {"the person's plot opened", [&] { ASSERT_TRUE(documents().OpenPlot(mine)); }, false},
        {"the person's plot the file's work opens",
         [&] {
             const WorkOriginScope running(file);
             ASSERT_TRUE(documents().OpenPlot(mine));
         },
         true},
    };
    for (const Row& row : rows) {
        row.act();
        drain();
        EXPECT_EQ(session().plotOrigin == file, row.filesAfter) << row.what;
        if (!row.filesAfter) {
            EXPECT_TRUE(!session().plotOrigin || session().plotOrigin->ownPlot) << row.what;
        }
    }
}

} // namespace
