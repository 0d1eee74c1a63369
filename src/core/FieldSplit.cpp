/*
 * Pads the text with separators, then splits it keeping empty parts: "a,b" plus 73 commas gives 75
 * fields, indexes 0 to 74.
 */
#include "core/FieldSplit.h"
#include "core/Globals.h"

namespace {
void splitPadded(QString data, QChar separator, int padding) {
    data.append(QString(padding, separator));
    G().ParsedFields = data.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}
} // namespace

void parseData(QString Data, int, int) { splitPadded(std::move(Data), QChar(','), 73); }

void ParseDataC(QString Data, int, int) { splitPadded(std::move(Data), QChar(';'), 6); }
