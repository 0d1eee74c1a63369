#pragma once
#include "platform/Clock.h"
#include "state/WorkOrigin.h"
#include <QString>
#include <QStringView>
#include <algorithm>
#include <vector>

// The input queue's text. Lines are taken from the front and short texts are
// put at the front far more often than the queue is read whole, so the text
// sits in a buffer with free room before its first character: taking a line
// or putting a text at the front costs in proportion to that line or text,
// not to what waits behind it.
// Text without a line end that is longer than this is no line: the
// interpreter drops it.
constexpr qsizetype kLongestUnendedText = 3000;

// Digits, ",", "-", "." and "/": most of a data line. The queue notes how
// many of them lead its first line when it looks for that line's end.
constexpr char16_t kPlainFirst = u',';
constexpr char16_t kPlainLast = u'9';
constexpr bool isPlainCharacter(char16_t c) { return c >= kPlainFirst && c <= kPlainLast; }
// Where the run of plain characters of s from on ends (at most at end).
qsizetype plainRunEnd(const char16_t* s, qsizetype from, qsizetype end);

class InputQueue {
public:
    QString text() const { return buf_.mid(head_); }
    QStringView view() const { return QStringView(buf_).mid(head_); }
    qsizetype size() const { return buf_.size() - head_; }
    bool isEmpty() const { return size() == 0; }
    QChar at(qsizetype i) const { return buf_.at(head_ + i); }
    qsizetype indexOf(QChar c, qsizetype from = 0) const;
    qsizetype indexOf(QStringView s, qsizetype from = 0) const;

    // Text that arrives (from the links) has no origin; work that a running
    // line appends names its own.
    void append(QStringView s) {
        roomBehind(s.size());
        buf_.append(s);
        notePeak();
    }
    void append(QStringView s, const OriginRef& origin);
    // Appends what `write` adds to the end of the text it is handed, about
    // `most` characters and nothing else: a link decodes its bytes straight
    // into the queue, with no text of their own in between.
    template <class Write> void appendWith(qsizetype most, Write&& write) {
        roomBehind(most);
        write(buf_);
        notePeak();
    }
    // Text put in front is work of whatever runs now (workOrigin()), unless
    // an origin is named.
    void prepend(QStringView s) { prepend(s, workOrigin()); }
    void prepend(QStringView s, const OriginRef& origin);
    // Puts `s` in place of the first n characters, the same text written
    // anew (its line ends made uniform): what of it was put in front stays so.
    void replaceFront(qsizetype n, QStringView s, const OriginRef& origin);
    // How many characters at the front were put there, in front of what was
    // waiting (a routine's lines, an action, the rest of a split line): the
    // program's own work, which runs before what the links delivered.
    qsizetype frontWork() const { return qsizetype(std::clamp<qint64>(workEnd_ - front_, 0, size())); }
    void setText(const QString& s) {
        front_ += size();
        buf_ = s;
        head_ = 0;
        end_ = kUnknown;
        plain_ = 0;
        marks_.clear();
        forgetArrivals();
        notePeak();
    }
    void clear() {
        front_ += size();
        buf_.clear();
        head_ = 0;
        end_ = kUnknown;
        plain_ = 0;
        marks_.clear();
        forgetArrivals();
    }

    // Where the first line end (a CR or a line feed) is; -1 while there is
    // none. The interpreter asks several times a line: the answer is found
    // once and kept until the front changes, and text appended behind a
    // queue without a line end is the only text looked at again.
    qsizetype firstLineEnd() const { return end_ >= 0 ? end_ - head_ : findFirstLineEnd(); }
    // How many plain characters (isPlainCharacter) lead the queue, at least:
    // the look for the first line end counts them on the way, so whoever
    // looks along that line for anything else may start behind them. None
    // is counted before that look.
    qsizetype plainFront() const { return plain_ - head_; }

    // The origin of characters from to from + n - 1: that of the first of
    // them that has one, so a line is the program's own only when all of it is.
    OriginRef originOf(qsizetype from, qsizetype n) const { return marks_.empty() ? nullptr : markedOriginOf(from, n); }
    // How many characters at the front share the origin of the first.
    qsizetype frontRunLength() const;

    // A link read the text from `from` (a place in the running count of
    // frontPosition, taken before it appended) to the back at `when`: the
    // lines that end in it arrived then. One note for all the lines of a
    // read; text that nobody notes (the program's own, put in front or
    // behind) takes the clock when its line is taken.
    qint64 backPosition() const { return front_ + size(); }
    void noteArrival(qint64 from, const WallTime& when);
    // When the link read the character at index i (a line's end), into
    // `when`; false when no link read it. Asked for every line taken, and
    // only as the line is taken: the notes of the text before it are spent then.
    bool arrivalOf(qsizetype i, WallTime& when) const {
        return nextArrival_ < arrivals_.size() && markedArrivalOf(i, when);
    }

    // Where the front is in a running count of the characters taken from
    // it, less those put back in front: a text put in front ends where the
    // front was before it, and it is used up once the front has passed there.
    qint64 frontPosition() const { return front_; }

    // Removes the first n characters and returns them.
    QString takeFront(qsizetype n);
    // Every line taken leaves the queue here: what the queue keeps about its
    // front follows at once, and the rest (an emptied queue, spent room in
    // front, origin marks) only where there is any.
    void dropFront(qsizetype n) {
        n = std::min(n, size());
        head_ += n;
        front_ += n;
        plain_ = std::max(plain_, head_);
        // A line end still ahead stays where it is; one taken with the front is gone.
        if (end_ >= 0 && end_ < head_) end_ = kUnknown;
        else if (end_ == -1) scanned_ = std::max<qsizetype>(0, scanned_ - n);
        if (head_ == buf_.size() || head_ > 2 * size() + 4096 || !marks_.empty()) tidyFront();
    }
    // Removes the last n characters (a link's unfinished line when it closes).
    void dropBack(qsizetype n);

    bool operator==(const QString& s) const { return view() == QStringView(s); }

    // The longest the queue has been since the last reset.
    qsizetype peak() const { return peak_; }
    void resetPeak() { peak_ = size(); }

private:
    qsizetype findFirstLineEnd() const;
    OriginRef markedOriginOf(qsizetype from, qsizetype n) const;
    void dropTaken();
    void tidyFront();
    // The text taken from the front goes before the buffer has to grow for
    // n more: growing moves all that the buffer holds.
    void roomBehind(qsizetype n) {
        if (head_ > 0 && buf_.data_ptr().freeSpaceAtEnd() < n) dropTaken();
    }
    void notePeak() { peak_ = std::max(peak_, size()); }
    void forgetTakenMarks();
    bool markedArrivalOf(qsizetype i, WallTime& when) const;
    void keepArrivalsBehindFront();
    void forgetArrivals() {
        arrivals_.clear();
        nextArrival_ = 0;
    }
    void carryArrivalOver(qint64 newFrom, qint64 lineEnd, qint64 end, const WallTime* when);

    static constexpr qsizetype kUnknown = -2;

    QString buf_;
    qsizetype head_ = 0;
    // The first line end, as an index into buf_: kUnknown until looked for,
    // -1 when none was found in the first `scanned_` characters.
    mutable qsizetype end_ = kUnknown;
    mutable qsizetype scanned_ = 0;
    // The characters from head_ up to here are all plain (the count may
    // fall short, never run over).
    mutable qsizetype plain_ = 0;
    qsizetype peak_ = 0;
    qint64 front_ = 0;
    // Where the text put in front ends, in the running count of
    // frontPosition; at or before front_ when none waits.
    qint64 workEnd_ = 0;
    // The stretches of queued text that have an origin, as positions in the
    // running count of frontPosition: a character at index i of the queue
    // stands at front_ + i, which stays its place while it waits. Every mark
    // lies between the front and the back; text without one is the
    // program's own.
    struct Mark {
        qint64 from, to;
        OriginRef origin;
    };
    std::vector<Mark> marks_;
    // The links' reads, in the running count of frontPosition, one after
    // another as they came: those before nextArrival_ are spent (their text
    // was taken), and are dropped in a body once they are many. Text put in
    // front stands before the front, where no read lies.
    struct Arrival {
        qint64 from, to;
        WallTime when;
    };
    std::vector<Arrival> arrivals_;
    mutable std::size_t nextArrival_ = 0;
};
