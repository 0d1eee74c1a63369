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
        main().Timer3.stop();
        main().Timer4.stop();
        main().Timer5.stop();
    }
    frmMain& main() { return MainForm(); }
    // Runs one instruction line as the interpreter hands it over: the
    // parameter text is everything after the code, less the line end.
    void run(const QString& line);
    QString queue() { return main().rawdatain.text(); }
    // Links the program to a gateway on 127.0.0.1, as the user would in the
    // configuration window; true once connected.
    bool connectOverTcp(quint16 port);

    ScriptedPrompts prompts_;
    ScriptedClock clock_;
    int endRequests_ = 0;
};
