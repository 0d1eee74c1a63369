// Data lines through the interpreter as a controller sends them: 3 or 10
// values a line, drawn on a 1280 x 720 page, a point store of 150,000
// records, the data log on, the values window hidden. Each iteration queues
// a batch of lines and lets ProcessData work them off, as the pump would;
// beside it the plain loop works off the same bytes. The data log must hold
// every line of every batch once and in order. The aim is a ratio of at
// least 0.25 to the plain loop.
#include "windows/Forms.h"
#include "core/Globals.h"
#include "core/LineTime.h"
#include "windows/frmMain.h"
#include "documents/DataLog.h"
#include "interpreter/ProcessData.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/Settings.h"
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include "ProgramBenchMain.h"
#include "StreamBench.h"
#include <benchmark/benchmark.h>

namespace {
constexpr int kBatch = 2000;

// Queues a batch as it comes: whole, or (`perRead` lines a piece) in the
// reads of a link, each noting when it read its piece.
void queueBatch(const QString& lines, int perRead) {
    InputQueue& q = session().rawdatain;
    if (perRead == 0) {
        q.append(lines);
        return;
    }
    for (qsizetype at = 0; at < lines.size();) {
        qsizetype end = at;
        for (int n = 0; n < perRead && end < lines.size(); ++n) end = lines.indexOf(u'\r', end) + 1;
        const qint64 from = q.backPosition();
        q.append(QStringView(lines).mid(at, end - at));
        q.noteArrival(from, linkReadClock());
        at = end;
    }
}

void ingest(benchmark::State& state, int perRead) {
    const int channels = static_cast<int>(state.range(0));
    prepareIngestPlot(true);
    const QByteArray bytes = streambench::dataLines(channels, kBatch);
    const QString lines = QString::fromLatin1(bytes);
    flushLogs();
    const qint64 logStart = streambench::logSize(dataLogPath());
    // The plain loop's file stays open from batch to batch, as the data log
    // does, and is written at the end of each batch, as the data log is when
    // the queue runs empty; its values take the same room again each batch,
    // as the program's point store does. The clock then measures the work on
    // the lines on both sides, not the making of a file or fresh memory.
    streambench::PlainIntake intake(qsizetype(channels) * kBatch);
    QElapsedTimer clock;
    double program = 0, plain = 0;
    for (auto _ : state) {
        clock.start();
        queueBatch(lines, perRead);
        while (session().rawdatain.indexOf(QChar(u'\r')) >= 0) ProcessData();
        program += clock.nsecsElapsed() / 1e9;
        intake.forgetValues();
        clock.start();
        intake.take(bytes);
        intake.writeOut();
        plain += clock.nsecsElapsed() / 1e9;
    }
    flushLogs();
    const QString wrong = streambench::checkLog(dataLogPath(), logStart, bytes, {2, 3}, int(state.iterations()));
    if (!wrong.isEmpty()) state.SkipWithError(wrong.toUtf8().constData());
    state.SetItemsProcessed(state.iterations() * kBatch); // items per second = lines per second
    streambench::report(state, state.iterations() * kBatch, program, plain);
}
void BM_Ingest(benchmark::State& state) { ingest(state, 0); }
BENCHMARK(BM_Ingest)->ArgName("channels")->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same lines as a link brings them, 20 to a read.
void BM_IngestLinkReads(benchmark::State& state) { ingest(state, 20); }
BENCHMARK(BM_IngestLinkReads)->ArgName("channels")->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
