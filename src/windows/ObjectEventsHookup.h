#pragma once
// The main window's side of the object events: the object area's pointer,
// the plot pages' double click, the object timers, the banner timer and the
// editor's and values window's parts in them.
class frmMain;

// Once, when the window is made.
void connectObjectEvents(frmMain& m);
// At the window's load: the banners start scrolling.
void startObjectTimers();
