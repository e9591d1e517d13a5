// Clock-style and worded texts of a number of seconds (lives timers, sale countdowns).
#pragma once

#include <string>

namespace tamrik {

class StringFormatUtils {
public:
    static constexpr const char* TimeLeftSuffix = " time Left";
    static constexpr const char* Days = "days";
    static constexpr const char* Hours = "hours";
    static constexpr const char* Minutes = "minutes";
    static constexpr const char* Seconds = "seconds";

    // "mm:ss", or "hh:mm:ss" when forced or an hour or more; 0 is always "00:00".
    static std::string FormatSeconds(int seconds, bool forceHours);
    // "5seconds", "2minutes 5seconds", "1hours 1minutes", "1days 2hours", with " time Left"
    // after a whole number of hours or days when asked.
    static std::string FormatTimeLeftString(int seconds, bool addTimeLeft);
};

}  // namespace tamrik
