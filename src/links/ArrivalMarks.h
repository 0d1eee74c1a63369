#pragma once
// When a link's bytes reached the program. The queue takes a link's bytes
// only as it has room; the rest waits in the device's own buffer (the
// socket's, the port's), which fills also while a box holds the interpreter.
// Each time that buffer grew, the link marks how far its bytes then reached
// and when, so bytes taken later still carry the time they came.
#include "platform/Clock.h"
#include <QtGlobal>
#include <deque>

class ArrivalMarks {
public:
    // The link has taken its bytes up to `taken` (counted since it opened)
    // and its device holds `available` more: those not marked yet came now.
    void buffered(qint64 taken, qint64 available);
    // A take of up to `want` bytes from `taken` on: how many of them came
    // together, and when (the clock now for bytes no mark covers).
    qint64 piece(qint64 taken, qint64 want, WallTime& when);
    // The link closed or opened: its count starts again.
    void clear() { marks_.clear(); }

private:
    void dropTaken(qint64 taken) {
        while (!marks_.empty() && marks_.front().end <= taken) marks_.pop_front();
    }
    struct Mark {
        qint64 end; // the count of the link's bytes the device then held
        WallTime when;
    };
    // At most one per millisecond, and none behind what was taken: bounded
    // by the bytes the device holds.
    std::deque<Mark> marks_;
};
