#pragma once
// The channel tables, channels 0 to 99: statistics and settings. "?" in a
// statistic means nothing has been recorded yet.
#include "shared/Origin.h"
#include "shared/Value.h"
#include <array>
#include <cstdint>

// A channel's multiplier or offset as it was set, with its number read once
// on setting: every value of the channel is scaled by it, and setting it is
// the only way to change it, so the two always agree.
class ScaleSetting {
public:
    // Every way to make or set one is counted as a change (see changes()).
    ScaleSetting() { ++changes_; }
    ScaleSetting(const ScaleSetting& o) : value_(o.value_), number_(o.number_) { ++changes_; }
    ScaleSetting& operator=(const ScaleSetting& o) {
        value_ = o.value_;
        number_ = o.number_;
        ++changes_;
        return *this;
    }
    ScaleSetting& operator=(const Value& v) {
        value_ = v;
        number_ = v.toNumber();
        ++changes_;
        return *this;
    }
    // How many times any channel's multiplier or offset was made or set: what
    // is worked out from them is current while this stays as it was then.
    static std::uint64_t changes() { return changes_; }
    operator const Value&() const { return value_; }
    double toNumber() const { return number_; }
    QString toText() const { return value_.toText(); }
    bool isEmpty() const { return value_.isEmpty(); }
    friend bool operator==(const ScaleSetting& a, const Value& b) { return a.value_ == b; }

private:
    static inline std::uint64_t changes_ = 0;
    Value value_;
    double number_ = 0;
};

// A channel's counted statistics, kept together: every value of the channel
// writes most of them, so they share one or two cache lines. A statistic
// holding a number, the common case, is kept as a plain number with a mark
// that it holds one, so counting a value costs no value writes; anything else
// (nothing yet, "?", a text a macro set) is kept as it was set, away from the
// numbers. The average is kept as the sum and count it comes from while the
// values count it, and divided out when it is read.
struct alignas(64) ChannelCounts {
    enum Stat : std::uint8_t { Val, PTime, Min, Max, PTimeMin, PTimeMax, Count, Accum, Ave, kStats };
    static constexpr std::uint16_t bit(Stat s) { return std::uint16_t(1u << s); }

    std::array<double, kStats> number{};
    std::uint16_t numbers = 0; // bit(s): statistic s holds number[s]
    bool averaged = false;     // the average is number[Accum] / number[Count]
    Value time, timeMin, timeMax; // the clock texts of the value and of the extremes
    std::array<Value, kStats> other;

    // The value is the one statistic a line's text can reach: the others are
    // numbers counted from the values, "?" and the clock's stamps. It keeps
    // the origin of the work that wrote it, and a token that reads any of
    // the channel's statistics carries that origin (shared/Origin.h).
    const OriginRef& origin() const { return origin_; }
    // Every write of the value comes through here, as work of origin by
    // writes it, by the rule of every store (keepWrittenOrigin); changed()
    // says whether the write changes the value. A write by the work that
    // wrote last costs one compare, so the controller's data lines pay
    // nothing more.
    template <typename Changed> void valueWritten(const OriginRef& by, Changed&& changed) {
        if (origin_ != by) [[unlikely]]
            keepWrittenOrigin(origin_, by, changed());
    }
    double average() const { return averaged ? number[Accum] / number[Count] : number[Ave]; }
    // The average as its own number again, before the sum or the count it
    // comes from is set by hand.
    void settleAverage() {
        if (!averaged) return;
        number[Ave] = number[Accum] / number[Count];
        averaged = false;
    }

private:
    OriginRef origin_;
};

// One statistic of one channel, as the tables hand it out: it reads and is
// set as the value it holds.
class ChannelStat {
public:
    ChannelStat(ChannelCounts& c, ChannelCounts::Stat s) : c_(&c), s_(s) {}
    ChannelStat(const ChannelStat&) = default;
    ChannelStat& operator=(const ChannelStat& o) { return *this = o.value(); }
    // A write by the work running now.
    ChannelStat& operator=(double n) {
        if (s_ == ChannelCounts::Val)
            c_->valueWritten(workOrigin(), [&] { return !isNumber() || c_->number[s_] != n; });
        store(n);
        return *this;
    }
    ChannelStat& operator=(const Value& v) { return assign(v, workOrigin()); }
    // A write of a value that comes with the origin of its own source.
    ChannelStat& assign(const Value& v, const OriginRef& by) {
        if (s_ == ChannelCounts::Val) c_->valueWritten(by, [&] { return !(value() == v); });
        if (v.isNumber()) {
            store(v.toNumber());
            return *this;
        }
        prepare();
        c_->numbers &= std::uint16_t(~ChannelCounts::bit(s_));
        c_->other[s_] = v;
        return *this;
    }

    // The statistic as the value it holds: every reader goes through this.
    Value value() const { return isNumber() ? Value(number()) : c_->other[s_]; }
    operator Value() const { return value(); }

    bool isNumber() const { return c_->numbers & ChannelCounts::bit(s_); }
    double toNumber() const { return isNumber() ? number() : c_->other[s_].toNumber(); }
    QString toText() const { return value().toText(); }
    Value::Kind kind() const { return isNumber() ? Value::Kind::Number : c_->other[s_].kind(); }
    bool isEmpty() const { return !isNumber() && c_->other[s_].isEmpty(); }
    bool isText() const { return !isNumber() && c_->other[s_].isText(); }
    bool isNumeric() const { return isNumber() || c_->other[s_].isNumeric(); }
    friend bool operator==(const ChannelStat& a, const Value& b) { return a.value() == b; }

private:
    double number() const { return s_ == ChannelCounts::Ave ? c_->average() : c_->number[s_]; }
    void store(double n) {
        prepare();
        c_->number[s_] = n;
        c_->numbers |= ChannelCounts::bit(s_);
    }
    // Setting the average by hand ends its working out; setting the sum or
    // the count leaves the average as it was.
    void prepare() {
        if (s_ == ChannelCounts::Ave) c_->averaged = false;
        else if (s_ == ChannelCounts::Count || s_ == ChannelCounts::Accum) c_->settleAverage();
    }

    ChannelCounts* c_;
    ChannelCounts::Stat s_;
};

struct ChannelTables {
    static constexpr int kChannels = 100;
    template <size_t N> using Row = std::array<Value, N>;
    using Counts = std::array<ChannelCounts, kChannels>;

    // A statistic of every channel, read and set channel by channel.
    class StatColumn {
    public:
        StatColumn(Counts& c, ChannelCounts::Stat s) : c_(&c), s_(s) {}
        StatColumn(const StatColumn&) = delete;
        StatColumn& operator=(const StatColumn&) = delete;
        ChannelStat operator[](size_t ch) const { return {(*c_)[ch], s_}; }
        static constexpr size_t size() { return kChannels; }

        struct Iterator {
            ChannelCounts* at;
            ChannelCounts::Stat s;
            ChannelStat operator*() const { return {*at, s}; }
            Iterator& operator++() { return ++at, *this; }
            bool operator!=(const Iterator& o) const { return at != o.at; }
        };
        Iterator begin() const { return {c_->data(), s_}; }
        Iterator end() const { return {c_->data() + kChannels, s_}; }

    private:
        Counts* c_;
        ChannelCounts::Stat s_;
    };
    // The clock texts of every channel's value or extreme.
    class StampColumn {
    public:
        StampColumn(Counts& c, Value ChannelCounts::*m) : c_(&c), m_(m) {}
        StampColumn(const StampColumn&) = delete;
        StampColumn& operator=(const StampColumn&) = delete;
        Value& operator[](size_t ch) const { return (*c_)[ch].*m_; }
        static constexpr size_t size() { return kChannels; }

    private:
        Counts* c_;
        Value ChannelCounts::*m_;
    };

    ChannelTables() = default;
    ChannelTables(const ChannelTables&) = delete; // the columns point into this very record
    ChannelTables& operator=(const ChannelTables&) = delete;

    Counts counts;
    // The numbers counted value by value, and the clock texts of the value
    // and of the extremes, as columns of the channels' counts.
    StatColumn AinVal{counts, ChannelCounts::Val}, AinPTime{counts, ChannelCounts::PTime},
        AinMin{counts, ChannelCounts::Min}, AinMax{counts, ChannelCounts::Max}, AinAve{counts, ChannelCounts::Ave},
        AinCount{counts, ChannelCounts::Count}, AinAccum{counts, ChannelCounts::Accum},
        AinPTimeMax{counts, ChannelCounts::PTimeMax}, AinPTimeMin{counts, ChannelCounts::PTimeMin};
    StampColumn AinTime{counts, &ChannelCounts::time}, AinTimeMin{counts, &ChannelCounts::timeMin},
        AinTimeMax{counts, &ChannelCounts::timeMax};
    Row<11> ChanColor;              // 0 to 10
    std::array<ScaleSetting, 101> ChanSpan, ChanOffset;  // 0 to 100; a plotted value is field * span + offset

    // The origin of what the channel's statistics hold.
    const OriginRef& origin(size_t ch) const { return counts[ch].origin(); }

    // True when the channel's values are plotted and logged as they came.
    bool unscaled(size_t ch) const { return ChanSpan[ch].toNumber() == 1 && ChanOffset[ch].toNumber() == 0; }
    // How many channels from channel 0 on are all unscaled. Every line asks,
    // the multipliers and offsets change rarely: it is worked out again only
    // once one of them has been set.
    int unscaledFromStart() const {
        if (unscaledCountedAt_ != ScaleSetting::changes()) countUnscaledFromStart();
        return unscaledFromStart_;
    }
    double scaled(double v, size_t ch) const { return v * ChanSpan[ch].toNumber() + ChanOffset[ch].toNumber(); }

private:
    void countUnscaledFromStart() const {
        int n = 0;
        while (n < kChannels && unscaled(size_t(n))) ++n;
        unscaledFromStart_ = n;
        unscaledCountedAt_ = ScaleSetting::changes();
    }
    mutable std::uint64_t unscaledCountedAt_ = ~std::uint64_t(0); // never a count of changes: none made yet
    mutable int unscaledFromStart_ = 0;
};
