#pragma once
// How the editor's boxes show the texts they edit, and its error convention.
#include <QString>
#include <functional>

class QObject;

// An action text as a code box shows it: each "(ER)" a line break.
QString codeShown(const QString& stored);
// A code box's text as it is stored: each line break "(ER)", whichever way
// the box or a paste wrote it, and each TAB too.
QString codeStored(const QString& shown);

// A line the editor puts in front of the input ends there: a "(;)" at its
// end, which would carry it on into whatever line waits behind it, becomes
// the line break it asks for, as it does when the line stands in braces.
QString endingItsLine(QString line);

// Whether the person typed into a box since it was last filled or its
// edit applied; applying marks it as applied.
bool typedSinceApplied(const QObject* box);
void markApplied(QObject* box);

// For a file name meant for such a line: true, after logging it as not
// usable, when it would not stay that line, or one value of it.
bool refusedFileName(const QString& name);

// Runs one step of a handler; a step that fails is skipped without a
// message and the handler goes on with the next, as the editor has always
// done. Nothing a step throws leaves the handler. False when it failed.
bool editorStep(const std::function<void()>& step);
