/*
 * Turns calendar parts into ticks by counting whole days since 0001-01-01, then adding the time of
 * day in milliseconds.
 */
#include "engine/DateTime.h"

namespace eng {

namespace {
// Days from 0001-01-01 to year-month-day (proleptic Gregorian).
int64_t daysFromCivil(int y, int m, int d) {
    static const int cumulative[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int64_t yy = y - 1;
    // Leap days come from finished years only: for 2001, yy = 2000 adds 500 - 20 + 5 = 485.
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
    days += cumulative[(m - 1) % 12];
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The table holds common-year totals, so dates after February need the extra day.
    if (leap && m > 2) ++days;
    return days + (d - 1);
}
}  // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int ms) {
    const int64_t days = daysFromCivil(year, month, day);
    const int64_t msTotal = ((days * 24 + hour) * 60 + minute) * 60'000 + int64_t{second} * 1000 + ms;
    return {msTotal * kTicksPerMillisecond};
}

}  // namespace eng
