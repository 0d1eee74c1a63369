#pragma once
// Macro routines: a routine's lines are cut out of its macro file and put at
// the front of the input queue, where the interpreter takes them one by one
// before anything that was waiting.
#include "shared/Origin.h"
#include "shared/Value.h"

// Splits the pending call macCall (".routine[%k][,arguments]" or the
// arguments alone) into macRoutine and the arguments. One argument goes to
// the math variable k (0 unless the routine name gives "%k" or "&k"); with
// several, each non-empty one goes to math variable k and to DataVal(99 - k),
// k counting up. An index outside the variables throws RuntimeError, the
// arguments stored before it staying.
void MacParse();

// Runs the pending call: the file CommonDialog2.FileName, the routine and
// arguments of macCall. A routine missing from the file is looked for in the
// default macro StartUpMac. Reports its own failures: "Macro <file> not
// found." through ErrLog, "Macro routine <name>not found in <file>" in the
// log window. Only MacParse's failures reach the caller. With ShowMac the
// file is also opened in the macro builder.
// Calls nested deeper than 64 routines without a controller line between are
// refused with "Macro nesting too deep: <routine>" in the log window, and the
// rest of that chain of routines is dropped from the queue. A call on a
// routine's last line starts a further run and nests nothing; after 10000
// runs with no controller line between, the next call is refused with "Macro
// loop stopped after 10000 runs: <routine>".
void MacRun(Flag ShowMac = kFalse);

// The queue size setting grows to the queue's length and `headroom` more, so
// that what a macro put in front does not pass for the controller overrunning
// the queue; called after a routine, a loop's copies or a builder's section
// are queued.
void fitQueueSizeToQueue(qsizetype headroom = 500);

// Runs lines that are no macro file's routine, such as a button file's, as
// one: they go in front of the queue, and count toward the limits of MacRun,
// so lines that load themselves again stop as a routine calling itself does,
// reported under `name`.
void runLinesAsRoutine(const QString& lines, const QString& name);

// The macro name a store keeps (the macro run last, the plot's default one),
// put into a call by the work running now: namedBy becomes the weaker of the
// store's origin and the work's, so the call runs no file's name as another's.
QString keptMacroName(const Tagged<QString>& store, OriginRef& namedBy);

// Forgets the routines whose lines have all been taken; called before each
// line is cut, so a routine still counts while its last line runs.
void leaveFinishedMacros();

// The macro file that the line "!MACR <name>" would miss: a dot in the
// file's name reads as the start of a routine, a comma as the start of the
// arguments, and every ".zmc" and ".txt" in it is dropped. Empty when the
// line finds the file (or no such file exists, which the line then reports).
// A name without its extension stands for the ".zmc" or ".txt" file.
QString macroFileLineMisses(const QString& name);

// Runs a macro file from its start section with the given arguments (as they
// stand after the comma of a "!MACR" line), as that line would; with
// showInBuilder the macro builder then shows the file.
void runMacroFile(const QString& path, const QString& arguments, bool showInBuilder = false);

// "Run Start-up Macro", and the start-up action of a program started without
// a file to open when "Run Start-Up Macro on load" is checked: the input
// queue becomes the single line "!MACR" with the start-up macro (and its
// parameters, kept as the ones used); what waited is dropped. The macro
// builder's macro counts as having no file of its own.
void runStartupMacro();
