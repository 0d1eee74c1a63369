#include "platform/CountedClock.h"
#include <cstdio>
#include <cstring>

bool MachineTicks::countsTicks() {
#if defined(__x86_64__)
    // The kernel keeps time by the counter only where it found the counter
    // steady and alike on every processor; elsewhere it is not to be trusted.
    std::FILE* f = std::fopen("/sys/devices/system/clocksource/clocksource0/current_clocksource", "r");
    if (!f) return false;
    char name[32] = {};
    const bool read = std::fgets(name, sizeof name, f) != nullptr;
    std::fclose(f);
    return read && std::strcmp(name, "tsc\n") == 0;
#else
    return false;
#endif
}

namespace countedclock_detail {
constinit CountedClock<MachineTicks> machineClock;
}
