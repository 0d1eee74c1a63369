#include "state/InputQueue.h"
#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// A data line is passed over eight characters at a time where the machine
// can. The look for the first line end, once a line, has it in place.
[[gnu::always_inline]] inline qsizetype plainRun(const char16_t* s, qsizetype i, qsizetype end) {
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(short(kPlainFirst));
    const __m128i span = _mm_set1_epi16(short(kPlainLast - kPlainFirst));
    for (; i + 8 <= end; i += 8) {
        const __m128i offset = _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), first);
        // Zero exactly where a character lies in the plain range.
        const __m128i beyond = _mm_subs_epu16(offset, span);
        const auto plain = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())));
        if (plain != 0xFFFFu) return i + std::countr_one(plain) / 2;
    }
#endif
    while (i < end && isPlainCharacter(s[i])) ++i;
    return i;
}

bool isLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

// Where the first CR or line feed is among n characters; n when none is.
// Every line is looked along once, and lines are short: the library's
// search costs more to set up than a line, so eight characters are compared
// at once where the machine can, one at a time elsewhere.
qsizetype lineEndIn(const char16_t* s, qsizetype n) {
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)));
        if (hits != 0) return i + std::countr_zero(unsigned(hits)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (isLineEnd(s[i])) return i;
    return n;
}

// What one look along the front finds: where the first line end is (n when
// none is) and how many plain characters lead up to it.
struct FrontScan {
    qsizetype end;
    qsizetype plain;
};

// A data line is plain up to its line end (neither is plain), so the run of
// plain characters is looked along first, and the line end is searched
// for only behind a character that is neither.
FrontScan scanFront(const char16_t* s, qsizetype n) {
    const qsizetype at = plainRun(s, 0, n);
    if (at == n) return {n, n};
    // Behind the run of plain characters: the line end, or the first
    // character of the line that is neither.
    if (isLineEnd(s[at])) return {at, at};
    return {at + 1 + lineEndIn(s + at + 1, n - at - 1), at};
}
} // namespace

qsizetype plainRunEnd(const char16_t* s, qsizetype i, qsizetype end) { return plainRun(s, i, end); }

qsizetype InputQueue::indexOf(QChar c, qsizetype from) const {
    const qsizetype i = buf_.indexOf(c, head_ + from);
    return i < 0 ? -1 : i - head_;
}

qsizetype InputQueue::indexOf(QStringView s, qsizetype from) const {
    const qsizetype i = QStringView(buf_).indexOf(s, head_ + from);
    return i < 0 ? -1 : i - head_;
}

qsizetype InputQueue::findFirstLineEnd() const {
    // Text appended since a look that found none is all that is new.
    const qsizetype from = end_ == -1 ? head_ + scanned_ : head_;
    const qsizetype n = std::max<qsizetype>(0, buf_.size() - from);
    const FrontScan scan = scanFront(reinterpret_cast<const char16_t*>(buf_.constData()) + from, n);
    // The plain run goes on only where all that was looked at before was plain.
    if (plain_ == from) plain_ = from + scan.plain;
    const qsizetype at = scan.end < n ? from + scan.end : -1;
    end_ = at;
    scanned_ = size();
    return at < 0 ? -1 : at - head_;
}

void InputQueue::append(QStringView s, const OriginRef& origin) {
    const qint64 back = front_ + size();
    append(s);
    if (!origin || s.isEmpty()) return;
    if (!marks_.empty() && marks_.back().to == back && marks_.back().origin == origin) marks_.back().to += s.size();
    else marks_.push_back({back, back + s.size(), origin});
}

void InputQueue::prepend(QStringView s, const OriginRef& origin) {
    const qsizetype n = s.size();
    if (n == 0) return;
    end_ = kUnknown;
    if (origin) {
        auto joined = std::find_if(marks_.begin(), marks_.end(),
                                   [&](const Mark& m) { return m.from == front_ && m.origin == origin; });
        if (joined != marks_.end()) joined->from -= n;
        else marks_.push_back({front_ - n, front_, origin});
    }
    if (n > head_) {
        // Make room in front: as much again as is queued, so a run of front
        // insertions costs amortised time proportional to what they insert.
        const qsizetype live = size();
        const qsizetype room = std::max<qsizetype>({n, live, 256});
        QString grown;
        grown.reserve(room + live + 64);
        grown.resize(room);
        grown.append(QStringView(buf_).mid(head_));
        buf_ = std::move(grown);
        head_ = room;
    }
    workEnd_ = std::max(workEnd_, front_);
    // The places of text put in front run back from the front, over text
    // taken before: no read may cover them.
    if (nextArrival_ < arrivals_.size()) keepArrivalsBehindFront();
    head_ -= n;
    front_ -= n;
    plain_ = head_;
    std::copy(s.begin(), s.end(), buf_.begin() + head_);
    notePeak();
}

void InputQueue::replaceFront(qsizetype n, QStringView s, const OriginRef& origin) {
    n = std::min(n, size());
    const qsizetype work = frontWork();
    // The text written anew arrived when the line end it ends with did
    // (line feeds behind that end are what the rewriting drops). Asked
    // before the text goes: a queue it empties forgets its reads.
    const bool reads = nextArrival_ < arrivals_.size() && n > 0;
    qint64 lineEnd = 0;
    WallTime when;
    bool arrived = false;
    if (reads) {
        qsizetype i = n - 1;
        while (i > 0 && at(i) == u'\n') --i;
        lineEnd = front_ + i;
        arrived = markedArrivalOf(i, when);
    }
    // The reads from here on still count: putting the new text in front
    // passes over those that end by the old text's end.
    const std::size_t firstRead = nextArrival_;
    const qint64 end = front_ + n;
    dropFront(n);
    prepend(s, origin);
    if (!arrivals_.empty()) nextArrival_ = firstRead;
    if (reads) carryArrivalOver(front_, lineEnd, end, arrived ? &when : nullptr);
    // All of it put in front, it is so still with its new length; a front
    // that only began with such text keeps as much of it.
    const qsizetype kept = work >= n ? work - n + s.size() : std::min(work, s.size());
    workEnd_ = front_ + kept;
}

QString InputQueue::takeFront(qsizetype n) {
    n = std::min(n, size());
    QString out = buf_.mid(head_, n);
    dropFront(n);
    return out;
}

// dropFront calls this only when one of the three cases below holds; a case
// added here is to be added to dropFront's condition in InputQueue.h as well.
void InputQueue::tidyFront() {
    if (head_ == buf_.size()) clear();
    // Spent room in front is dropped once it is well over twice the live
    // text, so the copy is paid for by the characters consumed since the last
    // one and a fresh run of front insertions keeps its room.
    else if (head_ > 2 * size() + 4096) dropTaken();
    // Most text has no origin marks: nothing to forget then.
    if (!marks_.empty()) forgetTakenMarks();
}

void InputQueue::dropBack(qsizetype n) {
    buf_.chop(std::min(n, size()));
    end_ = kUnknown;
    plain_ = std::min(plain_, buf_.size());
    const qint64 back = front_ + size();
    while (arrivals_.size() > nextArrival_ && arrivals_.back().from >= back) arrivals_.pop_back();
    if (arrivals_.size() > nextArrival_) arrivals_.back().to = std::min(arrivals_.back().to, back);
    workEnd_ = std::min(workEnd_, back);
    for (Mark& m : marks_) m.to = std::min(m.to, back);
    std::erase_if(marks_, [](const Mark& m) { return m.to <= m.from; });
}

// A mark keeps only what still waits, so text put in front later, whose
// places run back from the front, never falls inside it.
void InputQueue::forgetTakenMarks() {
    if (marks_.empty()) return;
    for (Mark& m : marks_) m.from = std::max(m.from, front_);
    std::erase_if(marks_, [](const Mark& m) { return m.to <= m.from; });
}

OriginRef InputQueue::markedOriginOf(qsizetype from, qsizetype n) const {
    const qint64 start = front_ + from, end = start + n;
    for (const Mark& m : marks_)
        if (m.from < end && m.to > start) return m.origin;
    return nullptr;
}

void InputQueue::noteArrival(qint64 from, const WallTime& when) {
    const qint64 back = front_ + size();
    from = std::max(from, front_);
    if (!arrivals_.empty()) from = std::max(from, arrivals_.back().to);
    if (from >= back) return;
    while (nextArrival_ < arrivals_.size() && arrivals_[nextArrival_].to <= front_) ++nextArrival_;
    // The spent notes go once they are as many as those still to come, so
    // dropping them costs in proportion to the reads noted.
    if (nextArrival_ >= 64 && 2 * nextArrival_ >= arrivals_.size()) {
        arrivals_.erase(arrivals_.begin(), arrivals_.begin() + std::ptrdiff_t(nextArrival_));
        nextArrival_ = 0;
    }
    arrivals_.push_back({from, back, when});
}

void InputQueue::keepArrivalsBehindFront() {
    while (nextArrival_ < arrivals_.size() && arrivals_[nextArrival_].to <= front_) ++nextArrival_;
    if (nextArrival_ < arrivals_.size()) arrivals_[nextArrival_].from = std::max(arrivals_[nextArrival_].from, front_);
}

bool InputQueue::markedArrivalOf(qsizetype i, WallTime& when) const {
    const qint64 at = front_ + i;
    // Lines are taken in the order their text came, so every read that
    // ended before this line's end is spent.
    while (nextArrival_ < arrivals_.size() && arrivals_[nextArrival_].to <= at) ++nextArrival_;
    if (nextArrival_ == arrivals_.size() || arrivals_[nextArrival_].from > at) return false;
    when = arrivals_[nextArrival_].when;
    return true;
}

// The front up to `end` was written anew and now starts at newFrom: when the
// line end it ended with (at lineEnd) came in a read (`when`), that read
// covers all of the new text; reads that came within the old text after
// that line end brought only what the rewriting dropped.
void InputQueue::carryArrivalOver(qint64 newFrom, qint64 lineEnd, qint64 end, const WallTime* when) {
    while (nextArrival_ < arrivals_.size() && arrivals_[nextArrival_].to <= lineEnd) ++nextArrival_;
    const std::size_t covering = nextArrival_;
    // Putting the new text in front kept the read that brought the line end
    // behind the old front: it still starts by `end`.
    const bool covered = when && covering < arrivals_.size() && arrivals_[covering].from <= end;
    const std::size_t from = covered ? covering + 1 : covering;
    std::size_t past = from;
    while (past < arrivals_.size() && arrivals_[past].to <= end) ++past;
    if (past < arrivals_.size() && arrivals_[past].from < end) arrivals_[past].from = end;
    arrivals_.erase(arrivals_.begin() + std::ptrdiff_t(from), arrivals_.begin() + std::ptrdiff_t(past));
    if (!when) return;
    if (!covered) {
        // The read was forgotten with the emptied queue: the new text is all it left.
        arrivals_.insert(arrivals_.begin() + std::ptrdiff_t(covering), Arrival{newFrom, end, *when});
        return;
    }
    Arrival& read = arrivals_[covering];
    read.from = newFrom;
    read.to = std::max(read.to, end);
}

qsizetype InputQueue::frontRunLength() const {
    const qint64 back = front_ + size();
    qint64 end = back;
    for (const Mark& m : marks_) {
        if (m.from <= front_ && m.to > front_) return qsizetype(std::min(m.to, back) - front_);
        end = std::min(end, m.from);
    }
    return qsizetype(end - front_);
}

void InputQueue::dropTaken() {
    buf_.remove(0, head_);
    if (end_ >= 0) end_ -= head_;
    plain_ -= head_;
    head_ = 0;
}
