/*
 * Keeps the one adverts object in use and turns each show request into an advert or an immediate
 * close. Current creates the plugin version when the slot is empty. Each plugin show tests for a
 * loaded advert first, then passes the close, wrapped by Once, to PindleGame.
 */
#include "level_features/EndLevelAdverts.h"

#include <memory>

#include "app/PindleGame.h"
#include "core/LogManager.h"

namespace tamrik {

namespace {
std::unique_ptr<IEndLevelAdverts>& Slot() {
    // Built on the first call, so it does not depend on the order in which other statics start.
    static std::unique_ptr<IEndLevelAdverts> adverts;
    return adverts;
}

void CloseAtOnce(const char* kind, const std::string& position, std::function<void()>& onClosed) {
    LogManager::Warning(LogTags::Common, "No {0} advert to show at {1}", kind, position);
    // Runs before the show call returns; an empty function is skipped, as calling one throws.
    if (onClosed) onClosed();
}
}  // namespace

IEndLevelAdverts& IEndLevelAdverts::Current() {
    if (!Slot()) Slot() = std::make_unique<PluginEndLevelAdverts>();
    return *Slot();
}

// The previous object is destroyed here, so a reference kept from Current no longer holds.
void IEndLevelAdverts::Set(std::unique_ptr<IEndLevelAdverts> adverts) { Slot() = std::move(adverts); }

namespace {
// The close once, whatever the plugin reports.
std::function<void(bool)> Once(std::function<void()> onClosed) {
    // A std::function can be copied, and the shared flag makes all copies count as one close.
    auto done = std::make_shared<bool>(false);
    return [done, onClosed = std::move(onClosed)](bool) {
        if (*done) return;
        *done = true;
        // The flag is already set, so a report made from inside onClosed is ignored.
        if (onClosed) onClosed();
    };
}
}  // namespace

bool PluginEndLevelAdverts::IsInterstitialLoaded() { return PindleGame::instance().IsInterstitialLoaded(); }
bool PluginEndLevelAdverts::IsHouseAdLoaded() { return PindleGame::instance().IsFullHouseAdLoaded(); }

void PluginEndLevelAdverts::ShowInterstitial(const std::string& position, std::function<void()> onClosed) {
    if (!IsInterstitialLoaded()) return CloseAtOnce("interstitial", position, onClosed);
    PindleGame::instance().ShowInterstitial(position, Once(std::move(onClosed)));
}

void PluginEndLevelAdverts::ShowHouseAd(const std::string& position, std::function<void()> onClosed) {
    if (!IsHouseAdLoaded()) return CloseAtOnce("house", position, onClosed);
    PindleGame::instance().ShowFullHouseAd(position, Once(std::move(onClosed)));
}

void NoEndLevelAdverts::ShowInterstitial(const std::string& position, std::function<void()> onClosed) {
    CloseAtOnce("interstitial", position, onClosed);
}

void NoEndLevelAdverts::ShowHouseAd(const std::string& position, std::function<void()> onClosed) {
    CloseAtOnce("house", position, onClosed);
}

}  // namespace tamrik
