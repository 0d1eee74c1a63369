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

struct ChannelTables {
    static constexpr int kChannels = 100;
    template <size_t N> using Row = std::array<Value, N>;

    Row<kChannels> AinVal, AinTime, AinPTime, AinMin, AinMax, AinTimeMin, AinTimeMax,
        AinAve, AinCount, AinAccum, AinPTimeMax, AinPTimeMin;
    Row<11> ChanColor;              // 0 to 10
    std::array<ScaleSetting, 101> ChanSpan, ChanOffset;  // 0 to 100; a plotted value is field * span + offset

    // True when the channel's values are plotted and logged as they came.
    bool unscaled(size_t ch) const { return ChanSpan[ch].toNumber() == 1 && ChanOffset[ch].toNumber() == 0; }
    double scaled(double v, size_t ch) const { return v * ChanSpan[ch].toNumber() + ChanOffset[ch].toNumber(); }
};
