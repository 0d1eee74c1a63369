#pragma once
#include <QString>
#include <functional>
// The menu items whose commands need no window: each item of the menu tree
// named here runs its command when picked.

// Connects them on the tree built last (commands/MenuTree.h).
void connectMenuCommands();

// Runs `run` each time the item (of the tree built last) is picked, once its
// check mark, if it has one, has followed the click.
void onMenuItem(const QString& item, std::function<void()> run);

// A command that asks through a file dialog: Cancel has ended it without a
// word; any other failure is shown as "An error occured - " and what failed.
void dialogCommand(const std::function<void()>& command);

// A question with Yes and No and no title of its own; only Yes is consent.
bool askedYes(const QString& question);
