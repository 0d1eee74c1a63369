#pragma once
// Fixed-size binary frames from the controller, turned into data lines of
// comma-separated decimal byte values.
#include <QByteArray>
#include <QList>
#include <QString>

struct DecodedFrames {
    struct BadFrame {
        QString values; // the frame's values as decoded, each followed by its comma
        int checksum;   // the checksum byte that did not match
    };
    QString lines;        // one line per good frame, each ended by a carriage return
    QList<BadFrame> bad;  // frames whose checksum did not match, in arrival order
};

// A frame holds whole bytes, 1 to 32767 of them (the program's 16-bit whole
// numbers): fewer could never be consumed.
bool validFrameBytes(double bytes);

// Decodes every whole frame at the front of `held` and leaves the bytes of an
// unfinished frame in it. A frame is `dataBytes` bytes, followed by their sum
// modulo 256 when `checksum` is set. With `blankBefore` each value gets one
// leading blank (the gateway's form). A frame with a wrong checksum is
// reported, its first byte dropped and decoding goes on one byte later; the
// good frames around it are kept.
DecodedFrames decodeFrames(QByteArray& held, int dataBytes, bool checksum, bool blankBefore);
