// The engine's own test program: a QGuiApplication only, so any widget the
// engine tried to create would abort the run.
#include "MachinePins.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> g_home;

class FreshHomePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        g_home = std::make_unique<QTemporaryDir>();
        QDir(g_home->path()).mkpath(".config");
        QDir(g_home->path()).mkpath("Documents");
        qputenv("HOME", g_home->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (g_home->path() + "/.config").toUtf8());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { g_home.reset(); }
};
} // namespace

int main(int argc, char** argv) {
    testsupport::pinMachineBeforeApp();
    QGuiApplication app(argc, argv);
    if (!testsupport::loadPinnedFace()) return 1;
    QGuiApplication::setFont(testsupport::pinnedFont());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
    return RUN_ALL_TESTS();
}
