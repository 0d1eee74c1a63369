#pragma once
// The queue's line ends made uniform before a line is cut: every line end
// (CR, line feed, CR line feed or line feed CR) becomes one CR,
// runs of empty lines shrink, a TAB ends a line, "(;)" inside a line splits
// it and "(;)" at a line end joins the next line with the stored line break
// "(ER)". A line that gives an object its action text keeps the "(;)" after
// the text's start: the object stores it as its own line break.
#include "state/InputQueue.h"
#include <QString>

QString normaliseQueueText(QString text);

// The text with every line end (CR, line feed, CR line feed or line feed CR)
// as one CR, as the queue cuts its lines; a file written with line feeds
// alone keeps its lines.
QString withCrLineEnds(QString text);

// Lines separated by CR as framed-line mode wants them: every line that is
// not empty in braces, keeping a brace it already has ("a\r{b\r\r" gives
// "{a}\r{b}\r\r"), so text framed by a named value is not framed twice.
QString framedLines(const QString& lines);
// Lines for the queue in framed-line mode: first cleaned up as the intake
// will clean them (a line ending in "(;)" joined to the next, any other
// "(;)" splitting its line), then framed, so that every line the intake
// takes holds exactly one pair of braces.
QString framedQueueText(const QString& lines);

// Whether a "!POBJ" line (or its shorthand) gives an object its action text.
bool storesObjectCode(QStringView text);

// A text carried in one line: each line end (CR LF, CR or line feed) written
// as the two characters "\n", which a text's own line gives back as a break.
QString escapedLineEnds(QString text);
// The other way: each "\n" (a backslash and n, lower case only) in a text
// from a line becomes the line end CR LF that the text stands for.
QString lineEndsFromMarkers(QString text);

// A text carried in one line with "(ER)", the stored line break, for each of
// its line ends (CR LF, CR or line feed), and the text given back from it,
// each "(ER)" a CR LF.
QString storedLineEnds(QString text);
QString lineEndsFromStored(QString text);

// Where the first line end (a CR or a line feed) is; -1 when there is none.
qsizetype firstLineEnd(QStringView text);
// Where the last line end is; -1 when there is none.
qsizetype lastLineEnd(QStringView text);

// Normalises the front of the queue: at least its first line, and only as far
// as the text behind cannot change the result, so a long queue costs no more
// per line than a short one.
void normaliseQueueFront(InputQueue& queue);

namespace queuetext_detail {
[[gnu::noinline]] void dropLineFeedsAroundFront(InputQueue& queue);
}
// Removes the line feeds in front of the queue's first line and those
// directly after its first line end when that is a CR. Asked after every
// line, and nearly every time there is none: the first line starts at once
// and its CR has no line feed behind it, which the queue's kept line end
// tells here without a call. Only then is the front looked at closely.
[[gnu::always_inline]] inline void dropFrontLineFeeds(InputQueue& queue) {
    const QStringView all = queue.view();
    if (all.isEmpty()) return;
    if (all[0] != u'\n') {
        const qsizetype end = queue.firstLineEnd();
        if (end < 0 || all[end] != u'\r' || end + 1 == all.size() || all[end + 1] != u'\n') return;
    }
    queuetext_detail::dropLineFeedsAroundFront(queue);
}

// Puts the program's own text at the back of the queue. A line waiting there
// that ends in a continuation "(;)" (or has been joined to "(ER)" already)
// belongs to another source, which would carry on into this text: that line
// is ended first, as a "(;)" ends one at the end of its own text. A line
// still being received there (no line end yet) goes on behind the text.
// Returns where the text ends, as InputQueue::frontPosition counts.
qint64 appendOwnText(InputQueue& queue, QStringView text, const OriginRef& origin);

// The program's own text for the queue, before the line end put after it. A
// continuation "(;)" at its end (line ends may follow it) would carry on
// into whatever waits or arrives next to it, another source's line: it goes,
// with the line ends after it, so the text's last line ends with the text.
QString withoutEndingCarryOn(QString text);

// Lines that a substitution split out of one line ("(CR)", or a value's own
// line ends), for the front of the queue: each ends where its line end puts
// it. A "(;)" that ends one of them (a value's) would carry it on into the
// next piece, or into the line waiting behind them: it goes, and a last line
// that ended in one gets its line end.
QString piecesEndingWhereTheyEnd(QString text);
