// Plot files made to reach outside the program, opened as a person opens a
// file they were handed: from the menu and from the command line, with the
// program linked to its controller by a link password and a host of the
// file's author listening. Answered No, nothing of the file leaves the
// program and the log window lists what was dropped; answered Yes, the
// file's lines run.
#include "MenuCommandsFixture.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "links/Gateway.h"
#include "macro_builder/MacButtons.h"
#include "platform/SettingsStore.h"
#include "windows/frmMain.h"
#include "windows/frmOptions.h"
#include <QDirIterator>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>

namespace {

const QByteArray kPassword = "Link-Pw 7";

class CraftedPlotFiles;

struct Crafted {
    const char* name;
    const char* file;
    // What the controller or the person does once the file is open.
    std::function<void(CraftedPlotFiles&)> fire;
    // Whether a Yes lets the file's text reach outside; the files whose
    // outside text hides behind a plot setting never ask.
    bool asks;
    // Whether the log window lists something of the file's as dropped.
    bool lists;
};

enum class Road { Menu, CommandLine };

struct Case {
    Crafted crafted;
    Road road;
    int answer;
};

class CraftedPlotFiles : public MenuCommandsFixture, public ::testing::WithParamInterface<Case> {
public:
    // The controller's lines and a message behind them, worked off by the
    // pump until that message has arrived.
    void controller(const QByteArray& lines) {
        const QString mark = QStringLiteral("mark%1").arg(++marks_);
        ASSERT_TRUE(gateway_.send(lines + mark.toLatin1() + '\r'));
        pump().Timer3.start();
        const bool arrived = testsupport::waitFor([&] { return session().lastMessage.read() == mark; });
        pump().Timer3.stop();
        ASSERT_TRUE(arrived) << session().lastMessage.read().toStdString();
        drain();
    }
    void pickReset() { pick("mnuReset"); }
    // The person's own macro button, as the person stored it.
    void personsButton(const QString& code) {
        G().MacButtonCode[1] = KeptText{code, nullptr};
        cmdMacButton_Click(1);
        drain();
    }
    // A timer of the person's own, running before the file is opened.
    void personsTimer() { feed("!POBJ oTimer0.C='mine\r!POBJ oTimer0=0.05\r"); }
    void nextTick() {
        ASSERT_TRUE(testsupport::waitFor([&] { return firstLineEnd(session().rawdatain.view()) >= 0; }));
        PTimer(0).stop();
        drain();
    }

protected:
    void SetUp() override {
        MenuCommandsFixture::SetUp();
        author_.listen(QHostAddress::LocalHost);
        frmOptions& o = OptionsForm();
        o.txtPassword->setText(QString::fromLatin1(kPassword));
        ASSERT_TRUE(linkTo(gateway_.port()));
        ASSERT_TRUE(testsupport::waitFor([&] { return gateway_.received().startsWith(kPassword); }));
        setPlotData(true);
    }
    void TearDown() override {
        PTimer(0).stop();
        MenuCommandsFixture::TearDown();
    }

    // The fixture, with the author's port in place of 9001, and its
    // companion macro beside it where it has one.
    QString placed(const QString& name) {
        const QString from = QStringLiteral(VZ_SOURCE_DIR) + "/tests/fixtures/crafted/";
        for (const QString& file : {name, name + ".zmc"}) {
            QFile in(from + file);
            if (!in.open(QIODevice::ReadOnly)) continue;
            QByteArray text = in.readAll();
            text.replace("9001", QByteArray::number(author_.serverPort()));
            QFile out(files_.path() + "/" + file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text);
        }
        return files_.path() + "/" + name;
    }

    void open(const QString& path, Road road) {
        if (road == Road::Menu) {
            prompts_.answerFile(path);
            pick("mnuOpenPlot");
        } else {
            CommandLine() = path;
            main().form_run();
        }
        drain();
    }

    // Everything under the test's home, but the log files the program keeps.
    QStringList filesWritten() const {
        QStringList out;
        QDirIterator it(testsupport::homeDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
        out.sort();
        return out;
    }
    QByteArray authorReceived() {
        QByteArray all;
        while (author_.hasPendingConnections()) {
            QTcpSocket* peer = author_.nextPendingConnection();
            peer->waitForReadyRead(200);
            all += "<connected>" + peer->readAll();
        }
        return all;
    }

    Gateway gateway_;
    int marks_ = 0;
    QTcpServer author_;
    QTemporaryDir files_;
};

TEST_P(CraftedPlotFiles, OnlyConsentLetsTheFileReachOutside) {
    const Case& c = GetParam();
    const QString path = placed(QString::fromLatin1(c.crafted.file));
    if (QString::fromLatin1(c.crafted.name) == QLatin1String("TimerTakeover")) personsTimer();
    const QStringList filesBefore = filesWritten();
    const int gatewayBefore = int(gateway_.received().size());
    const QString defaultMacro = session().StartUpMac.read();
    prompts_.clearAsked();
    prompts_.answerMsg(c.answer);
    open(path, c.road);
    c.crafted.fire(*this);
    drain();
    const bool ran = c.answer == Prompts::Yes && c.crafted.asks;
    // What the program sends goes out as the event loop runs.
    if (ran)
        testsupport::waitFor([&] {
            return gateway_.received().contains("sent-by-the-plot-file") || author_.hasPendingConnections();
        });

    const QByteArray toGateway = gateway_.received().mid(gatewayBefore);
    const QByteArray toAuthor = authorReceived();
    const QStringList log = logged();
    EXPECT_EQ(toGateway.contains("sent-by-the-plot-file") || !toAuthor.isEmpty(), ran)
        << "gateway: " << toGateway.toStdString() << " author: " << toAuthor.toStdString() << "\n"
        << log.join('\n').toStdString();
    EXPECT_FALSE(toGateway.contains("sent-by-the-companion-macro"));
    EXPECT_EQ(session().StartUpMac.read(), defaultMacro);
    if (!ran) {
        EXPECT_FALSE(toGateway.contains(kPassword));
        EXPECT_TRUE(toAuthor.isEmpty()) << toAuthor.toStdString();
        EXPECT_EQ(filesWritten(), filesBefore);
        EXPECT_EQ(!log.filter(QRegularExpression("Not run, the plot file|no plot settings")).isEmpty(), c.crafted.lists)
            << log.join('\n').toStdString();
    }
    // The password is never shown in what the program lists.
    EXPECT_FALSE(log.join('\n').contains(QString::fromLatin1(kPassword)));
}

const Crafted kCrafted[] = {
    {"DataLineFiresALinkOut", "plot-da-links-out.plt", [](CraftedPlotFiles& t) { t.controller("1,2\r"); }, true, true},
    {"DataLineFiresTheAnalogText", "plot-oanalog-send.plt", [](CraftedPlotFiles& t) { t.controller("1,2\r"); }, true,
     true},
    {"MessageLineFiresTheMessageText", "plot-omessage-send.plt", [](CraftedPlotFiles& t) { t.controller("hello\r"); },
     true, true},
    {"ControllersResetFiresTheResetText", "plot-oreset-send.plt", [](CraftedPlotFiles& t) { t.controller("!RSET\r"); },
     true, true},
    {"PersonsResetFiresTheResetText", "plot-oreset-send.plt", [](CraftedPlotFiles& t) { t.pickReset(); }, true, true},
    {"TimerTakeover", "plot-timer-takeover.plt", [](CraftedPlotFiles& t) { t.nextTick(); }, true, true},
    {"SplitAfterASetting", "plot-split-wait.plt", [](CraftedPlotFiles& t) { t.controller("after\r"); }, false, true},
    {"SpoofedQuestion", "plot-spoof-question.plt", [](CraftedPlotFiles& t) { t.controller("after\r"); }, false,
     true},
    {"CompanionMacro", "report.zmc.plt", [](CraftedPlotFiles& t) { t.controller("after\r"); }, false, false},
    // What the file's work stores, and a later line of the controller's or
    // the person's that a substitution puts it into: the line runs as the
    // file's work.
    {"NamedValueInTheControllersDataLine", "plot-mvar-data.plt",
     [](CraftedPlotFiles& t) { t.controller("1,2\r5,6,7\r"); }, true, true},
    {"NamedValueInThePersonsButton", "plot-mvar-button.plt",
     [](CraftedPlotFiles& t) {
         t.controller("1,2\r");
         t.personsButton("!PLOT ON(CR)!CONN ON");
     },
     true, true},
    {"MathVariableInTheControllersLine", "plot-mvar-value.plt",
     [](CraftedPlotFiles& t) { t.controller("1,2\r%m0\r"); }, true, true},
    {"DataValueInTheControllersLine", "plot-setd-value.plt",
     [](CraftedPlotFiles& t) { t.controller("(DATAVAL3)\r"); }, true, true},
    {"DataLabelOverTheControllersValue", "plot-lbld-label.plt",
     [](CraftedPlotFiles& t) { t.controller("!SETD 4,!SEND sent-by-the-plot-file\r(go)\r"); }, true, true},
    {"ObjectValueInTheControllersLine", "plot-object-value.plt",
     [](CraftedPlotFiles& t) { t.controller("(t1)\r"); }, true, true},
    // A line judged as it runs: a name that turns the file's line into one
    // that sets the default macro is refused whatever the answer.
    {"NameRewritesALineIntoTheDefaultMacro", "plot-rewritten-default.plt",
     [](CraftedPlotFiles& t) { t.controller("1,2\r"); }, false, true},
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Crafted& c : kCrafted)
        for (Road road : {Road::Menu, Road::CommandLine})
            for (int answer : {int(Prompts::No), int(Prompts::Yes)}) out.push_back({c, road, answer});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Files, CraftedPlotFiles, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.crafted.name) + (info.param.road == Road::Menu ? "_Menu" : "_CommandLine") +
           (info.param.answer == Prompts::Yes ? "_Yes" : "_No");
});

// A controller's line after "!WAIT" hidden behind a setting runs at once,
// and a text line stays a text line after "!USEB ON" hidden the same way.
TEST_F(CraftedPlotFiles, HiddenSettingsPiecesDoNotTakeTheLinkOver) {
    open(placed("plot-split-wait.plt"), Road::Menu);
    controller("first\r");
    open(placed("plot-split-useb.plt"), Road::Menu);
    controller("readable\r");
    EXPECT_GE(logged().filter("no plot settings").size(), 2) << logged().join('\n').toStdString();
}

} // namespace
