#pragma once
// Bringing the auxiliary windows and the editors up and down, as the View
// menu and the tool bar do.
#include "commands/BringUp.h"
#include <QWidget>
#include <functional>

// A minimised window is restored; otherwise a shown one is hidden and a
// hidden one shown, not modal; a window restored or shown is brought up.
void toggleWindow(QWidget& window);

// The editor windows that the tool bar's "POBJ" and "Macro" bring up and
// down. Each is built by its own room, which installs it here with one line,
// e.g. setEditorWindow(Editor::ObjectEditor, [] { return &ObjSetForm(); });
// the function gives the window, creating it on first use.
enum class Editor { ObjectEditor, MacroBuilder };
void setEditorWindow(Editor editor, std::function<QWidget*()> window);

// Under the interface lock the person is told "This feature is currently
// restricted." and nothing changes. Otherwise the object editor starts with
// no object selected, and the editor window is restored when minimised,
// shown when hidden (the macro builder then lets pending events run once),
// or hidden; restored or shown, it is brought up. An editor not installed
// yet is reported in the log window.
void toggleEditor(Editor editor);

// "Edit Macros with Macro Builder": under the interface lock the person is
// told "This feature is currently restricted."; otherwise the editor window
// is brought up, not modal, and pending events run once. An editor not
// installed yet is reported in the log window.
void showEditor(Editor editor);
