// The panel shown without lives (or when the player asks for more): the lives and the time to
// the next one, or the unlimited lives' time left; the refill's price and the weekly VIP's
// discounted one; the inbox of lives from friends and an advert for one life. What its
// buttons do is the opener's (the no-lives flow of the dialog manager).
#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "ui/DialogScript.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tamrik {

class NoLivesLeftDialogScript : public DialogScript {
public:
    std::function<void()> OnWatchAdsClicked, OnInboxClicked, OnWeeklyVipClicked;

    engine::Ref<engine::ui::Text> TitleText, PriceText, VipOriginalPriceText, VipDiscountPriceText;
    engine::Ref<engine::ui::Text> LivesText, TimeText, TimeToNextLiveText;
    engine::Ref<engine::ui::Image> UnlimitedImage;
    engine::Ref<engine::ui::Button> InboxButton, WatchAdsButton, BuyFullButton, VipBuyFullButton, CloseButton;

    static NoLivesLeftDialogScript* Create();

    // The title, the prices and the layout by the advert, the inbox and the weekly VIP.
    void Prepare(engine::Camera* camera, const std::string& title);
    void Translate() override;
    void Update() override;

    void InboxClicked();
    void WatchAdsClicked();
    void WeeklyVipClicked();

    bool inboxEmpty() const { return m_inboxEmpty; }
    float canvasHeight() const { return m_canvasHeight; }

private:
    void RefreshLives();
    bool m_inboxEmpty = false;
    float m_canvasHeight = 680.0f;
};

}  // namespace tamrik
