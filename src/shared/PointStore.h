#pragma once
// Everything the plot must be able to draw again, in arrival order: records
// indexed 0 to MaxPoints, and the index of the next record.
//
// The records are kept in a ring: record 0 may sit anywhere in the tables,
// so that dropping the oldest records at a flush moves none of the rest.
//
// A channel value of a data line, by far the most common record, is kept as
// numbers: the segment from the channel's previous point to this one and the
// index of its colour. Every other record (digital lines, drawings kept with
// the points, a controller's own "ACHN", the plain numbers of older plot
// files) keeps its text in a side table. Stamps are shared by every record
// of a line, so each slot holds the index of its stamp text. The text form
// of a channel record, "^LINE x1,y1,x2,y2,colour ", is made only when asked
// for (at, text).
#include "shared/Value.h"
#include <QColor>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct PointRecord {
    QString kind;   // at most three characters; empty slot: empty
    QString stamp;  // wall-clock stamp
    double time = 0;
    QString text;
    int chan = 0;   // channel + 1, or 0
};

class PointStore {
public:
    enum class Slot : std::uint8_t { Empty, Channel, Text };

    // Creates the records anew with indexes 0 to maxPoints, all empty, and
    // sets DatPointer to 0.
    void reset(int maxPoints);

    // Writes the record at DatPointer, then advances DatPointer unless the
    // store is full, so a full store keeps replacing its last slot.
    void write(const PointRecord& record);
    // The same for a channel value of channel 0 to 9 drawn at time from
    // (x1, y1) to (time, y2): kind "A" and the channel, chan channel + 1.
    // y1 and y2 are the numbers their general number text reads as.
    // Taken for every value of every data line, so the common case, the
    // slot's numbers and nothing else, is written where it is called.
    void writeChannel(int channel, double time, double x1, double y1, double y2, int colour, int stamp) {
        const size_t size = tag_.size();
        const int at = DatPointer;
        if (size == 0 || static_cast<unsigned>(colour) > 0xFFFFu) [[unlikely]]
            return writeChannelAside(channel, time, x1, y1, y2, colour, stamp);
        const size_t k = place(at);
        std::uint8_t* const tag = tag_.data();
        if (tag[k] == static_cast<std::uint8_t>(Slot::Text)) [[unlikely]]
            return writeChannelAside(channel, time, x1, y1, y2, colour, stamp);
        stamp_[k] = static_cast<std::uint32_t>(stamp);
        colour_[k] = static_cast<std::uint16_t>(colour);
        chan_[k] = static_cast<std::int16_t>(channel + 1);
        time_[k] = time;
        a_[k] = x1;
        b_[k] = y1;
        c_[k] = y2;
        // The tag last: a write through the byte table could change any table
        // to the compiler, which would then find each one again.
        tag[k] = static_cast<std::uint8_t>(Slot::Channel);
        if (at < static_cast<int>(size) - 1) DatPointer = at + 1;
    }

    // Index of a stamp text; the last one is found at once, as the records of
    // a line share it.
    int stampIndex(const QString& stamp);
    // Whether stampIndex(stamp) would answer i at once: i is the last stamp
    // and shares its characters with the text. A kept index is proved by it
    // whatever cleared, compacted or added stamps meanwhile.
    bool isLastStamp(int i, const QString& stamp) const {
        return !stamp.isEmpty() && i >= 0 && static_cast<size_t>(i) + 1 == stamps_.size() &&
               stamps_.back().constData() == stamp.constData();
    }
    // Index of a colour: the text the drawing code returns for it (the
    // hexadecimal digits) and the colour drawn.
    int colourIndex(const QString& text, const QColor& colour);

    int MaxPoints() const { return static_cast<int>(tag_.size()) - 1; }
    int size() const { return static_cast<int>(tag_.size()); }
    bool empty() const { return tag_.empty(); }
    bool isFull() const { return DatPointer >= MaxPoints(); }
    // The index of the last record written: the one before DatPointer, or
    // DatPointer itself once a full store keeps writing over its last slot;
    // -1 when the store holds none.
    int lastRecord() const;
    PointRecord at(int i) const;
    void set(int i, const PointRecord& record);
    void clear(int i);
    // Moves records from..from+count-1 to 0..count-1, in order, in bulk.
    void moveToFront(int from, int count);
    // Empties every record from first to the end.
    void clearFrom(int first);
    // Records from..from+count-1 become 0..count-1 and every record after
    // them is emptied: moveToFront and clearFrom(count) at once, with no
    // record moved.
    void keepFrom(int from, int count);

    // One field of record i (i inside the store).
    Slot slot(int i) const { return static_cast<Slot>(tag_[place(i)]); }
    QString kind(int i) const;
    QChar kindAt(int i, int k) const; // a blank past the kind's end
    QString stamp(int i) const;
    double time(int i) const { return time_[place(i)]; }
    QString text(int i) const;
    bool hasText(int i) const;
    int chan(int i) const { return chan_[place(i)]; }
    // Sets the kind of record i ahead of its other fields: a drawing code
    // reads the kind of the record it is drawn for.
    void setKind(int i, const QString& kind);

    // A channel record's numbers (slot(i) == Slot::Channel).
    int channel(int i) const { return chan(i) - 1; }
    double x1(int i) const { return a_[place(i)]; }
    double y1(int i) const { return b_[place(i)]; }
    double y2(int i) const { return c_[place(i)]; }
    const QColor& colour(int i) const { return colours_[colour_[place(i)]].colour; }
    const QString& colourText(int i) const { return colours_[colour_[place(i)]].text; }

    // Changes whenever records move or go (reset, flush), so that a reader
    // that let events run can tell its indexes no longer hold.
    unsigned generation() const { return generation_; }
    // Bytes held, for the benchmarks.
    size_t bytesHeld() const;

    int DatPointer = 0;

private:
    struct TextRecord {
        QString kind;
        QString text;
    };
    struct Colour {
        QString text;
        QColor colour;
    };
    // Where record i sits in the tables.
    size_t place(int i) const {
        const size_t k = head_ + static_cast<size_t>(i);
        return k >= tag_.size() ? k - tag_.size() : k;
    }
    size_t textIndex(int i) const { return static_cast<size_t>(a_[place(i)]); }
    // What writeChannel leaves to others: an empty store, a colour beyond
    // those a slot can name, a text slot written over. It makes the common
    // case of it and writes the record.
    [[gnu::noinline, gnu::cold]] void writeChannelAside(int channel, double time, double x1, double y1, double y2,
                                                        int colour, int stamp);
    // Record 0 back to the tables' start, for a move of records in bulk.
    void straighten();
    // Empties the table slots from to to-1.
    void clearPlaces(size_t from, size_t to);
    TextRecord& textRecord(int i);
    void compactTables(int used);
    void compactColours(int used);

    std::vector<std::uint8_t> tag_;
    std::vector<std::int16_t> chan_;
    std::vector<double> time_;
    std::vector<double> a_, b_, c_;   // channel: x1, y1, y2; text: a_ is the index in texts_
    std::vector<std::uint32_t> stamp_;
    std::vector<std::uint16_t> colour_;
    std::vector<TextRecord> texts_;
    std::vector<QString> stamps_;
    std::vector<Colour> colours_;
    std::unordered_multimap<QString, std::uint32_t> colourAt_; // text to its entries in colours_
    size_t head_ = 0; // where record 0 sits
    // Taken from one count for every store, so that a reader's cached index
    // can never match a generation of another store.
    static unsigned nextGeneration();
    unsigned generation_ = nextGeneration();
};

// The kind text is fixed to three characters at most; a longer one is cut.
QString pointKind(const QString& kind);
