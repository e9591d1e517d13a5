/*
 * Decides whether the rating question may appear and keeps its two answer counters as decimal text
 * in the property store, so ShouldDisplay reads the current values at each call.
 */
#include "ui/RateUsLogicHelper.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "backend/NetworkHelper.h"
#include "core/CoreLinks.h"

namespace tamrik {

namespace {
int ReadCounter(const char* key) {
    const std::optional<std::string> text = CoreLinks::Properties().FindValueByKey(key);
    if (!text) return 0;
    int v = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, v);
    // The whole text must be a number that fits an int: "3" gives 3, while "3x" or an empty text
    // gives 0.
    return ec == std::errc() && p == end ? v : 0;
}
// A missing or unreadable counter reads as 0, so this stores 1.
void AddOne(const char* key) {
    CoreLinks::Properties().UpdateOrCreateValueByKey(key, std::to_string(ReadCounter(key) + 1));
}
}  // namespace

bool RateUsLogicHelper::ShouldDisplay(int level) {
    if (!NetworkHelper::IsThereConnection()) return false;
    if (std::find(RateLevels.begin(), RateLevels.end(), level) == RateLevels.end()) return false;
    if (ConfirmedCount() > 1) return false;
    return CancelCount() < 5;
}

void RateUsLogicHelper::RateUsConfirm() { AddOne(KeyConfirmed); }
void RateUsLogicHelper::RateUsCancel() { AddOne(KeyCancelCount); }
int RateUsLogicHelper::ConfirmedCount() { return ReadCounter(KeyConfirmed); }
int RateUsLogicHelper::CancelCount() { return ReadCounter(KeyCancelCount); }

}  // namespace tamrik
