#pragma once
// main() of the benchmarks that run the started program.
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "windows/frmOptions.h"
#include "core/Globals.h"
#include "core/PlotState.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The started program connects, as a user would, to a gateway on this machine.
inline void connectToGateway(quint16 port) {
    frmOptions& o = OptionsForm();
    o.optTCP->setChecked(true);
    o.txtIP->setText("127.0.0.1");
    o.txtPort->setText(QString::number(port));
    MainForm().mnuConnect_Click();
}

// The plot data lines are ingested into: the timers held, a 1280 x 720 page,
// plotting on, the data log as asked, every channel at span 1 and offset 0,
// the axes 0 to 100 over 120 s and room for 150,000 records.
inline void prepareIngestPlot(bool logging) {
    frmMain& m = MainForm();
    pump().Timer3.stop();
    pump().Timer4.stop();
    m.Timer5.stop();
    for (Page* p : {pages().PicData, pages().PicData2}) p->resize(1280, 720);
    m.mnuPlotData->setChecked(true);
    m.mnuSavDat->setChecked(logging);
    ChannelTables& t = G().chan;
    for (size_t ch = 0; ch < 100; ++ch) {
        t.ChanSpan[ch] = 1;
        t.ChanOffset[ch] = 0;
    }
    PlotState& p = Plot();
    p.AMin = 0;
    p.AMax = 100;
    p.TMin = 0;
    p.TMax = 120;
    p.MaxPoints = 150000;
    ResetPlot();
}

// Times `once` per iteration (what `before` prepares is not timed) and reports
// the cost per record of a store of `records`.
template <typename Before, typename Once>
void timePerRecord(benchmark::State& state, int records, Before before, Once once) {
    QElapsedTimer timer;
    qint64 ns = 0;
    for (auto _ : state) {
        before();
        timer.start();
        once();
        ns += timer.nsecsElapsed();
    }
    state.counters["us_per_record"] = ns / 1000.0 / records / state.iterations();
    state.SetItemsProcessed(state.iterations() * records);
}

inline int runProgramBenchmarks(int argc, char** argv) {
    // The program reads and writes its settings and logs under HOME; keep the user's own out of it.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Main();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    unloadAllForms();
    return 0;
}
