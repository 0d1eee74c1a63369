#pragma once
// Object values, list contents and the named values that read objects.
#include <QString>

class QImage;
class QObject;

// SET (ObjectValues.cpp): values of every kind of object, the object area
// and its two timers.
void registerSetMembers();
// INDEX, INSERT, REMOVE, LIST, ADD and the named CLEAR (ListMembers.cpp).
void registerListMembers();
// The named values after the fixed names (ObjectTokens.cpp): user data,
// digital bits, colours, channel statistics, parsed parts, the object area,
// the user's stored settings, object properties, logic tables and labels.
void installObjectTokenValues();

// A picture name from a line: a file of the media folder (a full path only
// where the file guard allows it); empty when refused.
QString objectPicturePath(const QString& name);
// Reads a picture within the image reader's allocation limit; RuntimeError
// when the name was refused or the file is missing or unreadable.
QImage readObjectPicture(const QString& path);
// The picture a control shows by a member that leaves the object's loaded
// picture as it was: a value naming that picture again loads it anew.
void notePictureShown(QObject* ctl, const QString& path);
