#include "platform/CountedClock.h"
#include <gtest/gtest.h>

namespace {

std::int64_t steadyNs() { return MachineTicks::steadyNs(); }

// On this machine, counted from its counter where the kernel keeps time by
// it and from the steady clock alone either way: every reading lies within
// a millisecond of the steady clock's readings around it, and none goes back.
TEST(CountedClock, KeepsWithTheSteadyClock) {
    using Clock = CountedClock<MachineTicks>;
    for (const Clock::Mode mode : {Clock::Mode::Undecided, Clock::Mode::SteadyOnly}) {
        Clock clock(mode);
        constexpr std::int64_t kMs = 1'000'000;
        std::int64_t last = std::numeric_limits<std::int64_t>::min();
        bool counted = false;
        const std::int64_t end = steadyNs() + 300 * kMs;
        for (std::int64_t before = steadyNs(); before < end; before = steadyNs()) {
            const std::int64_t read = clock.nowNs();
            const std::int64_t after = steadyNs();
            ASSERT_GE(read, before - kMs);
            ASSERT_LE(read, after + kMs);
            ASSERT_GE(read, last);
            last = read;
            counted = counted || clock.counting();
        }
        EXPECT_EQ(counted, mode == Clock::Mode::Undecided && MachineTicks::countsTicks());
    }
}

// A counter and a steady clock the test sets, and how often the steady clock
// was asked.
struct Script {
    std::uint64_t ticks = 0;
    std::int64_t steadyNs = 0;
    int steadyReads = 0;
};
struct ScriptedTicks {
    Script* script;
    std::uint64_t ticks() const { return script->ticks; }
    std::int64_t steadyNs() const { return ++script->steadyReads, script->steadyNs; }
    bool countsTicks() const { return true; }
};

// A counter of three ticks a nanosecond, then of two: the clock takes a
// rate once two stretches of watching both run agree on it (a stretch the
// machine slept through, the counter running on while the steady clock
// stood, does not), counts on from the counter alone, and asks the steady
// clock again when it has counted long enough, when the counter runs back or
// leaps, and when the rate has moved; it never goes back.
TEST(CountedClock, CountsOnFromTheSteadyClockAtTheRateSeen) {
    constexpr std::uint64_t kStart = 1'000'000;
    constexpr std::uint64_t kAwoke = kStart + 3 * 28'800'000'000'000; // a night asleep on
    constexpr std::uint64_t kLeap = kStart + 3'600'000'000'000'000;   // some twenty weeks of ticks on
    constexpr std::int64_t kNotAsked = 0;
    struct Step {
        std::uint64_t ticks;
        std::int64_t steadyNs;
        std::int64_t read;
        bool asksSteady;
        const char* what;
    };
    const Step steps[] = {
        {kStart, 5'000'000, 5'000'000, true, "the first reading"},
        {kStart + 3 * 5'000'000, 10'000'000, 10'000'000, true, "5 ms on: too soon to tell the rate"},
        {kAwoke + 3 * 12'000'000, 17'000'000, 17'000'000, true, "12 ms awake and a night asleep: a rate far off"},
        {kAwoke + 3 * 13'000'000, 18'000'000, 18'000'000, true, "not counted by before the next stretch agrees"},
        {kAwoke + 3 * 24'000'000, 29'000'000, 29'000'000, true, "the next stretch disagrees"},
        {kAwoke + 3 * 36'000'000, 41'000'000, 41'000'000, true, "12 ms on: a rate is seen afresh"},
        {kAwoke + 3 * 47'000'000, 52'000'000, 52'000'000, true, "11 ms on: the rate agrees and is taken"},
        {kAwoke + 3 * 48'000'000, kNotAsked, 53'000'000, false, "counted on"},
        {kAwoke + 3 * 62'000'000, kNotAsked, 67'000'000, false, "counted on for 15 ms"},
        {kAwoke + 3 * 64'000'000, 69'000'000, 69'000'000, true, "counted long enough"},
        {kAwoke + 3 * 63'000'000, 69'500'000, 69'500'000, true, "the counter ran back"},
        {kAwoke + 3 * 64'000'000, kNotAsked, 70'500'000, false, "counted on from there"},
        {kLeap, 70'400'000, 70'500'000, true, "the counter leapt, the steady clock is behind"},
        {kLeap + 2 * 25'000'000, 95'400'000, 95'400'000, true, "the rate moved"},
        {kLeap + 2 * 26'000'000, 96'400'000, 96'400'000, true, "no counting until it is known again"},
        {kLeap + 2 * 36'000'000, 106'400'000, 106'400'000, true, "a new rate is seen"},
        {kLeap + 2 * 47'000'000, 117'400'000, 117'400'000, true, "the new rate agrees and is taken"},
        {kLeap + 2 * 48'000'000, kNotAsked, 118'400'000, false, "counted on at the new rate"},
    };
    Script script;
    CountedClock<ScriptedTicks> clock(CountedClock<ScriptedTicks>::Mode::Undecided, ScriptedTicks{&script});
    for (const Step& step : steps) {
        script.ticks = step.ticks;
        script.steadyNs = step.steadyNs;
        script.steadyReads = 0;
        EXPECT_NEAR(double(clock.nowNs()), double(step.read), 1) << step.what;
        EXPECT_EQ(script.steadyReads != 0, step.asksSteady) << step.what;
    }
}

} // namespace
