// The redraws the object timers and updates repeat: one meter's whole face
// (picture, alarm zones, labels, needle), and one banner tick over twenty
// scrolling banners.
#include "ProgramBenchMain.h"
#include "core/ObjectTable.h"
#include "objects/BannerScroll.h"
#include "objects/MeterFaces.h"
#include "objects/PageControls.h"
#include "objects/PlotObj.h"
#include "objects_runtime/ObjectControls.h"
#include "plot/Page.h"
#include <benchmark/benchmark.h>

namespace {

int addPageObject(const char* type, const QString& name) {
    Page* page = loadPageControl();
    setControlWidth(page, 30);
    setControlHeight(page, 20);
    ObjectTableState& t = objectTable();
    const int i = ++t.ObjCount;
    ObjRec& r = objectAt(i);
    r.Ctl = page;
    r.Name = name;
    r.OType = type;
    r.Width = 30;
    r.Height = 20;
    return i;
}

// No alarm is raised, so the queue stays as it is between redraws.
void BM_MeterRedraw(benchmark::State& state) {
    PlotObj("CLEAR");
    const int i = addPageObject("POBJ:OMETER", "m1");
    ObjRec& r = objectAt(i);
    r.Lim1 = 0;
    r.Lim2 = 100;
    r.Lim3 = 80;
    r.Lim4 = 20;
    r.Value = 55;
    for (auto _ : state) drawMeter(i);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeterRedraw)->Unit(benchmark::kMicrosecond);

void BM_BannerTickTwentyBanners(benchmark::State& state) {
    PlotObj("CLEAR");
    for (int n = 0; n < 20; ++n) {
        ObjRec& r = objectAt(addPageObject("POBJ:OBANNER", QString("bn%1").arg(n)));
        r.Value = QString("Banner number %1 scrolls its text along").arg(n);
        r.Parm2 = 3;
    }
    for (auto _ : state) tmrBanner_Timer();
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_BannerTickTwentyBanners)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
