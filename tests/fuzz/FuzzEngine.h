#pragma once
// The engine as the fuzz targets drive it: started once per process in a
// temporary home, every outside effect recorded instead of done; either the
// engine alone or the whole program with its windows.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Starts the engine without any window on first call; later calls do
// nothing. The home, the configuration folder, the documents folder and the
// program's own folder (where macros are looked for) all lie in one
// temporary folder, which is also the working folder. The clock stands just
// after midnight, so that "!WAIT" returns at once; a question that offers
// "No" is answered No and any other box takes its default; programs,
// documents, sounds and prints are only recorded; "!CONN" opens no link; an
// instruction whose parameters hold a path separator is not run, so that no
// file outside the temporary folder is written or removed ("!MATH" and the
// conditions, which only compute, excepted).
void startOnce();

// The same, but the whole program is started as its start procedure starts
// it, with its windows (the object controls are widgets on the main window's
// object area). Paths are not filtered: relative names stay in their folders
// and a full path outside the temporary home needs a Yes that is never
// given. A modal window is closed as soon as it is up, as if cancelled. The
// program's timers stand still; run() works the queue.
void startProgramOnce();

// Ends the started program and starts it again, as a new start would find
// the stored settings, and runs its start-up action (the start-up macro).
void restartProgram();

// Whether the question before a plot file's work reaches outside the
// program is answered Yes (every other question offering No still gets No).
void agreeToPlotFile(bool agree);

// Moves the program's clock on, as time passes between reads of a link.
void advanceClock(double seconds);

// The temporary folder of startOnce.
QString home();

// The fuzzer's bytes as text, one character per byte.
QString text(const uint8_t* data, std::size_t size);

// Replaces the file at path with the fuzzer's bytes; false when it could not
// be written.
bool writeFile(const QString& path, const uint8_t* data, std::size_t size);

// Puts text at the end of the queue and runs the interpreter as the pump
// would until the queue is worked off. A run that keeps feeding itself
// (a routine that calls itself, a loop) is cut after about budgetMs: its
// queue is emptied.
void run(const QString& queueText, int budgetMs = 250);

// What a run leaves that the next must not inherit: the queue, the pump,
// the records of prompts and outside effects, the objects, the settings
// (back to their defaults, with "Plot Data" on). Every resetEvery runs the
// plot starts anew as well, so that points and drawings stay bounded.
void endRun(int resetEvery = 64);

} // namespace fuzz
