// Plot files: writing and reading back a store of channel records, as text
// and through the started program's SavePlot and OpenPlot with the file, in
// records a second. The rate must stay flat from 10,000 to 100,000 records,
// as a file is written and read in one pass. Measured (text alone, idle
// machine): about 560k records a second written, 1.1M read, at both sizes.
// Through SavePlot and OpenPlot with the file (busy machine): about 350k
// records a second saved and 550k opened, at both sizes.
#include "ProgramBenchMain.h"
#include "documents/PlotFile.h"
#include "state/DocumentsService.h"
#include "state/Session.h"
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

PointStore filledStore(int records) {
    PointStore store;
    store.reset(records + 100);
    const int stamp = store.stampIndex(QStringLiteral("12/13/26 06:30:00"));
    const int colours[3] = {store.colourIndex("FF", Qt::red), store.colourIndex("FF00", Qt::green),
                            store.colourIndex("FF0000", Qt::blue)};
    for (int i = 0; i < records; ++i)
        store.writeChannel(i % 3, i * 0.01, i * 0.01 - 0.01, 40 + i % 17, 41 + i % 13, colours[i % 3], stamp);
    return store;
}

void BM_SavePlotText(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const PointStore store = filledStore(records);
    const PlotFileContent content;
    for (auto _ : state) benchmark::DoNotOptimize(plotFileText(content, store, nullptr));
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_SavePlotText)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_OpenPlotText(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const QString file = plotFileText(PlotFileContent{}, filledStore(records), nullptr).text;
    for (auto _ : state) {
        PlotFileRead read;
        QString error;
        benchmark::DoNotOptimize(readPlotFile(file, read, error));
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_OpenPlotText)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

QString benchFile() { return QDir::homePath() + "/bench.plt"; }

void BM_SavePlot(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    session().points = filledStore(records);
    for (auto _ : state) benchmark::DoNotOptimize(documents().SavePlot(benchFile()));
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_SavePlot)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_OpenPlot(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    session().points = filledStore(records);
    documents().SavePlot(benchFile());
    for (auto _ : state) benchmark::DoNotOptimize(documents().OpenPlot(benchFile()));
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_OpenPlot)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
