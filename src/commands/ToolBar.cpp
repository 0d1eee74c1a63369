/*
 * Builds the main tool bar from a table and routes each button click to a command by the button's
 * object name. A click arrives through the bar's actionTriggered signal, is wrapped by runStep and
 * handed to runButton. runButton tries three routes in order: triggering the menu item a button
 * shares, so the menu tree must be built first; copying a two-state button's check into a setting;
 * or running a fixed command for Reset and the two editor buttons. The editor toggle is shared
 * state that the editor windows install through setEditorToggle.
 */
#include "commands/ToolBar.h"
#include "commands/MenuTree.h"
#include "core/ErrorLog.h"
#include "plot/PlotEngine.h"
#include "state/Settings.h"
#include <QAction>
#include <QToolBar>

namespace {

enum class Style { Button, TwoState, Separator };

// key becomes the action's object name and is what runButton matches; image is the key handed to
// toolBarPicture, so buttons can share a picture, as Adouble and Tdouble do with Plus.
struct Entry {
    const char* key;
    Style style;
    const char* tip;
    const char* image;
};

// clang-format off
constexpr Entry kEntries[] = {
    {"Open Plot", Style::Button, "Open Plot", "Open"},
    {"Save Plot", Style::Button, "SavePlot", "Save"},
    {"Print Plot", Style::Button, "Print Plot", "Print"},
    {"Camera", Style::Button, "Take Snapshot", "Camera"},
    {nullptr, Style::Separator, nullptr, nullptr},
    {"Reset", Style::Button, "Reset Plot to time 0", "Reset2"},
    {nullptr, Style::Separator, nullptr, nullptr},
    {"Connect", Style::TwoState, "Connect on COM port", "Connect"},
    {"Plot", Style::TwoState, "Start Plot", "Plot"},
    {"Stop", Style::TwoState, "Sets plot to Stop/Reset after max data points", "stop"},
    {"Shift", Style::TwoState, "Auto Shift left", "Shift"},
    {nullptr, Style::Separator, nullptr, nullptr},
    {"Adouble", Style::Button, "Double Analog Span", "Plus"},
    {"Ahalve", Style::Button, "Halves analog span", "minus"},
    {"Aup", Style::Button, "Shift analog plot up", "Up"},
    {"ADown", Style::Button, "Shift analog plot down", "Down"},
    {nullptr, Style::Separator, nullptr, nullptr},
    {"Tdouble", Style::Button, "Doubles time span", "Plus"},
    {"Thalve", Style::Button, "Halves time span", "minus"},
    {"Tleft", Style::Button, "Shift plot left", "Left"},
    {"TRight", Style::Button, "Shift plot right", "Right"},
    {nullptr, Style::Separator, nullptr, nullptr},
    {"TimeStamp", Style::TwoState, "Time stamps messages and data", "TimeStamp"},
    {nullptr, Style::Separator, nullptr, nullptr},
    {nullptr, Style::Separator, nullptr, nullptr},
    {nullptr, Style::Separator, nullptr, nullptr},
    {"Options", Style::Button, "Displays Configuration window", "Options"},
    {"Values", Style::Button, "Displays the values window", "Values"},
    {"Messages", Style::Button, "Displays the messages window", "Messages"},
    {"Logs", Style::Button, "Displays the logs (Debug/Immediate) window", "Logs"},
    {"Player", Style::Button, "Plot Player", "Player"},
    {nullptr, Style::Separator, nullptr, nullptr},
    {"POBJ", Style::Button, "Plot Object Editor", "POBJ"},
    {"Macro", Style::Button, "Macro Editor", "build"},
};

// The buttons that run a menu item's command, so that bar and menu share it.
constexpr std::pair<const char*, const char*> kItemOf[] = {
    {"Open Plot", "mnuOpenPlot"},  {"Save Plot", "mnuFileSavePlot"}, {"Print Plot", "mnuFilePrint"},
    {"Camera", "mnuSnapshot"},     {"Connect", "mnuConnect"},        {"Plot", "mnuPlotData"},
    {"Adouble", "mnuDoubleA"},     {"Ahalve", "mnuHalfA"},           {"Aup", "mnuShiftUp"},
    {"ADown", "mnuShiftDown"},     {"Tdouble", "mnuDoubleT"},        {"Thalve", "mnuHalveT"},
    {"Tleft", "mnuShiftLeft"},     {"TRight", "mnuShiftRight"},      {"Options", "mnuViewOptions"},
    {"Values", "mnuDisplayValues"}, {"Messages", "mnuViewMsgs"},     {"Logs", "mnuViewLog"},
    {"Player", "mnuDatPlayer"},
};
// clang-format on

// The buttons that only set the check mark they show.
const std::pair<const char*, BoolSetting Settings::*> kMarkOf[] = {
    {"Stop", &Settings::mnuResetStop},
    {"Shift", &Settings::mnuShiftLeftMax},
    {"TimeStamp", &Settings::mnuTimeStamp},
};

// A function-local static, so it exists before any window installs a toggle; until then it stays
// empty and the editor buttons do nothing.
std::function<void(const QString&)>& editorToggle() {
    static std::function<void(const QString&)> toggle;
    return toggle;
}

void runButton(QAction& button) {
    const QString key = button.objectName();
    for (const auto& [k, item] : kItemOf) {
        if (key != QLatin1String(k)) continue;
        // A two-state button was flipped by its click; its item's command
        // flips the mark they share, so the button's own flip is undone first.
        if (button.isCheckable()) button.setChecked(!button.isChecked());
        // Example: the 'Plot' button's click finds 'mnuPlotData' and triggers that menu action,
        // running the same command as the menu item.
        QAction* a = menuItem(QString::fromLatin1(item));
        // A missing item, as when buildMainMenus has not run, throws RuntimeError into runStep.
        if (!a) throw RuntimeError("Object required");
        a->trigger();
        return;
    }
    for (const auto& [k, mark] : kMarkOf) {
        if (key == QLatin1String(k)) {
            (settings().*mark).set(button.isChecked());
            return;
        }
    }
    if (key == QLatin1String("Reset")) {
        ResetPlot();
    } else if (key == QLatin1String("POBJ") || key == QLatin1String("Macro")) {
        // An empty toggle is skipped; an installed one receives 'POBJ' or 'Macro' to tell the
        // editors apart.
        if (editorToggle()) editorToggle()(key);
    }
}

} // namespace

void buildToolBar(QToolBar& bar) {
    // Pictures are 16 by 16, the size toolBarPicture draws.
    bar.setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar.setIconSize(QSize(16, 16));
    for (const Entry& e : kEntries) {
        if (e.style == Style::Separator) {
            bar.addSeparator();
            continue;
        }
        // No text: a button shows its picture, and its tip on hover.
        QAction* b = bar.addAction(toolBarPicture(QString::fromLatin1(e.image)), QString());
        b->setObjectName(QString::fromLatin1(e.key));
        b->setToolTip(QString::fromLatin1(e.tip));
        // Five entries are two-state: Connect, Plot, Stop, Shift and TimeStamp.
        b->setCheckable(e.style == Style::TwoState);
    }
    // Every action on the bar, whatever its key, reaches the click handler; the null check guards
    // the pointer the signal passes.
    QObject::connect(&bar, &QToolBar::actionTriggered, &bar, [](QAction* a) {
        if (a) tbToolBar_ButtonClick(*a);
    });
}

void tbToolBar_ButtonClick(QAction& button) { runStep([&] { runButton(button); }); }

void setEditorToggle(std::function<void(const QString& key)> toggle) { editorToggle() = std::move(toggle); }
