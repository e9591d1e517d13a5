/*
 * Runs the daily bonus page: face-down cards are dealt, the player turns one over, and its reward
 * is granted once, single or doubled after an advert. Create builds the page without cards;
 * ArrangePopup starts DealCards, which makes the cards from the reward table, lets them be tapped
 * after a wait and then starts HintRoutine. OnItemClicked records the pick and brings in the claim
 * buttons. These and the close button lead to Claim and Close, where m_claimed and m_closed keep
 * the grant and the closing to one time each.
 */
#include "ui/DailyBonusDialog.h"

#include <cmath>

#include "app/PindleAdPosition.h"
#include "app/PindleGame.h"
#include "core/LogManager.h"
#include "core/Statistics.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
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
#include "ui/SharedImageLibrary.h"
#include "ui/SparkBurst.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kRewardPictureSide = 80.0f;  // a card's reward picture, before its icon scale

std::string RewardName(InventoryItemType type) {
    switch (type) {
    case InventoryItemType::Coins: return WLocalization::Get("Coins2");
    case InventoryItemType::Life: return WLocalization::Get("Life");
    default: return WLocalization::Get(InventoryItemTypeName(type));
    }
}
}  // namespace

void DailyBonusItem::DefineAnimator() {
    // Every deal calls this, but the controller is registered by name and defined only the first
    // time.
    if (AnimatorController::Find(kController)) return;
    auto card = AnimatorController::Define(kController);
    card->AddState("DailyBonusItemIdleAnimation1", 2.0f, true);
    card->AddState("DailyBonusItemRareIdleAnimation1", 0.9f).Then("DailyBonusItemIdleAnimation1");
    card->AddState("DailyBonusItemRareIdleAnimation2", 0.9f).Then("DailyBonusItemIdleAnimation1");
    card->AddTransition("", kRareTrigger1, "DailyBonusItemRareIdleAnimation1");
    card->AddTransition("", kRareTrigger2, "DailyBonusItemRareIdleAnimation2");
    card->SetDefaultState("DailyBonusItemIdleAnimation1");
}

void DailyBonusItem::SetContent(InventoryItemType rewardType, int32_t rewardAmount, int dealIndex) {
    type = rewardType;
    amount = rewardAmount;
    index = dealIndex;
    if (CountText) CountText->setText("+" + std::to_string(rewardAmount));
    const bool lives = rewardType == InventoryItemType::Life || rewardType == InventoryItemType::GiftedLife;
    if (RewardSpriteRenderer) {
        SharedImageLibrary* library = SharedImageLibrary::Instance();
        // Coins first try the library's own coin picture; without a library or that picture the
        // common item picture is used. If there is none either, the star set by DealCards stays.
        SpritePtr picture = rewardType == InventoryItemType::Coins && library ? library->GetNewCoins() : nullptr;
        if (!picture) picture = SharedImageLibrary::ItemPicture(rewardType);
        if (picture) RewardSpriteRenderer->setSprite(picture);
        RewardSpriteRenderer->setPreserveAspect(true);
        const float scale = 1.5f * SharedImageLibrary::GetImageScaleByInventoryType(rewardType);
        RewardSpriteRenderer->transform()->setLocalScale({scale, scale, scale});
        const float side = kRewardPictureSide * SharedImageLibrary::LayoutSizeForIconScale(rewardType);
        RewardSpriteRenderer->rectTransform()->setSizeDelta({side, side});
        const bool booster = rewardType == InventoryItemType::ZorbelBall || rewardType == InventoryItemType::ZorbelFire ||
                             rewardType == InventoryItemType::ZorbelTwister || rewardType == InventoryItemType::StartBomb ||
                             rewardType == InventoryItemType::StartRocket;
        // Page units for the card's world units (a card is 190 units wide, 1.9 in the scene).
        const float y = rewardType == InventoryItemType::Coins ? 0.2f : booster ? 0.0f : -0.02f;
        // This gives a height of 30 for coins, 10 for the boosters and 8 for anything else.
        RewardSpriteRenderer->rectTransform()->setAnchoredPosition({-0.7f, y * 100.0f + 10.0f});
    }
    if (CountText) {
        CountText->rectTransform()->setAnchoredPosition(lives ? Vector2{0, 60} : Vector2{0, -71.8f});
        // The count is shown for coins and lives only; a booster's amount is still kept in the
        // item's fields.
        CountText->gameObject()->SetActive(rewardType == InventoryItemType::Coins || lives);
    }
}

void DailyBonusItem::EnableItem(bool on) {
    if (clickButton) clickButton->setInteractable(on);
}

void DailyBonusItem::OnEnable() { StartIdle(); }

void DailyBonusItem::StartIdle() {
    // Every card idles from its own point of the sway.
    if (CardAnimator) CardAnimator->Play(kIdleState, 0, Statistics::NextFloat(0.0f, 2.0f));
}

void DailyBonusItem::Update() {
    // The look of the animator's state on the card's inner face: a sway while idle, a wiggle
    // or a hop for the rare moves.
    if (!CardAnimator || !CardBackgroundTranform) return;
    Transform* faceT = CardBackgroundTranform->transform();
    const AnimatorStateInfo state = CardAnimator->GetCurrentAnimatorStateInfo(0);
    const float t = state.normalizedTime - std::floor(state.normalizedTime);
    float angle = 0.0f, rise = 0.0f, grow = 1.0f;
    if (state.IsName("DailyBonusItemRareIdleAnimation1")) {
        // Three swings that die away: the first peak, near t = 1/12, is about 9 * 11/12 = 8.25
        // degrees, and at the end the angle is 0.
        angle = 9.0f * std::sin(t * 6.2831853f * 3.0f) * (1.0f - t);
    } else if (state.IsName("DailyBonusItemRareIdleAnimation2")) {
        // Half a sine: highest at t = 0.5, 22 units up and 1.06 times the size, and back on the
        // ground at both ends.
        const float hop = std::sin(t * 3.1415927f);
        rise = 22.0f * hop;
        grow = 1.0f + 0.06f * hop;
    } else if (!m_turned) {
        angle = 1.5f * std::sin(t * 6.2831853f);
        rise = 3.0f * std::sin(t * 6.2831853f * 2.0f);
    }
    // A turned card stays still whatever state its animator is in; otherwise a rare move begun
    // before the pick would go on shaking the open face.
    if (m_turned) angle = 0.0f, rise = 0.0f, grow = 1.0f;
    const Vector3 at = faceT->localPosition();
    // The z is kept because PlayTurnAnimation moves the face to -0.15, and this line goes on
    // running after that.
    faceT->setLocalPosition({0, rise, at.z});
    faceT->setLocalEulerAngles({0, 0, angle});
    faceT->setLocalScale({grow, grow, 1});
}

void DailyBonusItem::PlayRareIdleAnimation(bool on) {
    if (!CardAnimator) return;
    if (on) {
        CardAnimator->SetTrigger(Statistics::NextFloat(0.0f, 10.0f) > 5.0f ? kRareTrigger1 : kRareTrigger2);
        return;
    }
    // A trigger that was set but not yet taken would otherwise start a wiggle later on.
    CardAnimator->ResetTrigger(kRareTrigger1);
    CardAnimator->ResetTrigger(kRareTrigger2);
}

// Turns the body in two halves: 0 to -90 degrees, where the card is edge-on and the sides can be
// swapped unseen, then back to 0. It works once per card. The delay holds back the turn alone; the
// chosen card's sound, growth and move to the front start at once.
void DailyBonusItem::PlayTurnAnimation(float delay, float turnTime, bool chosen) {
    if (m_turned || !CardAnimator) return;
    m_turned = true;
    Transform* body = CardAnimator->transform();
    // The tweens and the delayed call may run after the card is gone, so they hold a Ref and test
    // it.
    Ref<DailyBonusItem> self = this;
    if (chosen) {
        CardAnimator->Play(kIdleState, 0, 0.0f);
        // The chosen card draws above the others.
        transform()->SetAsLastSibling();
        AudioManager::Play(AudioTag::DailyBonusCardTurn, PlayMode::Frame);
        Ref<GameObject> grown = body->gameObject();
        Tweens::Scale(body, 1.7f, 0.2f)->SetEase(TweenEase::OutExpo)->OnComplete([grown] {
            if (grown) Tweens::Scale(grown->transform(), 1.2f, 0.2f)->SetEase(TweenEase::InExpo);
        });
        // With the 0.2 s turn that OnItemClicked passes, both the turn and the growth take 0.4 s,
        // so at 0.45 s the sparks and the glow come as the card settles.
        Invoke("land", [self] {
            if (!self) return;
            if (self->ExplosionParticle) self->ExplosionParticle->Play();
            if (self->CardGlow) self->CardGlow->SetActive(true);
            AudioManager::Play(AudioTag::DailyBonusCardLand, PlayMode::Frame);
        }, 0.45f);
    }
    // Edge-on, then face up and back round.
    Ref<GameObject> turning = body->gameObject();
    auto angle = [turning](float y) {
        if (turning) turning->transform()->setLocalEulerAngles({0, y, 0});
    };
    Tweens::To([] { return 0.0f; }, angle, -90.0f, turnTime)->SetDelay(delay)->OnComplete([self, angle, turnTime] {
        if (!self) return;
        if (self->Front) self->Front->SetActive(true);
        if (self->Back) self->Back->SetActive(false);
        if (self->CardBackgroundTranform) self->CardBackgroundTranform->transform()->setLocalPosition({0, 0, -0.15f});
        // The second half runs back from -90 instead of on to -180, so the front isn't shown
        // mirrored.
        Tweens::To([] { return -90.0f; }, angle, 0.0f, turnTime);
    });
}

// Compares the screen's shape with 720 by 1280 by cross-multiplying: 1200 by 1600 gives 1536000
// against 1152000 and fits the height. It is done on each update, so a change of screen size is
// followed.
void DailyBonusDialog::Update() {
    // Wider than the page: fit its height; narrower: fit its width.
    if (auto* scaler = gameObject()->GetComponent<CanvasScaler>())
        scaler->setMatchWidthOrHeight(float(Screen::width()) * 1280.0f > float(Screen::height()) * 720.0f ? 1.0f : 0.0f);
}

// Three columns 220 apart, rows 240 apart going down: card 0 is at (-220, 260), card 4 at (0, 20),
// card 5 at (220, 20).
Vector2 DailyBonusDialog::CardPosition(int d) { return {-220.0f + 220.0f * float(d % 3), 260.0f - 240.0f * float(d / 3)}; }

// Builds the page with an empty card container. ClaimButton is the holder of both claim buttons,
// so showing or scaling it acts on the two together.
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
    // The flag is static and outlives the page, so each way out has to clear it: Close does, and
    // OnDestroy does for a page that was never closed.
    DialogManager::BackButtonDisabled = true;
    if (ClaimButton) {
        ClaimButton->SetActive(false);
        // Starts from nothing in x and y, so that the tween after the pick can grow it to full
        // size.
        ClaimButton->transform()->setLocalScale({0, 0, 1});
    }
    if (InfoText) InfoText->setText(WLocalization::Get("DailyBonusPick"));
    if (DoubleClaimText) DoubleClaimText->setText(WLocalization::Get("Claim") + " x2");
    StartRoutine(DealCards(0.5));
}

// Builds a card per table entry, below the page, and sends it to its place in turn. With a delay
// of 0.5 s card 4 sets off at 0.5 + 4 * 0.08 = 0.82 s and arrives at 1.42 s. The table's order
// gives the card's index, its place in m_cards and the number passed to the reward helper, so
// these must stay in step.
Routine DailyBonusDialog::DealCards(double delay) {
    DailyBonusItem::DefineAnimator();
    const std::vector<DailyBonusReward> table = DailyBonusHelper::Instance().GetDailyBonusRewards();
    Ref<DailyBonusDialog> self = this;
    for (size_t d = 0; d < table.size(); ++d) {
        RectTransform* card = UiFactory::CreateRect("Card" + std::to_string(d), CardsContainer->transform(),
                                                    {0, -900}, {190, 220});
        auto* item = card->gameObject()->AddComponent<DailyBonusItem>();
        // The body turns and grows; the face inside it sways.
        RectTransform* body = UiFactory::CreateRect("Body", card->transform(), {0, 0}, {190, 220});
        item->CardGlow = UiFactory::CreateImage("CardGlow", body->transform(), "UI/Panel", {0, 0}, {214, 244},
                                                Color::FromBytes(255, 214, 60))
                             ->gameObject();
        item->CardGlow->SetActive(false);
        RectTransform* face = UiFactory::CreateRect("CardBackground", body->transform(), {0, 0}, {190, 220});
        item->CardBackgroundTranform = face;
        Image* back = UiFactory::CreateImage("Back", face->transform(), "UI/Panel", {0, 0}, {190, 220},
                                             Color::FromBytes(120, 80, 200));
        item->Back = back->gameObject();
        UiFactory::CreateText("Mark", back->transform(), "?", 96, {0, 0}, {180, 200}, TextAnchor::MiddleCenter,
                              Color::FromBytes(255, 226, 90));
        RectTransform* front = UiFactory::CreateRect("Front", face->transform(), {0, 0}, {190, 220});
        UiFactory::CreateImage("Face", front->transform(), "UI/Panel", {0, 0}, {190, 220});
        UiFactory::CreateText("Name", front->transform(), RewardName(table[d].first), 22, {0, 82}, {180, 40},
                              TextAnchor::MiddleCenter, UiFactory::DarkText());
        item->RewardSpriteRenderer = UiFactory::CreateImage("Reward", front->transform(), "UI/Star", {0, 10},
                                                            {kRewardPictureSide, kRewardPictureSide});
        item->RewardSpriteRenderer->setRaycastTarget(false);
        item->CountText = UiFactory::CreateText("CountText", front->transform(), "", 40, {0, -71.8f}, {180, 60},
                                                TextAnchor::MiddleCenter, Color::FromBytes(255, 226, 90));
        item->CountText->setFontStyle(FontStyle::Bold);
        TextLooks::Outlined(item->CountText.get(), {92, 52, 10, 255}, 2);
        TextLooks::PopInWhenShown(item->CountText.get());
        item->Front = front->gameObject();
        item->Front->SetActive(false);
        RectTransform* burst = UiFactory::CreateRect("ExplosionParticle", body->transform(), {0, 0}, {10, 10});
        item->ExplosionParticle = burst->gameObject()->AddComponent<SparkBurst>();
        item->ExplosionParticle->count = 16;
        item->ExplosionParticle->distance = 200.0f;
        item->ExplosionParticle->tint = Color::FromBytes(255, 236, 140);
        item->CardAnimator = body->gameObject()->AddComponent<Animator>();
        item->CardAnimator->setController(DailyBonusItem::kController);
        // StartIdle does nothing while the animator is unset, so a call from OnEnable before this
        // point would have had no effect.
        item->StartIdle();
        item->SetContent(table[d].first, table[d].second, int(d));
        Button* b = card->gameObject()->AddComponent<Button>();
        b->setTargetGraphic(back);
        item->clickButton = b;
        const int index = int(d);
        b->onClick.Add([self, index] {
            if (self) self->OnItemClicked(index);
        });
        // Cards on their way can't be tapped; they are enabled together after the wait below.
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

// Picks a random card, makes it move and waits; while there are cards it has no end of its own,
// and the pick stops it. The shortest wait, 1.8 s, is longer than the 0.9 s move, so one card has
// settled before the next stirs.
Routine DailyBonusDialog::HintRoutine() {
    static const double waits[] = {1.8, 2.4, 3.0};
    for (;;) {
        if (m_cards.empty()) co_return;
        m_hinted = Statistics::Next(int(m_cards.size()));
        if (DailyBonusItem* card = m_cards[size_t(m_hinted)].get()) card->PlayRareIdleAnimation(true);
        co_yield WaitSeconds(waits[Statistics::Next(3)]);
    }
}

// Takes the first valid tap after the deal and no other. The card is turned, the hints are
// stopped, the pick is recorded with the reward helper and the cards are locked, before the
// remaining timed effects are started.
void DailyBonusDialog::OnItemClicked(int index) {
    if (!m_dealt || picked() || index < 0 || index >= int(m_cards.size())) return;
    m_cards[size_t(index)]->PlayTurnAnimation(0.0f, 0.2f, true);
    if (m_hinted >= 0 && m_hinted < int(m_cards.size()) && m_cards[size_t(m_hinted)])
        m_cards[size_t(m_hinted)]->PlayRareIdleAnimation(false);
    if (m_hint) StopRoutine(m_hint);
    // The pair holds the type and the single amount that Claim later grants.
    m_picked = DailyBonusHelper::Instance().PickDailyBonusReward(index);
    DailyBonusHelper::Instance().WaitForClaim();
    for (auto& c : m_cards)
        if (c) c->EnableItem(false);
    // The others open a second later, one after another: card 4 waits 1.0 + 4 * 0.05 = 1.2 s, well
    // after the chosen card has landed at 0.45 s.
    for (auto& c : m_cards)
        if (c && c->index != index) c->PlayTurnAnimation(1.0f + 0.05f * float(c->index), 0.2f, false);
    // The hint gives way to the news of tomorrow's bonus.
    if (InfoText) {
        Ref<Text> info = InfoText;
        auto alpha = [info](float a) {
            if (!info) return;
            Color c = info->color();
            c.a = a;
            info->setColor(c);
        };
        // The text is changed at alpha 0, between the two half-second fades, so the swap isn't
        // seen.
        Tweens::To([info] { return info ? info->color().a : 0.0f; }, alpha, 0.0f, 0.5f)->OnComplete([info, alpha] {
            if (!info) return;
            info->setText(WLocalization::Get("DailyBonusTomorrow"));
            Tweens::To([] { return 0.0f; }, alpha, 1.0f, 0.5f);
        });
    }
    Ref<DailyBonusDialog> self = this;
    // The buttons appear while the chosen card is still turning, so a claim must not depend on the
    // animation; it uses m_picked, which is already set.
    Invoke("claimButtons", [self] {
        if (!self || !self->ClaimButton) return;
        self->ClaimButton->SetActive(true);
        Tweens::Scale(self->ClaimButton->transform(), 1.0f, 0.35f)->SetEase(TweenEase::OutBack);
    }, 0.1f);
}

// Grants the pick once. It needs a pick, and a second call or one on a closed page does nothing.
// The grant is made before the page closes, and the flights after it are for show alone: off the
// map the reward is given without them. A pick of 50 with multiplier 2 grants 100.
void DailyBonusDialog::Claim(int32_t multiplier) {
    if (!picked() || m_claimed || m_closed) return;
    m_claimed = true;
    const InventoryItemType type = m_picked.first;
    const int32_t amount = m_picked.second * multiplier;
    // Coins fly into the map's coin panel, which holds its balance until they have landed.
    TopCoinPanelScript* panel = m_manager && m_manager->IsMapScene ? TopCoinPanelScript::Current() : nullptr;
    const bool coins = type == InventoryItemType::Coins && amount > 0;
    // Has to come before the grant, or the panel could show the new balance ahead of the coins.
    // The coin flight's callback lets the panel go again.
    if (coins && panel) panel->DisableUpdatingBalance();
    DailyBonusHelper::Instance().ClaimDailyBonusClicked(type, amount);
    // Close destroys the page, so the manager is kept in a local for the flights.
    Ref<DialogManager> manager = m_manager;
    Close();
    if (!manager || !manager->IsMapScene) return;
    if (coins) {
        Ref<TopCoinPanelScript> held = panel;
        // The counter is static because the flight ends after the page is gone; each flight adds
        // one and its callback takes it off.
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

// Prefers a rewarded video and falls back on an interstitial. With neither loaded it asks for
// adverts and shows a notice, and the single claim stays open.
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
    // The advert can outlast the page, hence the test of self. When it reports failure the running
    // flag is cleared and nothing is granted, so the player can try again or claim the single
    // reward.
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
    // The advert's answer still needs the page, so the cross does nothing while one is running.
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
    // A second call does nothing, so the listeners are told once.
    if (m_closed) return;
    m_closed = true;
    OnCloseEvents.Invoke();
    DialogManager::BackButtonDisabled = false;
    Object::Destroy(gameObject());
}

void DailyBonusDialog::OnDestroy() {
    m_alive = false;
    // After a Close the flag has been cleared already, and another page may have set it since.
    if (!m_closed) DialogManager::BackButtonDisabled = false;
}

}  // namespace tamrik
