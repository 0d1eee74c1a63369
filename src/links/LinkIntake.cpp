#include "links/LinkIntake.h"
#include "links/Links.h"
#include "links/SerialReceive.h"
#include "links/TcpLink.h"
#include "core/LineTime.h"
#include "state/QueueText.h"
#include "platform/SerialControl.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QStringDecoder>
#include <QTimer>
#include <QTcpSocket>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
int g_replyAwaited = 0; // SerialReplyAwaited alive

bool completeLineWaits(const InputQueue& q) { return q.firstLineEnd() >= 0; }

// Bytes up to and including the first line end among the waiting ones; all
// that may be looked at when none is there (the intake then drops an
// overlong unended text).
qint64 throughNextLineEnd(qint64 available, const std::function<QByteArray(qint64)>& peek) {
    const QByteArray ahead = peek(std::min<qint64>(available, kLongestUnendedText + 1));
    const qsizetype cr = ahead.indexOf('\r'), lf = ahead.indexOf('\n');
    const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
    return end >= 0 ? end + 1 : ahead.size();
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// One line's bytes (without its line end): UTF-8 when they are valid UTF-8,
// else one character per byte.
QString decodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString plural(qsizetype n, const char* one, const char* many) {
    return QString::number(n) + ' ' + QLatin1StringView(n == 1 ? one : many);
}

void noteNulsDropped(qint64 n) {
    engineView().logEntry(plural(n, "NUL byte", "NUL bytes") + " dropped from the controller's text");
}

// A controller that pads or idles with NUL bytes sends them with every
// read: the first are noted at once, those that follow within a second in
// one note at its end, so the notes never crowd the log window.
void noteNuls(qsizetype n) {
    static qint64 pending = 0;
    // Kept to the end, as the pump is (links/Pump.cpp).
    static QTimer* const quiet = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        t->setInterval(1000);
        QObject::connect(t, &QTimer::timeout, t, [t] {
            if (pending == 0) return;
            noteNulsDropped(std::exchange(pending, 0));
            t->start();
        });
        return t;
    }();
    if (quiet->isActive()) {
        pending += n;
        return;
    }
    noteNulsDropped(n);
    quiet->start();
}

// A NUL is no text: in a line it would only make the line unreadable (or
// rejected by the error trap). Both links drop it from their text, noted.
QByteArray withoutNuls(const QByteArray& received) {
    const qsizetype nuls = received.count('\0');
    if (nuls == 0) return received;
    noteNuls(nuls);
    QByteArray text = received;
    text.removeIf([](char c) { return c == '\0'; });
    return text;
}
} // namespace

double bufferSize() {
    // Asked several times a line: the number is read from the box's text only
    // when that changes.
    static double size = [] {
        QObject::connect(&settings(), &Settings::changed, [](const SettingBase* field) {
            if (field == &settings().txtBuffer) size = textValue(settings().txtBuffer());
        });
        return textValue(settings().txtBuffer());
    }();
    return size;
}

qint64 serialReadBufferBytes() {
    constexpr double kQueues = 64, kLeast = 256 * 1024, kMost = 16 * 1024 * 1024;
    const double size = bufferSize();
    return qint64(std::clamp(std::isfinite(size) ? size * kQueues : kMost, kLeast, kMost));
}

qsizetype linkRoom() {
    const double size = bufferSize();
    const double room = size - double(session().rawdatain.size());
    if (!(room > 0)) return 0;
    return room >= 1e15 ? qsizetype(1e15) : qsizetype(room);
}

qsizetype queueOverflowLimit() {
    const double size = std::max(0.0, bufferSize());
    const double limit = std::max(2 * size, size + double(kLongestUnendedText) + 1);
    return limit >= 1e15 ? qsizetype(1e15) : qsizetype(std::floor(limit));
}

qint64 bytesToTake(qint64 available, const std::function<QByteArray(qint64)>& peek, int frameBytes,
                   int charsPerFrame, qint64 heldBytes) {
    // What a closed link left behind the queue goes first: the link's own
    // text waits behind it, however much room the queue has.
    if (available <= 0 || !session().linkBacklog.isEmpty()) return 0;
    const qint64 room = linkRoom();
    if (frameBytes <= 0) {
        qint64 take = room;
        if (!completeLineWaits(session().rawdatain)) take = std::max(take, throughNextLineEnd(available, peek));
        return std::min(take, available);
    }
    // Decoded frames always end their lines: with no room, lines wait, unless
    // the queue size leaves none at all; then one frame comes at a time.
    if (room <= 0 && completeLineWaits(session().rawdatain)) return 0;
    const qint64 frames = std::max<qint64>(1, room / std::max(1, charsPerFrame));
    // Bytes held of a frame of another size go when the new bytes are
    // decoded: counted, they could leave nothing to take, for good.
    if (session().oldDataFrame != frameBytes) heldBytes = 0;
    return std::clamp<qint64>(frames * frameBytes - heldBytes, 0, available);
}

void holdBack(const QString& text) { session().linkBacklog += text; }

void discardLinkBacklog(const QString& what) {
    QString& held = session().linkBacklog;
    if (held.isEmpty()) return;
    engineView().logEntry(what + ": " + plural(held.size(), "character", "characters") +
                          " the closed link left discarded");
    held.clear();
}

void pullFromLinks() {
    QString& held = session().linkBacklog;
    if (!held.isEmpty()) {
        InputQueue& q = session().rawdatain;
        qsizetype take = std::min<qsizetype>(held.size(), linkRoom());
        if (!completeLineWaits(q)) {
            const qsizetype end = firstLineEnd(held);
            take = std::max(take, end >= 0 ? end + 1 : held.size());
        }
        q.append(QStringView(held).left(take));
        held.remove(0, take);
        if (!held.isEmpty()) return; // what the closed link left goes first
    }
    if (g_replyAwaited == 0 && links().SerialComm->InBufferCount() > 0) SerialComm_OnComm();
    readLinkSocket();
}

SerialReplyAwaited::SerialReplyAwaited() { ++g_replyAwaited; }
SerialReplyAwaited::~SerialReplyAwaited() { --g_replyAwaited; }

namespace {
// Where a line ends for the longest unended text: a CR or a line feed, and a
// TAB, which the interpreter takes for a line end as well.
bool endsLinkLine(char c) { return isLineEnd(c) || c == '\t'; }
bool endsLinkLine(QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; }

// The characters at the end of `text` after its last line end.
qsizetype unendedTail(QStringView text) {
    qsizetype n = 0;
    for (qsizetype i = text.size(); i-- > 0 && !endsLinkLine(text[i]);) ++n;
    return n;
}

// A byte that only continues a UTF-8 character adds no character.
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

qsizetype heldCharacters() {
    const QByteArray& held = session().linkTextHeld;
    return std::count_if(held.begin(), held.end(), startsCharacter);
}

// The characters of the line the link is in the middle of that went on
// already: into the queue, or behind what a closed link left waiting, and
// those held for their line end.
qsizetype lineDelivered() {
    const Session& s = session();
    const qsizetype inBacklog = unendedTail(s.linkBacklog);
    const qsizetype sent = inBacklog < s.linkBacklog.size() ? inBacklog : inBacklog + unendedTail(s.rawdatain.view());
    return sent + heldCharacters();
}

// Those characters go.
void dropLineDelivered() {
    Session& s = session();
    const qsizetype inBacklog = unendedTail(s.linkBacklog);
    const bool backlogEnded = inBacklog < s.linkBacklog.size();
    s.linkBacklog.chop(inBacklog);
    if (!backlogEnded) s.rawdatain.dropBack(unendedTail(s.rawdatain.view()));
    s.linkTextHeld.clear();
}

// The byte at which the line the link is in the middle of, `run` characters
// long before `bytes`, passes the longest unended text; -1 when no line does.
qsizetype firstOverlong(QByteArrayView bytes, qsizetype run) {
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // The bytes up to `last` cannot take the line past the length (a
        // byte adds at most one character); a line end among them starts a
        // new line, and data lines are passed over a line end at a time.
        const qsizetype last = i + std::max<qsizetype>(0, kLongestUnendedText - run);
        if (last >= n) return -1;
        qsizetype j = last + 1;
        while (j > i && !endsLinkLine(bytes[j - 1])) --j;
        if (j > i) {
            run = 0;
            i = j;
            continue;
        }
        for (; i < n && !endsLinkLine(bytes[i]); ++i)
            if (startsCharacter(bytes[i]) && ++run > kLongestUnendedText) return i;
    }
    return -1;
}

void reportRestDropped() {
    qint64& dropped = session().linkRestDropped;
    if (dropped > 0)
        engineView().logEntry("Rest of a line without ASCII 13 dropped, " +
                              plural(dropped, "character", "characters"));
    dropped = -1;
}

// While an overlong line is being dropped, the bytes that still belong to it go
// (its line end stays, as an empty line); the text after it is left.
QByteArrayView skipRestOfLine(QByteArrayView bytes) {
    qint64& dropped = session().linkRestDropped;
    if (dropped < 0) return bytes;
    // Characters are counted, as for the length that made the line go, not
    // the bytes that carry them.
    dropped += heldCharacters();
    session().linkTextHeld.clear();
    qsizetype end = 0;
    for (; end < bytes.size() && !endsLinkLine(bytes[end]); ++end)
        if (startsCharacter(bytes[end])) ++dropped;
    if (end < bytes.size()) reportRestDropped();
    return bytes.sliced(end);
}
} // namespace

void dropRestOfLinkLine() {
    const bool open = links().SerialComm->PortOpen() || links().sckclient->state() == QAbstractSocket::ConnectedState;
    if (open && session().linkMidLine && session().linkRestDropped < 0) session().linkRestDropped = 0;
}

namespace {
// Appends the text of `bytes` to `out`.
void decodeText(QByteArrayView bytes, QString& out) {
    QByteArray& held = session().linkTextHeld;
    if (held.isEmpty() && QtPrivate::isAscii(QLatin1StringView(bytes))) {
        out += QLatin1StringView(bytes);
        return;
    }
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (held.isEmpty()) {
            qsizetype ascii = i;
            while (ascii < n && static_cast<unsigned char>(p[ascii]) < 0x80) ++ascii;
            out += QLatin1StringView(p + i, ascii - i);
            i = ascii;
            if (i == n) break;
        }
        qsizetype end = i;
        while (end < n && !isLineEnd(p[end])) ++end;
        held.append(p + i, end - i);
        i = end;
        if (i < n) out += takeHeldLinkText(); // the line end follows as ASCII
    }
}
} // namespace

QString decodeLinkText(const QByteArray& delivered) {
    const QByteArray received = withoutNuls(delivered);
    if (!received.isEmpty()) session().linkMidLine = !isLineEnd(received.back());
    QByteArrayView bytes = skipRestOfLine(received);
    QString out;
    out.reserve(received.size());
    // Text this long without a line end is no line, however the link hands
    // it over: it goes once it passes the length, also when its line end
    // comes in the same read, and the rest of it follows up to its line end.
    for (qsizetype run = lineDelivered();; run = 0) {
        const qsizetype over = firstOverlong(bytes, run);
        if (over < 0) break;
        qsizetype start = over;
        while (start > 0 && !endsLinkLine(bytes[start - 1])) --start;
        if (start > 0) {
            decodeText(bytes.first(start), out);
            out += takeHeldLinkText(); // its line ended with a TAB
        } else {
            dropLineDelivered();
        }
        engineView().logEntry(QStringLiteral("No ASCII 13 found in string"));
        engineView().statusMessage(QStringLiteral("No ASCII 13 found in string"));
        session().linkRestDropped = 0;
        bytes = skipRestOfLine(bytes.sliced(over + 1));
    }
    decodeText(bytes, out);
    return out;
}

bool appendLinkText(const QByteArray& delivered) {
    const QByteArray received = withoutNuls(delivered);
    Session& s = session();
    InputQueue& q = s.rawdatain;
    // Dropping a line, whole or its rest, may take back text the queue
    // holds and reports as it goes: that text is decoded aside first.
    if (s.linkRestDropped >= 0 || firstOverlong(received, lineDelivered()) >= 0) {
        const QString text = decodeLinkText(received);
        q.append(text);
        return !text.isEmpty();
    }
    if (!received.isEmpty()) s.linkMidLine = !isLineEnd(received.back());
    const qsizetype before = q.size();
    q.appendWith(received.size(), [&received](QString& text) { decodeText(received, text); });
    return q.size() != before;
}

void noteLinkRead(qint64 from, const WallTime& when) {
    InputQueue& q = session().rawdatain;
    if (q.backPosition() > from) q.noteArrival(from, when);
}

void noteLinkRead(qint64 from) { noteLinkRead(from, linkReadClock()); }

QString decodeLinkLines(const QByteArray& delivered) {
    const QByteArray bytes = withoutNuls(delivered);
    QString out;
    out.reserve(bytes.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!isLineEnd(bytes[i])) continue;
        out += decodeLine(bytes.sliced(from, i - from));
        out += QLatin1Char(bytes[i]);
        from = i + 1;
    }
    return out + decodeLine(bytes.sliced(from));
}

QByteArray encodeLinkText(const QString& text) {
    const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    return latin1 ? text.toLatin1() : text.toUtf8();
}

QString takeHeldLinkText() {
    QByteArray& held = session().linkTextHeld;
    if (held.isEmpty()) return QString();
    const QString text = decodeLine(held);
    held.clear();
    return text;
}

namespace {
// What the link delivered after its last line end goes, noted with `when`.
void dropCutText(const char* when) {
    Session& s = session();
    reportRestDropped();
    s.linkMidLine = false;
    qsizetype dropped = takeHeldLinkText().size();
    // The link's text runs from the queue on into what a closed link held back.
    const qsizetype backlogEnd = lastLineEnd(s.linkBacklog);
    dropped += s.linkBacklog.size() - (backlogEnd + 1);
    s.linkBacklog.truncate(backlogEnd + 1);
    if (backlogEnd < 0) {
        InputQueue& q = s.rawdatain;
        const qsizetype tail = q.size() - (lastLineEnd(q.view()) + 1);
        q.dropBack(tail);
        dropped += tail;
    }
    if (dropped > 0)
        engineView().logEntry("Partial line of " + plural(dropped, "character", "characters") + " dropped " +
                              QLatin1StringView(when));
}
} // namespace

void dropCutLine() {
    dropCutText("when the link closed");
    dropHeldFrame("when the link closed");
}

void dropCutTextLine(const char* when) {
    if (session().linkMidLine || !session().linkTextHeld.isEmpty()) dropCutText(when);
}

void addFrameBytes(const QByteArray& bytes, int frameBytes) {
    Session& s = session();
    if (s.oldDataFrame != frameBytes) dropHeldFrame("when the frame size changed");
    s.oldDataFrame = frameBytes;
    s.oldData += bytes;
}

void dropHeldFrame(const char* when) {
    QByteArray& held = session().oldData;
    if (held.isEmpty()) return;
    engineView().logEntry("Partial frame of " + plural(held.size(), "byte", "bytes") + " dropped " +
                          QLatin1StringView(when));
    held.clear();
}
