// Analog lines through the interpreter with the log window's "Anlg" box
// ticked and not: 100,000 one-value lines in one go, the log window hidden,
// as a long replay or a fast controller traced into the list would send
// them. The list keeps at most 1000 entries all along, and the traced run
// must go at least half as fast as the untraced one.
#include "windows/Forms.h"
#include "interpreter/ProcessData.h"
#include "state/Settings.h"
#include "windows/frmLog.h"
#include "windows/frmMain.h"
#include "ProgramBenchMain.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {
constexpr int kLines = 100000;

QString lines() {
    QString text;
    for (int i = 0; i < kLines; ++i) text += QString::number(50 + 40 * std::sin(0.01 * i), 'f', 2) + '\r';
    return text;
}

void BM_AnalogLinesTraced(benchmark::State& state) {
    const bool traced = state.range(0) != 0;
    const QString text = lines();
    MainForm(); // the window the plot draws into
    for (auto _ : state) {
        state.PauseTiming();
        prepareIngestPlot(false);
        LogForm().cmdClearMsgs_Click();
        settings().chkAnalog = traced;
        state.ResumeTiming();
        session().rawdatain.append(text);
        while (session().rawdatain.indexOf(QChar(u'\r')) >= 0) ProcessData();
    }
    settings().chkAnalog = false;
    state.counters["entries_after"] = double(LogForm().entries().size());
    state.SetItemsProcessed(state.iterations() * kLines); // items per second = lines per second
}
BENCHMARK(BM_AnalogLinesTraced)->ArgName("anlg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
