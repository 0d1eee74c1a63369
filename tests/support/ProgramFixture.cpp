/*
 * Gives each test a fresh in-process run of the program. SetUp installs the scripted prompts, the
 * scripted clock and an end hook that only counts requests. TearDown unloads forms and resets
 * globals, the object table, custom colours and the hooks, so the next test starts as a new run
 * would. Helpers start the program, aim the options window at a loopback gateway and connect, run
 * one instruction line through the interpreter's table, and fill the point store. ProgramOnScreen
 * runs the current test again in a child process whose environment names its screen, and only that
 * child starts the program.
 */
#include "ProgramFixture.h"
#include "state/DocumentsService.h"
#include "core/ErrorLog.h"
#include "interpreter/Instructions.h"
#include "core/ObjectTable.h"
#include "objects/CustomColors.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QCoreApplication>
#include <QProcess>

void ProgramFixture::SetUp() {
    setPrompts(&prompts_);
    setAppClock(&clock_);
    // Ending the program only counts, so the test process keeps running.
    setEndProgramHook([this] { ++endRequests_; });
}

void ProgramFixture::TearDown() {
    unloadAllForms();
    resetGlobals();
    resetObjectTable();
    // The next test is a new run of the program, which reads them again.
    unloadCustomColors();
    setDocuments(nullptr);
    setPrompts(nullptr);
    setAppClock(nullptr);
    setEndProgramHook(nullptr);
    CommandLine().clear();
}

void ProgramFixture::start(const QString& commandLine) {
    CommandLine() = commandLine;
    Main();
}

void ProgramFixture::aimAt(quint16 gatewayPort) {
    frmOptions& o = OptionsForm();
    o.optTCP->setChecked(true);
    o.txtIP->setText("127.0.0.1");
    o.txtPort->setText(QString::number(gatewayPort));
}

bool ProgramFixture::linkTo(quint16 gatewayPort) {
    startUpDone();
    aimAt(gatewayPort);
    main().mnuConnect_Click();
    return main().mnuConnect->isChecked();
}

void ProgramFixture::run(const QString& line) {
    // The code is the four characters after the leading mark: "!send x" gives "SEND", and the
    // parameters are " x", leading space kept.
    const QString code = line.mid(1, 4).toUpper();
    const InstructionHandler* h = findInstruction(code);
    ASSERT_NE(h, nullptr) << code.toStdString();
    runStep([&] { (*h)(Instruction{code, line.mid(5), line + "\r"}); }, true);
}

void ProgramFixture::fillLargeStore(int records, double step) {
    PointStore& store = session().points;
    const int stamp = store.stampIndex("12/13/26 06:30:00");
    const int colour = store.colourIndex("0000FF", Qt::red);
    // i % 3 cycles records over channels 0, 1 and 2, with values that vary from record to record.
    for (int i = 0; i < records; ++i)
        store.writeChannel(i % 3, step * i + step, step * i, 40 + i % 17, 41 + i % 13, colour, stamp);
}

namespace {
const char* const kScreenVariable = "VZ_TEST_SCREEN";
} // namespace

bool ProgramOnScreen::onItsScreen() const { return qgetenv(kScreenVariable) == QByteArray(screen_); }

void ProgramOnScreen::SetUp() {
    // In the test's own process nothing is set up, so the program starts only in the child.
    if (!onItsScreen()) return;
    ProgramFixture::SetUp();
    start();
    holdTimers();
}

void ProgramOnScreen::TearDown() {
    if (onItsScreen()) ProgramFixture::TearDown();
}

bool ProgramOnScreen::ranOnItsScreen() {
    // The child returns false so that the test body runs there.
    if (onItsScreen()) return false;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kScreenVariable), QString::fromLocal8Bit(screen_));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    // The filter makes the child run only this one test.
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    // The whole test's time, as its own run would have it.
    const bool ended = run.waitForFinished(100000);
    // On a timeout the child is killed and then waited for, so it does not outlive the test.
    if (!ended) {
        run.kill();
        run.waitForFinished();
    }
    // A timeout, a crash or a nonzero exit fails this test in the parent.
    EXPECT_TRUE(ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
        << "on the screen of " << screen_;
    return true;
}
