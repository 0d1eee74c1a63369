// The replays: a data log fed back through the interpreter, and the data
// player's step over a whole store, beside the redraw of the same store.
//
//   BM_PlotLog: "Plot from Data Log" of 100,000 stamped lines (bits and three
//     values each), in lines a second.
//   BM_PlayData / BM_RedrawBeside: one replay step from record 0 to the last
//     of 100,000 records (three channels of data lines and their digital
//     lines), and the full redraw of the same store; in microseconds per
//     record.
#include "documents/LogReplay.h"
#include "documents/PlayerReplay.h"
#include "interpreter/ProcessData.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "ProgramBenchMain.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kLines = 100'000;

void runLines(const QString& text) {
    session().rawdatain.append(text);
    while (session().rawdatain.indexOf(QChar('\r')) >= 0) ProcessData();
}

void preparePlot() {
    MainForm(); // the window the plot draws into
    pump().Timer3.stop();
    for (Page* p : {pages().PicData, pages().PicData2}) p->resize(1280, 720);
    runLines(QString("!PNTS %1\r!PLOT ON\r!FLSH OFF\r!AMAX 100\r").arg(kLines * 5));
}

QString logLine(int i) {
    return QString("03/15/26 10:%1:%2.%3,%4,%5,%6,%7,%8\r\n")
        .arg(i / 6000 % 60, 2, 10, QChar('0'))
        .arg(i / 100 % 60, 2, 10, QChar('0'))
        .arg(i % 100, 2, 10, QChar('0'))
        .arg(i * 0.01, 0, 'f', 3)
        .arg(i / 50 % 2 ? "0101" : "0110")
        .arg(50 + 30 * std::sin(i / 300.0), 0, 'f', 2)
        .arg(20 + i % 7)
        .arg(80 - i % 11);
}

void BM_PlotLog(benchmark::State& state) {
    preparePlot();
    QTemporaryDir dir;
    const QString path = dir.path() + "/log.txt";
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        QByteArray text;
        for (int i = 0; i < kLines; ++i) text += logLine(i).toLatin1();
        f.write(text);
    }
    for (auto _ : state) {
        PlotLog(path);
        runLines(QString());
    }
    state.counters["lines_per_s"] = benchmark::Counter(double(kLines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["records"] = session().points.DatPointer;
}
BENCHMARK(BM_PlotLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// A store of data lines with their digital lines, built once.
int fillStore() {
    static bool filled = false;
    if (!filled) {
        preparePlot();
        runLines("!RSET\r");
        QString text;
        for (int i = 0; i < kLines / 4; ++i) {
            text += QString("%1,%2,%3\r").arg(50 + 30 * std::sin(i / 300.0), 0, 'f', 2).arg(20 + i % 7).arg(80 - i % 11);
            text += i / 50 % 2 ? "%0101\r" : "%0110\r";
            if (text.size() > 100000) {
                runLines(text);
                text.clear();
            }
        }
        runLines(text);
        Plot().TMin = 0;
        Plot().TMax = session().lineTime + 1;
        filled = true;
    }
    return session().points.DatPointer;
}

void BM_PlayData(benchmark::State& state) {
    const int records = fillStore();
    // From record 0, on a cleared page.
    timePerRecord(state, records, [] { session().playLastPos = Value(); }, [&] { PlayData(records - 1); });
}
BENCHMARK(BM_PlayData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RedrawBeside(benchmark::State& state) {
    const int records = fillStore();
    timePerRecord(state, records, [] {}, [] { redraw(); });
}
BENCHMARK(BM_RedrawBeside)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
