// What a controller sends, handed to the link intake in reads split where the
// input says, each read marked with the time its bytes reached the program.
// A read that finds the queue without room leaves its bytes in the device,
// with their arrival marks, as while a box holds the interpreter; they are
// taken piece by piece at those marks once there is room. The lines are
// worked off as the pump would, now and then between reads.
#include "FuzzEngine.h"
#include "links/ArrivalMarks.h"
#include "links/LinkIntake.h"
#include "state/Session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOnce();
    return 0;
}

namespace {

// The bytes a link's device holds, counted from the link's opening.
struct Device {
    QByteArray held;
    qint64 taken = 0;
    ArrivalMarks marks;

    // Takes what the queue has room for, at most `most` bytes, in pieces of
    // one arrival each.
    void takeInto(qint64 most) {
        qint64 room = bytesToTake(held.size(), [this](qint64 n) { return held.left(n); }, 0, 0, 0);
        room = std::min(room, most);
        while (room > 0 && !held.isEmpty()) {
            WallTime when;
            const qint64 take = marks.piece(taken, room, when);
            const QByteArray piece = held.left(take);
            held.remove(0, take);
            taken += take;
            room -= take;
            const qint64 from = session().rawdatain.backPosition();
            if (appendLinkText(piece)) noteLinkRead(from, when);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Device device;
    std::size_t at = 0;
    // Each read: a byte for its length, a byte for the time since the last
    // read (hundredths) whose lowest bit also says whether the lines are
    // worked off after it, a byte for how much the queue takes now, then the
    // read's bytes.
    while (at + 3 <= size) {
        const std::size_t length = std::min<std::size_t>(data[at] % 97 + 1, size - at - 3);
        const uint8_t gap = data[at + 1];
        const qint64 take = data[at + 2] * 8;
        at += 3;
        fuzz::advanceClock(gap / 100.0);
        device.held.append(reinterpret_cast<const char*>(data + at), qsizetype(length));
        at += length;
        device.marks.buffered(device.taken, device.held.size());
        device.takeInto(take);
        if (gap & 1) fuzz::run(QString());
    }
    // Whatever waits in the device comes in as the queue is worked off.
    for (int round = 0; round < 64 && !device.held.isEmpty(); ++round) {
        device.takeInto(device.held.size());
        fuzz::run(QString());
    }
    fuzz::run(QStringLiteral("\r"));
    fuzz::endRun();
    return 0;
}
