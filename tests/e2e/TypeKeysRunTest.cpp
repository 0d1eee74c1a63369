// "!APPS" typing into a real window: a program started by "!APPE" on a
// virtual X display of the test's own, which writes down every line it gets.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "XScreen.h"
#include "platform/KeySender.h"
#include "windows/frmLog.h"
#include <QFile>
#include <csignal>
#include <sys/types.h>

namespace {

class TypeKeysRunTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (!keySendingBuilt()) GTEST_SKIP() << "built without X11 and its test extension";
        if (!e2e::XScreen::missing({"Xvfb"}).isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(screen_.start("640x480"));
        oldDisplay_ = qgetenv("DISPLAY");
        displaySet_ = true;
        qputenv("DISPLAY", screen_.display().toLatin1());
        start();
        holdTimers();
        main().mnuReqApp->setChecked(false);
    }
    void TearDown() override {
        for (qint64 child : children_) ::kill(pid_t(child), SIGKILL);
        screen_.stop();
        if (displaySet_) qputenv("DISPLAY", oldDisplay_);
        ProgramFixture::TearDown();
    }
    static QStringList read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Starts a window through "!APPE" and waits until it is on the screen;
    // its process id, or 0.
    qint64 startWindow(const QString& name) {
        const QString lines = testsupport::homeDir() + "/" + name + ".txt";
        const QString shown = testsupport::homeDir() + "/" + name + "-shown.txt";
        run(QStringLiteral("!APPE \"%1\" -platform xcb \"%2\" \"%3\"").arg(VZ_KEY_TARGET, lines, shown));
        const qint64 pid = session().appTask.toWhole();
        if (pid <= 0) return 0;
        children_.append(pid);
        return testsupport::waitFor([&] { return QFile::exists(shown); }) ? pid : 0;
    }
    // The lines a window has got, once it has got `count` of them, one a line.
    std::string received(const QString& name, qsizetype count) {
        const QString path = testsupport::homeDir() + "/" + name + ".txt";
        testsupport::waitFor([&] { return read(path).size() >= count; });
        return read(path).join('\n').toStdString();
    }
    QStringList logged() { return LogForm().entries(); }

    e2e::XScreen screen_;
    QByteArray oldDisplay_;
    bool displaySet_ = false;
    QList<qint64> children_;
};

TEST_F(TypeKeysRunTest, KeysReachTheProgramStartedLast) {
    const qint64 bystander = startWindow("bystander");
    ASSERT_GT(bystander, 0);
    ASSERT_GT(startWindow("target"), 0);
    // The focus is elsewhere; "!APPS" brings the target to the front first.
    ASSERT_TRUE(keySender().activate(bystander));

    run("!APPS hello{ENTER}");
    EXPECT_EQ(received("target", 1), " hello");
    run("!APPS Ab+(cd) 1+2=3 {+}{^}{%}{~}{(}{)}{{}{}}#$_:?yz{BS 2}!~");
    run("!APPS junk^axyz~");
    EXPECT_EQ(received("target", 3), " hello\n AbCD 1@=3 +^%~(){}#$_:?!\nxyz");
    EXPECT_TRUE(logged().filter("Application not open").isEmpty()) << logged().join('\n').toStdString();

    // A key string that does not parse, or holds a character the keyboard
    // lacks, types nothing.
    run("!APPS oops{NOPE}~");
    run(QStringLiteral("!APPS caf\u00e9~"));
    EXPECT_EQ(logged().filter("Application not open").size(), 2);
    run("!APPS ~");
    EXPECT_EQ(received("target", 4), " hello\n AbCD 1@=3 +^%~(){}#$_:?!\nxyz\n ");
    EXPECT_TRUE(read(testsupport::homeDir() + "/bystander.txt").isEmpty());
}

TEST_F(TypeKeysRunTest, AProgramWithNoWindowIsNotOpen) {
    run("!APPE /bin/sleep 30");
    children_.append(session().appTask.toWhole());
    run("!APPS hello~");
    EXPECT_EQ(logged().filter("Application not open").size(), 1);
}

} // namespace
