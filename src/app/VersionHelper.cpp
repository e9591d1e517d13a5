#include "app/VersionHelper.h"

#include <array>
#include <cctype>
#include <limits>
#include <stdexcept>

#include "app/HelperLocator.h"
#include "app/PindleGame.h"
#include "core/BuildSettings.h"
#include "core/Constants.h"
#include "core/LogManager.h"
#include "engine/Application.h"

namespace tamrik {

namespace {
// A dotted version of two to four non-negative parts; the parts not given count as -1, so
// "1.0" is below "1.0.0".
std::array<int64_t, 4> ParseVersion(std::string text) {
    if (text.find('.') == std::string::npos) text += ".0";
    std::array<int64_t, 4> parts{-1, -1, -1, -1};
    size_t count = 0, start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const std::optional<int32_t> value = VersionHelper::ParseInt32(part);
        if (count == parts.size() || !value || *value < 0) throw std::invalid_argument("not a version: " + text);
        parts[count++] = *value;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (count < 2) throw std::invalid_argument("not a version: " + text);
    return parts;
}

bool Newer(const std::string& a, const std::string& b) { return ParseVersion(b) > ParseVersion(a); }
}  // namespace

std::optional<int32_t> VersionHelper::ParseInt32(const std::string& text) {
    size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == end) return std::nullopt;
    int64_t value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

bool VersionHelper::ShouldUpdate() {
    if (!LatestAndroidLevel || !LatestAndroidVersion) return false;
    const std::optional<int32_t> level = ParseInt32(*LatestAndroidLevel);
    if (!level) {
        const std::string failure = "not a level number: " + *LatestAndroidLevel;
        HelperLocator::GetCrashReportHelper().RecordCustomException("ShouldUpdate", "VersionHelper > Can not check", failure);
        LogManager::Error(LogTags::GENERAL, "VersionHelper > Can not check: {0}", failure);
        return false;
    }
    // Beyond the game's last level, 2340.
    return *level >= 2341;
}

void VersionHelper::UpdateAction() {
    LogManager::Debug(LogTags::DIALOG, "Directing user to Store for update!");
    const std::string url = Constants::StoreUrlString();
    if (url.empty()) {
        LogManager::Warning(LogTags::DIALOG, "The store page is not set (setting {0}); nothing opened",
                            std::string(StoreUrlSetting));
        return;
    }
    engine::Application::OpenURL(url);
    PindleGame::instance().Event("UpdateGame", url);
}

bool VersionHelper::IsServerVersionNewer(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return false;
    try {
        return Newer(*a, *b);
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("IsServerVersionNewer", "", e.what());
        return false;
    }
}

bool VersionHelper::IsForceUpdateRequired(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return false;
    try {
        return Newer(*b, *a);
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("IsForceUpdateRequired", "", e.what());
        return false;
    }
}

bool VersionHelper::IsUpdateSuggestedForAllUsers() {
    // The suggestion level is read, but no suggestion is made to everybody.
    if (LatestAndroidSuggestedMinLevel && !LatestAndroidSuggestedMinLevel->empty())
        (void)ParseInt32(*LatestAndroidSuggestedMinLevel);
    return false;
}

void VersionHelper::ResetStatics() {
    for (auto* text : {&LatestIOSLevel, &LatestIOSVersion, &LatestIOSForcedMinLevel, &LatestIOSSuggestedMinLevel,
                       &LatestAndroidLevel, &LatestAndroidVersion, &LatestAndroidForcedMinLevel,
                       &LatestAndroidSuggestedMinLevel, &LatestAmazonLevel, &LatestAmazonVersion,
                       &LatestAmazonForcedMinLevel, &LatestAmazonSuggestedMinLevel})
        text->reset();
}

}  // namespace tamrik
