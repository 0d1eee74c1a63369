#pragma once
// Small text rules shared by the named values and the math evaluator.
#include <QString>

namespace macrotext {

// Removes blanks (spaces only) at both ends; tabs, carriage returns and line
// feeds stay, because the evaluator's texts keep their line end.
inline QString trimBlanks(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == u' ') ++a;
    while (b > a && s.at(b - 1) == u' ') --b;
    return s.mid(a, b - a);
}

// The text without the white space in front of it. An instruction keeps the
// blank after its code in the text it stores; a builder that writes such a
// text after its code again drops it, or the text would grow at every round.
inline QString withoutLeadingSpace(const QString& s) {
    qsizetype a = 0;
    while (a < s.size() && s.at(a).isSpace()) ++a;
    return s.mid(a);
}

inline bool startsWithNoCase(const QString& s, const QString& head) {
    return s.startsWith(head, Qt::CaseInsensitive);
}

// Replaces every occurrence of `what` (case-sensitive) in one left-to-right
// pass; an empty `what` changes nothing.
inline QString replaceAll(QString s, const QString& what, const QString& with) {
    if (what.isEmpty()) return s;
    return s.replace(what, with, Qt::CaseSensitive);
}

// The same without regard to case.
inline QString replaceAllNoCase(QString s, const QString& what, const QString& with) {
    if (what.isEmpty()) return s;
    return s.replace(what, with, Qt::CaseInsensitive);
}

} // namespace macrotext
