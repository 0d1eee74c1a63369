/*
 * Ties the named menu items to their commands. kCommands lists each item with a handler and a
 * Kind; connectMenuCommands looks each item up in the tree built last, skips those not found, and
 * connects its triggered signal to a lambda that opens a WorkOriginScope with no origin before
 * calling the handler, first putting an OwnToggle item's mark back as it was. The file, log, macro
 * and help groups then connect their own items through onMenuItem, which wraps handlers the same
 * way. dialogCommand and askedYes are the shared helpers those commands use to report failures and
 * ask questions.
 */
#include "commands/MenuCommands.h"
#include "commands/AxisCommands.h"
#include "commands/OptionCommands.h"
#include "commands/PlotCommands.h"
#include "commands/FileCommands.h"
#include "commands/HelpCommands.h"
#include "commands/LogCommands.h"
#include "commands/MacroCommands.h"
#include "commands/MenuTree.h"
#include "core/ErrorLog.h"
#include "documents/Printing.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "links/SerialLink.h"
#include "plot/PlotEngine.h"
#include "state/MacroOptions.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QAction>

namespace {

// Short name for the settings object used throughout the table's lambdas.
Settings& S() { return settings(); }

// Of two choices exactly one is checked; picking either checks it.
void pick(BoolSetting& chosen, BoolSetting& other) {
    // Both marks are set on every pick, so picking the already chosen item, whose mark the click
    // has just cleared, leaves it checked and the other clear.
    chosen.set(true);
    other.set(false);
}

enum class Kind {
    Click,     // runs after the item's check mark (if any) has followed the click
    OwnToggle, // the command inverts the mark itself: it runs with the mark as it was
};

// run is a plain function pointer, so only lambdas without captures fit in the table, as every
// lambda here is.
struct Command {
    const char* item;
    Kind kind;
    void (*run)();
};

// The mark says what the next start does: a choice the settings file did
// not take is told, and the mark goes back to what the file holds.
void keepUseStartup() {
    // A failure thrown while saving is shown by dialogCommand instead of leaving the click
    // handler.
    dialogCommand([] {
        if (S().saveUseStartup()) return;
        // The click has already flipped the mark; inverting it again brings it back to what the
        // settings file holds before the failure is reported.
        S().mnuUseStartup.set(!S().mnuUseStartup());
        settingsNotSaved(settingsFilePath(appSettingsName()));
    });
}

// clang-format off
const Command kCommands[] = {
    {"mnuForm", Kind::OwnToggle, mnuForm_Click},
    {"mnuFilePrint", Kind::Click, [] { mnuFilePrint_Click(); }},
    {"mnuPrintNow", Kind::Click, endPrintPage},
    {"mnuKillPrint", Kind::Click, cancelPrintJob},

    {"mnuUseStartup", Kind::Click, [] { keepUseStartup(); UpdateMacro(); }},
    {"mnuNewPStartup", Kind::Click, UpdateMacro},
    {"mnuUseDefault", Kind::Click, UpdateMacro},
    {"mnuUseA", Kind::Click, UpdateMacro},
    {"mnuMacTimed", Kind::Click, [] { followTimedOption(); UpdateMacro(); }},
    {"mnuUsePlotMax", Kind::Click, UpdateMacro},
    {"mnuMacReset", Kind::Click, UpdateMacro},
    {"mnuMacClick", Kind::Click, UpdateMacro},

    {"mnuSavDat", Kind::Click, updatelogging},
    {"mnuSaveMsgs", Kind::Click, mnuSaveMsgs_Click},
    {"mnuAutoSave", Kind::Click, updatelogging},
    {"mnuAutoSnap", Kind::Click, updatelogging},
    {"mnuAutoPrint", Kind::Click, updatelogging},
    {"mnuAutoPoints", Kind::Click, [] { pick(S().mnuAutoPoints, S().mnuAutoTime); updatelogging(); }},
    {"mnuAutoTime", Kind::Click, [] { pick(S().mnuAutoTime, S().mnuAutoPoints); updatelogging(); }},

    {"mnuConnect", Kind::OwnToggle, mnuConnect_Click},
    {"mnuTitle", Kind::Click, mnuTitle_Click},
    {"mnuPlotData", Kind::OwnToggle, mnuPlotData_Click},
    {"mnuReset", Kind::Click, mnuReset_Click},
    {"mnuRefresh", Kind::Click, [] { redraw(); }},
    {"mnuMaxTimeReset", Kind::Click, [] {
        pick(S().mnuMaxTimeReset, S().mnuResetPntsMax);
        updateplotbar();
        updatelogging();
    }},
    {"mnuResetPntsMax", Kind::Click, [] {
        pick(S().mnuResetPntsMax, S().mnuMaxTimeReset);
        updateplotbar();
        updatelogging();
    }},
    {"mnuShiftAamount", Kind::Click, mnuShiftAamount_Click},
    {"mnuCircBuffer", Kind::Click, updateplotbar},
    {"mnuFlushAmount", Kind::Click, mnuFlushAmount_Click},
    {"mnuClrDraw", Kind::Click, mnuClrDraw_Click},
    {"mnuClearQue", Kind::Click, mnuClearQue_Click},
    {"mnuUseBinary", Kind::OwnToggle, mnuUseBinary_Click},
    {"mnuSetBytes", Kind::Click, mnuSetBytes_Click},
    {"mnuUseChecksum", Kind::OwnToggle, mnuUseChecksum_Click},
    {"mnuSpecialParse", Kind::OwnToggle, mnuSpecialParse_Click},
    {"mnuParseChar", Kind::Click, mnuParseChar_Click},
    {"mnuArea1", Kind::Click, [] { setPlotMode(0); }},
    {"mnuArea2", Kind::Click, [] { setPlotMode(1); }},
    {"mnuRGAP", Kind::OwnToggle, mnuRGAP_Click},
    {"mnuTGAP", Kind::OwnToggle, mnuTGAP_Click},
    {"mnuShowRedrawing", Kind::OwnToggle, mnuShowRedrawing_Click},
    {"mnuSquareDig", Kind::Click, [] { redraw(); }},

    {"mnuAutoScaleChan", Kind::Click, mnuAutoScaleChan_Click},
    {"mnuAutoScale", Kind::Click, mnuAutoScale_Click},
    {"mnuGridX", Kind::Click, mnuGridX_Click},
    {"mnuGridY", Kind::Click, mnuGridY_Click},
    {"mnuShiftvar", Kind::Click, mnuShiftvar_Click},
    {"mnuAmin", Kind::Click, mnuAmin_Click},
    {"mnuAmax", Kind::Click, mnuAmax_Click},
    {"mnuYlabel", Kind::Click, mnuYlabel_Click},
    {"mnuLogY", Kind::Click, mnuLogY_Click},
    {"mnuValueMask", Kind::Click, mnuValueMask_Click},
    {"mnuDoubleA", Kind::Click, mnuDoubleA_Click},
    {"mnuHalfA", Kind::Click, mnuHalfA_Click},
    {"mnuShiftUp", Kind::Click, mnuShiftUp_Click},
    {"mnuShiftDown", Kind::Click, mnuShiftDown_Click},
    {"mnuHours", Kind::Click, mnuHours_Click},
    {"mnuMin", Kind::Click, mnuMin_Click},
    {"mnuSec", Kind::Click, mnuSec_Click},
    {"mnuRealTime", Kind::OwnToggle, mnuRealTime_Click},
    {"mnuTmin", Kind::Click, mnuTmin_Click},
    {"mnuTmax", Kind::Click, mnuTmax_Click},
    {"mnuCustomTime", Kind::Click, mnuCustomTime_Click},
    {"mnuDoubleT", Kind::Click, mnuDoubleT_Click},
    {"mnuHalveT", Kind::Click, mnuHalveT_Click},
    {"mnuShiftLeft", Kind::Click, mnuShiftLeft_Click},
    {"mnuShiftRight", Kind::Click, mnuShiftRight_Click},

    // The display switches only redraw; the panel follows at the next page
    // command or plot reset.
    {"mnuGrid", Kind::Click, [] { redraw(); }},
    {"mnuDigital", Kind::Click, [] { redraw(); }},
    {"mnuAnalog", Kind::Click, [] { redraw(); }},
    {"mnuDrawing", Kind::Click, [] { redraw(); }},
    {"mnuValues", Kind::Click, [] { redraw(); }},
    // The page commands set both marks of their pair themselves.
    {"mnuView0", Kind::OwnToggle, mnuView0_Click},
    {"mnuView1", Kind::OwnToggle, mnuView1_Click},
    {"mnuDraw0", Kind::OwnToggle, mnuDraw0_Click},
    {"mnuDraw1", Kind::OwnToggle, mnuDraw1_Click},
    {"mnuCLear0", Kind::Click, mnuCLear0_Click},
    {"mnuClear1", Kind::Click, mnuClear1_Click},
    {"mnuShowTool", Kind::OwnToggle, mnuShowTool_Click},
    {"mnuShowMenu", Kind::OwnToggle, mnuShowMenu_Click},
    {"mnuShowStatus", Kind::OwnToggle, mnuShowStatus_Click},
};
// clang-format on

} // namespace

// A menu command is the person's own, also when it is picked while a plot
// file's work holds the event loop: it must not be taken for that file's work.
void connectMenuCommands() {
    for (const Command& c : kCommands) {
        QAction* a = menuItem(QString::fromLatin1(c.item));
        // An item the tree does not have is skipped without a word, so a table row with an unknown
        // name does nothing.
        if (!a) continue;
        // The function pointer is copied out so each lambda captures its own value.
        auto run = c.run;
        if (c.kind == Kind::OwnToggle) {
            // The action flipped the mark before telling; undo that first.
            QObject::connect(a, &QAction::triggered, a, [a, run] {
                // The scope lives until the handler returns, so everything the handler does runs
                // under no work origin.
                const WorkOriginScope persons(nullptr);
                // setChecked emits toggled but not triggered, so undoing the flip here does not
                // call this lambda again; the handler then sees the mark as it was before the
                // click and sets it itself.
                a->setChecked(!a->isChecked());
                run();
            });
        } else {
            QObject::connect(a, &QAction::triggered, a, [run] {
                const WorkOriginScope persons(nullptr);
                run();
            });
        }
    }
    // These run after the table, each connecting its own group's items on the same tree.
    connectFileCommands();
    connectLogCommands();
    connectMacroCommands();
    connectHelpCommands();
}

// There is no Kind here: the handler always sees the mark after the click. A name not in the tree
// connects nothing.
void onMenuItem(const QString& item, std::function<void()> run) {
    if (QAction* a = menuItem(item))
        QObject::connect(a, &QAction::triggered, a, [run = std::move(run)] {
            const WorkOriginScope persons(nullptr);
            run();
        });
}

void dialogCommand(const std::function<void()>& command) {
    // Only RuntimeError and std::exception are caught; anything else thrown leaves this function.
    try {
        command();
    } catch (const RuntimeError& e) {
        prompts().msgBox(QStringLiteral("An error occured - ") + e.description(), Prompts::OkOnly, QString());
    } catch (const std::exception& e) {
        prompts().msgBox(QStringLiteral("An error occured - ") + QString::fromLocal8Bit(e.what()), Prompts::OkOnly,
                         QString());
    }
}

bool askedYes(const QString& question) {
    // Any return other than Prompts::Yes, No included, counts as refusal.
    return prompts().msgBox(question, Prompts::YesNo, QString()) == Prompts::Yes;
}
