#pragma once
// The engine started without any window, a view that sizes the main window
// and a macro file name in the Macros folder: generation reads only the engine and what the builder hands in.
#include "TestSupport.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "engine/EngineStart.h"
#include "interpreter/ProcessData.h"
#include "macro_builder/MacroGeneration.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SizesView : public EngineView {
public:
    QSize mainWindowSize() const override { return {800, 300}; }
    QSize screenSize() const override { return {1600, 1200}; }
};

class GenerationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        startEngine();
        setEngineView(&view_);
        session().AppPath = program_.path();
        QDir().mkpath(G().MacroPath);
        in_.macroFile = G().MacroPath + "m.zmc";
    }
    void TearDown() override {
        setEngineView(nullptr);
        resetSession();
        resetGlobals();
        resetObjectTable();
        settings().restoreDefaults();
    }

    // Queues text and lets the interpreter work it off, as the pump would.
    static void feed(const QString& text) {
        session().rawdatain.append(text);
        for (int calls = 0; calls < 1000 && session().rawdatain.text().contains(QChar('\r')); ++calls) ProcessData();
    }

    QTemporaryDir program_;
    SizesView view_;
    MacroBuildInput in_;
};
