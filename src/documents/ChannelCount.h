#pragma once
// The counting of a channel's value into its statistics, one way for every
// channel, drawn or not: the value and its times, the extremes, the count,
// the sum and the average.
#include "core/Globals.h"
#include <QString>
#include <cstddef>
#include <cstdint>

// The clock time of a value: in history mode the plot's start plus the plot
// time, else the stamp of the line being interpreted (the wall clock when
// there is none). The line's stamp is handed on as it is, so every value of
// the line shares it; a text made here is kept in `made`.
const QString& channelClock(double plotTime, QString& made);

// Takes v into the channel's extremes. An extreme is taken anew where it or
// its plot time is unset (nothing yet, or "?"): an extreme without the time
// it was met is no extreme to keep. Equal values leave an extreme and its
// times as they were.
void noteChannelExtremes(std::size_t ch, double v, double plotTime, const QString& clock);

// countChannel for a channel whose extremes, their times, the count or
// the sum are not all numbers (before its first value, after a clearing or a
// macro's text), or whose value other work wrote last.
void countChannelSlowly(std::size_t ch, double v, double plotTime, const QString& clock);

// Counts v as the channel's current value. After a channel's first value its
// extremes, their times, the count and the sum are numbers: one test of their
// marks and of the work that wrote the value last, and the value, its times,
// the extremes, count and sum are written as numbers; the average is left to
// be divided out when it is read. The times of the line's stamp are shared
// with it. Inline, since every value of every data line comes through here.
[[gnu::always_inline]] inline void countChannel(std::size_t ch, double v, double plotTime,
                                                     const QString& clock) {
    using C = ChannelCounts;
    constexpr std::uint16_t counted =
        C::bit(C::Min) | C::bit(C::Max) | C::bit(C::PTimeMin) | C::bit(C::PTimeMax) | C::bit(C::Count) | C::bit(C::Accum);
    C& c = G().chan.counts[ch];
    // Work other than the one that wrote the value last counts it through
    // the statistics, which keep the value's origin by the rule.
    if ((c.numbers & counted) != counted || c.origin() != workOrigin()) [[unlikely]]
        return countChannelSlowly(ch, v, plotTime, clock);
    c.number[C::Val] = v;
    c.number[C::PTime] = plotTime;
    c.numbers |= C::bit(C::Val) | C::bit(C::PTime) | C::bit(C::Ave);
    c.time = clock;
    if (c.number[C::Min] > v) {
        c.number[C::Min] = v;
        c.timeMin = clock;
        c.number[C::PTimeMin] = plotTime;
    }
    if (c.number[C::Max] < v) {
        c.number[C::Max] = v;
        c.timeMax = clock;
        c.number[C::PTimeMax] = plotTime;
    }
    c.number[C::Count] += 1;
    c.number[C::Accum] += v;
    c.averaged = true;
}
