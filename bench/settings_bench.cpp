// Stored settings.
//
//   BM_SaveSettings / BM_RestoreSettings: "!SSET" and "!GSET" of a plot with
//     512 objects, each one line through the interpreter, in a settings file
//     that already holds 20 sections of the same size; the instruction alone
//     (what "!GSET" queues runs afterwards and is not timed), in milliseconds.
//     Each writes or reads its section in one pass: target under 50 ms.
//   BM_LoadSettings/<keys>/<changed>/<apart>: the loads of a start-up (the
//     link, the start-up macro, the data format, the serial boxes, the point
//     count and a window's placement: 40 keys) from a settings file that
//     holds <keys> keys besides the program's own, in its "Settings" section
//     (<apart> 0) or in a section of their own (1). With <changed> 0 the file
//     is as the last load left it: the loads cost what they read, whatever
//     the file's size. With 1 the file has just changed on disk, as at every
//     start: it is read once for all the loads together, a section the loads
//     do not read is only passed over, and only the keys' names of a section
//     they read are looked at, its values only where a load asks.
//   BM_SaveOneSetting/<keys>: one setting saved into that file (its
//     "Messages" section), written beside it and renamed over it.
//
// Measured on a busy machine (load about 12 to 17 on 8 cores): "!SSET" 21 ms
// (3 ms of it on the processor, the rest waiting for the disk), "!GSET" 3.8 ms;
// the loads 0.1 ms from an unchanged file of any size; after a change,
// 0.13 ms, 13 ms and 113 ms with 0, 100,000 and 1,000,000 keys in
// "Settings", 3 ms and 25 ms with 100,000 and 1,000,000 keys apart; one save
// 16 ms, 23 ms and 131 ms with 0, 100,000 and 1,000,000 keys. Through
// QSettings, which took every section's values apart whenever a section's
// key names were asked for, the loads after a change took 1.6 s with
// 1,000,000 keys in "Settings" (10 s on a machine as busy as this one), and
// the real program took 4 s to 30 s (as busy as the machine was) from its
// start to its link with a file of 1,000,000 keys, against 1.7 s to 2 s now
// with the same file and 1.2 s with none. Reading each key through a store of its own, before that, took 44 s
// for "!SSET", 18 s for "!GSET", and 33 s and 351 s for the start-up's keys
// beside 100,000 and 1,000,000 others.
#include "ProgramBenchMain.h"
#include "core/ObjectTable.h"
#include "interpreter/ProcessData.h"
#include "objects/PlotObj.h"
#include "platform/SettingsStore.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/Placement.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

void runLine(const QString& line) {
    session().rawdatain.append(line + u'\r');
    ProcessData();
}

// 512 objects, and 20 sections already saved beside the one measured.
void preparePlot() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    pump().Timer3.stop();
    PlotObj("CLEAR");
    for (int i = 1; i <= kMaxObjects; ++i) PlotObj(QString("OBUTTON.b%1=1,1").arg(i));
    for (int i = 1; i <= 20; ++i) runLine(QString("!SSET Saved%1").arg(i));
    session().rawdatain.clear();
}

template <typename Once>
void timeLine(benchmark::State& state, Once once) {
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        once();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        session().rawdatain.clear();
    }
}

void BM_SaveSettings(benchmark::State& state) {
    preparePlot();
    timeLine(state, [] { runLine("!SSET Bench"); });
    state.counters["keys"] = double(settingKeys(exeSettingsName(), "Bench").size());
}
BENCHMARK(BM_SaveSettings)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RestoreSettings(benchmark::State& state) {
    preparePlot();
    runLine("!SSET Bench");
    timeLine(state, [] { runLine("!GSET Bench"); });
}
BENCHMARK(BM_RestoreSettings)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program's own keys, where the loads find them, among `extra` others.
void writeSettingsFile(int extra, bool apart) {
    const QString path = settingsFilePath(appSettingsName());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray text = "[Settings]\nBaud=6\nBits=3\nDTR=1\nPort=/dev/ttyS1\nDPNTS=2000\nQueue=8000\n";
    text.reserve(extra * 24);
    if (apart) text += "[Unrelated]\n";
    for (int i = 0; i < extra; ++i) text += "Unrelated" + QByteArray::number(i) + "=value " + QByteArray::number(i) + '\n';
    text += "[Messages]\noptionsLeft=900\n";
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
}

void startUpLoads() {
    Settings& s = settings();
    s.loadStartup();
    s.loadOptions();
    s.loadDataFormat();
    s.loadSerial();
    s.loadMaxDataPoints(QStringLiteral("500")); // as the start-up reads it
    benchmark::DoNotOptimize(readPlacement("Messages", {840, 1545, 7965, 2160}));
}

void BM_LoadSettings(benchmark::State& state) {
    const int extra = int(state.range(0));
    const bool changed = state.range(1) != 0;
    writeSettingsFile(extra, state.range(2) != 0);
    startUpLoads();
    QFile file(settingsFilePath(appSettingsName()));
    file.open(QIODevice::ReadWrite);
    QDateTime stamp = QDateTime::currentDateTime();
    QElapsedTimer timer;
    for (auto _ : state) {
        // Another time on the file is all a change needs to be noticed.
        if (changed) file.setFileTime(stamp = stamp.addSecs(1), QFileDevice::FileModificationTime);
        timer.start();
        startUpLoads();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    if (settings().txtMaxDataPoints() != "2000") state.SkipWithError("the stored keys were not loaded");
}
BENCHMARK(BM_LoadSettings)
    ->ArgsProduct({{0, 100'000, 1'000'000}, {0, 1}, {0}})
    ->Args({100'000, 1, 1})
    ->Args({1'000'000, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One setting saved (a window's place) into the file of BM_LoadSettings,
// as the file is rewritten beside itself and renamed over the old one.
void BM_SaveOneSetting(benchmark::State& state) {
    writeSettingsFile(int(state.range(0)), false);
    startUpLoads();
    QElapsedTimer timer;
    int n = 0;
    for (auto _ : state) {
        timer.start();
        const bool saved = saveSetting(appSettingsName(), "Messages", "optionsLeft", QString::number(900 + ++n % 2));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!saved) state.SkipWithError("the setting was not saved");
    }
}
BENCHMARK(BM_SaveOneSetting)->Arg(0)->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runProgramBenchmarks(argc, argv); }
