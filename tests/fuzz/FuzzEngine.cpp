#include "FuzzEngine.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "engine/EngineStart.h"
#include "links/Pump.h"
#include "interpreter/Instructions.h"
#include "interpreter/ProcessData.h"
#include "objects/PlotObj.h"
#include "platform/Clock.h"
#include "platform/KeySender.h"
#include "platform/Launcher.h"
#include "platform/Printer.h"
#include "platform/Prompts.h"
#include "platform/Sound.h"
#include "plot/PlotEngine.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <memory>

namespace fuzz {
namespace {

bool g_agreeToPlotFile = false;

// A person who declines: whatever offers "No" is answered No (the file
// guard's "Allow access?", dropping the guard), so nothing leaves the
// temporary home. Only a plot file's work may be let run, whose reach the
// recorders and the temporary home already hold in.
class DecliningPrompts : public ScriptedPrompts {
public:
    int msgBox(const QString& text, int buttons, const QString& title) override {
        if (styleButtons(buttons).contains(No))
            answerMsg(g_agreeToPlotFile && title == QLatin1String("Plot File") ? Yes : No);
        return ScriptedPrompts::msgBox(text, buttons, title);
    }
};

struct Recorders {
    DecliningPrompts prompts;
    RecordingLauncher launcher;
    RecordingKeySender keys;
    RecordingSound sound;
    RecordingPrinter printer;
};

// Removed when the process ends normally.
std::unique_ptr<QTemporaryDir> g_home;
std::unique_ptr<Recorders> g_recorders;
ScriptedClock* g_clock = nullptr;
bool g_windows = false;
int g_runs = 0;
// The application object's arguments, which must outlive it.
int g_argc = 1;
char g_name[] = "vz-fuzz";
char* g_argv[] = {g_name, nullptr};

void installRecorders() {
    g_recorders = std::make_unique<Recorders>();
    setPrompts(&g_recorders->prompts);
    setLauncher(&g_recorders->launcher);
    setKeySender(&g_recorders->keys);
    setSound(&g_recorders->sound);
    setPrinter(&g_recorders->printer);
}

// Instructions that only compute: their parameters may hold "/" as division.
bool onlyComputes(const QString& code) {
    return code == u"MATH" || code == u"IFTH" || code == u"IFXY" || code == u"FORP";
}

// A code's handler replaced here keeps what it reaches, so that a plot
// file's work is still asked about.
Reach reachOf(const QString& code) { return reachesOutside(code) ? Reach::Outside : Reach::Inside; }

// Wraps every instruction so that one naming a path is passed over: names
// without a separator stay inside the folders the engine chose, all of
// which lie in the temporary home.
void skipPaths() {
    for (const QString& code : instructionCodes()) {
        if (onlyComputes(code)) continue;
        InstructionHandler handler = *findInstruction(code);
        registerInstruction(code, [handler](const Instruction& ins) {
            if (ins.P.contains(u'/') || ins.P.contains(u'\\')) return;
            handler(ins);
        }, reachOf(code));
    }
}

void openNoLink() {
    const QString code = QStringLiteral("CONN");
    registerInstruction(code, [](const Instruction&) {}, reachOf(code));
}

// Every run starts from the settings a fresh program has, with plotting on,
// so that a data line is plotted whatever the run before switched off.
void steadySettings() {
    settings().restoreDefaults();
    settings().mnuPlotData = true;
}

// The temporary home as the environment names it, before any application
// object reads the environment.
void makeHome() {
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
}

// Just after midnight: the line times are small and "!WAIT" sees a clock
// that cannot be trusted yet, so it does not wait.
void installClockAndRecorders() {
    g_clock = new ScriptedClock(QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 500)));
    setAppClock(g_clock);
    installRecorders();
}

// The start procedure, then what keeps the program shut in: its timers
// stand still and its own folder is the temporary home.
void startProgram() {
    Main();
    frmMain& m = MainForm();
    pump().Timer3.stop();
    pump().Timer4.stop();
    m.Timer5.stop();
    session().AppPath = home();
    startPaths();
}

// What the tests' teardown does: the windows and the state they leave.
void endProgram() {
    unloadAllForms();
    resetGlobals();
    resetObjectTable();
}

// Closes the modal window a run is waiting in (a macro's value request), as
// if it were cancelled, so the run goes on.
void closeModalWindows() {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}

} // namespace

void startOnce() {
    if (g_home) return;
    makeHome();
    new QGuiApplication(g_argc, g_argv); // lives as long as the process
    installClockAndRecorders();
    startEngine();
    session().AppPath = home();
    skipPaths();
    openNoLink();
    steadySettings();
}

void startProgramOnce() {
    if (g_home) return;
    makeHome();
    new QApplication(g_argc, g_argv); // lives as long as the process
    g_windows = true;
    installClockAndRecorders();
    setEndProgramHook([] {});
    startProgram();
    // The windows must go before the libraries' statics that their ending
    // uses: one unload makes those statics, so they end after the handler.
    endProgram();
    startProgram();
    std::atexit(endProgram);
    openNoLink();
    steadySettings();
}

void restartProgram() {
    startProgramOnce();
    endProgram();
    startProgram();
    runStep([] { MainForm().Timer5_Timer(); });
    run(QString());
}

void agreeToPlotFile(bool agree) { g_agreeToPlotFile = agree; }

QString home() { return g_home ? g_home->path() : QString(); }

QString text(const uint8_t* data, std::size_t size) {
    return QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

bool writeFile(const QString& path, const uint8_t* data, std::size_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool written = file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                         static_cast<qint64>(size);
    // A file of the same size rewritten within the same moment would look
    // unchanged to the settings store, which would keep what it read before.
    static QDateTime stamp = QDateTime::currentDateTimeUtc();
    stamp = stamp.addSecs(1);
    return file.setFileTime(stamp, QFileDevice::FileModificationTime) && written;
}

void advanceClock(double seconds) {
    if (g_clock) g_clock->advance(seconds);
}

void run(const QString& queueText, int budgetMs) {
    InputQueue& q = session().rawdatain;
    q.append(queueText);
    QTimer cut;
    QObject::connect(&cut, &QTimer::timeout, [] {
        session().rawdatain.clear();
        // The scripted clock stands still while "!WAIT" waits on it; once a
        // target has moved it past the first second, a wait would never end.
        // A clock set back ends a wait, as it does the program's; a routine
        // that waits again is cut again.
        if (g_clock) g_clock->advance(-1);
    });
    cut.start(budgetMs);
    QTimer modal;
    if (g_windows) {
        QObject::connect(&modal, &QTimer::timeout, closeModalWindows);
        modal.start(10);
    }
    QElapsedTimer spent;
    spent.start();
    while (q.indexOf(QChar(u'\r')) >= 0 && !q.view().trimmed().isEmpty() && spent.elapsed() < budgetMs)
        ProcessData();
}

void endRun(int resetEvery) {
    stopPump();
    if (g_windows) {
        runStep([] { PlotObj(QStringLiteral("CLEAR")); });
        // Controls removed above go now, not when a loop that never runs would take them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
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
