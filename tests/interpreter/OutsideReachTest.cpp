// Work a plot file brought runs as that file's work wherever its lines put
// what they queue, while the controller's lines that arrive meanwhile stay
// the controller's.
#include "InterpreterFixture.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "drawing/DrawCall.h"
#include "objects_runtime/ObjectEvents.h"
#include "commands/FileCommands.h"
#include "commands/StatusBar.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"
#include "state/DocumentsService.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include "commands/MenuTree.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "plot/PageView.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include "windows/Forms.h"
#include "core/Globals.h"
#include "macro_builder/frmMacro.h"
#include "object_editor/EditorFixture.h"
#include "object_editor/frmObjSet.h"
#include "state/Settings.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QListWidget>
#include <functional>
#include <QPushButton>
#include <QTest>

namespace {

class OutsideReachTest : public InterpreterFixture {
protected:
    // SEND and SREG record their lines and still count as reaching outside.
    void SetUp() override {
        InterpreterFixture::SetUp();
        for (const char* code : {"SEND", "SREG"}) spyOn(code, Reach::Outside);
    }
    // The file's text at the back of the queue, the controller's line
    // behind it, then the interpreter works the queue off.
    void runFileThenController(const QString& controllerLine) {
        session().rawdatain.append(QStringLiteral("!SEND fromfile\r!QADD !SEND infront\r!ADDQ !SEND atback\r"
                                               "!POBJ oButton.b1=10,80,30,5,Go\r!POBJ b1.C=!SREG k,1(ER)!SEND run\r"
                                               "!POBJ b1.RUN\r"),
                                file_);
        feed(controllerLine);
    }
    const std::shared_ptr<WorkOrigin> file_ = std::make_shared<WorkOrigin>("/plots/a.plt");
};

TEST_F(OutsideReachTest, NoRefusesTheFilesWorkAndKeepsTheControllers) {
    runFileThenController("!SEND controller\r");
    EXPECT_EQ(seenLines(), QStringList{"!SEND controller\r"});
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_TRUE(prompts_.asked()[0].text.contains("/plots/a.plt") &&
                prompts_.asked()[0].text.contains("\u201c!SEND fromfile\u201d"));
    const QStringList refused = logged().filter("Not run, the plot file /plots/a.plt");
    EXPECT_EQ(refused.size(), 5) << logged().join('\n').toStdString();
    // What the file only stored is kept, to run when the person clicks.
    EXPECT_EQ(objectTable().ObjTable[1].Code.text, "!SREG k,1(ER)!SEND run");
}

TEST_F(OutsideReachTest, YesRunsTheFilesWorkInItsPlaceInTheQueue) {
    prompts_.answerMsg(Prompts::Yes);
    runFileThenController("!SEND controller\r");
    EXPECT_EQ(seenLines(), (QStringList{"!SEND fromfile\r", "!SEND infront\r", "!SREG k,1\r", "!SEND run\r",
                                        "!SEND controller\r", "!SEND atback\r"}));
    EXPECT_EQ(prompts_.asked().size(), 1);
}

// Every instruction that reaches outside is held back for a file's work; the
// file's settings and objects run.
TEST_F(OutsideReachTest, EachInstructionThatReachesOutsideIsHeldBack) {
    const QStringList outside{"!PORT TCP,h,1,pw", "!CONN ON", "!SRTS ON", "!SDTR ON", "!SEND x", "!SRAW x", "!BSND 65",
                              "!READ x", "!GETD 1", "!GETT", "!GETX", "!GETY", "!APPA http://x.org", "!APPE /bin/true",
                              "!APPS x", "!EZMT", "!SREG k,1", "!SSET s", "!NAMD d.txt", "!NAMM m.txt", "!SAVD ON",
                              "!SAVM ON", "!LOGD x", "!LOGR x", "!LIMD 5", "!LIMM 5", "!DELD", "!DELM", "!OPND",
                              "!OPNM", "!SAVP p", "!NAMA a", "!NAMS s", "!TMPL t", "!SNAP s", "!PRNT", "!ASAV ON",
                              "!ASNP ON", "!APRN ON", "!USET ON", "!POBJ b1.SNAP", "!POBJ oTimer1=2"};
    session().rawdatain.append("!POBJ oButton.b1=10,80,30,5,Go\r!TMAX 77\r" + outside.join('\r') + '\r', file_);
    drain();
    EXPECT_EQ(Plot().TMax.toNumber(), 77);
    EXPECT_EQ(objectTable().ObjCount, 1);
    EXPECT_EQ(PTimer(1).interval(), 2000);
    const QStringList refused = logged().filter("Not run, the plot file /plots/a.plt");
    ASSERT_EQ(refused.size(), outside.size()) << logged().join('\n').toStdString();
    for (qsizetype i = 0; i < outside.size(); ++i)
        EXPECT_TRUE(refused[i].endsWith(QString(outside[i]).replace("pw", "********"))) << refused[i].toStdString();
}

// A controller line that arrives while the question is up is not the file's.
class AnswerWhileLinesArrive : public ScriptedPrompts {
public:
    int msgBox(const QString& text, int buttons, const QString& title) override {
        session().rawdatain.append(QStringLiteral("!SEND meanwhile\r"));
        return ScriptedPrompts::msgBox(text, buttons, title);
    }
};

TEST_F(OutsideReachTest, ALineArrivingDuringTheQuestionRuns) {
    AnswerWhileLinesArrive prompts;
    setPrompts(&prompts);
    runFileThenController("\r");
    setPrompts(&prompts_);
    EXPECT_EQ(seenLines(), QStringList{"!SEND meanwhile\r"});
}

// The person's click later runs what the file stored, as the person's own.
TEST_F(OutsideReachTest, AStoredActionRunsWhenThePersonActs) {
    runFileThenController("\r");
    session().addRaw(QStringLiteral("!SEND clicked"), kFalse);
    drain();
    EXPECT_EQ(seenLines(), QStringList{"!SEND clicked\r"});
}

// What the person picks or clicks while a plot file's work holds the program
// (a paused replay, a wait for the controller) is the person's own: it runs
// without asking about the file, even when that file's work was refused.
TEST_F(OutsideReachTest, WhatThePersonDoesWhileAFilesWorkHoldsIsTheirOwn) {
    feed("!POBJ oButton.b1=10,80,30,5,Go\r!POBJ b1.C=!SEND button\r!POBJ oBack.C=!SEND area\r");
    G().MacButtonCode[0] = KeptText{"!SEND menu"};
    G().MacButtonCode[1] = KeptText{"!SREG user,1"};
    file_->answer = WorkOrigin::Answer::Refused;
    {
        const WorkOriginScope running(file_);
        menuItem("mnuMacButtonRun_0")->trigger();
        OptionsForm().cmdMacButton[1]->click();
        auto* button = qobject_cast<QPushButton*>(objectAt(1).Ctl.data());
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(main().PicBackView, Qt::LeftButton, {}, QPoint(1, 1));
    }
    drain();
    QStringList seen = seenLines();
    seen.sort();
    EXPECT_EQ(seen, QStringList({"!SEND area\r", "!SEND button\r", "!SEND menu\r", "!SREG user,1\r"}));
    EXPECT_FALSE(LogForm().entries().join('|').contains("a.plt")) << LogForm().entries().join('|').toStdString();
}

// The builder's section tests, the object editor's applies and buttons, and
// the Configuration window's Set for the data are the person's own as well
// while a plot file's work holds the program.
TEST_F(OutsideReachTest, ThePersonsTestsAndAppliesWhileAFilesWorkHoldsAreTheirOwn) {
    feed("!LOCK OFF\r!POBJ oCheck.c1=10,80,30,5,Go\r!POBJ c1.C=!SEND checked\r");
    G().UILock = kFalse;
    frmMacro& m = MacroForm();
    frmObjSet& e = ObjSetForm();
    auto sent = [this](const char* line) {
        return [this, line] { return seenLines().contains(QString::fromLatin1(line) + '\r'); };
    };
    auto section = [](QPlainTextEdit* box, QPushButton* button, const char* text) {
        return [box, button, text] {
            box->setPlainText(QString::fromLatin1(text));
            button->click();
        };
    };
    struct Row {
        const char* what;
        std::function<void()> act;
        std::function<bool()> ran;
    };
    const Row rows[] = {
        {"builder: init test", section(m.txtInit, m.cmdTestInit, "!SEND init"), sent("!SEND init")},
        {"builder: objects test", section(m.txtObjects, m.cmdObjRun, "!SEND objects"), sent("!SEND objects")},
        {"builder: drawings test", section(m.txtConstDraw, m.cmdCDrawRun, "!SEND drawings"), sent("!SEND drawings")},
        {"builder: variables test", section(m.txtVariables, m.cmdVarRun, "!SEND variables"), sent("!SEND variables")},
        {"builder: reset test", section(m.txtReset, m.cmdResetRun, "!SEND reset"), sent("!SEND reset")},
        {"builder: buttons test", section(m.txtButtons, m.cmdTestButton, "!SEND buttons"), sent("!SEND buttons")},
        {"builder: timer test", section(m.txtTimer, m.cmdTmrTest, "!SEND timer"), sent("!SEND timer")},
        {"builder: double-click test", section(m.txtdblClick, m.cmdTestClick, "!SEND dblclick"), sent("!SEND dblclick")},
        {"editor: Enter in a timer's interval",
         [&] {
             e.txtTimer0->setPlainText("'tick");
             e.txtTimer0T->setText("30");
             e.txtTimer1T->setText("0");
             QTest::keyClick(e.txtTimer0T, Qt::Key_Return);
         },
         [] { return PTimer(0).isActive(); }},
        {"editor: a check box's value applied",
         [&] {
             pressPOBJ();
             e.drpObjects->setCurrentIndex(frmObjSet::kRowOffset + 1);
             const auto value = e.drpProps->findItems("Value", Qt::MatchExactly);
             ASSERT_FALSE(value.isEmpty());
             e.drpProps->setCurrentItem(value.first());
             ASSERT_TRUE(e.chkObjCheck->isVisibleTo(&e));
             QTest::mouseClick(e.chkObjCheck, Qt::LeftButton);
         },
         sent("!SEND checked")},
        {"Configuration: Set for the data",
         [] {
             G().oResetCode = KeptText{"!SEND points"};
             settings().txtMaxDataPoints.set(QString::number(Plot().MaxPoints + 1));
             OptionsForm().cmdSetData->click();
         },
         sent("!SEND points")},
    };
    file_->answer = WorkOrigin::Answer::Refused;
    for (const Row& row : rows) {
        {
            const WorkOriginScope running(file_);
            row.act();
        }
        drain();
        EXPECT_TRUE(row.ran()) << row.what << ": " << LogForm().entries().join('|').toStdString();
    }
    PTimer(0).stop();
    EXPECT_FALSE(LogForm().entries().join('|').contains("a.plt")) << LogForm().entries().join('|').toStdString();
}

// What a plot file stores runs as that file's work whatever fires it later:
// the controller's data, message and digital lines, its "!RSET" and "!GSET",
// the person's Reset Plot, a click, a timer the person runs, "!POBJ UPDATE".
// The file's question covers it: after No it is dropped and listed; after Yes
// it runs.
class StoredTextTest;
struct StoredRow {
    const char* what;
    const char* stores; // the file's lines
    std::function<void(StoredTextTest&)> fire;
};

class StoredTextTest : public OutsideReachTest, public ::testing::WithParamInterface<StoredRow> {
public:
    void fireAnd(int answer) {
        setPlotData(true);
        session().rawdatain.append(QString::fromLatin1(GetParam().stores), file_);
        drain();
        ASSERT_TRUE(prompts_.asked().isEmpty()) << "storing asks nothing";
        prompts_.answerMsg(answer);
        GetParam().fire(*this);
        drain();
    }
    void feedLine(const QString& line) { feed(line); }
    QWidget* objectArea() { return main().PicBackView; }
    void waitForQueuedLine() {
        QTRY_VERIFY_WITH_TIMEOUT(firstLineEnd(session().rawdatain.view()) >= 0, 30000);
    }
};

TEST_P(StoredTextTest, NoDropsItAndListsIt) {
    fireAnd(Prompts::No);
    EXPECT_FALSE(seenLines().contains("!SEND fired\r")) << seenLines().join('|').toStdString();
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_TRUE(prompts_.asked()[0].text.contains("/plots/a.plt"));
    EXPECT_FALSE(logged().filter("Not run, the plot file /plots/a.plt").isEmpty()) << logged().join('\n').toStdString();
}

TEST_P(StoredTextTest, YesRunsIt) {
    fireAnd(Prompts::Yes);
    EXPECT_TRUE(seenLines().contains("!SEND fired\r")) << seenLines().join('|').toStdString();
}

const StoredRow kStoredRows[] = {
    {"DataLineFiresAnObject", "!POBJ oButton.DA_x=10,80,30,5,Go\r!POBJ DA_x.C=!SEND fired\r",
     [](StoredTextTest& t) { t.feedLine("1,2\r"); }},
    {"DataLineFiresTheAnalogText", "!POBJ oAnalog.C=!SEND fired\r",
     [](StoredTextTest& t) { t.feedLine("1,2\r"); }},
    {"MessageLineFiresAnObject", "!POBJ oButton.DM_x=10,80,30,5,Go\r!POBJ DM_x.C=!SEND fired\r",
     [](StoredTextTest& t) { t.feedLine("hello\r"); }},
    {"MessageLineFiresTheMessageText", "!POBJ oMessage.C=!SEND fired\r",
     [](StoredTextTest& t) { t.feedLine("hello\r"); }},
    {"DigitalLineFiresAnObject", "!POBJ oButton.DB_x=10,80,30,5,Go\r!POBJ DB_x.C=!SEND fired\r",
     [](StoredTextTest& t) { t.feedLine("%101\r"); }},
    {"DigitalLineFiresTheDigitalText", "!POBJ oDigital.C=!SEND fired\r",
     [](StoredTextTest& t) { t.feedLine("%101\r"); }},
    {"ControllersResetFiresTheResetText", "!POBJ oReset.C=!SEND fired\r",
     [](StoredTextTest& t) { t.feedLine("!RSET\r"); }},
    {"PersonsResetPlotFiresTheResetText", "!POBJ oReset.C=!SEND fired\r",
     [](StoredTextTest&) { menuItem("mnuReset")->trigger(); }},
    {"UpdateAppliesAnUpdateText", "!POBJ oButton.b=10,80,30,5,Go\r!POBJ b.U=.C=!SEND fired\r",
     [](StoredTextTest& t) {
         // The update gives the button the file's action; the click then runs it.
         t.feedLine("!POBJ UPDATE\r");
         auto* button = qobject_cast<QPushButton*>(objectAt(1).Ctl.data());
         ASSERT_NE(button, nullptr);
         QTest::mouseClick(button, Qt::LeftButton);
     }},
    {"ClickRunsTheButtonsAction", "!POBJ oButton.b=10,80,30,5,Go\r!POBJ b.C=!SEND fired\r",
     [](StoredTextTest&) {
         auto* button = qobject_cast<QPushButton*>(objectAt(1).Ctl.data());
         ASSERT_NE(button, nullptr);
         QTest::mouseClick(button, Qt::LeftButton);
     }},
    {"AreaClickRunsTheAreaText", "!POBJ oBack.C=!SEND fired\r",
     [](StoredTextTest& t) { QTest::mouseClick(t.objectArea(), Qt::LeftButton, {}, QPoint(1, 1)); }},
    {"TimerThePersonRunsTicksTheFilesText", "!POBJ oTimer1.C=!SEND fired\r",
     [](StoredTextTest& t) {
         t.feedLine("!POBJ oTimer1=0.01\r");
         t.waitForQueuedLine();
         PTimer(1).stop();
     }},
    {"MacroButtonRunsTheFilesCode", "!BUTC 0,Go,!SEND fired\r",
     [](StoredTextTest&) { OptionsForm().cmdMacButton[0]->click(); }},
    {"GsetRunsATextObjectsAction", "!POBJ oText.t=10,80,30,5,x\r!POBJ t.C=!SEND fired\r",
     [](StoredTextTest& t) { t.feedLine("!SSET s\r!GSET s\r"); }},
};

INSTANTIATE_TEST_SUITE_P(Paths, StoredTextTest, ::testing::ValuesIn(kStoredRows),
                         [](const auto& info) { return std::string(info.param.what); });

// The file's own settings and objects, and actions of its that reach nothing
// outside, run without a question.
TEST_F(OutsideReachTest, AStoredActionThatStaysInsideRunsWithoutAQuestion) {
    setPlotData(true);
    session().rawdatain.append(QStringLiteral("!POBJ oAnalog.C=!TMAX 55\r"), file_);
    drain();
    feed("1,2\r");
    EXPECT_EQ(Plot().TMax.toNumber(), 55);
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

// A text box the file named, its action the controller's: "!GSET" puts the
// name in for "(ME)", so the action it queues runs as the file's work. The
// controller's own text box beside it runs unasked.
TEST_F(OutsideReachTest, GsetRunsAnActionWithTheFilesNameInItAsTheFiles) {
    session().rawdatain.append(QStringLiteral("!POBJ oText.t=10,80,30,5,x\r"), file_);
    drain();
    feed("!POBJ oText.u=10,70,30,5,y\r!POBJ t.C=!SEND (ME)\r!POBJ u.C=!SEND (ME)\r!SSET s\r!GSET s\r");
    EXPECT_EQ(seenLines(), QStringList{"!SEND u\r"}) << logged().join('\n').toStdString();
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_FALSE(logged().filter("Not run, the plot file /plots/a.plt").filter("!SEND t").isEmpty())
        << logged().join('\n').toStdString();
}

// Text the person writes in the editor over the file's becomes their own.
TEST_F(OutsideReachTest, AnActionThePersonRewritesIsTheirOwn) {
    session().rawdatain.append(QStringLiteral("!POBJ oAnalog.C=!SEND file\r"), file_);
    drain();
    file_->answer = WorkOrigin::Answer::Refused;
    G().UILock = kFalse;
    setPlotData(true);
    frmObjSet& e = ObjSetForm();
    pressPOBJ();
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.drpObjects->setCurrentIndex(e.drpObjects->findText("oAnalog"));
    e.txtoAnalogCode->setPlainText("!SEND mine");
    // Leaving the box stores its text.
    e.txtoAnalogCode->setFocus(Qt::TabFocusReason);
    e.drpObjects->setFocus(Qt::TabFocusReason);
    feed("1,2\r");
    EXPECT_EQ(seenLines(), QStringList{"!SEND mine\r"}) << logged().join('\n').toStdString();
}

// Parameters a file's work gave the start-up macro make the call that a new
// plot queues later that file's work.
TEST_F(OutsideReachTest, StartUpParametersAFileGaveMakeTheCallItsWork) {
    session().rawdatain.append(QStringLiteral("!DEFP 5\r"), file_);
    drain();
    settings().mnuNewPStartup.set(true);
    newplot();
    const QString q = queue();
    ASSERT_TRUE(q.startsWith("!MACR")) << q.toStdString();
    EXPECT_EQ(session().rawdatain.originOf(0, q.indexOf('\r') + 1), file_);
}

} // namespace

namespace {

// A sound a drawing of the file's work plays reaches outside as a document
// does; the same drawing of the person's plays as before. With sounds off
// it plays nothing, so nothing is asked.
TEST_F(OutsideReachTest, ASoundTheFilesWorkPlaysIsHeldBack) {
    RecordingSound recorder;
    setSound(&recorder);
    settings().mnuPlayWav.set(false);
    session().rawdatain.append(QStringLiteral("~IWAV beep.wav\r@PWAV beep.wav\r"), file_);
    drain();
    EXPECT_TRUE(prompts_.asked().isEmpty());
    EXPECT_TRUE(logged().filter("Not run, the plot file").isEmpty());
    settings().mnuPlayWav.set(true);
    session().rawdatain.append(QStringLiteral("~IWAV beep.wav\r@PWAV beep.wav\r"), file_);
    drain();
    EXPECT_TRUE(recorder.played().isEmpty());
    EXPECT_EQ(logged().filter("Not run, the plot file /plots/a.plt").size(), 2) << logged().join('\n').toStdString();
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_TRUE(prompts_.asked()[0].text.contains("IWAV")) << prompts_.asked()[0].text.toStdString();
    feed("~IWAV beep.wav\r");
    setSound(nullptr);
    EXPECT_EQ(recorder.played().size(), 1);
}

// A question or box the file's work raises names the file in its title and
// shows the file's text under a first line of the program's that names the
// file, so that its wording cannot pass for the program's own question; the
// person's keep theirs.
TEST_F(OutsideReachTest, AQuestionTheFilesWorkRaisesNamesTheFile) {
    session().rawdatain.append(QStringLiteral("!MRYN Allow the program to go on?,'no\r!INFO Done\r"), file_);
    drain();
    feed("!INFO Mine\r");
    ASSERT_EQ(prompts_.asked().size(), 3);
    EXPECT_EQ(prompts_.asked()[0].title, "Shown by the plot file a.plt");
    EXPECT_EQ(prompts_.asked()[0].text, "The plot file a.plt shows:\r\n Allow the program to go on?");
    EXPECT_EQ(prompts_.asked()[1].title, "Shown by the plot file a.plt");
    EXPECT_EQ(prompts_.asked()[1].text, "The plot file a.plt shows:\r\n Done");
    EXPECT_NE(prompts_.asked()[0].title, plotFileQuestionTitle());
    EXPECT_EQ(prompts_.asked()[2].title, "");
    EXPECT_EQ(prompts_.asked()[2].text, " Mine");
}

// Every box raised while a file's work runs, the program's own words among
// them, names the file once in its title and shows its text under a first
// line naming it. A box the person raises while it is up is theirs.
TEST_F(OutsideReachTest, EveryBoxTheFilesWorkRaisesNamesTheFileOnce) {
    spyOn("ZZZZ");
    struct Row {
        const char* what;
        std::function<void()> raise;
        QString title;
        QString text;
    };
    const Row rows[] = {
        {"a question", [this] { session().rawdatain.append(QStringLiteral("!MRYN Go on?,'no\r"), file_); }, "",
         " Go on?"},
        {"a message", [this] { session().rawdatain.append(QStringLiteral("!INFO Done\r"), file_); }, "", " Done"},
        {"the program's question",
         [this] {
             prompts_.answerMsg(Prompts::No);
             session().rawdatain.append(QStringLiteral("!SECR OFF\r"), file_);
         },
         kAppTitle, "File security is being DISABLED.\r\nAllow?"},
        {"a closed link's message", [this] { session().rawdatain.append(QStringLiteral("x TCPMsg: closed\r"), file_); },
         kAppTitle, "TCP Connection closed"},
        {"the queue's overflow",
         [this] {
             OptionsForm().txtBuffer->setText("10");
             main().mnuConnect->setChecked(true);
             session().rawdatain.append(QString("!ZZZZ 1\r") + QString(3100, 'x') + "\r", file_);
         },
         QCoreApplication::applicationName(),
         "The Queue had twice the specified data- Disconnected\r\nDecrease the rate the data is sent"},
        {"the file guard's refusal of the program's settings",
         [this] {
             file_->answer = WorkOrigin::Answer::Allowed;
             session().rawdatain.append("!NAMD " + settingsFilePath(appSettingsName()) + "\r", file_);
         },
         kAppTitle,
         "The program's own settings cannot be changed from a line.\r\n " + settingsFilePath(appSettingsName()) +
             "\r\nAccess denied"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        prompts_.clearAsked();
        row.raise();
        drain();
        ASSERT_EQ(prompts_.asked().size(), 1);
        const ScriptedPrompts::Question& box = prompts_.asked()[0];
        EXPECT_EQ(box.title, "Shown by the plot file a.plt" + (row.title.isEmpty() ? QString() : ": " + row.title));
        EXPECT_EQ(box.text, "The plot file a.plt shows:\r\n" + row.text);
    }
    // The person's own box while the file's is up.
    prompts_.clearAsked();
    prompts_.whileMessageBoxUp([this] {
        prompts_.whileMessageBoxUp(nullptr);
        mnuSize_Click();
    });
    session().rawdatain.append(QStringLiteral("!INFO Done\r"), file_);
    drain();
    ASSERT_EQ(prompts_.asked().size(), 2);
    EXPECT_EQ(prompts_.asked()[1].kind, ScriptedPrompts::Kind::Input);
    EXPECT_EQ(prompts_.asked()[1].title, "");
    EXPECT_EQ(prompts_.asked()[1].text, "Enter size of the printed plot in %");
}

// The question names what set the file's work off: the button the person
// clicked, by its caption, or the object area's timer, as the object editor
// names it.
TEST_F(OutsideReachTest, TheQuestionNamesWhatSetTheWorkOff) {
    session().rawdatain.append(QStringLiteral("!POBJ oButton.b1=10,80,30,5,Start pump\r!POBJ b1.C=!SEND run\r"), file_);
    drain();
    ASSERT_TRUE(prompts_.asked().isEmpty());
    auto* button = qobject_cast<QPushButton*>(objectAt(1).Ctl.data());
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    drain();
    ASSERT_EQ(prompts_.asked().size(), 1);
    QString text = prompts_.asked()[0].text;
    EXPECT_TRUE(text.contains("Plot file: /plots/a.plt\r\nSet off by: the button \u201cStart pump\u201d\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nSEND: send text to the controller\r\n")) << text.toStdString();

    const auto other = std::make_shared<WorkOrigin>("/plots/b.plt");
    G().PTimerTag.at(1) = KeptText{"!SEND tick", other};
    PTimer_Timer(1);
    drain();
    ASSERT_EQ(prompts_.asked().size(), 2);
    text = prompts_.asked()[1].text;
    EXPECT_TRUE(text.contains("Plot file: /plots/b.plt\r\nSet off by: Timer1 of the object area (oTimers in the object "
                              "editor)\r\n"))
        << text.toStdString();
    EXPECT_TRUE(seenLines().isEmpty());
}

// The question names each trigger as it was and as the person finds it:
// opening the file (its own line pressing its button), a click on a plot
// object, on a user button or on its item of the User menu, the object
// area's timer, a line of the controller's; every code it lists has its
// words, object members' too, and the line that asks is said in words and
// quoted as the file has it.
TEST_F(OutsideReachTest, TheQuestionNamesEachTriggerInWords) {
    const QString plot = QDir::homePath() + "/Downloads/opening.plt";
    QDir().mkpath(QFileInfo(plot).absolutePath());
    QFile f(plot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"Ver 1.0\"\r\n\"!TMAX 60\r\n\"\r\n\"!POBJ Clear\r\n!PPER 100,100\r\n"
            "!POBJ oButton.b=10,80,30,5,Go\r\n!POBJ b.C=!SEND INIT SENSOR\r\n!POBJ b.RUN\r\n\"\r\n\"\"\r\n\"\"\r\n"
            "STARTDATA:\r\n46000\r\n0\r\n\"   \",\"\",0,\"\",0\r\n");
    f.close();
    const QString sendWords = "send text to the controller, with the line ";
    // How the question quotes a line of the file's that holds one code.
    const auto quoted = [](const char* code, const char* rest) {
        return QString::fromUtf8("\u201c!") + code + rest + QString::fromUtf8("\u201d");
    };
    struct Row {
        const char* trigger;
        std::function<void(const OriginRef&)> raise;
        QString setOffBy;
        QString asking;
    };
    const auto asFile = [this](const OriginRef& file, const char* text) {
        session().rawdatain.append(QString::fromLatin1(text), file);
        drain();
    };
    const Row rows[] = {
        {"opening", [&](const OriginRef&) { ASSERT_TRUE(documents().OpenPlot(plot)); }, "opening the plot file",
         sendWords + quoted("SEND", " INIT SENSOR")},
        {"a click",
         [&](const OriginRef& file) {
             asFile(file, "!POBJ oButton.b=10,80,30,5,Start pump\r!POBJ b.C=!SEND run\r");
             QTest::mouseClick(qobject_cast<QPushButton*>(objectAt(1).Ctl.data()), Qt::LeftButton);
         },
         "the button \u201cStart pump\u201d", sendWords + quoted("SEND", " run")},
        {"the User menu's item",
         [&](const OriginRef& file) {
             G().MacButtonCaption[0] = KeptText{"Start \"pump\""};
             G().MacButtonCode[0] = KeptText{"!SEND menu", file};
             menuItem("mnuMacButtonRun_0")->trigger();
         },
         "the User menu's item \u201cStart \"pump\"\u201d", sendWords + quoted("SEND", " menu")},
        {"the user button",
         [&](const OriginRef& file) {
             G().MacButtonCaption[1] = KeptText{"Pump"};
             G().MacButtonCode[1] = KeptText{"!SEND tab", file};
             OptionsForm().cmdMacButton[1]->click();
         },
         "the Configuration window's user button \u201cPump\u201d", sendWords + quoted("SEND", " tab")},
        {"the timer",
         [&](const OriginRef& file) {
             asFile(file, "!POBJ oTimer0.C=!SEND tick\r");
             PTimer_Timer(0);
         },
         "Timer0 of the object area (oTimers in the object editor)", sendWords + quoted("SEND", " tick")},
        {"the timer's start", [&](const OriginRef& file) { asFile(file, "!POBJ oTimer0=5\r"); },
         "the plot file's own work",
         "start a timer of the object area that runs its text on its own, with the line " +
             quoted("POBJ", " oTimer0=5")},
        {"the controller's line running the button",
         [&](const OriginRef& file) {
             asFile(file, "!POBJ oButton.b=10,80,30,5,Go\r!POBJ b.C=!SEND pressed\r");
             feed("!POBJ b.RUN\r");
         },
         "a line from the controller or a macro that ran the button \u201cGo\u201d",
         sendWords + quoted("SEND", " pressed")},
        {"the controller's line reading a value",
         [&](const OriginRef& file) {
             asFile(file, "!MVAR theirs=!SEND file\r");
             feed("theirs\r");
         },
         "a line from the controller or a macro that read back a value the file's work stored",
         sendWords + quoted("SEND", " file")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.trigger);
        feed("!POBJ clear\r");
        prompts_.clearAsked();
        row.raise(std::make_shared<WorkOrigin>("/plots/" + QString::fromLatin1(row.trigger) + ".plt"));
        drain();
        ASSERT_EQ(prompts_.asked().size(), 1);
        const QStringList lines = prompts_.asked()[0].text.split("\r\n");
        EXPECT_TRUE(lines.contains("Set off by: " + row.setOffBy)) << lines.join('\n').toStdString();
        const qsizetype codesFrom = lines.indexOf("What the file's instructions would do:") + 1;
        const qsizetype asking = lines.indexOf(QRegularExpression("^Asking now: .*"));
        ASSERT_GT(codesFrom, 0);
        ASSERT_GT(asking, codesFrom);
        for (qsizetype i = codesFrom; i < asking; ++i)
            EXPECT_TRUE(QRegularExpression("^[A-Z]{4}( [A-Z]+)?: [a-z]").match(lines[i]).hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(lines[asking], "Asking now: " + row.asking);
    }
}

// After No, the status bar says once for each file that its work was not
// run, naming the file; the log window lists each refused line.
TEST_F(OutsideReachTest, AfterNoTheStatusBarSaysSoOncePerFile) {
    const auto other = std::make_shared<WorkOrigin>("/plots/b.plt");
    QStringList shown;
    const auto statusNow = [this] { return main().sbStatusBar->panelText(2); };
    session().rawdatain.append(QStringLiteral("!SEND one\r"), file_);
    drain();
    shown << statusNow();
    main().statusMessage("between");
    session().rawdatain.append(QStringLiteral("!SEND two\r"), file_);
    drain();
    shown << statusNow();
    session().rawdatain.append(QStringLiteral("!SEND three\r"), other);
    drain();
    shown << statusNow();
    EXPECT_TRUE(shown[0].contains("Not run: the plot file a.plt may not reach outside the program")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].endsWith(":between")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("the plot file b.plt")) << shown[2].toStdString();
    EXPECT_EQ(logged().filter("Not run, the plot file").size(), 3);
}

// One gate for every family: an instruction, a drawing code and an object
// member are asked about by the flag each carries, and their neighbours that
// stay inside are not; every code flagged as reaching outside has its words.
TEST_F(OutsideReachTest, OneGateForEveryFamilyFromItsFlag) {
    settings().mnuPlayWav.set(true);
    RecordingSound recorder;
    setSound(&recorder);
    feed("!POBJ oButton.b1=10,80,30,5,Go\r");
    struct Case {
        const char* outside;
        const char* inside;
        const char* code;
    };
    for (const Case& c : {Case{"!SEND x", "!TMAX 40", "SEND"}, Case{"~IWAV beep.wav", "~COLR 2", "IWAV"},
                          Case{"!POBJ b1.SNAP=s.bmp", "!POBJ b1.TEXT=y", "!POBJ b1.SNAP"}}) {
        prompts_.clearAsked();
        const auto file = std::make_shared<WorkOrigin>("/plots/c.plt");
        session().rawdatain.append(QString::fromLatin1(c.inside) + '\r', file);
        drain();
        EXPECT_TRUE(prompts_.asked().isEmpty()) << c.inside;
        session().rawdatain.append(QString::fromLatin1(c.outside) + '\r', file);
        drain();
        ASSERT_EQ(prompts_.asked().size(), 1) << c.outside;
        EXPECT_TRUE(prompts_.asked()[0].text.contains(QString::fromUtf8(c.code))) << prompts_.asked()[0].text.toStdString();
    }
    setSound(nullptr);
    EXPECT_TRUE(recorder.played().isEmpty());
    QStringList flagged;
    for (const QString& code : instructionCodes())
        if (reachesOutside(code)) flagged << code;
    for (const QString& code : drawCodes())
        if (drawCodeReach(code) == Reach::Outside) flagged << code;
    EXPECT_TRUE(flagged.contains("SEND") && flagged.contains("IWAV") && flagged.contains("PWAV"));
    for (const QString& code : flagged) EXPECT_FALSE(outsideWords(code).isEmpty()) << code.toStdString();
}

// A name the file's work defined rewrites a later line of the controller's
// into the file's; the controller's own names, and lines no name of the
// file's touches, run as the controller's.
TEST_F(OutsideReachTest, ALineAFilesNameRewroteIsTheFilesLine) {
    feed("!MVAR mine=!SEND own\r");
    session().rawdatain.append(QStringLiteral("!MVAR theirs=!SEND file\r!MATH %m5=7\r"), file_);
    drain();
    feed("mine\rtheirs\r!SEND plain %m5\r!SEND clean\r");
    EXPECT_EQ(seenLines(), (QStringList{"!SEND own\r", "!SEND clean\r"})) << logged().join('\n').toStdString();
    const QStringList refused = logged().filter("Not run, the plot file /plots/a.plt");
    ASSERT_EQ(refused.size(), 2) << logged().join('\n').toStdString();
    EXPECT_TRUE(refused[0].endsWith("!SEND file"));
    EXPECT_TRUE(refused[1].endsWith("!SEND plain 7"));
}

} // namespace

namespace {

// An item the file's work put in a list is the file's text when the person
// picks it: read back into a line, it makes the line the file's. An item of
// the person's own, picked, stays the person's.
TEST_F(OutsideReachTest, AnItemTheFileListedStaysTheFilesWhenPicked) {
    feed("!POBJ OLIST.l1=10,90,20,20\r!POBJ OLIST.l2=40,90,20,20\r!POBJ l2.ADD=!SEND mine\r");
    session().rawdatain.append(QStringLiteral("!POBJ l1.ADD=!SEND listed\r"), file_);
    drain();
    for (const char* name : {"l1", "l2"}) {
        auto* list = qobject_cast<QListWidget*>(objectAt(QString::fromLatin1(name) == "l1" ? 1 : 2).Ctl.data());
        ASSERT_NE(list, nullptr);
        list->clearSelection();
        list->setCurrentRow(0);
    }
    feed("(l1)\r(l2)\r");
    EXPECT_EQ(seenLines(), QStringList{"!SEND mine\r"}) << logged().join('\n').toStdString();
    const QStringList refused = logged().filter("Not run, the plot file /plots/a.plt");
    ASSERT_EQ(refused.size(), 1) << logged().join('\n').toStdString();
    EXPECT_TRUE(refused[0].endsWith("!SEND listed"));
}

} // namespace
