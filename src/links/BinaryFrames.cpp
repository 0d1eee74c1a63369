#include "links/BinaryFrames.h"
#include <cmath>

bool validFrameBytes(double bytes) { return bytes >= 1 && bytes <= 32767 && bytes == std::floor(bytes); }

DecodedFrames decodeFrames(QByteArray& held, int dataBytes, bool checksum, bool blankBefore) {
    DecodedFrames out;
    // A frame of no bytes would never consume anything; the setters refuse
    // such sizes, and this keeps a stray one from stalling the receiver.
    const qsizetype n = qMax(1, dataBytes);
    const qsizetype frame = n + (checksum ? 1 : 0);
    const auto byteAt = [&held](qsizetype i) { return static_cast<unsigned char>(held.at(i)); };
    qsizetype pos = 0;
    while (held.size() - pos >= frame) {
        QString values;
        unsigned sum = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned b = byteAt(pos + i);
            if (blankBefore) values += ' ';
            values += QString::number(b);
            values += ',';
            sum += b;
        }
        sum %= 256;
        if (checksum && sum != byteAt(pos + n)) {
            out.bad.append({values, byteAt(pos + n)});
            ++pos; // resynchronise one byte later
            continue;
        }
        values.chop(1);
        out.lines += values;
        out.lines += '\r';
        pos += frame;
    }
    held.remove(0, pos);
    return out;
}
