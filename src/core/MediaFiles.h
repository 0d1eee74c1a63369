#pragma once
// The program's media folder and the picture files named in lines, macros
// and plot files. A relative name stays inside the media folder; a full path
// is read only inside the program's or the documents folder, or when the
// person chose it.
#include <QString>

class QImage;

// Pictures larger than this many megabytes once decoded are refused, so a
// hostile or broken file cannot exhaust memory.
constexpr int kPictureAllocationLimitMB = 128;

// The program's media folder, ending in the separator.
QString mediaFolder();
// A media file's name as it stands under the media folder: one leading
// backslash ("\comp\7seg_0.jpg") holds no drive and is dropped; any other
// name is kept as it is.
QString mediaName(const QString& name);
// The file a picture name stands for; empty when the name is refused.
QString mediaPath(const QString& name);

// Reads a picture file (BMP, JPEG, GIF, icons and the other formats the
// platform reads); false when it is missing, unreadable or too large.
bool readPicture(const QString& path, QImage& picture);
