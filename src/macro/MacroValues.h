#pragma once
// Named values: the value a token such as "AMAX", "AIN3" or "PATH" stands for.
#include "shared/Origin.h"
#include <QString>
#include <functional>

// The value of the token Tstr (a name as written in a line, any case, blanks
// kept). Tstr is rewritten in place: "&" becomes the index counter, and a
// channel or a later look-up trims it. A token that names no value comes back
// as itself, so callers compare the rewritten Tstr with the result. Numbers
// come back with "." as the decimal sign. A channel outside 0 to 99 or a
// coordinate over a zero span throws RuntimeError, leaving
// "Error returning macro value " and the token in ErrText. The value comes
// with the origin of the work that last wrote what it reads.
OriginText namedValue(QString& Tstr);
// The value of the token as a reader that passes no origin on takes it (the
// value "!MVAR" stores, the right side of a plain "!MATH" assignment, the
// windows' look-ups): its origin is noted into the line's (shared/Origin.h).
// The substitution takes namedValue and notes each token's origin itself.
QString macValues(QString& Tstr);

// The look-ups that run after the fixed names, supplied by the rooms that
// own what they read: first the numbered families and the plot objects (for
// a token no fixed name knows), last the logic tables and data labels (also
// for a fixed name whose value reads like its own token; Tstr has lost its
// outer blanks and its "&" by then). Each sets the result and returns true
// when that value decides the token, with the origin of what wrote it.
using TokenLookup = std::function<bool(QString& Tstr, OriginText& result)>;
void setTokenLookups(TokenLookup familiesAndObjects, TokenLookup logicAndLabels);

// Every "&" of a token becomes the index counter, as the look-ups rewrite it.
void rewriteIndexCounter(QString& Tstr);
