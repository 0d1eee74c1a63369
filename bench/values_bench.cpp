// Object values over a full object table: "!POBJ name=value" lines through
// ProcessData, and one object's named value, which looks at every object once.
// Buttons stand for the kinds whose value a controller sets most often.
#include "ProgramBenchMain.h"
#include "core/ObjectTable.h"
#include "interpreter/ProcessData.h"
#include "macro/MacroValues.h"
#include "objects/PlotObj.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kBatch = 100;

void fillTable() {
    PlotObj("CLEAR");
    for (int i = 1; i <= kMaxObjects; ++i) PlotObj(QString("OBUTTON.b%1=1,1").arg(i));
}

void BM_SetLines(benchmark::State& state) {
    fillTable();
    QString lines;
    for (int i = 0; i < kBatch; ++i) lines += QString("!POBJ b512=%1\r").arg(i);
    MainForm(); // the window the plot draws into
    for (auto _ : state) {
        session().rawdatain.append(lines);
        while (session().rawdatain.indexOf(QChar(u'\r')) >= 0) ProcessData();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_SetLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ObjectToken(benchmark::State& state) {
    fillTable();
    for (auto _ : state) {
        QString token = QStringLiteral("b300.T");
        benchmark::DoNotOptimize(macValues(token));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ObjectToken)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
