#pragma once
// What the macro instructions offer the views as well.

// The variable dump into the log list: channel values, the digital value,
// the math variables and the objects' values, between rulers. "!DUMP" and
// the log window's "Dump Data/Obj" both run it.
void dumpVariables();
