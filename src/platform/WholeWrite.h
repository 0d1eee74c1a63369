#pragma once
// Writing a file's bytes to the end. A write may take only part of what it
// is given (a disk that fills up takes what still fits): the rest is written
// in turn, so the work ends either with every byte written or with the
// device's error, never with a file silently cut short.
#include <QByteArrayView>

class QIODevice;
class QSaveFile;

// False, with the device's errorString set, when not every byte was written.
bool writeWhole(QIODevice& device, QByteArrayView bytes);
// How many of the bytes were written, from the first: all of them, or those
// before the write failed (the device's errorString says why).
qsizetype writtenOf(QIODevice& device, QByteArrayView bytes);

// Puts a file written beside an older one in its place, only when every
// byte reached it. The last bytes wait in the file's buffer until the end,
// and a write of them that fails there (a full disk) would not keep the
// new file from replacing the old one cut short: they are handed over
// first. False, with errorString set, when the old file was kept.
bool commitWhole(QSaveFile& file);
