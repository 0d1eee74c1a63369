#pragma once
// The instruction dispatch: a table from four-letter code to handler, filled
// once by the instruction families. Each family lives in its own file and
// registers its codes through one function listed in Families.cpp.
#include "state/WorkOrigin.h"
#include <QString>
#include <QStringList>
#include <functional>

struct Instruction {
    QString code;  // upper-cased second to fifth characters of the line
    QString P;     // parameter text: from the sixth character on, less the line end
    QString line;  // the whole line as dispatched, with its line end
};

using InstructionHandler = std::function<void(const Instruction&)>;

// Registers (or replaces) the handler of a code; the code is matched
// upper-cased. Its reach (state/WorkOrigin.h) is what the gate asks about.
void registerInstruction(const QString& code, InstructionHandler handler, Reach reach = Reach::Inside);
// Takes a code out of the table, so that it reads as no instruction again
// (test support puts back the table each test found).
void unregisterInstruction(const QString& code);
// The handler of a code, or nullptr when no family owns it; reach, when
// given, is set to the code's reach.
const InstructionHandler* findInstruction(const QString& code, Reach* reach = nullptr);
// True when the code's handler reaches outside the program.
bool reachesOutside(const QString& code);
// Every code the table holds, sorted (the fuzzers' dictionary is made from it).
QStringList instructionCodes();

// Fills the table with every family's codes; runs once, on first dispatch.
void registerInstructionFamilies();

// For handlers: instead of ending the pass, hand the line on to the drawing
// paths as the given drawing line ("^", "@" or "~" first), stored with the
// given point kind.
void rerouteLine(const QString& line, const QString& pointKind);
// For handlers: end the interpreter's call right after this handler, leaving
// the pump off until the watchdog starts it again.
void leaveProcessData();
