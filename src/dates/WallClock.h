#pragma once

#include "dates/Calendar.h"

namespace bullride {

// Where the game reads the local date and time. Injected everywhere so nothing but the real
// front end ever touches the system clock.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual LocalTime now() const = 0;
    virtual const TimeZone& zone() const = 0;
};

// The real local time, to 100 ns.
class SystemWallClock : public WallClock {
public:
    LocalTime now() const override;
    const TimeZone& zone() const override { return zone_; }

private:
    SystemTimeZone zone_;
};

// Stands still until told otherwise; tests and the scenario runner drive it. The zone must
// outlive the clock.
class SettableWallClock : public WallClock {
public:
    SettableWallClock(LocalTime start, const TimeZone& zone) : now_(start), zone_(&zone) {}
    LocalTime now() const override { return now_; }
    const TimeZone& zone() const override { return *zone_; }

    void set(LocalTime t) { now_ = t; }
    void advanceSeconds(double seconds) { now_ = addSeconds(now_, seconds); }

private:
    LocalTime now_;
    const TimeZone* zone_;
};

} // namespace bullride
