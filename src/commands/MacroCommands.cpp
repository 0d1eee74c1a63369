#include "commands/MacroCommands.h"
#include "commands/MenuCommands.h"
#include "commands/MenuTree.h"
#include "core/ErrorLog.h"
#include "core/FileGuard.h"
#include "links/LinkIntake.h"
#include "core/Globals.h"
#include "macro/MacroFiles.h"
#include "macro/MacroRunner.h"
#include "objects_runtime/ObjectControls.h"
#include "platform/Launcher.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "shared/MacroText.h"
#include "shared/Value.h"
#include "state/MacroOptions.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
using macrotext::replaceAllNoCase;

const QString kMacroFilter = QStringLiteral("Macros (*.zmc)|*.zmc|Pre 3.0 Macros (*.txt)|*.txt|All Files (*.*)|*.*");
constexpr double kShortestInterval = 1, kLongestInterval = 60; // seconds, as the prompt says

// The macro dialog's start: its name with backslashes and doubled separators
// tidied. The person's macros are in the documents' macro folder, where the
// builder saves them: a name in the program's macro folder (the start-up
// macro's), or none, starts there, at "untitled.zmc".
QString macroDialogStart() {
    FileDialogState& dialog = session().CommonDialog2;
    dialog.Filter = kMacroFilter;
    QString name = dialog.FileName.read();
    name.replace(u'\\', u'/');
    if (QFileInfo(name).fileName().isEmpty() || isInsideFolder(programMacroFolder(), QDir::cleanPath(name)))
        name = G().MacroPath + QStringLiteral("untitled.zmc");
    dialog.FileName = QDir::cleanPath(name);
    return startInMadeFolder(dialog.FileName.read());
}

// The program's macro folder, where the start-up macros are, is one click away.
QString chooseMacro() {
    return prompts().openFileNameWithPlaces(QStringLiteral("Open"), macroDialogStart(), kMacroFilter,
                                            {programMacroFolder()});
}

void setCaption(const char* item, const QString& caption) {
    if (QAction* a = menuItem(QString::fromLatin1(item))) a->setText(caption);
}
} // namespace

bool lockedOut() {
    if (!G().UILock) return false;
    prompts().msgBox(QStringLiteral("This feature is currently restricted."), Prompts::OkOnly + Prompts::Critical,
                     QString());
    return true;
}

void mnuMacLoad_Click() {
    dialogCommand([] {
        Session& s = session();
        s.macRoutine.clear();
        const QString chosen = chooseMacro();
        if (chosen.isEmpty()) return;
        allowMacroFile(chosen);
        s.MacUntitled = kTrue;
        runMacroFile(chosen, QString(), true);
    });
}

void mnuEditMacro_Click() {
    if (lockedOut()) return;
    dialogCommand([] {
        QString chosen = prompts().openOrNewFileName(QStringLiteral("Open"), macroDialogStart(), kMacroFilter);
        if (chosen.isEmpty()) return;
        // A name typed without its type is a macro file, as the dialog's
        // default type has it; a file that has no type is taken as it is.
        if (!QFileInfo::exists(chosen) && QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".zmc");
        if (!QFileInfo::exists(chosen)) {
            if (!askedYes(chosen + QStringLiteral("\r\nThis file does not exist.\r\nCreate the file?"))) return;
            QFile file(chosen);
            if (!file.open(QIODevice::WriteOnly)) throw RuntimeError(file.errorString() + ": " + chosen);
        }
        // Handed over to be edited, never run.
        if (desktopWouldRun(chosen)) throw RuntimeError("Not opened, the desktop would run it as a program: " + chosen);
        if (!launcher().openDocument(chosen)) throw RuntimeError("The desktop could not open the macro: " + chosen);
    });
}

void mnuDefStartupmac_Click() {
    if (lockedOut()) return;
    dialogCommand([] {
        const QString chosen = chooseMacro();
        if (chosen.isEmpty()) return;
        const QString name = replaceAllNoCase(chosen, programMacroFolder(), QString());
        // Stored first: a choice that cannot be kept leaves the old one in force.
        if (!saveSetting(appSettingsName(), QStringLiteral("Settings"), QStringLiteral("startupmac2"), name))
            throw RuntimeError("The start-up macro could not be stored in " + settingsFilePath(appSettingsName()));
        allowMacroFile(chosen);
        session().StartUpMacT = name;
        setCaption("mnuDefStartupmac", startupMacroCaption(name));
        settings().txtSUMacro.set(name);
        if (askedYes(QStringLiteral("Start a new plot using this Macro?"))) runStartupMacro();
    });
}

void mnuMacrSelect_Click() {
    session().discardQueue(QStringLiteral("Start-up macro"));
    dropRestOfLinkLine();
    session().addRaw(QStringLiteral("!MACR Startup.zmc"), kFalse);
}

void mnuMacTimerInt_Click() {
    QTimer& timer = macroTimer();
    bool cancelled = false;
    const QString answer = prompts().inputBox(QStringLiteral("Please enter the timer interval (1-60) in seconds:"),
                                              numberText(timer.interval() / 1000.0), QString(), &cancelled);
    if (cancelled || !isNumericText(answer)) return;
    const double seconds = textValue(answer);
    if (seconds < kShortestInterval || seconds > kLongestInterval) {
        prompts().msgBox(QStringLiteral("The timer interval must be 1 to 60 seconds; it stays ") +
                             numberText(timer.interval() / 1000.0) + QStringLiteral(" seconds."),
                         Prompts::OkOnly + Prompts::Exclamation, QString());
        return;
    }
    timer.setInterval(int(roundHalfEven(seconds * 1000)));
    setCaption("mnuMacTimerInt", QStringLiteral("Set Timer Interval (") + shortText(seconds) + QStringLiteral("sec )"));
    settings().txtTmrInterval.set(numberText(seconds));
    // The next tick comes one whole interval from now.
    if (settings().mnuMacTimed()) {
        timer.stop();
        switchMacroTimer(true);
    }
}

QString startupMacroCaption(const QString& name) {
    return QStringLiteral("Select Start-Up macro (") +
           plainCaption(replaceAllNoCase(name, G().DocPath, QStringLiteral("Docs: "))) + QLatin1Char(')');
}

void connectMacroCommands() {
    onMenuItem("mnuMacLoad", mnuMacLoad_Click);
    onMenuItem("mnuEditMacro", mnuEditMacro_Click);
    onMenuItem("mnuDefStartupmac", mnuDefStartupmac_Click);
    onMenuItem("mnuRunSU", runStartupMacro);
    onMenuItem("mnuMacrSelect", mnuMacrSelect_Click);
    onMenuItem("mnuMacTimerInt", mnuMacTimerInt_Click);
}
