#pragma once
// Splits a text into the shared field array ParsedFields (core/Globals.h).
// The text is padded first, so callers may read a fixed range of indexes
// without counting: 0 to 73 after parseData, 0 to 6 after ParseDataC.
#include <QString>

// Splits at every ",", after appending 73 commas. doReplace and maxp are not read.
void parseData(QString Data, int doReplace = 0, int maxp = 0);
// Splits at every ";", after appending 6 semicolons. doReplace and maxp are not read.
void ParseDataC(QString Data, int doReplace = 0, int maxp = 0);
