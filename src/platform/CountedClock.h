#pragma once
// The steady clock, read once for every line that comes in. Asking the
// steady clock goes through the kernel's time page each time; where the
// kernel itself counts time from the processor's time-stamp counter, the
// counter alone is read and counted on from the last steady reading, at the
// rate the two were seen to run between the last two readings. The steady
// clock is asked again after a short stretch of counting, and whenever the
// counter runs back or leaps, so the two never part by more than a small
// fraction of a millisecond. What it gives never goes back.
#include <chrono>
#include <cstdint>
#include <limits>
#if defined(__x86_64__)
#include <x86intrin.h>
#endif

// The counting, for any counter and steady clock: the source gives ticks(),
// steadyNs() and countsTicks() (whether the counter may be trusted at all,
// asked once). Kept by one thread: the one that reads the lines.
template <class Source> class CountedClock {
public:
    enum class Mode { Undecided, Counting, SteadyOnly };

    constexpr CountedClock() = default;
    // SteadyOnly asks the steady clock every time, whatever the machine.
    constexpr explicit CountedClock(Mode mode, Source source = Source()) : mode_(mode), source_(source) {}

    std::int64_t nowNs() {
        if (mode_ == Mode::Counting) {
            const std::uint64_t ticks = source_.ticks() - anchorTicks_;
            if (ticks < refreshTicks_) {
                const std::int64_t ns = anchorNs_ + std::int64_t((ticks * scale_) >> kScaleBits);
                return keep(ns);
            }
        }
        return read();
    }

    // Whether it is counting on from the counter now (not while it still
    // measures the counter's rate, nor where it only asks the steady clock).
    bool counting() const { return mode_ == Mode::Counting && refreshTicks_ != 0; }

private:
    // The counted nanoseconds are the ticks times scale_ shifted down by this;
    // the ticks counted from one reading stay few enough that the product fits.
    static constexpr int kScaleBits = 32;
    // How long it counts on from one steady reading, and for how long at least
    // it watches the two run before taking the counter's rate.
    static constexpr std::int64_t kRefreshNs = 16'000'000;
    static constexpr std::int64_t kFirstRateNs = 10'000'000;
    // A reading taken while the thread was put aside between its counter
    // readings is no anchor: the counter readings on both sides of a steady
    // one are to lie this close (before the rate is known, in ticks).
    static constexpr std::int64_t kPairNs = 20'000;
    static constexpr std::uint64_t kFirstPairTicks = 1u << 17;
    static constexpr int kPairTries = 4;

    std::int64_t keep(std::int64_t ns) {
        if (ns < lastNs_) ns = lastNs_;
        lastNs_ = ns;
        return ns;
    }

    [[gnu::noinline]] std::int64_t read() {
        if (mode_ == Mode::Undecided) mode_ = source_.countsTicks() ? Mode::Counting : Mode::SteadyOnly;
        if (mode_ == Mode::SteadyOnly) return keep(source_.steadyNs());
        std::uint64_t before = 0, after = 0;
        std::int64_t steady = 0;
        for (int tries = 0; tries < kPairTries; ++tries) {
            before = source_.ticks();
            steady = source_.steadyNs();
            after = source_.ticks();
            if (after - before <= pairTicks_) {
                anchorOn(before + (after - before) / 2, steady);
                break;
            }
        }
        return keep(steady);
    }

    // A fresh pair of readings: the rate seen since the last pair, when they
    // lie far enough apart to tell it, and the pair to count on from.
    void anchorOn(std::uint64_t ticks, std::int64_t ns) {
        const std::int64_t spanNs = ns - anchorNs_;
        const std::uint64_t spanTicks = ticks - anchorTicks_;
        const bool forward = hasAnchor_ && spanNs > 0 && std::int64_t(spanTicks) > 0;
        if (forward && spanNs >= kFirstRateNs) {
            const double scale = double(spanNs) / double(spanTicks) * double(std::uint64_t(1) << kScaleBits);
            // A rate far from the one counted with means the counter is no
            // longer to be trusted so far: measure it afresh before counting.
            if (scale_ != 0 && (scale > scale_ * 1.01 || scale < scale_ * 0.99)) {
                forgetRate();
            } else if (scale >= 1 && scale < double(kRefreshNs) * double(std::uint64_t(1) << kScaleBits)) {
                // A stretch the machine slept through, with the counter
                // running on while the steady clock stood, shows a rate far
                // off that nothing would question until the end of its long
                // count: a first rate is counted by only once the next
                // stretch agrees with it.
                const bool agreed = scale_ != 0;
                scale_ = std::uint64_t(scale);
                if (agreed) {
                    refreshTicks_ = std::uint64_t(double(kRefreshNs) * double(std::uint64_t(1) << kScaleBits) / scale);
                    pairTicks_ = std::uint64_t(double(kPairNs) * double(std::uint64_t(1) << kScaleBits) / scale);
                }
            } else {
                // A counter far too slow or too fast to count milliseconds by.
                mode_ = Mode::SteadyOnly;
                return;
            }
        } else if (forward && refreshTicks_ == 0) {
            return; // keep watching from the stretch's first pair until the rate can be told
        }
        anchorTicks_ = ticks;
        anchorNs_ = ns;
        hasAnchor_ = true;
    }

    void forgetRate() {
        scale_ = 0;
        refreshTicks_ = 0;
        pairTicks_ = kFirstPairTicks;
    }

    Mode mode_ = Mode::Undecided;
    [[no_unique_address]] Source source_{};
    std::uint64_t anchorTicks_ = 0;
    std::int64_t anchorNs_ = 0;
    bool hasAnchor_ = false;
    std::uint64_t scale_ = 0;        // 0: no rate seen yet
    std::uint64_t refreshTicks_ = 0; // 0: every reading asks the steady clock
    std::uint64_t pairTicks_ = kFirstPairTicks;
    std::int64_t lastNs_ = std::numeric_limits<std::int64_t>::min();
};

// The machine's: the time-stamp counter on x86-64 where the kernel keeps
// time by it, the steady clock everywhere else.
struct MachineTicks {
    static std::uint64_t ticks();
    static std::int64_t steadyNs() {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    }
    static bool countsTicks();
};

#if defined(__x86_64__)
inline std::uint64_t MachineTicks::ticks() { return __rdtsc(); }
#else
inline std::uint64_t MachineTicks::ticks() { return 0; }
#endif

namespace countedclock_detail {
extern CountedClock<MachineTicks> machineClock;
}

// The steady clock now, on the time line of std::chrono::steady_clock.
inline std::chrono::steady_clock::time_point countedSteadyNow() {
    using namespace std::chrono;
    return steady_clock::time_point(duration_cast<steady_clock::duration>(nanoseconds(countedclock_detail::machineClock.nowNs())));
}
