#pragma once
// One pass of the interpreter: the line being handled and what its handler
// decided. Shared by the intake, the classes and the drawing paths.
#include "core/ErrorLog.h"
#include <QString>
#include <functional>
#include <utility>

struct LinePass {
    QString line;              // the current line, ending with its line end
    QString pointKind = QStringLiteral("R"); // kind a stored drawing record of this pass receives
    bool rerouted = false;     // a handler handed the line on to the drawing paths
    bool leave = false;        // a handler ended the call
    bool bangFree = false;     // the intake knows the line holds no "!"
};

// Where a pass goes after a stage.
enum class PassStep { Classify, DrawingPaths, EndOfPass, NextLineTest, Leave };

// The innermost running pass (calls may nest), or nullptr outside the interpreter.
LinePass* currentPass();

// Cut, clean, stamp and substitute one line; the pass is handed over as
// made (kind "R", nothing rerouted), its text still holding the line before.
PassStep takeLine(LinePass& pass);
PassStep classifyLine(LinePass& pass); // class test, dispatch and drawing paths

// Runs one guarded step: a failure is reported through ErrLog and the caller
// goes on with its next step.
template <typename Step> bool guarded(Step&& step) { return runStepNow(std::forward<Step>(step), true); }

// Shared helpers of the interpreter's stages.
QString trimBlanks(const QString& text);      // blanks only, not line ends
QString shownLine(const QString& line);       // as listed: without its line end
void intakeMessage(const QString& listed, const QString& status);
