// The desktop stand-ins' views: the full-screen advert placeholder, which counts down and
// then reports the advert as watched, and the sandbox store's confirmation with Buy and
// Cancel. Both sit on canvases of their own above the game and survive scene changes.
#pragma once

#include <functional>
#include <string>

#include "platform/StandInViews.h"

namespace tamrik {

class StandInViewsUi : public platform::IStandInViews {
public:
    static constexpr const char* kAdvertCanvas = "AdvertPlaceholder";
    static constexpr const char* kStoreCanvas = "SandboxStore";
    // How long the placeholder plays, in real seconds.
    static constexpr float kAdvertSeconds = 3.0f;

    void ShowAdvert(platform::AdvertKind kind, const std::string& position, std::function<void(bool)> done) override;
    void ConfirmPurchase(const std::string& productId, bool subscription, std::function<void(bool)> done) override;

    // Puts these views in place for the stand-ins, for the rest of the run.
    static void Install();
};

}  // namespace tamrik
