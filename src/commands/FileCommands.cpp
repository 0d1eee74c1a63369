#include "commands/FileCommands.h"
#include "commands/MenuCommands.h"
#include "core/Caption.h"
#include "core/ErrorLog.h"
#include "core/FileGuard.h"
#include "core/Globals.h"
#include "core/PlotState.h"
#include "documents/Printing.h"
#include "macro/MacroFiles.h"
#include "macro/MacroRunner.h"
#include "platform/Launcher.h"
#include "platform/Printer.h"
#include "platform/Prompts.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "state/DocumentsService.h"
#include "state/EngineView.h"
#include "state/MacroBuilderService.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {
const QString kOpenFilter = QStringLiteral(
    "Plots (*.plt)|*.plt|Macros (*.zmc)|*.zmc|Logs (*.txt)|*.txt|Snapshots (*.jpg)|*.jpg| All Files (*.*)|*.*");
const QString kSaveFilter = QStringLiteral("Plots (*.plt)|*.plt|All Files (*.*)|*.*");

// A dialog whose name has no file part (a folder, or nothing) starts at `fallback`.
void startAt(FileDialogState& dialog, const QString& fallback) {
    if (QFileInfo(dialog.FileName.read()).fileName().isEmpty()) dialog.FileName = fallback;
}

// The file chosen in "&Open Plot" is a macro, a plot or any other document.
void openChosen(const QString& chosen) {
    Session& s = session();
    const QString type = chosen.right(4).toUpper();
    if (type == QLatin1String(".ZMC")) {
        allowMacroFile(chosen);
        runMacroFile(chosen, QString());
    } else if (type == QLatin1String(".PLT")) {
        allowChosenFile(chosen);
        WorkProgress progress(QStringLiteral("Opening Plot"));
        // The log window and the status bar that name the reason are out of
        // sight: the person who picked the file is told here.
        if (!documents().OpenPlot(chosen)) throw RuntimeError("Plot not opened: " + chosen);
    } else {
        // Shown by the desktop's viewer, never run.
        if (desktopWouldRun(chosen)) throw RuntimeError("Not opened, the desktop would run it as a program: " + chosen);
        s.appTask = Value(launcher().openDocument(chosen) ? 1 : 0);
    }
}

bool shown(const Page* page) { return page && !page->isHidden(); }
} // namespace

void mnuNew_Click() {
    const bool newPlot = askedYes(QStringLiteral("Start a new plot?"));
    const bool deleteObjects = askedYes(QStringLiteral("Delete all obects?"));
    // Either answer starts a new macro in the builder.
    if (newPlot || deleteObjects) macroBuilder().NewMac();
    if (deleteObjects) settings().mnuNewPStartup.set(false);
    if (newPlot) newplot();
    if (deleteObjects) session().addRaw(QStringLiteral("!POBJ clear(CR)!PPER 100,100"), kFalse);
}

void mnuOpenPlot_Click() {
    dialogCommand([] {
        FileDialogState& dialog = session().CommonDialog1;
        startAt(dialog, G().PlotPath + QStringLiteral("*.plt"));
        // A fresh start names the documents' Plots folder; a dialog asked to
        // open a folder that is not there would show the working folder.
        if (dialog.FileName.read().startsWith(G().PlotPath)) QDir().mkpath(G().PlotPath);
        const QString chosen = prompts().openFileName(QStringLiteral("Open"), dialog.FileName.read(), kOpenFilter);
        if (chosen.isEmpty()) return;
        dialog.FileName = chosen;
        settings().mnuNewPStartup.set(false);
        openChosen(chosen);
        redraw();
    });
}

void mnuFileSavePlot_Click() {
    dialogCommand([] {
        Session& s = session();
        FileDialogState& dialog = s.CommonDialog4;
        if (QFileInfo(dialog.FileName.read()).fileName().isEmpty()) QDir().mkpath(G().PlotPath);
        startAt(dialog, G().PlotPath + QStringLiteral("untitled.plt"));
        QString chosen = prompts().saveFileName(QStringLiteral("Save As"), dialog.FileName.read(), kSaveFilter);
        if (chosen.isEmpty()) return;
        if (QFileInfo(chosen).suffix().isEmpty()) {
            chosen += QStringLiteral(".plt");
            // The dialog asked about the name as typed; the name with its type
            // may be another plot that is there already.
            const QString question =
                QFileInfo(chosen).fileName() + QStringLiteral(" already exists.\r\nDo you want to replace it?");
            if (QFileInfo::exists(chosen) &&
                prompts().msgBox(question, Prompts::YesNo + Prompts::Exclamation + Prompts::DefaultButton2,
                                 QString()) != Prompts::Yes)
                return;
        }
        if (!QFileInfo(QFileInfo(chosen).absolutePath()).isDir())
            throw RuntimeError("The folder does not exist: " + QFileInfo(chosen).absolutePath());
        dialog.FileName = chosen;
        s.CommonDialog1.FileName = chosen;
        allowChosenFile(chosen);
        if (!documents().SavePlot(chosen)) throw RuntimeError("Plot not saved: " + chosen);
    });
}

void mnuFilePageSetup_Click() {
    dialogCommand([] { printer().ShowPrinter(); });
}

void mnuSize_Click() {
    bool cancelled = false;
    const QString answer =
        prompts().inputBox(QStringLiteral("Enter size of the printed plot in %"), QString(), QString(), &cancelled);
    if (cancelled) return;
    setPrintSize(textValue(answer));
}

void mnuSnapshot_Click() {
    OriginText name = titleFileName();
    if (name.text.isEmpty()) name = OriginText::programMade(QStringLiteral("Untilted"));
    documents().snapshot(name.text, name.origin);
    QCoreApplication::processEvents();
}

void mnuClipboard_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QCoreApplication::processEvents();
    runStep(
        [clipboard] {
            if (settings().mnuForm()) {
                session().ErrText = QStringLiteral("Snapshot error occured");
                const QImage form = engineView().entireFormImage();
                if (form.isNull()) throw RuntimeError(QStringLiteral("No picture of the window"));
                clipboard->setImage(form);
                engineView().statusMessage(QStringLiteral("Form image placed on clipboard"));
                return;
            }
            // Page 1's picture takes the place of page 0's when both show.
            bool placed = false;
            for (Page* page : {pages().PicData, pages().PicData2}) {
                if (!shown(page)) continue;
                clipboard->setImage(page->Image());
                placed = true;
            }
            engineView().statusMessage(placed ? QStringLiteral("Plot image placed on clipboard")
                                              : QStringLiteral("No plot page is shown, nothing placed on clipboard"));
        },
        true);
}

void connectFileCommands() {
    onMenuItem("mnuNew", mnuNew_Click);
    onMenuItem("mnuOpenPlot", mnuOpenPlot_Click);
    onMenuItem("mnuFileSavePlot", mnuFileSavePlot_Click);
    onMenuItem("mnuFilePageSetup", mnuFilePageSetup_Click);
    onMenuItem("mnuSize", mnuSize_Click);
    onMenuItem("mnuSnapshot", mnuSnapshot_Click);
    onMenuItem("mnuClipboard", mnuClipboard_Click);
}
