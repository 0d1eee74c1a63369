#include "platform/WholeWrite.h"
#include <QIODevice>
#include <QSaveFile>

qsizetype writtenOf(QIODevice& device, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += qsizetype(n);
    }
    return done;
}

bool writeWhole(QIODevice& device, QByteArrayView bytes) { return writtenOf(device, bytes) == bytes.size(); }

// A file left uncommitted is removed when it is destroyed, the old one kept.
bool commitWhole(QSaveFile& file) {
    // A hand-over that takes only part of what waits is tried again, as
    // writeWhole does, so that a failure ends with the system's own reason.
    qint64 waiting = file.bytesToWrite();
    while (!file.flush()) {
        const qint64 left = file.bytesToWrite();
        if (left == 0 || left >= waiting) return false;
        waiting = left;
    }
    return file.commit();
}
