#include "state/QueueText.h"
#include "platform/LineEnds.h"
#include <QList>
#include "state/Secrets.h"
#include <algorithm>
#include <iterator>
#include <vector>

namespace {
constexpr QChar CR('\r');
constexpr QChar LF('\n');
constexpr QChar TAB('\t');

// Every line end becomes a CR: a CR or a line feed alone, and a CR and a
// line feed next to each other in either order, each end one line.
void foldLineFeeds(QString& text) {
    if (!text.contains(LF)) return;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != CR && c != LF) {
            out.append(c);
            continue;
        }
        out.append(CR);
        if (i + 1 < text.size() && (text[i + 1] == CR || text[i + 1] == LF) && text[i + 1] != c) ++i;
    }
    text = std::move(out);
}

// Runs of three or more line ends become two (so at most one empty line is
// left to drop), unless the text holds a stored line break.
void shortenEndRuns(QString& text) {
    if (text.contains("(ER)") || !text.contains("\r\r\r")) return;
    QString out;
    out.reserve(text.size());
    int run = 0;
    for (QChar c : text) {
        run = c == CR ? run + 1 : 0;
        if (run <= 2) out.append(c);
    }
    text = std::move(out);
}

// The first position at or after minPos where a line begins: its character is
// no line end or feed, and the character before it is one. -1 when there is
// none.
qsizetype nextLineStart(QStringView text, qsizetype minPos) {
    bool afterEnd = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == CR || c == LF) afterEnd = true;
        else {
            if (afterEnd && i >= minPos) return i;
            afterEnd = false;
        }
    }
    return -1;
}

// Text that normaliseQueueText gives back as it is: no line feed, no TAB, no
// "(;)" and no two line ends in a row. Most lines are like this.
bool alreadyNormal(QStringView text) {
    QChar before2, before1;
    for (const QChar c : text) {
        if (c == LF || c == TAB || (c == CR && before1 == CR)) return false;
        if (c == u')' && before1 == u';' && before2 == u'(') return false;
        before2 = before1;
        before1 = c;
    }
    return true;
}
// "(;)" separates lines, except after an object's action text has begun:
// there it is the text's own line break, which the object stores and runs
// later with the rest of its text.
void splitAtSeparators(QString& text) {
    const QString separator = QStringLiteral("(;)");
    qsizetype lineStart = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, at)) {
        const qsizetype end = text.lastIndexOf(CR, at);
        if (end >= lineStart) lineStart = end + 1;
        if (storesObjectCode(QStringView(text).mid(lineStart, at - lineStart))) {
            const qsizetype next = text.indexOf(CR, at);
            if (next < 0) return;
            at = next;
            continue;
        }
        text.replace(at, separator.size(), CR);
        lineStart = ++at;
    }
}

// Where the split mark (a TAB or "(;)") at or after from begins in line, and
// its length; -1 when there is none.
qsizetype nextSplit(QStringView line, qsizetype from, qsizetype& length) {
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line[i] == TAB) {
            length = 1;
            return i;
        }
        if (line.mid(i, 3) == u"(;)") {
            length = 3;
            return i;
        }
    }
    return -1;
}

// A TAB or "(;)" makes two lines of one. When it falls before the password
// of a "!PORT" or "!FTPC" instruction, the password lands on a line of its
// own that is no instruction (a message, most often) and would be shown,
// logged and saved as it stands: there it becomes asterisks. The
// instruction's own piece keeps what it holds.
void maskSplitSecrets(QString& text) {
    if (!text.contains(u'!')) return;
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(CR, lineStart);
        if (lineEnd < 0) lineEnd = text.size();
        const QString line = text.mid(lineStart, lineEnd - lineStart);
        // The fields are counted as if the split marks were blanks.
        QString flat = line;
        flat.replace(TAB, u' ');
        flat.replace(QStringLiteral("(;)"), QStringLiteral("   "));
        std::vector<std::pair<qsizetype, qsizetype>> passwords;
        for (qsizetype bang = flat.indexOf(u'!'); bang >= 0; bang = flat.indexOf(u'!', bang + 1)) {
            qsizetype start = secretFieldStart(flat, bang);
            qsizetype length = 0;
            const qsizetype split = nextSplit(line, bang, length);
            if (start < 0 || split < 0 || start < split) continue;
            // The password begins with the first character that is no split mark.
            while (nextSplit(line, start, length) == start) start += length;
            const qsizetype end = nextSplit(line, start, length);
            if ((end < 0 ? line.size() : end) > start)
                passwords.emplace_back(start, end < 0 ? line.size() : end);
        }
        // From the last to the first, so the places before stay where they are.
        for (auto it = passwords.rbegin(); it != passwords.rend(); ++it)
            if (it == passwords.rbegin() || it->second <= std::prev(it)->first)
                text.replace(lineStart + it->first, it->second - it->first, secretMask());
        lineEnd = text.indexOf(CR, lineStart);
        lineStart = lineEnd < 0 ? text.size() : lineEnd + 1;
    }
}
} // namespace

bool storesObjectCode(QStringView text) {
    const auto holds = [text](const char* part) { return text.contains(QLatin1String(part), Qt::CaseInsensitive); };
    const bool objectLine = holds("POBJ") || holds("!o ") || holds("@o ") || holds("^o ") || holds("~o ");
    return objectLine && (holds(".CODE") || holds(".C="));
}

qsizetype firstLineEnd(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == CR || text[i] == LF) return i;
    return -1;
}

QString escapedLineEnds(QString text) { return lineEndsAs(std::move(text), QStringLiteral("\\n")); }

QString lineEndsFromMarkers(QString text) { return text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n")); }

QString storedLineEnds(QString text) { return lineEndsAs(std::move(text), QStringLiteral("(ER)")); }

QString lineEndsFromStored(QString text) { return text.replace(QStringLiteral("(ER)"), QStringLiteral("\r\n")); }

qsizetype lastLineEnd(QStringView text) {
    for (qsizetype i = text.size(); i-- > 0;)
        if (text[i] == CR || text[i] == LF) return i;
    return -1;
}

QString withCrLineEnds(QString text) {
    foldLineFeeds(text);
    return text;
}

QString normaliseQueueText(QString text) {
    foldLineFeeds(text);
    shortenEndRuns(text);
    maskSplitSecrets(text);
    text.replace(QStringLiteral("\r\r"), QString(TAB));
    text.replace(QStringLiteral("(;)\r"), QStringLiteral("(ER)"));
    text.replace(TAB, CR);
    splitAtSeparators(text);
    return text;
}

void normaliseQueueFront(InputQueue& queue) {
    // A cut just before a line's first character cannot split a run of line
    // ends or a "(;)"; the cut is good once the front still ends its last
    // line, i.e. it did not end in a continuation "(;)". Text of another
    // origin behind is never joined to it, so the origin of each line stays
    // known.
    const QStringView all = queue.view().left(queue.frontRunLength());
    // The usual front: a line that ends in one line end, the next line's text
    // right behind it.
    const qsizetype end = all.indexOf(CR);
    if (end >= 0 && end + 1 < all.size() && all[end + 1] != CR && all[end + 1] != LF &&
        alreadyNormal(all.left(end + 1)))
        return;
    qsizetype minPos = 1;
    for (;;) {
        const qsizetype cut = nextLineStart(all, minPos);
        const qsizetype len = cut < 0 ? all.size() : cut;
        // A front that normalising leaves alone has no line feeds, so it
        // ends in its line end and stays as it is.
        if (alreadyNormal(all.left(len))) return;
        QString front = all.left(len).toString();
        // A continuation "(;)" that ends this origin's text would carry on
        // into the next origin's line: it ends its line there instead.
        if (cut < 0 && len < queue.size()) {
            const QString ended = withoutEndingCarryOn(front);
            if (ended.size() + 3 < front.size()) front = ended + CR;
        }
        front = normaliseQueueText(std::move(front));
        if (cut < 0 || front.endsWith(CR)) {
            if (front != all.left(len)) {
                const OriginRef origin = queue.originOf(0, len);
                queue.replaceFront(len, front, origin);
            }
            return;
        }
        minPos = std::max(cut + 1, 2 * cut);
    }
}

// A line feed inside a line ends it, so only those before the first line
// and those that pair with a CR (or follow as empty lines) may go.
void queuetext_detail::dropLineFeedsAroundFront(InputQueue& queue) {
    const QStringView all = queue.view();
    qsizetype lead = 0;
    while (lead < all.size() && all[lead] == LF) ++lead;
    // Without line feeds in front the queue's kept answer serves.
    qsizetype end = lead == 0 ? queue.firstLineEnd() : firstLineEnd(all.mid(lead));
    qsizetype after = 0;
    if (end >= 0 && all[lead + end] == CR) {
        end += lead + 1;
        while (end + after < all.size() && all[end + after] == LF) ++after;
    }
    if (after == 0 && lead == 0) return;
    if (after == 0) {
        queue.dropFront(lead);
        return;
    }
    const QString front = all.mid(lead, end - lead).toString();
    const OriginRef origin = queue.originOf(lead, end - lead);
    queue.replaceFront(end + after, front, origin);
}

QString framedQueueText(const QString& lines) { return framedLines(normaliseQueueText(lines)); }

QString framedLines(const QString& lines) {
    QString framed;
    framed.reserve(lines.size() + lines.size() / 8 + 2);
    for (const QStringView line : QStringView(lines).split(CR)) {
        if (!line.isEmpty()) {
            if (!line.startsWith(u'{')) framed += u'{';
            framed += line;
            if (!line.endsWith(u'}')) framed += u'}';
        }
        framed += CR;
    }
    framed.chop(1);
    return framed;
}

namespace {
// How much of the text stands before the line ends that close it.
qsizetype beforeClosingLineEnds(QStringView text) {
    qsizetype body = text.size();
    while (body > 0 && (text[body - 1] == CR || text[body - 1] == LF)) --body;
    return body;
}
} // namespace

qint64 appendOwnText(InputQueue& queue, QStringView text, const OriginRef& origin) {
    const QStringView all = queue.view();
    const qsizetype body = beforeClosingLineEnds(all);
    qsizetype mark = 0;
    if (body < all.size() && all.left(body).endsWith(u"(;)")) mark = 3;
    else if (body == all.size() && all.endsWith(u"(ER)")) mark = 4;
    if (mark > 0) {
        const qsizetype from = body - mark;
        const OriginRef tailOrigin = queue.originOf(from, all.size() - from);
        queue.dropBack(all.size() - from);
        queue.append(QStringView(u"\r"), tailOrigin);
    }
    // A line still being received would take this text as its own rest: it
    // moves behind it, where the rest it waits for arrives.
    const qsizetype rest = lastLineEnd(queue.view()) + 1;
    if (rest < queue.size()) {
        const qsizetype n = queue.size() - rest;
        const OriginRef restOrigin = queue.originOf(rest, n);
        const QString unended = queue.view().mid(rest).toString();
        queue.dropBack(n);
        queue.append(text, origin);
        const qint64 end = queue.frontPosition() + queue.size();
        queue.append(unended, restOrigin);
        return end;
    }
    queue.append(text, origin);
    return queue.frontPosition() + queue.size();
}

QString withoutEndingCarryOn(QString text) {
    const qsizetype body = beforeClosingLineEnds(text);
    if (QStringView(text).left(body).endsWith(u"(;)")) text.truncate(body - 3);
    return text;
}

QString piecesEndingWhereTheyEnd(QString text) {
    const QLatin1StringView carryOn("(;)");
    bool lastEnded = false;
    for (qsizetype at = text.indexOf(carryOn); at >= 0; at = text.indexOf(carryOn, at)) {
        const qsizetype after = at + carryOn.size();
        if (after == text.size()) {
            text.truncate(at);
            lastEnded = true;
            break;
        }
        if (text[after] == CR || text[after] == LF) text.remove(at, carryOn.size());
        else at = after;
    }
    if (lastEnded) text += CR;
    return text;
}
