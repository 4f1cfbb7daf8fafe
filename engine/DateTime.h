// Local wall-clock date and time as 100-nanosecond ticks since 0001-01-01 00:00 (the calendar the
// game's timers compare against). The earliest representable value is ticks 0.
#pragma once
#include <cstdint>

namespace eng {

struct DateTime {
    int64_t ticks = 0;
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static DateTime minValue() { return {0}; }
    // Milliseconds from `earlier` to this, as a double (fractions kept).
    double millisecondsSince(DateTime earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(kTicksPerMillisecond);
    }
    DateTime addMilliseconds(double ms) const {
        return {ticks + static_cast<int64_t>(ms * static_cast<double>(kTicksPerMillisecond))};
    }
    // Ticks for a local date and time (proleptic Gregorian calendar).
    static DateTime fromParts(int year, int month, int day, int hour, int minute, int second, int ms);
};

}  // namespace eng
