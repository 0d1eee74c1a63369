#pragma once
// Writes a picture as a JPEG file. The new file replaces the old one only once
// it is complete, and takes over the replaced file's times and permissions.
#include <QImage>
#include <QString>

// True when the file was written. Every failure throws RuntimeError with the
// description "Failed to save to JPG " and a code that is never 0: 1 the file
// could not be written, 2 no JPEG encoder, 3 an empty picture, -1 any other
// encoder failure. quality is taken into 1 to 100. A symbolic link at path is
// never written through.
bool saveJpeg(const QImage& image, const QString& path, int quality);

// The JPEG quality box read as the whole number the writer takes (halves to
// the even one). Throws RuntimeError "Type mismatch" for a text that is no
// number and "Overflow" for one beyond a 32-bit whole number.
int jpegQuality(const QString& text);
