#pragma once
// The channel tables, channels 0 to 99: statistics and settings. "?" in a
// statistic means nothing has been recorded yet.
#include "shared/Value.h"
#include <array>

// A channel's multiplier or offset as it was set, with its number read once
// on setting: every value of the channel is scaled by it, and setting it is
// the only way to change it, so the two always agree.
class ScaleSetting {
public:
    ScaleSetting& operator=(const Value& v) {
        value_ = v;
        number_ = v.toNumber();
        return *this;
    }
    operator const Value&() const { return value_; }
    double toNumber() const { return number_; }
    QString toText() const { return value_.toText(); }
    bool isEmpty() const { return value_.isEmpty(); }
    friend bool operator==(const ScaleSetting& a, const Value& b) { return a.value_ == b; }

private:
    Value value_;
    double number_ = 0;
};

// A channel statistic counted value by value: a number, the common case, is
// kept as a plain number with a mark that it holds one, so counting a value
// costs no value writes; anything else (nothing yet, "?", a text a macro
// set) is kept as it was set. It reads as the same value either way.
class ChannelStat {
public:
    ChannelStat() = default;
    ChannelStat& operator=(double n) {
        number_ = n;
        isNumber_ = true;
        return *this;
    }
    ChannelStat& operator=(const Value& v) {
        isNumber_ = v.isNumber();
        if (isNumber_) number_ = v.toNumber();
        else other_ = v;
        return *this;
    }

    // The statistic as the value it holds: every reader goes through this.
    Value value() const { return isNumber_ ? Value(number_) : other_; }
    operator Value() const { return value(); }

    bool isNumber() const { return isNumber_; }
    double toNumber() const { return isNumber_ ? number_ : other_.toNumber(); }
    QString toText() const { return value().toText(); }
    Value::Kind kind() const { return isNumber_ ? Value::Kind::Number : other_.kind(); }
    bool isEmpty() const { return !isNumber_ && other_.isEmpty(); }
    bool isText() const { return !isNumber_ && other_.isText(); }
    bool isNumeric() const { return isNumber_ || other_.isNumeric(); }
    friend bool operator==(const ChannelStat& a, const Value& b) { return a.value() == b; }

private:
    double number_ = 0;
    bool isNumber_ = false;
    Value other_;
};

struct ChannelTables {
    static constexpr int kChannels = 100;
    template <size_t N> using Row = std::array<Value, N>;
    using StatRow = std::array<ChannelStat, kChannels>;

    // The numbers counted value by value, and the clock texts of the value
    // and of the extremes.
    StatRow AinVal, AinPTime, AinMin, AinMax, AinAve, AinCount, AinAccum, AinPTimeMax, AinPTimeMin;
    Row<kChannels> AinTime, AinTimeMin, AinTimeMax;
    Row<11> ChanColor;              // 0 to 10
    std::array<ScaleSetting, 101> ChanSpan, ChanOffset;  // 0 to 100; a plotted value is field * span + offset

    // True when the channel's values are plotted and logged as they came.
    bool unscaled(size_t ch) const { return ChanSpan[ch].toNumber() == 1 && ChanOffset[ch].toNumber() == 0; }
    double scaled(double v, size_t ch) const { return v * ChanSpan[ch].toNumber() + ChanOffset[ch].toNumber(); }
};
