// Unix-second and Unix-millisecond conversions and a "mm:ss" text.
#pragma once

#include <cstdint>
#include <string>

#include "core/DateTime.h"

namespace tamrik {

class DateTimeExtensions {
public:
    // Whole seconds (toward zero) from 1970-01-01 to the date, its kind ignored.
    static int64_t TotalSeconds(DateTime date);
    static int64_t NowInTotalSeconds();
    static DateTime FromUnixTimeMiliseconds(int64_t milliseconds);
    // Minutes (not limited to 59) and seconds, each with a leading 0 below 10: 3725 s with
    // ":" gives "62:05".
    static std::string FormatTimeLeft(int seconds, const std::string& separator);
};

}  // namespace tamrik
