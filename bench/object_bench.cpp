// A member line through PlotObj over a full object table: the frame cuts the
// line, tests the aliases and member keywords, selects by wildcard and
// offers the member to plug-ins, for each of 512 objects.
#include "ProgramBenchMain.h"
#include "core/ObjectTable.h"
#include "objects/PlotObj.h"
#include <benchmark/benchmark.h>

namespace {

void fillTable() {
    PlotObj("CLEAR");
    for (int i = 1; i <= kMaxObjects; ++i) PlotObj(QString("OBUTTON.b%1=1,1").arg(i));
}

// The member's own work is left out: it only counts what it was given, so
// what is measured is the frame and the selection.
void BM_MemberLineOverFullTable(benchmark::State& state) {
    fillTable();
    std::size_t chosen = 0;
    registerObjectMember("TIP", [&chosen](ObjectLine& line) {
        chosen += selectObjects(line.left, true).size();
        line.handled = true;
    });
    const QString lines[] = {QStringLiteral("b5*.TIP=ready"), QStringLiteral("b300.TIP=ready")};
    for (auto _ : state)
        for (const QString& line : lines) PlotObj(line);
    benchmark::DoNotOptimize(chosen);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MemberLineOverFullTable)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
