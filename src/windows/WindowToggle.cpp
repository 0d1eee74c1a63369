/*
 * Keeps one window-making function for each of the two editors in a fixed table, filled by
 * setEditorWindow, and uses it to show, restore or hide that editor's window. toggleWindow does
 * the same for any window passed in. toggleEditor and showEditor return at once under lockedOut().
 * Otherwise they ask editorWindow for the window and hand it to bringUp.
 */
#include "windows/WindowToggle.h"
#include "commands/MacroCommands.h"
#include "core/ObjectTable.h"
#include "state/EngineView.h"
#include <QCoreApplication>
#include <array>

namespace {

struct EditorSlot {
    const char* name;
    std::function<QWidget*()> window;
};

std::array<EditorSlot, 2>& editors() {
    // A function-local static, so the table is built on first call and both slots start with empty
    // functions. The names are used only in the log message.
    static std::array<EditorSlot, 2> kept{{{"Plot Object Editor", {}}, {"Macro Editor", {}}}};
    return kept;
}

// Any value other than ObjectEditor maps to slot 1.
EditorSlot& slot(Editor editor) { return editors()[editor == Editor::ObjectEditor ? 0 : 1]; }

} // namespace

void toggleWindow(QWidget& window) {
    // A visible but minimised window counts as not shown, so it is brought up rather than hidden.
    if (window.isVisible() && !window.isMinimized()) window.hide();
    else bringUp(window);
}

void setEditorWindow(Editor editor, std::function<QWidget*()> window) { slot(editor).window = std::move(window); }

namespace {
// The editor's window, created on first use; an editor not installed yet is
// reported in the log window.
QWidget* editorWindow(Editor editor) {
    // ObjIndex is cleared before the window is fetched, so it is cleared even when no function is
    // installed.
    if (editor == Editor::ObjectEditor) objectTable().ObjIndex = 0;
    const EditorSlot& s = slot(editor);
    QWidget* window = s.window ? s.window() : nullptr;
    if (!window) engineView().logEntry(QString::fromLatin1(s.name) + QStringLiteral(" -- not yet available"));
    return window;
}
} // namespace

void toggleEditor(Editor editor) {
    if (lockedOut()) return;
    QWidget* window = editorWindow(editor);
    if (!window) return;
    if (window->isMinimized()) {
        bringUp(*window);
    } else if (window->isHidden()) {
        bringUp(*window);
        // Only the macro builder lets pending events run after being shown.
        if (editor == Editor::MacroBuilder) QCoreApplication::processEvents();
    } else {
        window->hide();
    }
}

void showEditor(Editor editor) {
    if (lockedOut()) return;
    QWidget* window = editorWindow(editor);
    if (!window) return;
    bringUp(*window);
    QCoreApplication::processEvents();
}
