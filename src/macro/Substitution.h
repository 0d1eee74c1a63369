#pragma once
// The text substitution that every line passes before it is interpreted.
#include "shared/Value.h"
#include <QString>

// Expands Data (a line with its line end, or any text) in this order: value
// tokens "(NAME)" from the last to the first (with the data-log "n#f" and
// list "list::key" look-ups for tokens that name no value), the names that
// "!MVAR" defined, "%m&", inline math in square brackets, then carries out a
// "!MATH" line, and last puts in the values of "%m0" to "%m99". Data is
// rewritten in place and returned.
//
// Unless doReplace is kTrue, a text that holds one of the codes whose text is
// expanded later ("BUTC", "IFTH", "FORP", a "!POBJ" action code, ...) comes
// back unchanged.
//
// A failing step ends the substitution with RuntimeError, Data as it stood
// then; once a list look-up has run, failing steps are passed over. Tokens
// whose values keep bringing back tokens end it as well, with the line as it
// came in.
QString replaceData(QString& Data, Flag doReplace);

// replaceData, forced, for a whole page of text such as a template: a group
// in round brackets that is no value (ordinary words in brackets, a lone
// "(") is left as it is and the groups before it are still filled; so is a
// "[" without a "]" after it, and the inline math before it is worked out.
QString fillPage(QString& text);

// What a caller that has already looked along a text found missing from it,
// so that substitutionMayChange need not look for it again.
enum class LookedAlong {
    No,            // nothing is known
    NoMark,        // none of the substitution marks below
    NoMarkNoBang,  // none of them and no "!" either (a data line)
};

// False when replaceData would give text back exactly as it is (data lines
// are like this), so that a caller may pass it by. What the caller already
// found is not looked for again: a text without marks and without "!" is no
// "!MATH" line, and only the names "!MVAR" defined remain to be looked for.
bool substitutionMayChange(const QString& text, LookedAlong seen = LookedAlong::No);

// The characters a substitution starts from: a token's "(", inline math's
// "[", the "%" of "%m" and the stand-in for "(x86)". A text without any of
// them has nothing but "!MATH" and the names "!MVAR" defined to substitute.
constexpr bool substitutionMark(char16_t c) { return c == u'(' || c == u'[' || c == u'%' || c == u'\x0f'; }
