/*
 * Turns a count of seconds into text by integer division and remainder. The clock form pads its
 * parts to two digits; the worded form shows at most two neighbouring units and cuts off the
 * smaller ones without rounding.
 */
#include "core/StringFormatUtils.h"

#include "core/Format.h"

namespace tamrik {

std::string StringFormatUtils::FormatSeconds(int seconds, bool forceHours) {
    if (seconds == 0) return "00:00";
    const int hours = seconds / 3600;
    const int rest = seconds % 3600;
    if (forceHours || hours != 0) return Format("{0:00}:{1:00}:{2:00}", hours, rest / 60, rest % 60);
    return Format("{0:00}:{1:00}", rest / 60, rest % 60);
}

std::string StringFormatUtils::FormatTimeLeftString(int seconds, bool addTimeLeft) {
    const int d = seconds / 86400;
    const int h = (seconds / 3600) % 24;
    const int m = (seconds / 60) % 60;
    const int s = seconds % 60;
    const std::string suffix = addTimeLeft ? TimeLeftSuffix : "";
    if (seconds < 60) return std::to_string(s) + Seconds;
    if (seconds < 3600) return std::to_string(m) + Minutes + " " + std::to_string(s) + Seconds;
    // Seconds are dropped from here on: 7230 gives h = 2 and m = 0, so "2hours", plus the suffix
    // when asked.
    if (seconds < 86400) {
        if (m >= 1) return std::to_string(h) + Hours + " " + std::to_string(m) + Minutes;
        return std::to_string(h) + Hours + suffix;
    }
    if (h >= 1) return std::to_string(d) + Days + " " + std::to_string(h) + Hours;
    return std::to_string(d) + Days + suffix;
}

}  // namespace tamrik
