#include "ui/DailyBonusDialog.h"

#include "app/PindleAdPosition.h"
#include "app/PindleGame.h"
#include "core/LogManager.h"
#include "core/Statistics.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/DialogManager.h"
#include "ui/TextLooks.h"
#include "ui/MapPanels.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
std::string RewardName(InventoryItemType type) {
    switch (type) {
    case InventoryItemType::Coins: return WLocalization::Get("Coins2");
    case InventoryItemType::Life: return WLocalization::Get("Life");
    default: return WLocalization::Get(InventoryItemTypeName(type));
    }
}
}  // namespace

void DailyBonusItem::EnableItem(bool on) {
    if (clickButton) clickButton->setInteractable(on);
}

void DailyBonusItem::TurnOver(float turnTime) {
    if (m_turned) return;
    m_turned = true;
    Ref<DailyBonusItem> self = this;
    // The card turns edge-on, shows its face, and turns back.
    auto angle = [self](float y) {
        if (self) self->transform()->setLocalEulerAngles({0, y, 0});
    };
    Tweens::To([] { return 0.0f; }, angle, 90.0f, turnTime)->OnComplete([self, angle, turnTime] {
        if (!self) return;
        if (self->Front) self->Front->SetActive(true);
        if (self->Back) self->Back->SetActive(false);
        Tweens::To([] { return 90.0f; }, angle, 0.0f, turnTime);
    });
}

void DailyBonusDialog::Update() {
    // Wider than the page: fit its height; narrower: fit its width.
    if (auto* scaler = gameObject()->GetComponent<CanvasScaler>())
        scaler->setMatchWidthOrHeight(float(Screen::width()) * 1280.0f > float(Screen::height()) * 720.0f ? 1.0f : 0.0f);
}

Vector2 DailyBonusDialog::CardPosition(int d) { return {-220.0f + 220.0f * float(d % 3), 260.0f - 240.0f * float(d / 3)}; }

DailyBonusDialog* DailyBonusDialog::Create() {
    Canvas* canvas = UiFactory::CreateCanvas("DailyBonusPage");
    canvas->setSortingOrder(DialogManager::kDialogSortingOrder);
    canvas->gameObject()->AddComponent<CanvasGroup>();
    Transform* root = canvas->transform();
    UiFactory::CreateImage("Background", root, "", {0, 0}, {720, 1280}, Color::FromBytes(40, 24, 70, 235))
        ->rectTransform()
        ->Stretch();
    auto* page = canvas->gameObject()->AddComponent<DailyBonusDialog>();
    Text* title = UiFactory::CreateText("DailyBonusTitle", root, WLocalization::Get("DailyBonusTitle"), 56, {0, 540}, {640, 90});
    title->setFontStyle(FontStyle::Bold);
    TextLooks::GradientTitle(title);
    TextLooks::Arched(title, 16);
    page->InfoText = UiFactory::CreateText("InfoText", root, WLocalization::Get("DailyBonusPick"), 32, {0, 430},
                                           {660, 100});
    page->CardsContainer = UiFactory::CreateRect("CardsContainer", root, {0, 20}, {720, 800});
    Button* close = UiFactory::CreateButton("CloseButton", root, "X", {300, 560}, {80, 80}, "UI/ButtonRed");
    close->onClick.Add([page] { page->OnCloseButtonClicked(); });
    RectTransform* buttons = UiFactory::CreateRect("ClaimButton", root, {0, -470}, {720, 120});
    Button* claim = UiFactory::CreateButton("Claim", buttons->transform(), WLocalization::Get("Claim"), {-170, 0},
                                            {300, 100}, "UI/Button");
    claim->onClick.Add([page] { page->ClaimDailyBonus(); });
    Button* twice = UiFactory::CreateButton("DoubleClaim", buttons->transform(), "x2", {170, 0}, {300, 100},
                                            "UI/ButtonOrange");
    if (Transform* t = twice->transform()->Find("Text")) page->DoubleClaimText = t->gameObject()->GetComponent<Text>();
    twice->onClick.Add([page] { page->OnWatchAdButton(); });
    page->ClaimButton = buttons->gameObject();
    return page;
}

void DailyBonusDialog::ArrangePopup(DialogManager* manager) {
    m_manager = manager;
    DialogManager::BackButtonDisabled = true;
    if (ClaimButton) {
        ClaimButton->SetActive(false);
        ClaimButton->transform()->setLocalScale({0, 0, 1});
    }
    if (InfoText) InfoText->setText(WLocalization::Get("DailyBonusPick"));
    if (DoubleClaimText) DoubleClaimText->setText(WLocalization::Get("Claim") + " x2");
    StartRoutine(DealCards(0.5));
}

Routine DailyBonusDialog::DealCards(double delay) {
    const std::vector<DailyBonusReward> table = DailyBonusHelper::Instance().GetDailyBonusRewards();
    Ref<DailyBonusDialog> self = this;
    for (size_t d = 0; d < table.size(); ++d) {
        RectTransform* card = UiFactory::CreateRect("Card" + std::to_string(d), CardsContainer->transform(),
                                                    {0, -900}, {190, 220});
        auto* item = card->gameObject()->AddComponent<DailyBonusItem>();
        item->index = int(d);
        item->type = table[d].first;
        item->amount = table[d].second;
        Image* back = UiFactory::CreateImage("Back", card->transform(), "UI/Panel", {0, 0}, {190, 220},
                                             Color::FromBytes(120, 80, 200));
        item->Back = back->gameObject();
        UiFactory::CreateText("Mark", back->transform(), "?", 96, {0, 0}, {180, 200}, TextAnchor::MiddleCenter,
                              Color::FromBytes(255, 226, 90));
        item->CardGlow = UiFactory::CreateImage("CardGlow", card->transform(), "UI/Panel", {0, 0}, {214, 244},
                                                Color::FromBytes(255, 214, 60))
                             ->gameObject();
        item->CardGlow->SetActive(false);
        RectTransform* front = UiFactory::CreateRect("Front", card->transform(), {0, 0}, {190, 220});
        UiFactory::CreateImage("Face", front->transform(), "UI/Panel", {0, 0}, {190, 220});
        UiFactory::CreateText("Name", front->transform(), RewardName(item->type), 26, {0, 40}, {180, 60},
                              TextAnchor::MiddleCenter, UiFactory::DarkText());
        item->CountText = UiFactory::CreateText("CountText", front->transform(), "+" + std::to_string(item->amount), 40,
                                                {0, -40}, {180, 60}, TextAnchor::MiddleCenter, Color::FromBytes(255, 226, 90));
        item->CountText->setFontStyle(FontStyle::Bold);
        TextLooks::Outlined(item->CountText.get(), {92, 52, 10, 255}, 2);
        TextLooks::PopInWhenShown(item->CountText.get());
        item->Front = front->gameObject();
        item->Front->SetActive(false);
        Button* b = card->gameObject()->AddComponent<Button>();
        b->setTargetGraphic(back);
        item->clickButton = b;
        const int index = int(d);
        b->onClick.Add([self, index] {
            if (self) self->OnItemClicked(index);
        });
        item->EnableItem(false);
        Ref<RectTransform> rect = card;
        const Vector2 target = CardPosition(int(d));
        Tweens::To([rect] { return rect ? rect->anchoredPosition() : Vector2{}; },
                   [rect](Vector2 v) {
                       if (rect) rect->setAnchoredPosition(v);
                   },
                   target, 0.6f)
            ->SetEase(TweenEase::OutCubic)
            ->SetDelay(float(delay + 0.08 * double(d)));
        m_cards.emplace_back(item);
    }
    for (int i = 0; i < kFlySounds; ++i)
        Invoke("cardFly" + std::to_string(i), [] { AudioManager::Play(AudioTag::DailyBonusCardFly, PlayMode::Multiple); },
               float(delay + 0.141 * i));
    co_yield WaitSeconds(kClickableAfter);
    if (picked()) co_return;
    m_dealt = true;
    for (auto& c : m_cards)
        if (c) c->EnableItem(true);
    m_hint = StartRoutine(HintRoutine());
}

Routine DailyBonusDialog::HintRoutine() {
    static const double waits[] = {1.8, 2.4, 3.0};
    for (;;) {
        if (m_cards.empty()) co_return;
        Ref<DailyBonusItem> card = m_cards[size_t(Statistics::Next(int(m_cards.size())))];
        if (card) Tweens::PunchScale(card->transform(), {0.08f, 0.08f, 0}, 0.5f);
        co_yield WaitSeconds(waits[Statistics::Next(3)]);
    }
}

void DailyBonusDialog::OnItemClicked(int index) {
    if (!m_dealt || picked() || index < 0 || index >= int(m_cards.size())) return;
    if (m_hint) StopRoutine(m_hint);
    m_picked = DailyBonusHelper::Instance().PickDailyBonusReward(index);
    DailyBonusHelper::Instance().WaitForClaim();
    AudioManager::Play(AudioTag::DailyBonusCardTurn, PlayMode::Frame);
    for (auto& c : m_cards)
        if (c) c->EnableItem(false);
    Ref<DailyBonusDialog> self = this;
    m_cards[size_t(index)]->TurnOver(0.2f);
    // The chosen card grows past its size and settles, then lands with a sound.
    Ref<DailyBonusItem> chosen = m_cards[size_t(index)];
    Tweens::Scale(chosen->transform(), 1.3f, 0.2f)->SetEase(TweenEase::OutExpo)->OnComplete([chosen] {
        if (chosen) Tweens::Scale(chosen->transform(), 1.1f, 0.2f)->SetEase(TweenEase::InExpo);
    });
    Invoke("cardLand", [chosen] {
        AudioManager::Play(AudioTag::DailyBonusCardLand, PlayMode::Frame);
        if (chosen && chosen->CardGlow) chosen->CardGlow->SetActive(true);
    }, 0.45f);
    for (auto& c : m_cards) {
        if (!c || c->index == index) continue;
        Ref<DailyBonusItem> other = c;
        Invoke("reveal" + std::to_string(c->index), [other] {
            if (other) other->TurnOver(0.2f);
        }, 1.0f + 0.05f * float(c->index));
    }
    if (InfoText) InfoText->setText(WLocalization::Get("DailyBonusTomorrow"));
    Invoke("claimButtons", [self] {
        if (!self || !self->ClaimButton) return;
        self->ClaimButton->SetActive(true);
        Tweens::Scale(self->ClaimButton->transform(), 1.0f, 0.35f)->SetEase(TweenEase::OutBack);
    }, 0.1f);
}

void DailyBonusDialog::Claim(int32_t multiplier) {
    if (!picked() || m_claimed || m_closed) return;
    m_claimed = true;
    const InventoryItemType type = m_picked.first;
    const int32_t amount = m_picked.second * multiplier;
    // Coins fly into the map's coin panel, which holds its balance until they have landed.
    TopCoinPanelScript* panel = m_manager && m_manager->IsMapScene ? TopCoinPanelScript::Current() : nullptr;
    const bool coins = type == InventoryItemType::Coins && amount > 0;
    if (coins && panel) panel->DisableUpdatingBalance();
    DailyBonusHelper::Instance().ClaimDailyBonusClicked(type, amount);
    Ref<DialogManager> manager = m_manager;
    Close();
    if (!manager || !manager->IsMapScene) return;
    if (coins) {
        Ref<TopCoinPanelScript> held = panel;
        ++s_flightsInAir;
        manager->PlayCoinCollectAnimationCenterCamera(amount, [held] {
            --s_flightsInAir;
            if (held) held->EnableUpdatingBalance();
        }, 5, 0);
    } else if ((type == InventoryItemType::Life || type == InventoryItemType::GiftedLife) && amount > 0) {
        ++s_flightsInAir;
        manager->PlayLifeCollectAnimation(amount, [] { --s_flightsInAir; }, 0, 0);
    }
}

void DailyBonusDialog::ClaimDailyBonus() { Claim(1); }
void DailyBonusDialog::DoubleClaimDailyBonus() { Claim(2); }

void DailyBonusDialog::OnWatchAdButton() {
    if (!picked() || m_claimed || m_adRunning) return;
    PindleGame& plugin = PindleGame::instance();
    const bool video = plugin.IsRewardedVideoLoaded();
    if (!video && !plugin.IsInterstitialLoaded()) {
        plugin.LoadAllAds();
        // Floats 3 units above the claim buttons.
        if (m_manager) m_manager->ShowAlert(WLocalization::Get("NoAds"), {0, -1.7f, 0});
        return;
    }
    m_adRunning = true;
    Ref<DailyBonusDialog> self = this;
    auto finished = [self, video](bool ok) {
        if (!self) return;
        self->m_adRunning = false;
        if (!ok) return;
        PindleGame::instance().Event(video ? "WatchVideoAds" : "WatchInterstitialAds", "DailyBouns");
        self->DoubleClaimDailyBonus();
    };
    if (video) plugin.ShowRewardedVideo(PindleAdPosition::POSITION_DAILY_CHECKIN, finished);
    else plugin.ShowInterstitial(PindleAdPosition::POSITION_DAILY_CHECKIN, finished);
}

void DailyBonusDialog::OnCloseButtonClicked() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    if (m_adRunning) return;
    // A pick is the day's bonus: closing without a claim grants it once.
    if (picked() && !m_claimed) {
        LogManager::Debug(LogTags::DailyBonus, "Daily bonus page closed after a pick: the single reward is granted");
        Claim(1);
        return;
    }
    Close();
}

void DailyBonusDialog::Close() {
    if (m_closed) return;
    m_closed = true;
    OnCloseEvents.Invoke();
    DialogManager::BackButtonDisabled = false;
    Object::Destroy(gameObject());
}

void DailyBonusDialog::OnDestroy() {
    m_alive = false;
    if (!m_closed) DialogManager::BackButtonDisabled = false;
}

}  // namespace tamrik
