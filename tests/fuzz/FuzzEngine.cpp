#include "FuzzEngine.h"
#include "engine/EngineStart.h"
#include "links/Pump.h"
#include "interpreter/Instructions.h"
#include "interpreter/ProcessData.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/Printer.h"
#include "platform/Prompts.h"
#include "platform/Sound.h"
#include "plot/PlotEngine.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace fuzz {
namespace {

struct Recorders {
    ScriptedPrompts prompts;
    RecordingLauncher launcher;
    RecordingSound sound;
    RecordingPrinter printer;
};

// Removed when the process ends normally.
std::unique_ptr<QTemporaryDir> g_home;
std::unique_ptr<Recorders> g_recorders;
ScriptedClock* g_clock = nullptr;
int g_runs = 0;

void installRecorders() {
    g_recorders = std::make_unique<Recorders>();
    setPrompts(&g_recorders->prompts);
    setLauncher(&g_recorders->launcher);
    setSound(&g_recorders->sound);
    setPrinter(&g_recorders->printer);
}

// Instructions that only compute: their parameters may hold "/" as division.
bool onlyComputes(const QString& code) {
    return code == u"MATH" || code == u"IFTH" || code == u"IFXY" || code == u"FORP";
}

// Wraps every instruction so that one naming a path is passed over: names
// without a separator stay inside the folders the engine chose, all of
// which lie in the temporary home.
void keepInsideHome() {
    for (const QString& code : instructionCodes()) {
        if (onlyComputes(code)) continue;
        InstructionHandler handler = *findInstruction(code);
        registerInstruction(code, [handler](const Instruction& ins) {
            if (ins.P.contains(u'/') || ins.P.contains(u'\\')) return;
            handler(ins);
        });
    }
    registerInstruction(QStringLiteral("CONN"), [](const Instruction&) {});
}

// Every run starts from the settings a fresh program has, with plotting on,
// so that a data line is plotted whatever the run before switched off.
void steadySettings() {
    settings().restoreDefaults();
    settings().mnuPlotData = true;
}

} // namespace

void startOnce() {
    if (g_home) return;
    g_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vz-fuzz-XXXXXX"));
    const QString path = g_home->path();
    QDir(path).mkpath(QStringLiteral(".config"));
    QDir(path).mkpath(QStringLiteral("Documents"));
    QDir(path).mkpath(QStringLiteral("Macro"));
    qputenv("HOME", path.toUtf8());
    qputenv("XDG_CONFIG_HOME", (path + QStringLiteral("/.config")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir(path).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(path + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (path + QStringLiteral("/runtime")).toUtf8());

    static int argc = 1;
    static char name[] = "vz-fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process

    // Just after midnight: the line times are small and "!WAIT" sees a clock
    // that cannot be trusted yet, so it does not wait.
    g_clock = new ScriptedClock(QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 500)));
    setAppClock(g_clock);
    installRecorders();

    startEngine();
    session().AppPath = path;
    keepInsideHome();
    steadySettings();
}

QString home() { return g_home ? g_home->path() : QString(); }

QString text(const uint8_t* data, std::size_t size) {
    return QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void run(const QString& queueText, int budgetMs) {
    InputQueue& q = session().rawdatain;
    q.append(queueText);
    QTimer cut;
    cut.setSingleShot(true);
    QObject::connect(&cut, &QTimer::timeout, [] { session().rawdatain.clear(); });
    cut.start(budgetMs);
    QElapsedTimer spent;
    spent.start();
    while (q.indexOf(QChar(u'\r')) >= 0 && !q.view().trimmed().isEmpty() && spent.elapsed() < budgetMs)
        ProcessData();
}

void endRun(int resetEvery) {
    stopPump();
    session().rawdatain.clear();
    session().ErrText.clear();
    installRecorders();
    steadySettings();
    if (++g_runs % resetEvery == 0) {
        ResetPlot();
        newplot();
    }
}

} // namespace fuzz
