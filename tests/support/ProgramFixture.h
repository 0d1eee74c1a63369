#pragma once
// Starts the program in-process, as its start procedure does, with scripted
// prompts and clock; every test case gets a fresh program.
#include "windows/Forms.h"
#include "core/Globals.h"
#include "windows/frmMain.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include <gtest/gtest.h>

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the start procedure with the given command line.
    void start(const QString& commandLine = QString());
    // Stops the pump, the watchdog and the start-up action, so the test
    // decides when the interpreter runs.
    void holdTimers() {
        pump().Timer3.stop();
        pump().Timer4.stop();
        main().Timer5.stop();
    }
    // Runs the start-up action now if its timer still waits: the action
    // sets the queue afresh, so lines a test queues before it would be lost
    // on a machine busy enough to hold the test past its second.
    void startUpDone() {
        if (main().Timer5.isActive()) main().Timer5_Timer();
    }
    frmMain& main() { return MainForm(); }
    // Runs one instruction line as the interpreter hands it over: the
    // parameter text is everything after the code, less the line end.
    void run(const QString& line);
    QString queue() { return session().rawdatain.text(); }
    // Points the configuration window's boxes at a gateway on 127.0.0.1;
    // linkTo() then connects through "Connected", true once the link is up,
    // the start-up action done first, as it is long before a person links.
    void aimAt(quint16 gatewayPort);
    bool linkTo(quint16 gatewayPort);
    // Writes records channel records to the store, round three channels, one
    // every step seconds, all of one stamp and colour: enough of them make a
    // whole redraw or a replay long work.
    void fillLargeStore(int records, double step);

    ScriptedPrompts prompts_;
    ScriptedClock clock_;
    int endRequests_ = 0;
};

// The program on a headless screen of its own, described by a file (a
// configuration of the headless platform, as screen.json): the test's own
// process runs the test again in a process of its own with that screen
// (TestMain reads it from VZ_TEST_SCREEN), where the program starts and the
// test runs. A test begins with
//     if (ranOnItsScreen()) return;
class ProgramOnScreen : public ProgramFixture {
protected:
    explicit ProgramOnScreen(const char* screenFile) : screen_(screenFile) {}
    void SetUp() override;
    void TearDown() override;
    // Whether this is the process with the test's screen.
    bool onItsScreen() const;
    // True in the test's own process, once the test has run on its screen
    // (its outcome is this test's, its output joins this one's); false
    // where the test is to run.
    bool ranOnItsScreen();

private:
    const char* screen_;
};
