#pragma once
// The "!MATH" evaluator and inline math in square brackets.
#include <QString>
#include <optional>

// Carries out one "!MATH" instruction (ending in a carriage return) from left
// to right, one operation per step, into the math variables of the global
// record. Any other text is left alone and changes nothing, ErrText
// included. A failing step ends the evaluation with RuntimeError, leaving
// "Math error occured-- !MATH " and the step's expression in ErrText; the
// steps before it keep their results.
void macMath(const QString& strMath);

// The text with every bracket "[...]" replaced by its result, innermost and
// rightmost first: a value or comparison becomes its value, an assignment
// ("[%m3=5]") is carried out and becomes the destination's name. Failures
// pass through as from macMath.
QString macMathIn(QString strMath);
// The same for a page of text, where a "[" without a "]" after it is left as
// it is and the brackets before it are still worked out.
QString macMathInPage(QString strMath);

// The text with each name that "!MVAR" defined replaced by the reference
// it stands for ("%m" and its number), in the order the names were defined,
// anywhere in the text except inside a reference ("%m12", "%m&"), whether
// written in the text or put there by an earlier name: a name spelt like
// part of one ("m1") would otherwise send it to another variable.
QString withNameReferences(QString text);

// The text with each "%m" and k replaced by the trimmed text of variable k,
// for k from `highest` down to 0, so that "%m12" goes in before "%m1" could
// take its prefix. A value may hold references to lower variables, and these
// more again, doubling the text with every variable: nothing comes back when
// the text would grow past `longest` characters.
std::optional<QString> withVariableValues(QString text, int highest, qsizetype longest);

// Reports a line whose substitution would not end growing ("what, line
// left as it stands: " and the line, in ErrText) by RuntimeError.
[[noreturn]] void expandingWithoutEnd(const QString& what, const QString& line);

// The longest a line may grow to as its variables and inline math are put in.
constexpr qsizetype kLongestExpandedLine = qsizetype(1) << 22;
