#pragma once
// The main window's tool bar: thirty-four entries, buttons showing a picture
// only and carrying their key as object name, five of them two-state; and its
// click, which runs the matching command.
#include <QIcon>
#include <QString>
#include <functional>

class QAction;
class QToolBar;

void buildToolBar(QToolBar& bar);

// The click of a tool bar button: its key (compared exactly) picks the
// command; an unknown key does nothing, and a failing command ends the click
// without a word.
void tbToolBar_ButtonClick(QAction& button);

// "POBJ" and "Macro" bring an editor window up or down; the windows install
// the toggle, which receives the button's key.
void setEditorToggle(std::function<void(const QString& key)> toggle);

// The picture of an image key of the tool bar's image list; a null icon for
// a key the list does not hold.
QIcon toolBarPicture(const QString& imageKey);
