#pragma once
// The texts a plot file and the generated instruction blocks are made of:
// the number forms of the blocks, and the record lines of the point store.
#include "shared/PointStore.h"
#include "shared/Value.h"
#include <QString>
#include <QStringView>
#include <optional>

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

// What a text kept as written (below) holds stored, each as a word of its
// own, so that its saved line stays one line: a "(;)", which would split
// the line, as "(SEP)"; a TAB, which would end it, as "(TAB)"; a line end
// as the stored line break "(ER)". A field of a line that is split at its
// commas (Field) holds its TABs and "(;)" stored, and, escaped, its commas.
enum class Stored { Separators, Splits, Field, LineEndsAndSeparators, LineEndsAndSplits };

// The two forms a stored text is saved in. AsBefore is the form older saves
// wrote, which the reader gives back as it always did; a text holding one
// of its words itself ("(SEP)", say) would come back changed from it. Such
// a text is saved Escaped: each bracket of its own doubled, so that a
// single one starts a stored word, in a line that ends in a mark older
// saves never wrote.
enum class StoredForm { AsBefore, Escaped };

// A value that a saved line must give back as it stands, though it holds
// what the running of a line works out or splits ("(CR)", a named value,
// inline math, a name given to a math variable): the line ends in the mark
// that keeps a line from being worked out, which the instruction then takes
// off again. A line with texts Escaped always ends in the escaped mark.
QString keptAsWritten(const QString& text, StoredForm form = StoredForm::AsBefore);
// Whether running a line works out or splits something in the text, so that
// keptAsWritten marks it.
bool workedOutWhenRun(const QString& text);

// The form in which text comes back as itself: AsBefore wherever it does.
StoredForm storedFormFor(const QString& text, Stored what);
QString storedText(QString text, Stored what, StoredForm form);
QString textFromStored(QString text, Stored what, StoredForm form);
// A text that ends its line, stored in the form it comes back from as
// itself, with the mark where its line needs one.
QString keptStored(const QString& text, Stored what);

// Takes the mark off a line kept as written: the form its stored texts are
// in, or none where it has no mark.
std::optional<StoredForm> takeKeptMark(QString& text);
// The value without the mark; false when it has none.
bool dropKeptMark(QString& text);
// A whole parameter as a saved line gives it: without the mark, and, where
// it had the mark, with what it holds stored given back.
QString withoutKeptMark(QString text, Stored what = Stored::Splits);

// A plug-in's text from a saved line (stored as LineEndsAndSplits). One not
// kept as written gives its "(ER)" back as line breaks too, as older saves
// and lines written by hand have it.
QString plugInTextFromStored(QString saved);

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
