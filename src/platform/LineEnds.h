#pragma once
// Line ends as texts write them (CR LF, a lone CR or a lone line feed) and as
// one kind: the widgets break a line at a line feed only, and a text carried
// in one line writes each break as a marker of its own.
#include <QString>

// Every line end of the text, whichever way it was written, as `with`.
inline QString lineEndsAs(QString text, const QString& with) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (with != QLatin1String("\n")) text.replace(u'\n', with);
    return text;
}

// The text as a widget shows it: every line end a line feed.
inline QString shownLineEnds(QString text) { return lineEndsAs(std::move(text), QStringLiteral("\n")); }
