#pragma once
// main() of the benchmarks that run the started program.
#include "windows/Forms.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
