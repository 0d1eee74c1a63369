#pragma once
// Writing a file's bytes to the end. A write may take only part of what it
// is given (a disk that fills up takes what still fits): the rest is written
// in turn, so the work ends either with every byte written or with the
// device's error, never with a file silently cut short.
#include <QByteArrayView>

class QIODevice;

// False, with the device's errorString set, when not every byte was written.
bool writeWhole(QIODevice& device, QByteArrayView bytes);
