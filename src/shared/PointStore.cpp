#include "shared/PointStore.h"
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {
template <typename T> void moveDown(std::vector<T>& v, size_t from, size_t count) {
    std::memmove(v.data(), v.data() + from, count * sizeof(T));
}
constexpr auto kEmpty = static_cast<std::uint8_t>(PointStore::Slot::Empty);
constexpr auto kChannel = static_cast<std::uint8_t>(PointStore::Slot::Channel);
constexpr auto kText = static_cast<std::uint8_t>(PointStore::Slot::Text);

// A table of n slots, all `value`. A store of the same size is filled where
// it lies: giving back and taking again the memory of a large store (and
// touching every fresh page) held the window for a second at ten million
// records. A store of another size is made anew, so a smaller one gives its
// memory back.
template <typename T> void renew(std::vector<T>& table, size_t n, T value) {
    if (table.size() == n)
        std::fill(table.begin(), table.end(), value);
    else
        table = std::vector<T>(n, value);
}

// A time of the segment as the drawing code writes it: short form without the
// blank a time that is not negative has in front (a negative one keeps its sign).
QString segmentTime(double v) { return bareShortText(v); }

// A full store that is never flushed replaces its last slot line after
// line; the stamps and texts it replaced would pile up for as long as lines
// come. Once a side table holds well over one entry per record, only the
// entries in use are kept: a pass over the store once per as many lines as
// it holds.
bool outgrown(size_t entries, size_t records) { return entries > 2 * records + 64; }

// Maps the run of stamp indexes from k on that are all `from` to `onto` and
// returns where the run ends. The records of a line, and the lines of a
// second, share their stamp, so the runs are long: four are looked at and
// written at a time.
size_t mapRun(std::uint32_t* stamp, size_t k, size_t to, std::uint32_t from, std::uint32_t onto) {
    constexpr std::uint64_t kTwice = 0x100000001u;
    const std::uint64_t fromTwo = from * kTwice, ontoTwo = onto * kTwice;
    for (; k + 4 <= to; k += 4) {
        std::uint64_t first, second;
        std::memcpy(&first, stamp + k, sizeof first);
        std::memcpy(&second, stamp + k + 2, sizeof second);
        if (((first ^ fromTwo) | (second ^ fromTwo)) != 0) break;
        std::memcpy(stamp + k, &ontoTwo, sizeof ontoTwo);
        std::memcpy(stamp + k + 2, &ontoTwo, sizeof ontoTwo);
    }
    for (; k < to && stamp[k] == from; ++k) stamp[k] = onto;
    return k;
}

// The kind of a channel record.
QString channelKind(int channel) { return QString(u'A') + QChar(u'0' + channel); }

// The text form of a channel record: the segment the drawing code draws.
QString segmentText(double x1, double y1, double time, double y2, const QString& colour) {
    return QStringLiteral("^LINE ") + segmentTime(x1) + u',' + numberText(y1) + u',' + segmentTime(time) + u',' +
           numberText(y2) + u',' + colour + u' ';
}
} // namespace

QString pointKind(const QString& kind) { return kind.left(3); }

unsigned PointStore::nextGeneration() {
    static std::atomic<unsigned> last{0};
    return ++last;
}

void PointStore::reset(int maxPoints) {
    const size_t n = static_cast<size_t>(std::max(maxPoints, 0)) + 1;
    renew<std::uint8_t>(tag_, n, kEmpty);
    renew<std::int16_t>(chan_, n, 0);
    renew(time_, n, 0.0);
    renew(a_, n, 0.0);
    renew(b_, n, 0.0);
    renew(c_, n, 0.0);
    renew<std::uint32_t>(stamp_, n, 0);
    renew<std::uint16_t>(colour_, n, 0);
    texts_.clear();
    stamps_.assign(1, QString());
    // A channel coloured by its value may have filled the table: its memory goes too.
    std::vector<Colour>().swap(colours_);
    colourAt_ = {};
    head_ = 0;
    DatPointer = 0;
    generation_ = nextGeneration();
}

int PointStore::stampIndex(const QString& stamp) {
    // Asked for every data line, nearly always with the very text asked for
    // last: that is answered at once, and the rest is done aside, so that
    // the answer sets up nothing for it.
    struct Aside {
        [[gnu::noinline]] static int index(PointStore& s, const QString& stamp) {
            if (s.stamps_.empty()) s.stamps_.assign(1, QString());
            if (stamp.isEmpty()) return 0;
            const QString& last = s.stamps_.back();
            if (last == stamp) return static_cast<int>(s.stamps_.size()) - 1;
            if (outgrown(s.stamps_.size(), s.tag_.size())) s.compactTables(s.size());
            s.stamps_.push_back(stamp);
            return static_cast<int>(s.stamps_.size()) - 1;
        }
    };
    if (!stamps_.empty() && !stamp.isEmpty() && stamps_.back().constData() == stamp.constData())
        return static_cast<int>(stamps_.size()) - 1;
    return Aside::index(*this, stamp);
}

int PointStore::colourIndex(const QString& text, const QColor& colour) {
    // A channel coloured by its value asks for a new colour with every point:
    // found by its text, not by a look through every colour so far.
    const auto [from, to] = colourAt_.equal_range(text);
    for (auto at = from; at != to; ++at)
        if (colours_[at->second].colour == colour) return static_cast<int>(at->second);
    colours_.push_back({text, colour});
    const auto k = static_cast<std::uint32_t>(colours_.size() - 1);
    colourAt_.emplace(text, k);
    return static_cast<int>(k);
}

PointStore::TextRecord& PointStore::textRecord(int i) {
    const size_t k = place(i);
    // A text slot written again keeps its entry, so a full store that keeps
    // replacing its last slot does not grow the side table.
    if (tag_[k] != kText) {
        if (outgrown(texts_.size(), tag_.size())) compactTables(size());
        tag_[k] = kText;
        a_[k] = static_cast<double>(texts_.size());
        texts_.push_back({});
    }
    return texts_[textIndex(i)];
}

void PointStore::set(int i, const PointRecord& r) {
    if (static_cast<size_t>(i) >= tag_.size()) throw std::out_of_range("Subscript out of range");
    if (r.kind.isEmpty() && r.stamp.isEmpty() && r.text.isEmpty() && r.time == 0 && r.chan == 0) {
        clear(i);
        return;
    }
    const size_t k = place(i);
    TextRecord& t = textRecord(i);
    t.kind = pointKind(r.kind);
    t.text = r.text;
    time_[k] = r.time;
    chan_[k] = static_cast<std::int16_t>(r.chan);
    stamp_[k] = static_cast<std::uint32_t>(stampIndex(r.stamp));
}

void PointStore::setKind(int i, const QString& kind) {
    if (static_cast<size_t>(i) >= tag_.size()) throw std::out_of_range("Subscript out of range");
    if (slot(i) == Slot::Text) {
        texts_[textIndex(i)].kind = pointKind(kind);
        return;
    }
    // The record's other fields follow; until then it reads as this kind alone.
    const size_t k = place(i);
    textRecord(i) = {pointKind(kind), QString()};
    time_[k] = 0;
    chan_[k] = 0;
    stamp_[k] = 0;
}

void PointStore::clear(int i) {
    if (static_cast<size_t>(i) >= tag_.size()) throw std::out_of_range("Subscript out of range");
    const size_t k = place(i);
    if (tag_[k] == kText) texts_[textIndex(i)] = {};
    tag_[k] = kEmpty;
    chan_[k] = 0;
    time_[k] = 0;
    a_[k] = b_[k] = c_[k] = 0;
    stamp_[k] = 0;
    colour_[k] = 0;
}

void PointStore::write(const PointRecord& record) {
    if (tag_.empty()) reset(0);
    set(DatPointer, record);
    if (DatPointer < MaxPoints()) ++DatPointer;
}

void PointStore::writeChannelAside(int channel, double time, double x1, double y1, double y2, int colour, int stamp) {
    if (tag_.empty()) reset(0);
    // A slot names one of the first 65,536 colours: a point in a later one
    // (a channel coloured by its value) keeps its segment as text, so that it
    // is drawn again and saved in its own colour.
    if (static_cast<unsigned>(colour) > std::numeric_limits<std::uint16_t>::max()) {
        const QString& colourText = colours_[static_cast<size_t>(colour)].text;
        set(DatPointer, {channelKind(channel), stamps_[static_cast<size_t>(stamp)], time,
                         segmentText(x1, y1, time, y2, colourText), channel + 1});
        if (DatPointer < MaxPoints()) ++DatPointer;
        return;
    }
    // A text slot written over gives up its text.
    const size_t k = place(DatPointer);
    if (tag_[k] == kText) {
        texts_[textIndex(DatPointer)] = {};
        tag_[k] = kEmpty;
    }
    writeChannel(channel, time, x1, y1, y2, colour, stamp);
}

QString PointStore::kind(int i) const {
    switch (slot(i)) {
    case Slot::Channel: return channelKind(channel(i));
    case Slot::Text: return texts_[textIndex(i)].kind;
    default: return QString();
    }
}

QChar PointStore::kindAt(int i, int k) const {
    switch (slot(i)) {
    case Slot::Channel: return k == 0 ? QChar(u'A') : k == 1 ? QChar(u'0' + channel(i)) : QChar(u' ');
    case Slot::Text: {
        const QString& kind = texts_[textIndex(i)].kind;
        return k < kind.size() ? kind[k] : QChar(u' ');
    }
    default: return QChar(u' ');
    }
}

QString PointStore::stamp(int i) const { return stamps_[stamp_[place(i)]]; }

QString PointStore::text(int i) const {
    switch (slot(i)) {
    case Slot::Channel: return segmentText(x1(i), y1(i), time(i), y2(i), colourText(i));
    case Slot::Text: return texts_[textIndex(i)].text;
    default: return QString();
    }
}

int PointStore::lastRecord() const {
    if (tag_.empty()) return -1;
    const int ptr = std::clamp(DatPointer, 0, size() - 1);
    return hasText(ptr) ? ptr : ptr - 1;
}

bool PointStore::hasText(int i) const {
    switch (slot(i)) {
    case Slot::Channel: return true;
    case Slot::Text: return !texts_[textIndex(i)].text.isEmpty();
    default: return false;
    }
}

PointRecord PointStore::at(int i) const {
    if (static_cast<size_t>(i) >= tag_.size()) throw std::out_of_range("Subscript out of range");
    if (slot(i) == Slot::Empty) return {};
    return {kind(i), stamp(i), time(i), text(i), chan(i)};
}

void PointStore::straighten() {
    if (head_ == 0) return;
    const auto h = static_cast<std::ptrdiff_t>(head_);
    const auto turn = [h](auto& v) { std::rotate(v.begin(), v.begin() + h, v.end()); };
    turn(tag_);
    turn(chan_);
    turn(time_);
    turn(a_);
    turn(b_);
    turn(c_);
    turn(stamp_);
    turn(colour_);
    head_ = 0;
}

void PointStore::moveToFront(int from, int count) {
    if (from <= 0 || count <= 0) return;
    straighten();
    const auto f = static_cast<size_t>(from);
    const auto n = std::min(static_cast<size_t>(count), tag_.size() - std::min(f, tag_.size()));
    moveDown(tag_, f, n);
    moveDown(chan_, f, n);
    moveDown(time_, f, n);
    moveDown(a_, f, n);
    moveDown(b_, f, n);
    moveDown(c_, f, n);
    moveDown(stamp_, f, n);
    moveDown(colour_, f, n);
    // The slots moved from stay as they were until cleared; the side tables
    // are compacted then.
    generation_ = nextGeneration();
}

void PointStore::clearPlaces(size_t from, size_t to) {
    if (from >= to) return;
    const auto fill = [from, to](auto& v, auto value) {
        std::fill(v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to), value);
    };
    // Only the fields read whatever the slot holds: the segment's numbers,
    // the text's index and the colour are read for a channel or text slot
    // alone, and whatever takes the slot writes them. A flush empties a
    // quarter of a store of many thousands.
    fill(tag_, kEmpty);
    fill(chan_, std::int16_t{0});
    fill(time_, 0.0);
    fill(stamp_, std::uint32_t{0});
}

void PointStore::clearFrom(int first) {
    const auto f = static_cast<size_t>(std::max(first, 0));
    if (f >= tag_.size()) return;
    // Records first..MaxPoints sit from place(first) on, through the end of
    // the tables and on from their start.
    const size_t start = place(static_cast<int>(f));
    const size_t count = tag_.size() - f;
    const size_t toEnd = std::min(count, tag_.size() - start);
    clearPlaces(start, start + toEnd);
    clearPlaces(0, count - toEnd);
    compactTables(static_cast<int>(f));
    // Colour indexes may change only here and at a reset, where the
    // generation tells their holders to look them up again.
    if (outgrown(colours_.size(), tag_.size())) compactColours(static_cast<int>(f));
    generation_ = nextGeneration();
}

void PointStore::keepFrom(int from, int count) {
    const auto f = static_cast<size_t>(std::max(from, 0));
    const auto n = static_cast<size_t>(std::max(count, 0));
    if (f == 0 || n == 0 || f + n > tag_.size()) {
        moveToFront(from, count);
        clearFrom(count);
        return;
    }
    // Record 0 becomes the one at from; what came before it is emptied with
    // the rest.
    head_ = place(static_cast<int>(f));
    clearFrom(static_cast<int>(n));
}

// Keeps only the texts and stamps that records 0..used-1 refer to, each
// table in the order its records come. A flush keeps a store of many
// thousands, so each table gets a pass of its own: the texts only where
// there are any, the stamps with the last one remembered, as the records of
// a line, and of a second, share theirs.
void PointStore::compactTables(int used) {
    const size_t size = tag_.size();
    const size_t n = std::min(static_cast<size_t>(std::max(used, 0)), size);
    // The records' places: head_ on to the tables' end, then on from their start.
    const size_t firstRun = std::min(n, size - head_);
    const std::pair<size_t, size_t> runs[] = {{head_, head_ + firstRun}, {0, n - firstRun}};
    const std::uint8_t* tag = tag_.data();
    if (!texts_.empty()) {
        std::vector<TextRecord> texts;
        for (const auto& [from, to] : runs)
            for (size_t k = from; k < to; ++k) {
                if (tag[k] != kText) continue;
                texts.push_back(std::move(texts_[static_cast<size_t>(a_[k])]));
                a_[k] = static_cast<double>(texts.size() - 1);
            }
        texts_ = std::move(texts);
    }
    std::vector<QString> stamps(1, QString());
    std::vector<std::uint32_t> stampMap(stamps_.size(), 0);
    std::uint32_t* stamp = stamp_.data();
    const size_t known = stampMap.size();
    std::uint32_t lastFrom = 0, lastTo = 0; // stamp 0, no stamp, stays 0
    for (const auto& [from, to] : runs)
        for (size_t k = from; k < to; ++k) {
            k = mapRun(stamp, k, to, lastFrom, lastTo);
            if (k == to) break;
            const std::uint32_t s = stamp[k];
            if (s == 0 || s >= known || tag[k] == kEmpty) continue;
            std::uint32_t& mapped = stampMap[s];
            if (mapped == 0) {
                stamps.push_back(std::move(stamps_[s]));
                mapped = static_cast<std::uint32_t>(stamps.size() - 1);
            }
            stamp[k] = mapped;
            lastFrom = s;
            lastTo = mapped;
        }
    stamps_ = std::move(stamps);
}

// Keeps only the colours that the channel records 0..used-1 are drawn in,
// in the order the records come.
void PointStore::compactColours(int used) {
    const size_t size = tag_.size();
    const size_t n = std::min(static_cast<size_t>(std::max(used, 0)), size);
    const size_t firstRun = std::min(n, size - head_);
    const std::pair<size_t, size_t> runs[] = {{head_, head_ + firstRun}, {0, n - firstRun}};
    constexpr auto kNone = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> map(colours_.size(), kNone);
    std::vector<Colour> colours;
    for (const auto& [from, to] : runs)
        for (size_t k = from; k < to; ++k) {
            if (tag_[k] != kChannel) {
                colour_[k] = 0;
                continue;
            }
            std::uint32_t& mapped = map[colour_[k]];
            if (mapped == kNone) {
                colours.push_back(std::move(colours_[colour_[k]]));
                mapped = static_cast<std::uint32_t>(colours.size() - 1);
            }
            colour_[k] = static_cast<std::uint16_t>(mapped);
        }
    colours_ = std::move(colours);
    colourAt_ = {};
    for (size_t k = 0; k < colours_.size(); ++k) colourAt_.emplace(colours_[k].text, static_cast<std::uint32_t>(k));
}

size_t PointStore::bytesHeld() const {
    size_t bytes = tag_.capacity() + chan_.capacity() * 2 + (time_.capacity() + a_.capacity() + b_.capacity() + c_.capacity()) * 8 +
                   stamp_.capacity() * 4 + colour_.capacity() * 2;
    for (const TextRecord& t : texts_) bytes += sizeof t + size_t(t.kind.capacity() + t.text.capacity()) * 2;
    for (const QString& s : stamps_) bytes += sizeof s + size_t(s.capacity()) * 2;
    for (const Colour& c : colours_) bytes += sizeof c + size_t(c.text.capacity()) * 2;
    bytes += colourAt_.size() * (sizeof(QString) + 2 * sizeof(void*) + sizeof(std::uint32_t));
    return bytes;
}
