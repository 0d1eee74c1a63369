// The plot under load: channel values drawn as they arrive on a 1280 x 720
// page, and the redraw that replays the whole point store. A redraw must cost
// in proportion to the store.
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "drawing/DrawData.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include <QApplication>
#include <QTemporaryDir>
#include "ProgramBenchMain.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

void preparePlot(int maxPoints, double tMax) {
    frmMain& m = MainForm();
    m.Timer3.stop();
    for (Page* p : {m.PicData, m.PicData2}) p->resize(1280, 720);
    PlotState& p = Plot();
    p.AMin = 0;
    p.AMax = 100;
    p.TMin = 0;
    p.TMax = tMax;
    p.MaxPoints = maxPoints;
    ResetPlot();
}

// Four channels, a value every hundredth of a second on each.
void BM_ChannelValues(benchmark::State& state) {
    preparePlot(10, 120);
    frmMain& m = MainForm();
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QString("^ACHN %1,%2,&H0000FF\r").arg(i % 4).arg(50 + 30 * std::sin(i / 40.0) + (i * 7 % 5) * 0.2, 0, 'f', 2);
    m.lineStamp = "03/05/24 10:00:00"; // the interpreter stamps every line
    int i = 0;
    for (auto _ : state) {
        m.lineTime = (i / 4 % 12000) * 0.01;
        benchmark::DoNotOptimize(DrawData("^", lines[i % 1000], m.points.DatPointer, 0));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChannelValues);

// A full store of channel segments from ten channels, all inside the span:
// smooth traces with a little noise (noisy = 0), or values that jump by up
// to a tenth of the axis from one record to the next (noisy = 1).
void BM_Redraw(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool noisy = state.range(1) != 0;
    preparePlot(n, n / 10 * 0.01 + 1);
    PointStore& s = MainForm().points;
    auto value = [&](int step, int ch) {
        const double t = step * 0.01;
        const double wiggle = ((step * 7 + ch * 3) % 5) * 0.2;
        return noisy ? 10 + 8 * ch + (step * 13 + ch) % 11 : 50 + 30 * std::sin(t / 3 + ch) + wiggle;
    };
    for (int i = 0; i < n; ++i) {
        const int ch = i % 10, step = i / 10;
        const double t = step * 0.01;
        s.write({QString("A%1").arg(ch), QString(), t,
                 QString("^LINE %1,%2,%3,%4,0000FF ")
                     .arg(t, 0, 'f', 2)
                     .arg(value(step - 1, ch), 0, 'f', 2)
                     .arg(t + 0.01, 0, 'f', 2)
                     .arg(value(step, ch), 0, 'f', 2),
                 ch + 1});
    }
    for (auto _ : state) redraw();
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Redraw)
    ->ArgsProduct({{1500, 15000, 150000}, {0, 1}})
    ->ArgNames({"records", "noisy"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
