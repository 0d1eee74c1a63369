// Message lines end to end, as a controller sends them at full rate over TCP
// from a gateway on 127.0.0.1, with the messages window open and already
// holding 0 or 5,000 entries (the list's limit), the message log off and on,
// until the last message has been interpreted. A message must cost the same
// however full the list is: the two fill levels should differ by less than
// 2x. The aim is at least 20,000 message lines a second.
#include "ThreadedGateway.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "interpreter/Instructions.h"
#include "state/Session.h"
#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include "ProgramBenchMain.h"
#include <benchmark/benchmark.h>

namespace {
// Fewer than the list holds, so that a list that starts empty stays below
// its limit and the two fill levels measure what they say.
constexpr int kLines = 4500;

QByteArray messageLines() {
    QByteArray out;
    for (int i = 0; i < kLines; ++i) out += "Pump " + QByteArray::number(i) + " pressure steady\r";
    return out;
}

void runInstruction(const QString& code, const QString& param) {
    if (const InstructionHandler* h = findInstruction(code)) (*h)(Instruction{code, param, "!" + code + param + "\r"});
}

void prepareProgram(int listed, bool logging) {
    frmMain& m = MainForm();
    m.Timer5.stop(); // the start-up action would replace the queue under the stream
    if (m.mnuConnect->isChecked()) m.mnuConnect_Click();
    runInstruction("NAMM", " msgsbench.txt");
    runInstruction("DELM", "");
    m.mnuSaveMsgs->setChecked(logging);
    m.rawdatain.clear();
    frmMsgs& w = MsgsForm();
    w.cmdClearMsgs_Click();
    for (int i = 0; i < listed; ++i) w.addEntry(QStringLiteral("earlier message %1").arg(i));
    w.show();
    session().lastMessage.clear();
}

void BM_MessagesOverTcp(benchmark::State& state) {
    const int listed = static_cast<int>(state.range(0));
    const bool logging = state.range(1) != 0;
    const QByteArray bytes = messageLines();
    const QString last = QStringLiteral("Pump %1 pressure steady").arg(kLines - 1);
    for (auto _ : state) {
        prepareProgram(listed, logging);
        testsupport::ThreadedGateway gateway(bytes);
        connectToGateway(gateway.port());
        // Let the window show its entries before the clock starts.
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        gateway.go();
        MainForm().Timer3.start();
        while (session().lastMessage != last) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = clock.nsecsElapsed() / 1e9;
        MainForm().mnuConnect_Click();
        state.SetIterationTime(seconds);
        state.counters["lines_per_s"] = kLines / seconds;
        state.counters["listed_after"] = MsgsForm().lstMsgs->count();
    }
}
BENCHMARK(BM_MessagesOverTcp)
    ->ArgNames({"listed", "log"})
    ->Args({0, 0})
    ->Args({5000, 0})
    ->Args({0, 1})
    ->Args({5000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
