#pragma once
// The hand-off to the text substitution of named values, inline math and
// macro variables. The line is rewritten in place as far as the substitution
// got, so a failing step leaves the line as it stood at that moment.
#include "macro/Substitution.h"
#include <QString>

inline void substituteLine(QString& line) { replaceData(line, kFalse); }
