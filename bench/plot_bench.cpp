// The plot under load: channel values drawn as they arrive on a 1280 x 720
// page, and the redraw that replays the whole point store. A redraw must cost
// in proportion to the store.
//
// Data lines as a controller sends them, through the interpreter:
//   BM_StoreMemory: resident bytes per stored record after 1M three-value
//     lines into a store of 3,100,000 ("!PNTS 3100000"); aim: at most 48.
//   BM_RedrawLines: redraw of a store filled by three-value lines, in
//     microseconds per record; aim: at most 0.2.
//   BM_ShiftAtMax: 1M three-value lines with "!TMAX 2" and "!SHFT ON" into
//     a store of 3,100,000, the window's events running between batches as
//     the pump lets them; aim: at least 100,000 lines a second.
//   BM_NewPlot: a new plot over a full store of 1M and 10M records (the
//     most a store may hold), one step of the main thread. Measured (busy
//     machine): 16 ms and 1.8 s while every new plot took fresh memory for
//     its store; 3 ms and 22 ms since a store of the same size is emptied
//     where it lies.
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "drawing/DrawData.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "interpreter/ProcessData.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include "ProgramBenchMain.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

void preparePlot(int maxPoints, double tMax) {
    MainForm(); // the window the plot draws into
    pump().Timer3.stop();
    for (Page* p : {pages().PicData, pages().PicData2}) p->resize(1280, 720);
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
    MainForm(); // the window the plot draws into
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QString("^ACHN %1,%2,&H0000FF\r").arg(i % 4).arg(50 + 30 * std::sin(i / 40.0) + (i * 7 % 5) * 0.2, 0, 'f', 2);
    session().lineStamp = "03/05/24 10:00:00"; // the interpreter stamps every line
    int i = 0;
    for (auto _ : state) {
        session().lineTime = (i / 4 % 12000) * 0.01;
        benchmark::DoNotOptimize(DrawData("^", lines[i % 1000], session().points.DatPointer, 0));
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
    PointStore& s = session().points;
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

// Resident memory of the process, in bytes.
double residentBytes() {
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

// Lines run as the pump runs them; the window's events run between batches.
void runLines(const QString& text, bool events = false) {
    MainForm(); // the window the plot draws into
    session().rawdatain.append(text);
    while (session().rawdatain.indexOf(QChar(u'\r')) >= 0) {
        ProcessData();
        if (events) QCoreApplication::processEvents();
    }
}

// n three-value lines whose values wander, so every segment is a real line.
QString threeValueLines(int n, int from = 0) {
    QString text;
    text.reserve(n * 20);
    for (int i = from; i < from + n; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            if (ch) text += ',';
            text += QString::number(50 + 40 * std::sin(0.001 * i + ch) + (i * 7 + ch) % 5 * 0.25, 'f', 2);
        }
        text += '\r';
    }
    return text;
}

void prepareLines(bool shift) {
    frmMain& m = MainForm();
    pump().Timer3.stop();
    pump().Timer4.stop();
    for (Page* p : {pages().PicData, pages().PicData2}) p->resize(1280, 720);
    m.mnuPlotData->setChecked(true);
    m.mnuSavDat->setChecked(false);
    m.mnuConnect->setChecked(shift);
    settings().txtBuffer.set(QStringLiteral("10000000")); // batches are far beyond the usual queue
    PlotState& p = Plot();
    p.AMin = 0;
    p.AMax = 100;
    runLines(shift ? "!SHFT ON\r!TMAX 2\r" : "!SHFT OFF\r!TMAX 100000\r");
}

constexpr int kLines = 1000000;
constexpr int kBatch = 2000;

void BM_StoreMemory(benchmark::State& state) {
    prepareLines(false);
    runLines("!PNTS 10\r");
    for (auto _ : state) {
        const double before = residentBytes();
        runLines("!PNTS 3100000\r");
        for (int i = 0; i < kLines; i += 10000) runLines(threeValueLines(10000, i));
        const double after = residentBytes();
        const int records = session().points.DatPointer;
        state.counters["records"] = records;
        state.counters["bytes_per_record"] = (after - before) / records;
        runLines("!PNTS 10\r");
    }
}
BENCHMARK(BM_StoreMemory)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RedrawLines(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    prepareLines(false);
    runLines(QString("!PNTS %1\r").arg(lines * 3 + 10));
    for (int i = 0; i < lines; i += 10000) runLines(threeValueLines(std::min(10000, lines - i), i));
    Plot().TMin = 0;
    Plot().TMax = session().lineTime + 1;
    const int records = session().points.DatPointer;
    timePerRecord(state, records, [] {}, [] { redraw(); });
}
BENCHMARK(BM_RedrawLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShiftAtMax(benchmark::State& state) {
    prepareLines(true);
    runLines("!PNTS 3100000\r");
    QStringList batches;
    for (int i = 0; i < 50; ++i) batches << threeValueLines(kBatch, i * kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kLines / kBatch; ++i) runLines(batches[i % batches.size()], true);
    }
    state.counters["lines_per_s"] = benchmark::Counter(double(kLines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["records"] = session().points.DatPointer;
    MainForm().mnuConnect->setChecked(false);
    runLines("!SHFT OFF\r!PNTS 10\r");
}
BENCHMARK(BM_ShiftAtMax)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_NewPlot(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    prepareLines(false);
    runLines(QString("!PNTS %1\r").arg(records));
    PointStore& store = session().points;
    for (auto _ : state) {
        state.PauseTiming();
        const int colour = store.colourIndex("FF", Qt::red), stamp = store.stampIndex("12/14/26 06:00:00");
        for (int i = 0; i < records; ++i) store.writeChannel(i % 3, i * 0.01, i * 0.01 - 0.01, 40, 41, colour, stamp);
        state.ResumeTiming();
        ResetPlot();
    }
    runLines("!PNTS 10\r");
}
BENCHMARK(BM_NewPlot)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
