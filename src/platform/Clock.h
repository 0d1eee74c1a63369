#pragma once
// The time of day as the program reads it: the wall clock and the timer
// (seconds since midnight). Tests install a ScriptedClock and set the time.
#include <QDateTime>

// The wall clock as a line reads it: the local date and the milliseconds
// since its midnight.
struct WallTime {
    QDate date;
    qint64 msOfDay = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Seconds since midnight of now(), to hundredths (0 .. 86399.99).
    double timer() const;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override;
};

class ScriptedClock : public Clock {
public:
    ScriptedClock();
    explicit ScriptedClock(const QDateTime& start) : now_(start) {}
    QDateTime now() const override { return now_; }
    void set(const QDateTime& when) { now_ = when; }
    void advance(double seconds);

private:
    QDateTime now_;
};

// The clock in use; setAppClock(nullptr) restores the system clock. The caller
// keeps ownership of what it installs. (Named so as not to clash with the C
// library's clock().)
Clock& appClock();
void setAppClock(Clock* c);
// True while the clock in use is the system's (none installed, or a
// SystemClock); known from the installing, so a line need not ask, and read
// in place: every line that comes in asks.
namespace clock_detail {
extern bool systemInUse;
}
inline bool systemClockInUse() { return clock_detail::systemInUse; }
