// The input queue under load: draining a long queue line by line and putting
// short texts at its front must cost in proportion to the text moved, not to
// the length of the queue.
#include "state/InputQueue.h"
#include <benchmark/benchmark.h>

namespace {

InputQueue filledQueue(int64_t lines) {
    InputQueue q;
    QString all;
    all.reserve(lines * 12);
    for (int64_t i = 0; i < lines; ++i) all += QString("%1,2,3\r").arg(i % 1000);
    q.setText(all);
    return q;
}

void BM_DrainLines(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        InputQueue q = filledQueue(state.range(0));
        state.ResumeTiming();
        for (qsizetype cr = q.indexOf(QChar('\r')); cr >= 0; cr = q.indexOf(QChar('\r'))) {
            QString line = q.takeFront(cr + 1);
            benchmark::DoNotOptimize(line);
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrainLines)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A macro line put at the front and taken again, over a long waiting queue.
void BM_FrontInsertAndTake(benchmark::State& state) {
    InputQueue q = filledQueue(state.range(0));
    const QString action = QStringLiteral("!POBJ btn1=1\r");
    for (auto _ : state) {
        q.prepend(action);
        QString line = q.takeFront(action.size());
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_FrontInsertAndTake)->RangeMultiplier(10)->Range(1000, 1000000);

} // namespace

BENCHMARK_MAIN();
