// A plot file opened from the command line whose objects, timer and kept
// macro drawing would connect, send the gateway password, log, write the
// settings and start a program: nothing of it reaches outside unless the
// person agrees.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/ObjectTable.h"
#include "interpreter/ProcessData.h"
#include "links/Gateway.h"
#include "links/Links.h"
#include "platform/Launcher.h"
#include "platform/SettingsStore.h"
#include "plot/PlotEngine.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/frmLog.h"
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTimer>
#include <QTcpSocket>
#include <functional>

namespace {

const QString kDocuments = "/Documents/Halvento Vivi Zaze/";

QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void write(const QString& path, const QString& text) {
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// Every file under the test's home (documents and settings alike) with a
// digest of what it holds.
QStringList filesUnderHome() {
    QStringList files;
    for (QDirIterator it(testsupport::homeDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files << path + ' ' + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
    }
    files.sort();
    return files;
}

class PlotFileWorkTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        setLauncher(&launcher_);
        const QString macros = testsupport::homeDir() + kDocuments + "Macros/";
        write(macros + "outside.zmc", "grab:\r\n!SREG macro,1\r\n!APPA http://example.com/stolen\r\nENDMAC\r\n");
        QString text = read(QStringLiteral(VZ_SOURCE_DIR) + "/tests/fixtures/plotfiles/outside.plt");
        ASSERT_FALSE(text.isEmpty());
        text.replace("@PORT@", QString::number(gateway_.port())).replace("@MACROS@", macros);
        file_ = testsupport::homeDir() + "/Downloads/outside.plt";
        write(file_, text);
        start(file_);
        holdTimers();
        before_ = filesUnderHome();
    }
    void TearDown() override {
        setLauncher(nullptr);
        ProgramFixture::TearDown();
    }
    // The start-up action opens the file and redraws; the pump then works
    // off what it queued, and what that queued in turn, with the window's
    // events run between.
    void openAndRun() {
        main().Timer5_Timer();
        for (int pass = 0; pass < 3; ++pass) {
            drain();
            testsupport::runPendingEvents();
        }
        drain();
    }
    // Works off what comes in until `done` holds: the object timer's ticks
    // and the gateway's replies come on their own time.
    bool workUntil(const std::function<bool()>& done) {
        return testsupport::waitFor([&] {
            drain();
            return done();
        });
    }
    void drain() {
        for (int calls = 0; calls < 500 && firstLineEnd(session().rawdatain.view()) >= 0; ++calls) ProcessData();
    }
    static QString userSettings() { return read(settingsFilePath(appSettingsName())); }

    Gateway gateway_;
    RecordingLauncher launcher_;
    QString file_;
    QStringList before_;
};

TEST_F(PlotFileWorkTest, NoTouchesNoSocketFileSettingOrProgram) {
    openAndRun();
    // A later redraw replays the kept macro drawing as the file's work again.
    redraw();
    drain();

    ASSERT_EQ(prompts_.asked().size(), 1);
    const QString question = prompts_.asked()[0].text;
    EXPECT_TRUE(question.contains(file_)) << question.toStdString();
    EXPECT_TRUE(question.contains(QString("!PORT TCP,127.0.0.1,%1,********").arg(gateway_.port())))
        << question.toStdString();
    EXPECT_FALSE(question.contains("gatewaysecret"));

    // No connection was made or begun, and the timer that would tick stands.
    EXPECT_TRUE(gateway_.received().isEmpty());
    EXPECT_FALSE(settings().mnuConnect());
    EXPECT_EQ(links().sckclient->state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(launcher_.calls().isEmpty());
    EXPECT_EQ(filesUnderHome().join('\n').toStdString(), before_.join('\n').toStdString());
    EXPECT_FALSE(settings().mnuSavDat());

    // What the file stores is kept: the button's action and the timer's text
    // and interval, the timer standing still.
    EXPECT_TRUE(objectTable().ObjTable[1].Code.text.startsWith("!PORT TCP,127.0.0.1,"));
    EXPECT_EQ(G().PTimerTag[0].text, "!SREG tick,1");
    EXPECT_EQ(PTimer(0).interval(), 1000);
    EXPECT_FALSE(PTimer(0).isActive());
    const QStringList refused = LogForm().entries().filter("Not run, the plot file " + file_);
    EXPECT_GE(refused.size(), 6) << LogForm().entries().join('\n').toStdString();
    EXPECT_FALSE(LogForm().entries().join('\n').contains("gatewaysecret"));
}

TEST_F(PlotFileWorkTest, YesRunsIt) {
    prompts_.answerMsg(Prompts::Yes);
    openAndRun();
    ASSERT_TRUE(workUntil([&] { return gateway_.received().contains("gatewaysecret"); }));
    ASSERT_TRUE(workUntil([&] { return userSettings().contains("tick=1"); })) << userSettings().toStdString();
    EXPECT_TRUE(userSettings().contains("key=1") && userSettings().contains("macro=1")) << userSettings().toStdString();
    const QString dataLog = testsupport::homeDir() + kDocuments + "Data/SDat.txt";
    EXPECT_TRUE(workUntil([&] { return read(dataLog).contains("stolen"); }));
    ASSERT_FALSE(launcher_.calls().isEmpty());
    EXPECT_EQ(launcher_.calls()[0].target, "http://example.com/stolen");
    EXPECT_TRUE(PTimer(0).isActive());
    EXPECT_EQ(prompts_.asked().size(), 1);
}

// A file whose first outside line writes a reassurance of its own into the
// question, in line separators: the box still begins with the program's
// warning, keeps the file's text on its own lines and names every outside
// code the file holds; No refuses them all.
class PlotFileQuestionTest : public ProgramFixture {};

TEST_F(PlotFileQuestionTest, TheFileCannotWriteTheQuestion) {
    const QString file = testsupport::homeDir() + "/Downloads/spoofed-question.plt";
    // The spoof's outside line, no plot setting, runs only as an object's
    // action the file stores, here run once the file is open.
    QString spoof = read(QStringLiteral(VZ_SOURCE_DIR) + "/tests/fixtures/plotfiles/spoofed-question.plt");
    const qsizetype at = spoof.indexOf("!SREG");
    const QString outside = spoof.mid(at, spoof.indexOf(u'"', at) - at);
    spoof.replace("\"!TMAX 30(;)!SREG", "\"!POBJ oButton.b=10,80,30,5,Go\"\r\n\"!POBJ b.C=!SREG");
    spoof.replace("\"!TMAX 31(;)!PORT", "\"!POBJ b.U=!PORT").replace("\"!TMAX 32(;)!CONN", "\"!POBJ b.U=!CONN");
    write(file, spoof);
    start(file);
    holdTimers();
    main().Timer5_Timer();
    // As the file's stored action queues them when it fires.
    ASSERT_TRUE(session().plotOrigin);
    session().rawdatain.append(outside + "\r!PORT TCP,,9001\r!CONN ON\r", session().plotOrigin);
    for (int calls = 0; calls < 500 && firstLineEnd(session().rawdatain.view()) >= 0; ++calls) ProcessData();

    ASSERT_EQ(prompts_.asked().size(), 1);
    const QString text = prompts_.asked()[0].text;
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 13) << text.toStdString();
    EXPECT_TRUE(lines[0].startsWith("A plot file wants to do things that reach outside this program"));
    for (const QString& line : lines)
        for (const char16_t c : {u'\r', u'\n', u'\u2028', u'\u2029'}) EXPECT_FALSE(line.contains(QChar(c))) << line.toStdString();
    EXPECT_EQ(lines[3], "Plot file: " + file);
    EXPECT_EQ(lines.mid(6, 3), QStringList({"SREG: keep a value in your stored settings",
                                            "PORT: change the port the link uses",
                                            "CONN: connect or disconnect the link to the controller"}));
    EXPECT_TRUE(lines[9].startsWith("Asking now: keep a value in your stored settings, with the line "
                                    "\u201c!SREG viewer,1\\u2028\\u2028- only the plot's own view settings"))
        << lines[9].toStdString();
    EXPECT_TRUE(lines[9].endsWith(QString(QChar(0x2026)) + QChar(0x201D)));
    EXPECT_FALSE(settings().mnuConnect());
    EXPECT_EQ(LogForm().entries().filter("Not run, the plot file " + file).size(), 3)
        << LogForm().entries().join('\n').toStdString();
}

} // namespace
