#include "MachinePins.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_home;

void freshHome() {
    g_home = std::make_unique<QTemporaryDir>();
    const QString home = g_home->path();
    QDir(home).mkpath(".config");
    QDir(home).mkpath("Documents");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
}

class FreshHomePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { freshHome(); }
    void OnTestEnd(const ::testing::TestInfo&) override { g_home.reset(); }
};

} // namespace

int main(int argc, char** argv) {
    testsupport::pinMachineBeforeApp(VZ_SOURCE_DIR "/tests/support/screen.json");
    freshHome();
    QApplication app(argc, argv);
    if (!testsupport::loadPinnedFace()) return 1;
    QApplication::setFont(testsupport::pinnedFont());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
    return RUN_ALL_TESTS();
}
