#pragma once
// A started program whose timers stand still, so each test decides when the
// interpreter runs: feed() queues text and works it off call by call, as the
// pump would.
#include "ProgramFixture.h"
#include "core/Globals.h"
#include "interpreter/Instructions.h"
#include "interpreter/ProcessData.h"
#include "state/QueueText.h"
#include "windows/frmLog.h"
#include <QAction>
#include <vector>

class InterpreterFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        drain(); // whatever start-up queued runs first, as the pump would run it
        holdTimers();
        baseline_ = static_cast<int>(LogForm().entries().size());
    }

    void feed(const QString& text) {
        session().rawdatain.append(text);
        drain();
    }
    void drain() {
        const bool pumping = pump().Timer3.isActive();
        for (int calls = 0; calls < 5000 && firstLineEnd(session().rawdatain.view()) >= 0; ++calls) ProcessData();
        // A run restarts the pump as it ends; a held pump stays held, or its
        // next tick, in any event the test lets run, would work off a line the
        // test is about to look at.
        if (!pumping) pump().Timer3.stop();
    }
    // The program ends and starts again on the same settings store: nothing
    // of the run before is held any more.
    void restartProgram() {
        unloadAllForms();
        resetGlobals();
        resetObjectTable();
        start();
        drain();
        holdTimers();
    }
    // Log entries added since the test began.
    QStringList logged() const { return LogForm().entries().mid(baseline_); }
    void setPlotData(bool on) { main().mnuPlotData->setChecked(on); }

    // Makes the handler of code record what it receives, in place of the
    // family's own (the table is filled first so that nothing replaces the spy);
    // a spy of an outside instruction still counts as reaching outside.
    void spyOn(const QString& code, Reach reach = Reach::Inside) {
        findInstruction(code);
        registerInstruction(code, [this](const Instruction& ins) { seen_.push_back(ins); }, reach);
    }
    QStringList seenLines() const {
        QStringList out;
        for (const Instruction& ins : seen_) out << ins.line;
        return out;
    }
    std::vector<Instruction> seen_;

private:
    int baseline_ = 0;
};
