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

// A controller's line added to a list already holding its most items: the
// first item goes, the new one is added and selected.
void BM_ItemAddedToAFullList(benchmark::State& state) {
    PlotObj("CLEAR");
    PlotObj("OLIST.l1=10,90,20,50");
    for (int i = 0; i < 5000; ++i) PlotObj(QString("l1.ADD=item %1").arg(i));
    const QString line = QStringLiteral("l1.ADD=another item");
    for (auto _ : state) PlotObj(line);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemAddedToAFullList)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
