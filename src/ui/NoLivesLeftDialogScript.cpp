/*
 * Builds the out-of-lives panel, decides once in Prepare which of its offers show and where, and
 * then keeps the lives and their countdown current on each Update. The layout depends on whether
 * the player is a weekly VIP, whether an advert can be watched, whether the inbox holds anything
 * and whether the VIP offer is unlocked. Create has to run first, since Prepare fills and moves
 * the widgets it made, and canvasHeight gives the matching height only after Prepare. The button
 * handlers close the panel and hand over to the actions the opener has set.
 */
#include "ui/NoLivesLeftDialogScript.h"

#include <algorithm>

#include "app/HelperLocator.h"
#include "backend/SalesData.h"
#include "core/Constants.h"
#include "core/DateTimeExtensions.h"
#include "core/StringFormatUtils.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/InboxDAO.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/PlayerInfoManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WGameSettings.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/OutOfMovesDialogScript.h"

namespace tamrik {

using engine::ui::UiFactory;

namespace {
// Touches the object only when its state differs, because RefreshLives calls this on each Update
// and would otherwise set the same state again and again. A null reference is skipped.
template <typename T>
void Show(const engine::Ref<T>& c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
}  // namespace

// Several widgets share a place on purpose: the unlimited star and the lives count both sit on the
// heart, and both refills start at (-140, -60). RefreshLives picks between the first pair, and
// Prepare hides or moves the refills.
NoLivesLeftDialogScript* NoLivesLeftDialogScript::Create() {
    engine::GameObject* dialog = DialogPanel::Create("NoLivesDialog", {620, 790});
    auto* s = dialog->AddComponent<NoLivesLeftDialogScript>();
    s->TitleText = DialogPanel::AddText(dialog, "TitleText", "", 48, {0, 320}, {560, 70}, true);
    DialogPanel::AddImage(dialog, "Heart", "UI/Heart", {0, 200}, {150, 150});
    s->UnlimitedImage = DialogPanel::AddImage(dialog, "UnlimitedImage", "UI/Star", {0, 200}, {90, 90});
    s->LivesText = DialogPanel::AddText(dialog, "LivesText", "", 56, {0, 200}, {150, 80}, true);
    s->TimeToNextLiveText = DialogPanel::AddText(dialog, "TimeToNextLiveText", "", 32, {0, 95}, {560, 48});
    s->TimeText = DialogPanel::AddText(dialog, "TimeText", "", 40, {0, 50}, {560, 56}, true);
    // The refills carry their price on the plate, under their name.
    auto priced = [dialog](const std::string& name, const std::string& label, const std::string& sprite) {
        engine::ui::Button* b = DialogPanel::AddButton(dialog, name, label, {-140, -60}, {260, 120}, sprite);
        // Raising the label's lower offset to 50 keeps the name in the upper part of the 120-high
        // plate. The prices go below it, centred 27 under the plate's middle; without the lift the
        // two texts would overlap.
        if (engine::Transform* t = b->transform()->Find("Text"))
            if (auto* rect = t->gameObject()->GetComponent<engine::ui::RectTransform>())
                rect->setOffsetMin({rect->offsetMin().x, 50.0f});
        return b;
    };
    s->BuyFullButton = priced("BuyFullButton", WLocalization::Get("Refill"), "UI/Button");
    s->PriceText = UiFactory::CreateText("PriceText", s->BuyFullButton->transform(), "", 30, {0, -27}, {200, 38},
                                         engine::TextAnchor::MiddleCenter, engine::Color::white());
    s->VipBuyFullButton = priced("VipBuyFullButton", WLocalization::Get("Refill") + " VIP", "UI/ButtonBlue");
    s->VipOriginalPriceText = UiFactory::CreateText("VipOriginalPriceText", s->VipBuyFullButton->transform(), "", 24,
                                                    {-62, -27}, {80, 36}, engine::TextAnchor::MiddleCenter,
                                                    engine::Color(1, 1, 1, 0.7f));
    s->VipDiscountPriceText = UiFactory::CreateText("VipDiscountPriceText", s->VipBuyFullButton->transform(), "", 30,
                                                    {52, -27}, {110, 38}, engine::TextAnchor::MiddleCenter,
                                                    engine::Color::white());
    for (engine::ui::Text* price : {s->PriceText.get(), s->VipDiscountPriceText.get()}) {
        price->setFontStyle(engine::FontStyle::Bold);
        price->gameObject()->AddComponent<engine::ui::Shadow>()->setEffectDistance({0, -2});
    }
    s->WatchAdsButton = DialogPanel::AddButton(dialog, "WatchAdsButton", WLocalization::Get("WatchVideo"), {140, -60},
                                               {260, 104}, "UI/ButtonOrange");
    s->InboxButton = DialogPanel::AddButton(dialog, "InboxButton", WLocalization::Get("Inbox"), {0, -200}, {300, 96},
                                            "UI/Button");
    s->CloseButton = DialogPanel::AddButton(dialog, "CloseButton", WLocalization::Get("Close"), {0, -320}, {260, 96},
                                            "UI/ButtonOrange");
    DialogPanel::AddCoin(s->PriceText.get(), 32);
    DialogPanel::AddCoin(s->VipDiscountPriceText.get(), 28);
    Wire(s->BuyFullButton.get(), [s] { s->OkClicked(); });
    Wire(s->VipBuyFullButton.get(), [s] { s->WeeklyVipClicked(); });
    Wire(s->WatchAdsButton.get(), [s] { s->WatchAdsClicked(); });
    Wire(s->InboxButton.get(), [s] { s->InboxClicked(); });
    Wire(s->CloseButton.get(), [s] { s->CancelClicked(); });
    return s;
}

// Meant for a freshly created panel: it hides, moves and greys widgets from the places Create gave
// them and does not put them all back. An empty title leaves the current one, and the camera is
// not used here.
void NoLivesLeftDialogScript::Prepare(engine::Camera*, const std::string& title) {
    if (TitleText && !title.empty()) TitleText->setText(title);
    // The price table must be built before the refill's cost is read from it. The same cost feeds
    // the plain price, the VIP's original price and, through VipPrice, the discounted one.
    SalesData::EnsureBuilt();
    const int price = SalesData::Life.CostInCoins;
    if (PriceText) PriceText->setText(std::to_string(price));
    if (VipOriginalPriceText) VipOriginalPriceText->setText(std::to_string(price));
    if (VipDiscountPriceText) VipDiscountPriceText->setText(std::to_string(OutOfMovesDialogScript::VipPrice(price)));
    // The coins were attached in Create while both prices were still empty, so they are placed
    // again now that the texts hold their amounts.
    DialogPanel::PlaceCoin(PriceText.get());
    DialogPanel::PlaceCoin(VipDiscountPriceText.get());
    HelperLocator::GetNotificationCenter().TriggerNoLivesPopUpSeen();
    RefreshLives();

    const bool vip = OutOfMovesDialogScript::IsWeeklyVip();
    const bool belowVip = LevelHelper::Instance().GetMaxReachedCoreLevel() < WGameSettings::WeelyVipUnlockLevel;
    const bool inboxEmpty = InboxDAO::Instance().GetCount() <= 0;
    const bool advert = PlayerInfoManager::CanWatchAddLivesVideo() && PlayerInfoManager::CanShowWatchVideo();
    // The VIP's refill replaces the plain one for a VIP.
    Show(BuyFullButton, !vip);
    // Collects the decision and is applied only after both branches. Take a player who is no VIP
    // but has the offer unlocked, with an advert and an empty inbox: the plain refill and the
    // advert stand side by side at -60, the inbox button is hidden, and the VIP refill takes its
    // row at -205. That extra row is why the height becomes 790.
    bool vipOffer = vip;
    if (advert) {
        Show(WatchAdsButton, true);
        Show(InboxButton, !inboxEmpty);
        if (inboxEmpty) {
            if (!vip && !belowVip) {
                vipOffer = true;
                m_canvasHeight = 790.0f;
            }
        } else {
            m_canvasHeight = 790.0f;
        }
    } else {
        m_canvasHeight = 680.0f;
        Show(WatchAdsButton, false);
        Show(InboxButton, true);
        if (inboxEmpty) {
            if (!vip) {
                vipOffer = true;
                Show(InboxButton, false);
            }
            // Set only where there is no advert, because with an advert an empty inbox hides its
            // button and no tap can reach it. For a VIP the button stays, greyed, and InboxClicked
            // uses this flag to answer with an alert.
            m_inboxEmpty = true;
            if (InboxButton)
                if (auto* image = InboxButton->gameObject()->GetComponent<engine::ui::Image>())
                    image->setSprite(engine::Sprites::TryLoad("UI/ButtonGrey"));
        }
    }
    // Comes after both branches so that it overrides them: below the unlock level, or with
    // isMainland set, the VIP refill is hidden whatever the inbox and the advert have decided.
    if (belowVip || WGameSettings::isMainland) vipOffer = false;
    Show(VipBuyFullButton, vipOffer);
    // A refill with no advert beside it stands in the middle.
    if (BuyFullButton && WatchAdsButton && !WatchAdsButton->gameObject()->activeSelf())
        BuyFullButton->transform()->setLocalPosition({0.0f, -60.0f, 0.0f});
    // Both refills share a place: the VIP's stands beside the advert when both show.
    if (vipOffer && BuyFullButton && BuyFullButton->gameObject()->activeSelf() && VipBuyFullButton)
        VipBuyFullButton->transform()->setLocalPosition({0.0f, -205.0f, 0.0f});
}

// Chooses the title from the lives held now, so a title given to Prepare is replaced here. With 0
// lives it is "OutOfLives", with 1 or more "MoreLives".
void NoLivesLeftDialogScript::Translate() {
    if (TitleText)
        TitleText->setText(WLocalization::Get(LifeStatusHelper::Instance().CurrentLifeData().LivesCount <= 0 ? "OutOfLives"
                                                                                                          : "MoreLives"));
    RefreshLives();
}

// Reads the lives anew each time instead of counting down itself, so a life gained while the panel
// is open shows up without any event.
void NoLivesLeftDialogScript::Update() { RefreshLives(); }

void NoLivesLeftDialogScript::RefreshLives() {
    LifeStatusHelper& lives = LifeStatusHelper::Instance();
    const int unlimited = lives.GetUnlimitedLifeTime();
    // Unlimited lives take precedence over the count: the star replaces the number, the time shown
    // is what is left of them, and the ordinary countdown below is not reached.
    if (unlimited > 0) {
        Show(UnlimitedImage, true);
        Show(LivesText, false);
        if (TimeToNextLiveText) TimeToNextLiveText->setText(WLocalization::Get("UnlimitedLives"));
        if (TimeText) TimeText->setText(StringFormatUtils::FormatSeconds(unlimited, true));
        return;
    }
    // One copy of the life data serves both the count and the time, so the two texts describe the
    // same moment. At MaximumLives there is no next life to wait for, and "Full" replaces the
    // time.
    const LifeData data = lives.CurrentLifeData();
    Show(UnlimitedImage, false);
    Show(LivesText, true);
    if (LivesText) LivesText->setText(std::to_string(data.LivesCount));
    if (TimeText)
        TimeText->setText(data.LivesCount < Constants::MaximumLives ? DateTimeExtensions::FormatTimeLeft(data.TimeLeft, ":")
                                                                    : WLocalization::Get("Full"));
    if (TimeToNextLiveText) TimeToNextLiveText->setText(WLocalization::Get("NextLifeIn"));
}

void NoLivesLeftDialogScript::InboxClicked() {
    if (AlreadyCloseAndExecute()) return;
    // The empty inbox is answered with an alert at the button and the panel stays open, so the
    // player can still pick another offer. This has to be checked before CloseAndExecute, which
    // ends the panel.
    if (m_inboxEmpty) {
        if (DialogManager* dialogs = DialogManager::Instance())
            dialogs->ShowAlert(WLocalization::Get("NoLivesInboxWarning"),
                               InboxButton ? InboxButton->transform()->position() : engine::Vector3{});
        return;
    }
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    CloseAndExecute(OnInboxClicked);
}

void NoLivesLeftDialogScript::WatchAdsClicked() {
    if (AlreadyCloseAndExecute()) return;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    CloseAndExecute(OnWatchAdsClicked);
}

// The VIP refill has its own action, apart from the plain refill's OkClicked. The guard at the top
// stops a second tap from starting another action once the panel is already closing.
void NoLivesLeftDialogScript::WeeklyVipClicked() {
    if (AlreadyCloseAndExecute()) return;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    CloseAndExecute(OnWeeklyVipClicked);
}

}  // namespace tamrik
