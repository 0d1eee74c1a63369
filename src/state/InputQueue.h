#pragma once
#include <QString>
#include <QStringView>
#include <algorithm>

// The input queue's text. Lines are taken from the front and short texts are
// put at the front far more often than the queue is read whole, so the text
// sits in a buffer with free room before its first character: taking a line
// or putting a text at the front costs in proportion to that line or text,
// not to what waits behind it.
// Text without a line end that is longer than this is no line: the
// interpreter drops it.
constexpr qsizetype kLongestUnendedText = 3000;

class InputQueue {
public:
    QString text() const { return buf_.mid(head_); }
    QStringView view() const { return QStringView(buf_).mid(head_); }
    qsizetype size() const { return buf_.size() - head_; }
    bool isEmpty() const { return size() == 0; }
    QChar at(qsizetype i) const { return buf_.at(head_ + i); }
    qsizetype indexOf(QChar c, qsizetype from = 0) const;
    qsizetype indexOf(QStringView s, qsizetype from = 0) const;

    void append(QStringView s) {
        buf_.append(s);
        notePeak();
    }
    void prepend(QStringView s);
    void setText(const QString& s) {
        front_ += size();
        buf_ = s;
        head_ = 0;
        end_ = kUnknown;
        notePeak();
    }
    void clear() {
        front_ += size();
        buf_.clear();
        head_ = 0;
        end_ = kUnknown;
    }

    // Where the first line end (a CR or a line feed) is; -1 while there is
    // none. The interpreter asks several times a line: the answer is found
    // once and kept until the front changes, and text appended behind a
    // queue without a line end is the only text looked at again.
    qsizetype firstLineEnd() const;

    // Where the front is in a running count of the characters taken from
    // it, less those put back in front: a text put in front ends where the
    // front was before it, and it is used up once the front has passed there.
    qint64 frontPosition() const { return front_; }

    // Removes the first n characters and returns them.
    QString takeFront(qsizetype n);
    void dropFront(qsizetype n);
    // Removes the last n characters (a link's unfinished line when it closes).
    void dropBack(qsizetype n) {
        buf_.chop(std::min(n, size()));
        end_ = kUnknown;
    }

    bool operator==(const QString& s) const { return view() == QStringView(s); }

    // The longest the queue has been since the last reset.
    qsizetype peak() const { return peak_; }
    void resetPeak() { peak_ = size(); }

private:
    void compactIfWasteful();
    void notePeak() { peak_ = std::max(peak_, size()); }

    static constexpr qsizetype kUnknown = -2;

    QString buf_;
    qsizetype head_ = 0;
    // The first line end, as an index into buf_: kUnknown until looked for,
    // -1 when none was found in the first `scanned_` characters.
    mutable qsizetype end_ = kUnknown;
    mutable qsizetype scanned_ = 0;
    qsizetype peak_ = 0;
    qint64 front_ = 0;
};
