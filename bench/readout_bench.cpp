// Read-out writes on the boxes of the values window, as the data path, the
// data values and the pointer make them, with the window open at the tab
// the boxes are on: a round of writes and the event turn that follows it,
// which paints what the writes left to paint. Each box is written either
// the text it shows already, as a stream that holds its value writes it on
// every line, or a new one. The texts are longer than the boxes, as a long
// number is. Reports the processor time and the paints per box write.
#include "ProgramBenchMain.h"
#include "core/Globals.h"
#include "shared/Origin.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "windows/frmValues.h"
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QWindow>
#include <array>
#include <benchmark/benchmark.h>

namespace {

// The values window's tabs, in their order.
enum class Tab { Chan = 0, Data = 1, Pntr = 2 };

// Counts the paints of the boxes it watches.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Two rounds of texts, made once: what is measured is the writes. The
// first ten are data values or pointer read-outs, the next ten data labels.
const std::array<std::array<QString, 20>, 2> kTexts = [] {
    std::array<std::array<QString, 20>, 2> texts;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 20; ++i)
            texts[size_t(round)][size_t(i)] = QStringLiteral("%1.9135802469135802469%2").arg(round + 1).arg(i);
    return texts;
}();

// One round of writes on the tab's boxes, with the texts of `round`;
// returns how many box writes it made.
int writeRound(Tab tab, int round) {
    const auto& texts = kTexts[size_t(round)];
    switch (tab) {
    case Tab::Chan: {
        // The last value of channel 0 with its statistics and time: the
        // seven boxes of the channel read-out.
        ChannelTables& t = G().chan;
        const double v = 1.9135802469135802469 + round;
        t.AinVal[0] = v;
        t.AinAve[0] = v;
        t.AinMax[0] = v;
        t.AinMin[0] = v;
        t.AinPTimeMax[0] = 12345.678 + round;
        t.AinPTimeMin[0] = 12345.678 + round;
        session().lineTime = 12345.678 + round;
        ValuesForm().showArrival(0);
        return 7;
    }
    case Tab::Data:
        // Every data value and label; data value 0 is shown on the tool strip too.
        for (std::size_t slot = 0; slot < 10; ++slot) {
            MainForm().dataValueSet(slot, OriginText::programMade(texts[slot]));
            MainForm().dataLabelSet(slot, OriginText::programMade(texts[10 + slot]));
        }
        return 21;
    case Tab::Pntr: {
        EngineView::PointerReadOut r;
        std::size_t i = 0;
        for (std::optional<QString>* field : {&r.plotTime, &r.plotValue, &r.xr, &r.xa, &r.yr, &r.ya, &r.xo, &r.yo,
                                               &r.xp, &r.yp})
            *field = texts[i++];
        MainForm().pointerReadOut(r);
        return 10;
    }
    }
    return 0;
}

// A round of writes and the event turn after it, which paints what they
// left to paint. Kept out of line, so that an instruction count can be
// taken of it alone.
[[gnu::noinline]] int writeAndShow(Tab tab, int round) {
    const int writes = writeRound(tab, round);
    QCoreApplication::processEvents();
    return writes;
}

void BM_ReadOutWrite(benchmark::State& state, Tab tab, bool changed) {
    frmMain& m = MainForm();
    pump().Timer3.stop();
    pump().Timer4.stop();
    m.Timer5.stop();
    frmValues& v = ValuesForm();
    v.drpDataCh->setEditText(QStringLiteral("0"));
    v.SSTab1->setCurrentIndex(static_cast<int>(tab));
    if (!v.isVisible()) v.show();
    while (!v.windowHandle() || !v.windowHandle()->isExposed()) QCoreApplication::processEvents();
    PaintCount count;
    for (QLineEdit* box : v.findChildren<QLineEdit*>()) box->installEventFilter(&count);
    // Both rounds once, so that the fonts hold the glyphs the texts need.
    for (int round : {1, 0}) {
        writeRound(tab, round);
        QCoreApplication::processEvents();
    }
    count.paints = 0;
    int round = 0;
    std::int64_t writes = 0;
    for (auto _ : state) {
        if (changed) round = 1 - round;
        writes += writeAndShow(tab, round);
    }
    // The processor time a write takes, its paint included.
    state.counters["per_write"] =
        benchmark::Counter(double(writes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["paints_per_write"] = double(count.paints) / double(writes);
    for (QLineEdit* box : v.findChildren<QLineEdit*>()) box->removeEventFilter(&count);
}
BENCHMARK_CAPTURE(BM_ReadOutWrite, chan_unchanged, Tab::Chan, false);
BENCHMARK_CAPTURE(BM_ReadOutWrite, chan_changed, Tab::Chan, true);
BENCHMARK_CAPTURE(BM_ReadOutWrite, data_unchanged, Tab::Data, false);
BENCHMARK_CAPTURE(BM_ReadOutWrite, data_changed, Tab::Data, true);
BENCHMARK_CAPTURE(BM_ReadOutWrite, pntr_unchanged, Tab::Pntr, false);
BENCHMARK_CAPTURE(BM_ReadOutWrite, pntr_changed, Tab::Pntr, true);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
