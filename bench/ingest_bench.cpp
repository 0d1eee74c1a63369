// Data lines through the interpreter as a controller sends them: 3 or 10
// values a line, drawn on a 1280 x 720 page, a point store of 150,000
// records, the data log off and on, the values window hidden. Each
// iteration queues a batch of lines and lets ProcessData work them off, as
// the pump would. The aim, with the data log on, is at least 300,000
// three-value lines and 100,000 ten-value lines a second on one core.
#include "windows/Forms.h"
#include "core/Globals.h"
#include "windows/frmMain.h"
#include "interpreter/ProcessData.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include "ProgramBenchMain.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {
constexpr int kBatch = 2000;

// A batch of lines whose values wander, so every segment is a real line.
QString batch(int channels) {
    QString text;
    for (int i = 0; i < kBatch; ++i) {
        for (int ch = 0; ch < channels; ++ch) {
            if (ch) text += ',';
            text += QString::number(50 + 40 * std::sin(0.01 * i + ch), 'f', 2);
        }
        text += '\r';
    }
    return text;
}

void BM_Ingest(benchmark::State& state) {
    const int channels = static_cast<int>(state.range(0));
    prepareIngestPlot(state.range(1) != 0);
    const QString lines = batch(channels);
    frmMain& m = MainForm();
    for (auto _ : state) {
        m.rawdatain.append(lines);
        while (m.rawdatain.indexOf(QChar(u'\r')) >= 0) ProcessData();
    }
    state.SetItemsProcessed(state.iterations() * kBatch); // items per second = lines per second
}
BENCHMARK(BM_Ingest)
    ->ArgNames({"channels", "log"})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
