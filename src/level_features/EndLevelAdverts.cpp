#include "level_features/EndLevelAdverts.h"

#include "core/LogManager.h"

namespace tamrik {

namespace {
std::unique_ptr<IEndLevelAdverts>& Slot() {
    static std::unique_ptr<IEndLevelAdverts> adverts;
    return adverts;
}

void CloseAtOnce(const char* kind, const std::string& position, std::function<void()>& onClosed) {
    LogManager::Warning(LogTags::Common, "No {0} advert to show at {1}", kind, position);
    if (onClosed) onClosed();
}
}  // namespace

IEndLevelAdverts& IEndLevelAdverts::Current() {
    if (!Slot()) Slot() = std::make_unique<NoEndLevelAdverts>();
    return *Slot();
}

void IEndLevelAdverts::Set(std::unique_ptr<IEndLevelAdverts> adverts) { Slot() = std::move(adverts); }

void NoEndLevelAdverts::ShowInterstitial(const std::string& position, std::function<void()> onClosed) {
    CloseAtOnce("interstitial", position, onClosed);
}

void NoEndLevelAdverts::ShowHouseAd(const std::string& position, std::function<void()> onClosed) {
    CloseAtOnce("house", position, onClosed);
}

}  // namespace tamrik
