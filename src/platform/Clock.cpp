#include "platform/Clock.h"
#include <cmath>

namespace {
Clock* g_installed = nullptr;
} // namespace

namespace clock_detail {
bool systemInUse = true;
}

double Clock::timer() const {
    const qint64 ms = now().time().msecsSinceStartOfDay();
    return double(ms / 10) / 100.0;
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

ScriptedClock::ScriptedClock() : now_(QDate(2024, 1, 1), QTime(12, 0)) {}

void ScriptedClock::advance(double seconds) { now_ = now_.addMSecs(std::llround(seconds * 1000.0)); }

Clock& appClock() {
    static SystemClock real;
    return g_installed ? *g_installed : real;
}

void setAppClock(Clock* c) {
    g_installed = c;
    clock_detail::systemInUse = !c || dynamic_cast<SystemClock*>(c);
}
