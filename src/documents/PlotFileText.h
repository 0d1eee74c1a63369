#pragma once
// The texts a plot file and the generated instruction blocks are made of:
// the number forms of the blocks, and the record lines of the point store.
#include "shared/PointStore.h"
#include "shared/Value.h"
#include <QString>
#include <QStringView>

// Plain form: a number as numberText, a text unchanged, an empty value as "".
QString plainText(const Value& v);
// Signed form: the plain form with a blank before a number that is not
// negative (" 0.5", "-2"); a text that holds a number is written as that number.
QString signedText(const Value& v);
// Geometry form: one decimal at most, the point kept ("12.", "12.3", "0.5").
QString geometryText(double v);

// A text item between double quotes; a quote inside is doubled so that the
// fields after it stay where they are.
QString quotedItem(const QString& text);

// A text that a saved line must give back whole, blanks around it, commas
// and all: between double quotes. Whether a text needs it is the writer's
// choice; a text that itself begins and ends with a quote always does.
QString wholeText(const QString& text);
bool needsWholeText(const QString& text);
// Whether a parameter is such a text; whole then receives what stands
// between its quotes.
bool readWholeText(QStringView param, QString& whole);

// A value that a saved line must give back as it stands, though it holds
// what the running of a line works out or splits ("(CR)", a named value,
// inline math, a name given to a math variable): the line ends in the mark
// that keeps a line from being worked out, which the instruction then takes
// off again.
QString keptAsWritten(const QString& text);
// Whether running a line works out or splits something in the text, so that
// keptAsWritten marks it.
bool workedOutWhenRun(const QString& text);
// The value without that mark; false when it has none.
bool dropKeptMark(QString& text);
// A whole parameter as a saved line gives it: without the mark, and, where
// it had the mark, with its "(;)" and TABs back (storedSplits below), as
// the save keeps them in such a line.
QString withoutKeptMark(QString text);

// A plug-in's saved text in one line: its line ends as the stored line
// break "(ER)", its TABs and "(;)" stored as below; and the text given back
// from it. Only a text kept as written holds them stored, so older saves
// read as before.
QString storedPlugInText(const QString& text);
QString plugInTextFromStored(QString saved);

// A text's "(;)", which would split a saved line in two, as "(SEP)"; and
// the "(;)" given back, which a text kept as written alone holds stored.
QString storedSeparators(QString text);
QString separatorsFromStored(QString text);
// The same, together with the text's TABs, which would end a saved line,
// as "(TAB)".
QString storedSplits(QString text);
QString splitsFromStored(QString text);

// The text of a member that takes its first field: that field, or, from a
// saved line, the whole parameter text where it stands in quotes or was
// kept as written.
QString savedText(QString params, const QString& firstField);

// One record of the point store as its file line, without the line end:
// kind padded to three characters, stamp, time, text, channel + 1.
QString recordLine(const PointRecord& record);

// Reads one record from text at pos, which moves past the record's line end.
// A quoted text may run over several lines; a doubled quote is one quote, and
// a lone quote not followed by "," or the line end is kept, as older files
// wrote quotes unescaped. False when nothing is left to read.
bool readRecord(QStringView text, qsizetype& pos, PointRecord& record);
