/*
 * Builds data folder paths, appends to, replaces and reads whole files, and formats times. File
 * failures come back as false or none, without a reason.
 */
#include "platform/PlatformFiles.h"

#include "engine/TempFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Application.h"

namespace platform {

std::string PlatformFiles::InDataFolder(const std::string& name) {
    return engine::Application::persistentDataPath() + "/" + name;
}

bool PlatformFiles::AppendLine(const std::string& path, const std::string& line) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << line << '\n';
    // Flushing first brings an error on buffered text into the stream state, which the answer is
    // taken from.
    out.flush();
    return bool(out);
}

bool PlatformFiles::WriteAtomically(const std::string& path, const std::string& text) {
    std::string error;
    return engine::ReplaceWithOwnerOnlyFile(path, text, error);
}

std::optional<std::string> PlatformFiles::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file marks `text` as failed but not `in`, so it is answered as an empty string, not
    // as none.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::string PlatformFiles::DateTimeText(int64_t micros) {
    int64_t seconds = micros / 1000000;
    // Division truncates toward zero, so times before 1970 step down: -1 gives second -1, 23:59:59
    // on 1969-12-31.
    if (micros % 1000000 < 0) --seconds;
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    const int64_t z = days + 719468;
    // Years run from March here, which puts the leap day last. An era is 400 years, or 146097
    // days; day 0 gives era 4, `yoe` 369 and `doy` 306, hence 1970-01-01.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    // `mp` counts from March as 0, so 10 and 11 are January and February of the next calendar
    // year.
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", (long long)year, (long long)month,
                  (long long)day, (long long)(rest / 3600), (long long)(rest / 60 % 60), (long long)(rest % 60));
    return buffer;
}

}  // namespace platform
