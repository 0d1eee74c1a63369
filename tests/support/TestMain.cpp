#include "MachinePins.h"
#include "interpreter/Instructions.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QHash>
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

// Where the pointer is when the process starts. The pointer outlives the
// windows, and a test's move to the point where the last test left it would
// reach no window (moves without a button go through the cursor, which
// ignores a move to where it already is); each test starts with it here.
QPoint g_startPointer;

class FreshHomePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        freshHome();
        QCursor::setPos(g_startPointer);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { g_home.reset(); }
};

// The instruction table lives as long as the process and the program fills
// it once; tests replace handlers with spies that hold the test's own
// objects. Each test gets back the table it found, so that no later test in
// the same process runs a spy whose test has ended.
class InstructionTablePerTest : public ::testing::EmptyTestEventListener {
    struct Kept {
        InstructionHandler handler;
        Reach reach;
    };
    QHash<QString, Kept> kept_;

    void OnTestStart(const ::testing::TestInfo&) override {
        kept_.clear();
        for (const QString& code : instructionCodes())
            kept_.insert(code, Kept{*findInstruction(code), reachesOutside(code) ? Reach::Outside : Reach::Inside});
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const QString& code : instructionCodes())
            if (!kept_.contains(code)) unregisterInstruction(code);
        for (auto it = kept_.cbegin(); it != kept_.cend(); ++it) registerInstruction(it.key(), it->handler, it->reach);
        kept_.clear();
    }
};

} // namespace

int main(int argc, char** argv) {
    // A test that needs a screen of its own runs again with it (TestSupport.h).
    const QByteArray screen = qgetenv("VZ_TEST_SCREEN");
    testsupport::pinMachineBeforeApp(screen.isEmpty() ? VZ_SOURCE_DIR "/tests/support/screen.json"
                                                      : screen.constData());
    freshHome();
    QApplication app(argc, argv);
    g_startPointer = QCursor::pos();
    if (!testsupport::loadPinnedFace()) return 1;
    QApplication::setFont(testsupport::pinnedFont());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
    ::testing::UnitTest::GetInstance()->listeners().Append(new InstructionTablePerTest);
    return RUN_ALL_TESTS();
}
