// What the back end may tell about the latest published versions, whether the player should
// update the app for more levels, and the way to the store page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include "engine/StaticState.h"

#include "core/Constants.h"

namespace tamrik {

class VersionHelper {
public:
    // Level texts are level numbers, version texts dotted versions; none until set.
    static inline std::optional<std::string> LatestIOSLevel, LatestIOSVersion, LatestIOSForcedMinLevel,
        LatestIOSSuggestedMinLevel;
    static inline std::optional<std::string> LatestAndroidLevel, LatestAndroidVersion, LatestAndroidForcedMinLevel,
        LatestAndroidSuggestedMinLevel;
    static inline std::optional<std::string> LatestAmazonLevel, LatestAmazonVersion, LatestAmazonForcedMinLevel,
        LatestAmazonSuggestedMinLevel;

    // The setting that holds the app's store page address.
    static constexpr const char* StoreUrlSetting = Constants::StoreUrlSetting;

    // The latest published app has levels beyond this one's last (2340).
    static bool ShouldUpdate();
    // Opens the store page and reports "UpdateGame"; without the store page's setting it
    // logs why and opens nothing.
    static void UpdateAction();
    // Version b is greater than version a ("1" reads as "1.0"); false for a missing or
    // malformed text, which is reported.
    static bool IsServerVersionNewer(const std::optional<std::string>& a, const std::optional<std::string>& b);
    // Version a is greater than version b.
    static bool IsForceUpdateRequired(const std::optional<std::string>& a, const std::optional<std::string>& b);
    static bool ShouldForceUpdate() { return false; }
    static bool IsUpdateSuggestedForAllUsers();
    static bool ShouldAskForVersion(bool flag, int32_t n) { return n == 2750 && !flag; }

    // A whole decimal number (sign allowed, blanks around it ignored) that fits 32 bits.
    static std::optional<int32_t> ParseInt32(const std::string& text);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(VersionHelper);

}  // namespace tamrik
