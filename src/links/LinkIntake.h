#pragma once
// The links hand the interpreter only as much as the input queue's size
// allows. The rest waits in the transport, whose own flow control then holds
// the controller back (TCP's receive window, a full serial buffer, DTR and
// RTS), so a controller that sends faster than the lines are worked off is
// slowed down instead of cut off.
#include "platform/Clock.h"
#include <QByteArray>
#include <QString>
#include <functional>

// The configured queue size ("Queue Size").
double bufferSize();

// What the serial port keeps for the queue while the interpreter works
// between two turns of the event loop: many queues' worth, so that the
// sender does not wait on a full port at full rate. What comes beyond it
// waits in the system, and flow control holds the controller back.
qint64 serialReadBufferBytes();

// Characters the links may still append before the queue reaches its size.
qsizetype linkRoom();

// The queue length beyond which the overflow guard empties the queue: twice
// the size, and never less than what a link may bring with one line of the
// longest length the intake takes, so that data from a link never trips it.
qsizetype queueOverflowLimit();

// How many of the bytes waiting in a transport to take now. `peek` shows the
// first n bytes waiting. Text (frameBytes 0): the room, and while the queue
// holds no complete line at least up to the transport's next line end, so a
// line longer than the room still arrives. Binary: whole frames of
// `frameBytes`, each turning into at most `charsPerFrame` characters, at
// least one frame; `heldBytes` of a frame already wait in the decoder.
// Nothing while text a closed link left (holdBack) still waits to go first.
qint64 bytesToTake(qint64 available, const std::function<QByteArray(qint64)>& peek, int frameBytes,
                   int charsPerFrame, qint64 heldBytes);

// Text that a transport delivered when it closed and that had no room yet;
// it goes to the queue ahead of anything the next connection brings.
void holdBack(const QString& text);

// Turns text bytes from a link into queue text; NUL bytes go, noted in the
// log list (serial and TCP alike). A line is read as UTF-8 when
// it is valid UTF-8 and byte for byte (Latin-1) otherwise, so a controller
// may send either. The decision needs the whole line: from a line's first
// non-ASCII byte on, its bytes wait in session().linkTextHeld until its line
// end comes (a character split over two reads thus still decodes). Lines of
// plain ASCII go to the queue as they come.
QString decodeLinkText(const QByteArray& bytes);
// The same text, put straight behind the queue's text; true when any went in.
bool appendLinkText(const QByteArray& bytes);
// A link's read put its text into the queue from `from` (the queue's
// backPosition before it) on: the clock is read once for all of it, and its
// lines take that time however long they wait to be taken.
void noteLinkRead(qint64 from);
// The same for bytes that reached the program at `when`.
void noteLinkRead(qint64 from, const WallTime& when);
// Text bytes taken from a link whole, past the queue (a reply a macro waits
// for): each line read as decodeLinkText reads it, the line ends kept.
QString decodeLinkLines(const QByteArray& bytes);
// What linkTextHeld holds, decoded, and emptied (the link turns to binary frames).
QString takeHeldLinkText();

// Turns text for the controller into bytes: one byte per character (Latin-1)
// when every character fits in one, as the binary forms and a controller
// that reads Latin-1 need; UTF-8 otherwise, so that no character goes out as "?".
QByteArray encodeLinkText(const QString& text);

// The intake dropped the text of a line that had no line end for too long.
// When the open link is in the middle of a line, the rest of that line is
// still to come: it goes too, up to its line end, so that no piece of it is
// taken for a line of its own. What goes is reported once the line has ended.
void dropRestOfLinkLine();

// A link has closed: the line it was cutting off can never be completed (the
// next connection starts a line of its own), so what it delivered after its
// last line end goes, and so do the bytes of an unfinished binary frame.
// Each loss is noted in the log list. Complete lines stay.
void dropCutLine();
// What a closed link left behind the queue goes, noted in the log list after
// `what` (a new serial link empties the queue of the old one's text).
void discardLinkBacklog(const QString& what);
// The link turns to binary frames in the middle of a text line: that line
// can never be completed, and its start would run into the first frame's
// line. What the link delivered after its last line end goes, noted in the
// log list with `when`; nothing happens when the link's text ended its line.
void dropCutTextLine(const char* when);

// The bytes of an unfinished binary frame go, noted in the log list with
// `when` ("when the link closed"): the next frame starts afresh.
void dropHeldFrame(const char* when);
// Adds received bytes to those of the unfinished frame, for frames of
// `frameBytes` bytes. Bytes held for frames of another size go first, with
// their note: they would shift every frame after them.
void addFrameBytes(const QByteArray& bytes, int frameBytes);

// Moves what waits in the open link (and what a closed one left behind) into
// the queue, as far as there is room. The pump and the interpreter call it
// whenever the queue has been worked down, and the pump while a run waits.
void pullFromLinks();

// While one lives, the serial port's input is left where it is for whoever
// reads the controller's reply straight from the port ("!GRAB"): the pump
// pulls nothing from it meanwhile.
class SerialReplyAwaited {
public:
    SerialReplyAwaited();
    ~SerialReplyAwaited();
    SerialReplyAwaited(const SerialReplyAwaited&) = delete;
    SerialReplyAwaited& operator=(const SerialReplyAwaited&) = delete;
};
