#pragma once
// The menu items whose commands need no window: each item of the menu tree
// named here runs its command when picked.

// Connects them on the tree built last (commands/MenuTree.h).
void connectMenuCommands();
