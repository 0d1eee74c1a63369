#pragma once
// The macro builder's "Test Code" buttons and its timer interval: a section
// is tried by putting its text in front of the input queue, where it runs
// before anything that waits. In framed-line mode each line goes in braces.
// Each test raises "Queue Size:" to the queue's length plus 100 when it is
// smaller, so the queue guards keep a long section.
#include <QString>

// INIT: its settings, without making the macro the default one ("!DEFM (ME)"
// is left out) and without calling routines from the file on disk (every
// "!MACR" becomes the comment "'!MACR").
void testInit(const QString& init);
// OBJECTS as it is.
void testObjects(const QString& objects);
// DCONST and VARIABLES: with the box ticked and the section lacking
// "!CLRC" (or "!CVAR"), that line goes in front of it. Returns the section's
// text as it is queued, which the box then shows.
QString testConstDraw(const QString& constDraw, bool clearDrawings);
QString testVariables(const QString& variables, bool clearVariables);
// RESET, MENU, TIMER and DBLCLICK: the section as it is.
void testSection(const QString& text);

// "Set": the interval box's leading number, held to 0 to 60 seconds (the box
// then shows "0" or "60"), becomes the macro timer's interval. The timer
// keeps running or standing as it was, except that 0 stops it.
void setMacroTimerFromBox();
