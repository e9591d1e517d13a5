/*
 * Runs the full-screen page on which a star or treasure chest drops in, is opened and deals its
 * rewards out as cards. The rewards are drawn in ArrangePopup and granted at the opening; the
 * cards then follow one another, each starting the next once it has landed. A claim closes the
 * page and flies coins and lives to the map's panels, after a second grant if an advert doubled
 * it. The subclasses supply drawing, permission and granting through their helpers. State flags
 * are tested again after waits, because routines, tweens and adverts may report late.
 */
#include "meta/chests/ChestClaimPage.h"

#include <algorithm>
#include <cmath>

#include "app/OrientationManager.h"
#include "app/PindleAdPosition.h"
#include "app/PindleGame.h"
#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "core/Statistics.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/SimpleDbPropertyDao.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"
#include "ui/DialogManager.h"
#include "ui/MapPanels.h"
#include "ui/SharedImageLibrary.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kItemsY = 200.0f;
constexpr float kChestY = -170.0f;
constexpr float kButtonsY = -480.0f;
// This value and the next are not page units: the rise is multiplied by kUnitsPerRowUnit before
// use, while the collect offset goes unscaled to the dialog manager's flights.
constexpr float kCardRiseY = 0.57f;
constexpr float kCollectOffsetX = 1.5f;

Image* AddImage(const std::string& name, Transform* parent, const std::string& sprite, Vector2 at, Vector2 size,
                Color color = Color::white()) {
    return UiFactory::CreateImage(name, parent, sprite, at, size, color);
}

// Looks for a picture in three steps: the library's own coin picture for coins, the shared picture
// of the item, and last a plain star, so that an item without art still has something to show.
SpritePtr ItemSprite(InventoryItemType type) {
    SharedImageLibrary* library = SharedImageLibrary::Instance();
    if (type == InventoryItemType::Coins && library && library->NewCoins) return library->NewCoins;
    if (SpritePtr s = SharedImageLibrary::ItemPicture(type)) return s;
    return Sprites::TryLoad("UI/Star");
}

// The dialog manager of the map on show, which flies rewards into its panels.
DialogManager* MapDialogs() {
    // The map's manager comes first; without one the current manager is used, and the result can
    // still be null, which the flight methods test.
    DialogManager* dialogs = DialogManager::MapInstance();
    return dialogs ? dialogs : DialogManager::Instance();
}

}  // namespace

// ---- Sparks ---------------------------------------------------------------------------------

ChestSparks::ChestSparks() { sprite = ChestArt::kSpark; }

// ---- Reward card ----------------------------------------------------------------------------

MirlChestItem* MirlChestItem::Create(Transform* parent) {
    RectTransform* card = UiFactory::CreateRect("RewardCard", parent, {0, 0}, {200, 250});
    // Both faces are built at once on top of each other; SetContent decides which one shows. The
    // front's labels start empty and its coin picture is only a filler until then.
    auto* item = card->gameObject()->AddComponent<MirlChestItem>();
    Image* back = AddImage("BackFace", card->transform(), "UI/PanelDark", {0, 0}, {200, 250}, Color::FromBytes(150, 90, 230));
    AddImage("Mark", back->transform(), ChestArt::kSpark, {0, 0}, {110, 110}, Color::FromBytes(255, 226, 90));
    item->BackFace = back->gameObject();
    Image* front = AddImage("FrontFace", card->transform(), "UI/Panel", {0, 0}, {200, 250});
    // The item's name keeps clear of the card's frame: a long one ("Thunder Ball") is set smaller.
    item->TitleText = UiFactory::CreateText("TitleText", front->transform(), "", 28, {0, 90}, {160, 50},
                                            TextAnchor::MiddleCenter, UiFactory::DarkText());
    item->TitleText->setResizeTextForBestFit(true);
    item->TitleText->setResizeTextMinSize(16);
    item->RewardImage = AddImage("RewardSprite", front->transform(), "UI/Coin", {0, -5}, {120, 120});
    item->CountText = UiFactory::CreateText("CountText", front->transform(), "", 38, {-8, -90}, {160, 56},
                                            TextAnchor::MiddleRight, UiFactory::DarkText());
    // Lies exactly over CountText. Coins count up on CountText itself, other items on this second
    // label, which stays hidden until PlayCountAnimation swaps the two.
    item->AnimatedCountText = UiFactory::CreateText("AnimatedCountText", front->transform(), "", 38, {-8, -90}, {160, 56},
                                                    TextAnchor::MiddleRight, UiFactory::DarkText());
    item->AnimatedCountText->gameObject()->SetActive(false);
    RectTransform* hit = UiFactory::CreateRect("CounterHitParticle", front->transform(), {40, -90}, {10, 10});
    item->CounterHitParticle = hit->gameObject()->AddComponent<ChestSparks>();
    item->CounterHitParticle->count = 8;
    item->CounterHitParticle->distance = 90.0f;
    item->CounterHitParticle->duration = 0.45f;
    item->CounterHitParticle->tint = Color::FromBytes(255, 226, 90);
    RectTransform* sparkle = UiFactory::CreateRect("CounterContinousParticle", front->transform(), {40, -90}, {10, 10});
    item->CounterContinousParticle = sparkle->gameObject()->AddComponent<ChestSparks>();
    item->CounterContinousParticle->count = 4;
    item->CounterContinousParticle->distance = 60.0f;
    item->CounterContinousParticle->duration = 0.35f;
    item->CounterContinousParticle->tint = Color::FromBytes(255, 244, 170);
    item->FrontFace = front->gameObject();
    RectTransform* place = UiFactory::CreateRect("PlaceParticle", card->transform(), {0, 0}, {10, 10});
    item->PlaceParticle = place->gameObject()->AddComponent<ChestSparks>();
    item->PlaceParticle->count = 10;
    item->PlaceParticle->distance = 170.0f;
    item->PlaceParticle->tint = Color::FromBytes(255, 240, 160);
    return item;
}

std::string MirlChestItem::TitleKey(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Coins: return "Coins2";
        case InventoryItemType::ZorbelBall: return "ZorbelBall";
        case InventoryItemType::ZorbelFire: return "ZorbelFire";
        case InventoryItemType::ZorbelTwister: return "ZorbelTwister";
        case InventoryItemType::StartBomb: return "StartBomb";
        case InventoryItemType::StartRocket: return "StartRocket";
        case InventoryItemType::Life:
        case InventoryItemType::GiftedLife:
        case InventoryItemType::TreasureLife: return "Life";
        // Other items are titled by their own name.
        default: return InventoryItemTypeName(type);
    }
}

// Items listed here use half-scale pictures; SetContent turns the factor into the final size.
float MirlChestItem::SpriteScale(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::ZorbelBall:
        case InventoryItemType::ZorbelFire:
        case InventoryItemType::ZorbelTwister:
        case InventoryItemType::Life:
        case InventoryItemType::GiftedLife:
        case InventoryItemType::TreasureLife:
        case InventoryItemType::UnlimitedLife:
        case InventoryItemType::FortuneWheelLife: return 0.5f;
        default: return 1.0f;
    }
}

// BaseSortingLayer has to be set before this call, because the last step adds it to the draw
// order. The card comes out face down; the turn in ShowRewardCard shows the front.
void MirlChestItem::SetContent(InventoryItemType type, int32_t amount) {
    m_type = type;
    m_amount = amount;
    if (BackFace) BackFace->SetActive(true);
    if (FrontFace) FrontFace->SetActive(false);
    if (CountText) {
        // Life shows the word "Full" instead of a number, and ShowRewardCard therefore skips its
        // count animation. The other life types show "+" and their amount like any item.
        if (type == InventoryItemType::Life) {
            CountText->setAlignment(TextAnchor::MiddleCenter);
            CountText->setText(WLocalization::Get("Full"));
        } else {
            CountText->setAlignment(TextAnchor::MiddleRight);
            CountText->setText("+" + std::to_string(amount));
        }
        CountText->transform()->setLocalScale({1, 1, 1});
    }
    if (RewardImage) {
        RewardImage->setSprite(ItemSprite(type));
        RewardImage->setPreserveAspect(true);
        // The card's pictures are drawn at twice the size of the small ones.
        const float s = SpriteScale(type) * 2.0f * 0.5f + (SpriteScale(type) < 1.0f ? 0.25f : 0.0f);
        RewardImage->transform()->setLocalScale({s, s, 1});
    }
    if (TitleText) TitleText->setText(WLocalization::Get(TitleKey(type)));
    BringToFront(true);
}

// A raise adds BaseSortingLayer + 50 and a lowering takes only the 50 back, so one pair leaves the
// card at its base value above where it began. The calls must come in pairs: a second raise would
// add the base again.
void MirlChestItem::BringToFront(bool front) {
    SortingOrder += front ? BaseSortingLayer + 50 : -50;
    ApplyOrder();
}

void MirlChestItem::ApplyOrder() {
    Transform* parent = transform()->parent();
    if (!parent) return;
    // Draw order is sibling order: the cards sorted by their order value, the highest last.
    std::vector<std::pair<int, Transform*>> cards;
    for (int i = 0; i < parent->childCount(); ++i) {
        Transform* c = parent->GetChild(i);
        if (auto* item = c->gameObject()->GetComponent<MirlChestItem>()) cards.emplace_back(item->SortingOrder, c);
    }
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, t] : cards) t->SetAsLastSibling();
}

void MirlChestItem::Explode() {
    if (PlaceParticle) PlaceParticle->Play();
}

void MirlChestItem::PlayCountAnimation() {
    Ref<MirlChestItem> self = this;
    const int32_t amount = m_amount;
    auto seq = Tweens::NewSequence();
    // The sequence belongs to the card and not to the page, so it runs on while the page's own
    // sequence is replaced for the next card.
    seq->SetTarget(this);
    auto hit = [self] {
        AudioManager::Play(AudioTag::UiGameplayStar3, PlayMode::Frame);
        if (self && self->CounterHitParticle) self->CounterHitParticle->Play();
    };
    // Coins count in a fixed time whatever the amount: "+0" appears at 1.0 s, the number runs
    // until 2.3 s, the label starts to shrink back at 2.4 s and the hit comes at 2.5 s.
    if (m_type == InventoryItemType::Coins) {
        Ref<Text> label = CountText;
        if (!label) return;
        label->gameObject()->SetActive(false);
        Ref<ChestSparks> sparkle = CounterContinousParticle;
        seq->InsertCallback(1.0f, [label, sparkle] {
            if (!label) return;
            label->gameObject()->SetActive(true);
            label->setText("+0");
            if (sparkle) sparkle->PlayLooping(0.15f);
        });
        seq->Insert(1.0f, Tweens::Scale(label->transform(), 1.8f, 1.3f)->SetEase(TweenEase::Linear));
        if (sparkle) seq->Insert(1.0f, Tweens::Scale(sparkle->transform(), 1.4f, 1.3f)->SetEase(TweenEase::Linear));
        // The tween runs from 0 to 1 and the amount is multiplied in: for 50 coins the value 0.5
        // shows "+25".
        seq->Insert(1.0f, Tweens::To([] { return 0.0f; },
                                     [label, amount](float v) {
                                         if (label) label->setText("+" + std::to_string(int(std::lround(v * float(amount)))));
                                     },
                                     1.0f, 1.3f)
                              ->SetEase(TweenEase::Linear));
        // The counter is shared so that every copy of the callback sees the same last step. The
        // value runs to 15 and a sound is played only when its whole part changes, which gives at
        // most 15 clinks, independent of the number of coins.
        auto last = std::make_shared<int>(0);
        seq->Insert(1.0f, Tweens::To([] { return 0.0f; },
                                     [last](float v) {
                                         const int step = int(v);
                                         if (step == *last) return;
                                         *last = step;
                                         AudioManager::Play(AudioTag::UiCoinCollect, PlayMode::Multiple);
                                     },
                                     15.0f, 1.3f)
                              ->SetEase(TweenEase::Linear));
        seq->Insert(2.4f, Tweens::Scale(label->transform(), 1.0f, 0.8f)->SetEase(TweenEase::OutElastic));
        // The running sparkle stops, and the hit bursts a little to the left of it.
        Ref<ChestSparks> hitSparks = CounterHitParticle;
        seq->InsertCallback(2.5f, [sparkle, hitSparks, hit] {
            if (sparkle) sparkle->Stop();
            // Moves the burst from its current place, so each run of this callback shifts it
            // further left. Without a rectangle the position is left alone and the hit still
            // plays.
            if (auto* rect = hitSparks ? hitSparks->GetComponent<RectTransform>() : nullptr)
                rect->setAnchoredPosition(rect->anchoredPosition() - Vector2{0.368f * ChestClaimPage::kUnitsPerRowUnit, 0});
            hit();
        });
        return;
    }
    Ref<Text> label = AnimatedCountText;
    if (!label) return;
    if (CountText) CountText->gameObject()->SetActive(false);
    // Other items count at a tenth of a second per piece. Three pieces take 0.3 s: counting starts
    // at 1.2 s and ends at 1.5 s, the label begins to shrink at 1.6 s and the hit comes at 1.7 s.
    const float run = float(amount) * 0.1f;
    seq->InsertCallback(1.0f, [label] {
        if (!label) return;
        label->gameObject()->SetActive(true);
        label->transform()->setLocalScale({1, 1, 1});
        label->setText("+0");
    });
    seq->Insert(1.2f, Tweens::Scale(label->transform(), 2.2f, run)->SetEase(TweenEase::Linear));
    auto last = std::make_shared<int>(0);
    seq->Insert(1.2f, Tweens::To([] { return 0.0f; },
                                 [label, last](float v) {
                                     // The fraction is dropped, so the label moves in whole
                                     // pieces, with one sound for each new number. Frames that
                                     // still show the same number do nothing.
                                     const int value = int(v);
                                     if (value == *last) return;
                                     *last = value;
                                     if (label) label->setText("+" + std::to_string(value));
                                     AudioManager::Play(AudioTag::ChestCardCountIncrease, PlayMode::Frame);
                                 },
                                 float(amount), run)
                          ->SetEase(TweenEase::Linear));
    seq->Insert(run + 1.3f, Tweens::Scale(label->transform(), 1.0f, 0.8f)->SetEase(TweenEase::OutElastic));
    seq->InsertCallback(run + 1.4f, hit);
}

// Shows the front at once without a turn. ShowRewardCard does not use it: there the faces are
// swapped in the middle of the card's own sequence.
void MirlChestItem::PlayTurnAnimation() {
    if (BackFace) BackFace->SetActive(false);
    if (FrontFace) FrontFace->SetActive(true);
    Explode();
}

// ---- The page -------------------------------------------------------------------------------

void ChestClaimPage::Build(ChestClaimPage* page, ChestArt::Style style, const std::string& titleKey) {
    ChestArt::Register();
    Transform* root = page->transform();
    page->CanvasGroup = page->gameObject()->GetComponent<engine::ui::CanvasGroup>();
    const Color top = style == ChestArt::Style::Star ? Color::FromBytes(52, 26, 96, 245) : Color::FromBytes(22, 52, 66, 245);
    // The background sits on the root and stretches over the whole screen, while everything else
    // goes under Content, which ArrangeForOrientation may shrink. Otherwise a scaled page would
    // leave uncovered borders.
    AddImage("Background", root, "", {0, 0}, {720, 1280}, top)->rectTransform()->Stretch();
    RectTransform* content = UiFactory::CreateRect("Content", root, {0, 0}, {720, 1280});
    page->Content = content;
    Transform* c = content->transform();
    AddImage("Rays", c, ChestArt::SpriteName(style, "Glow"), {0, kChestY + 40}, {900, 900}, Color(1, 1, 1, 0.25f));
    UiFactory::CreateText("Title", c, WLocalization::Get(titleKey), 60, {0, 520}, {680, 100});

    page->ItemsContainer = UiFactory::CreateRect("ItemsContainer", c, {0, kItemsY}, {720, 300});
    RectTransform* chest = ChestArt::Build(c, style, kChestY);
    page->ChestObject = chest->gameObject();
    page->ChestAnimation = chest->gameObject()->GetComponent<SkeletonPlayer>();
    // Cards leave from the chest's mouth: the chest's own height plus the mouth's height above it,
    // -170 + 40 = -130 page units.
    RectTransform* start = UiFactory::CreateRect("CardStartPosition", c, {0, kChestY + ChestArt::kMouthY}, {10, 10});
    page->CardStartPosition = start;

    RectTransform* particles = UiFactory::CreateRect("Particles", c, {0, kChestY}, {10, 10});
    page->Particles = particles->gameObject();
    RectTransform* burst = UiFactory::CreateRect("Burst", particles->transform(), {0, ChestArt::kMouthY}, {10, 10});
    page->Burst = burst;
    page->ChestOpenBurstParticleSystem = burst->gameObject()->AddComponent<ChestSparks>();
    page->ChestOpenBurstParticleSystem->count = 18;
    page->ChestOpenBurstParticleSystem->distance = 300.0f;
    page->ChestOpenBurstParticleSystem->tint = Color::FromBytes(255, 236, 140);
    RectTransform* fall = UiFactory::CreateRect("ChestFall", particles->transform(), {0, -90}, {10, 10});
    page->ChestFallParticleSystem = fall->gameObject()->AddComponent<ChestSparks>();
    page->ChestFallParticleSystem->count = 10;
    page->ChestFallParticleSystem->distance = 180.0f;
    page->ChestFallParticleSystem->tint = Color(1, 1, 1, 0.8f);
    // Hidden until the first chest event; OnChestEvent switches it on before it plays any sparks.
    page->Particles->SetActive(false);

    ChestClaimPage* self = page;
    RectTransform* openParent = UiFactory::CreateRect("OpenButtonParent", c, {0, kButtonsY}, {720, 120});
    page->OpenButtonParent = openParent;
    page->OpenButton = UiFactory::CreateButton("OpenButton", openParent->transform(), WLocalization::Get("Open"), {0, 0},
                                               {320, 110}, "UI/Button");
    page->OpenButton->onClick.Add([self] { self->OnOpenClicked(); });
    RectTransform* claimParent = UiFactory::CreateRect("ClaimButtonParent", c, {0, kButtonsY}, {720, 120});
    page->ClaimButtonParent = claimParent;
    page->ClaimButton = UiFactory::CreateButton("ClaimButton", claimParent->transform(), WLocalization::Get("Claim"),
                                                {-170, 0}, {300, 110}, "UI/Button");
    page->ClaimButton->onClick.Add([self] { self->OnClaimClicked(); });
    page->DoubleClaimButton = UiFactory::CreateButton("DoubleClaimButton", claimParent->transform(), "x2", {170, 0},
                                                      {300, 110}, "UI/ButtonOrange");
    // The label is found by the child name "Text". If it is missing, DoubleClaimText stays unset
    // and ArrangePopup leaves the "x2" given here.
    if (Transform* t = page->DoubleClaimButton->transform()->Find("Text")) page->DoubleClaimText = t->gameObject()->GetComponent<Text>();
    page->DoubleClaimButton->onClick.Add([self] { self->OnDoubleClaimClicked(); });

    // The landing eases: a settle past full size and back, a move that slows into place.
    page->ScaleCurve = [](float t) { return TweenEasing::Evaluate(TweenEase::OutBack, t); };
    page->MoveCurve = [](float t) { return TweenEasing::Evaluate(TweenEase::OutCubic, t); };
}

// Shrinks the 720 x 1280 content to fit, but never enlarges it. A page of 1280 x 720 gives
// min(1.78, 0.5625) = 0.5625, and one of 720 x 1600 stays at 1. A rectangle without area has not
// been laid out yet and changes nothing; the small tolerance avoids writing the same scale again.
void ChestClaimPage::ArrangeForOrientation() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect || !Content) return;
    const Rect r = rect->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const float s = std::min(1.0f, std::min(r.width / 720.0f, r.height / 1280.0f));
    if (std::abs(Content->transform()->localScale().x - s) > 1e-4f) Content->transform()->setLocalScale({s, s, 1});
}

void ChestClaimPage::InitAnimationNames() {
    m_idleNames = {"dj1", "dj2", "dj3", "dj4", "dj5"};
    m_firstCard = "kx1";
    m_middleCard = "kx2";
    m_lastCard = "kx3";
    m_betweenCards = "kx4";
}

void ChestClaimPage::ArrangePopup(DialogManager* dialogs, Action onClose) {
    if (DoubleClaimText) DoubleClaimText->setText(WLocalization::Get("Claim") + " x2");
    m_dialogs = dialogs;
    m_onClose = std::move(onClose);
    // The back key does nothing while the page is up; the close gives it back.
    DialogManager::BackButtonDisabled = true;
    // Drawn once, before anything is shown. The cards, the grant and the flown amounts all read
    // this table, so it must not be drawn again while the page is up.
    m_rewards = DrawRewards();
    if (OpenButtonParent) {
        OpenButtonParent->gameObject()->SetActive(false);
        // The scale is zero as well as the object inactive, so that the later growth starts from
        // nothing.
        OpenButtonParent->transform()->setLocalScale({0, 0, 1});
    }
    if (ClaimButtonParent) {
        ClaimButtonParent->gameObject()->SetActive(false);
        ClaimButtonParent->transform()->setLocalScale({0, 0, 1});
    }
    if (ClaimButton) ClaimButton->setInteractable(false);
    StartRoutine(OpenButtonRoutine());
    // What fades on close: the page's pictures and labels one by one, its sparkles hidden.
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) m_fading.emplace_back(g);
    for (ChestSparks* sparks : gameObject()->GetComponentsInChildren<ChestSparks>(true)) m_sparkles.emplace_back(sparks);
    if (CanvasGroup) {
        CanvasGroup->setAlpha(0);
        Ref<engine::ui::CanvasGroup> group = CanvasGroup;
        Tweens::To([group] { return group ? group->alpha() : 1.0f; },
                   [group](float a) {
                       if (group) group->setAlpha(a);
                   },
                   1.0f, 0.3f);
    }
    // m_open remembers that this page raised the open flag, so OnDestroy knows whether it still
    // has to lower it.
    m_open = true;
    SetOpen(true);
    m_cards.clear();
    InitAnimationNames();
    // The drop is prepared first and the chest then hidden; PlayInAnimation shows it after its
    // sound has had a head start. The event handler is hooked once for the whole life of the page,
    // unlike the Complete handler, which changes with the phase.
    if (SkeletonPlayer* chest = ChestAnimation.get()) {
        chest->setAnimationName("xl");
        chest->setStartingLoop(false);
        chest->Initialize();
        Ref<ChestClaimPage> self = this;
        m_eventToken = chest->CustomEvent.Add([self](TrackEntry& entry, const SkeletonEventData& e) {
            if (self) self->OnChestEvent(entry, e);
        });
        m_eventHooked = true;
        if (ChestObject) ChestObject->SetActive(false);
        PlayInAnimation();
    }
}

Routine ChestClaimPage::OpenButtonRoutine() {
    co_yield WaitSeconds(kOpenButtonDelay);
    // The chest may have been opened or the page closed during the wait; the button must not come
    // back then.
    if (m_opened || m_closing || !OpenButtonParent) co_return;
    OpenButtonParent->gameObject()->SetActive(true);
    Tweens::Scale(OpenButtonParent->transform(), 1.0f, 0.25f)->SetEase(TweenEase::OutCubic);
}

void ChestClaimPage::PlayInAnimation() {
    // Picks a random place in the cycle. IdleStep moves on before it plays, so a start of 4 gives
    // (4 + 1) % 5 = 0 and "dj1" is the first idle.
    m_idleIndex = Statistics::Next(5);
    Ref<ChestClaimPage> self = this;
    auto s = Tweens::NewSequence();
    s->AppendCallback([] { AudioManager::Play(AudioTag::ChestFly, PlayMode::Frame); });
    s->AppendInterval(0.6f);
    s->AppendCallback([self] {
        if (!self || !self->ChestAnimation) return;
        if (self->ChestObject) self->ChestObject->SetActive(true);
        // Hooked only when the chest is shown. The token is kept because OnDropComplete, OpenChest
        // and UnhookChest each need it to take the handler off again.
        self->m_completeToken = self->ChestAnimation->Complete.Add([self](TrackEntry& e) {
            if (self) self->OnDropComplete(e);
        });
        self->m_completeHooked = true;
    });
    s->AppendInterval(0.2f);
    s->SetEase(TweenEase::Linear);
    s->SetTarget(this);
}

void ChestClaimPage::OnDropComplete(TrackEntry&) {
    // An opening that came before the drop handler was hooked does not remove it, so it may still
    // fire later. This test keeps it from starting idles over the card animations.
    if (m_opened) return;
    m_idleEnabled = true;
    if (OpenButton) Tweens::Scale(OpenButton->transform(), 1.0f, 0.35f);
    // Swaps the handler: from here on each finished animation leads to OnIdleComplete instead of
    // another landing. The hooked flag stays true and the token now names the new handler.
    if (ChestAnimation && m_completeHooked) ChestAnimation->Complete.Remove(m_completeToken);
    Ref<ChestClaimPage> self = this;
    m_completeToken = ChestAnimation->Complete.Add([self](TrackEntry& e) {
        if (self) self->OnIdleComplete(e);
    });
    m_completeHooked = true;
    StartRoutine(IdleStep());
}

void ChestClaimPage::OnIdleComplete(TrackEntry&) {
    // Keeps the idles going: an idle ends, IdleStep pauses and plays the next, whose end leads
    // here again. Clearing m_idleEnabled breaks the chain.
    if (m_idleEnabled) StartRoutine(IdleStep());
}

Routine ChestClaimPage::IdleStep() {
    co_yield WaitSeconds(Statistics::NextFloat(0.2f, 1.0f));
    // Tested again after the pause, since the chest may have been opened meanwhile and an idle
    // would then replace its card animation.
    if (!m_idleEnabled || !ChestAnimation) co_return;
    m_idleIndex = (m_idleIndex + 1) % int(m_idleNames.size());
    // Played without looping, so that it completes and brings on the next step.
    ChestAnimation->SetAnimation(0, m_idleNames[size_t(m_idleIndex)], false);
}

void ChestClaimPage::OnChestEvent(TrackEntry&, const SkeletonEventData& e) {
    // Moves the burst to the bone's place in the current pose, before the sparks below are played.
    // Its own z is kept, so its depth does not follow the bone.
    if (ChestAnimation && Burst) {
        Vector3 bone;
        if (ChestAnimation->GetBoneWorldPosition("burst", bone)) Burst->transform()->setPosition({bone.x, bone.y, Burst->transform()->position().z});
    }
    if (Particles && !Particles->activeSelf()) Particles->SetActive(true);
    if (e.name != "ShowParticle") return;
    const std::string& v = e.stringValue;
    if (v == "ChestFall") {
        if (ChestFallParticleSystem) ChestFallParticleSystem->Play();
        // The page's life type tells the two chests apart: TreasureLife means the treasure chest.
        AudioManager::Play(LifeType() == InventoryItemType::TreasureLife ? AudioTag::TreasureChestLand : AudioTag::StarChestImpact,
                           PlayMode::Frame);
    } else if (v == "ChestBurst" || v == "ChestOpen2" || v == "ChestBurst2" || v == "ChestBurst3") {
        // All four opening events play the same sparks, but the sound differs: "ChestBurst" plays
        // the opening, the two for later cards play the card's flight, and "ChestOpen2" is silent
        // because it follows "ChestBurst" by 0.04 s.
        if (ChestOpenBurstParticleSystem) ChestOpenBurstParticleSystem->Play();
        if (v == "ChestBurst") {
            AudioManager::Play(AudioTag::StarChestOpen, PlayMode::Frame);
            // The treasure chest's lock breaks as it opens.
            if (LifeType() == InventoryItemType::TreasureLife) AudioManager::Play(AudioTag::ItemMetalLegoClip, PlayMode::Frame);
        }
        else if (v != "ChestOpen2") AudioManager::Play(AudioTag::StarChestCardFly, PlayMode::Frame);
    }
}

void ChestClaimPage::OnOpenClicked() {
    LogManager::Debug(LogTags::STAR_CHEST, "Starchest on open clicked.");
    if (m_opened || m_closing) return;
    // The helper is asked at the click and not only when the page was made. If the chest can no
    // longer be claimed, the page closes without granting anything.
    if (CanOpen()) OpenChest();
    else CloseDialog();
}

void ChestClaimPage::OpenChest() {
    if (m_dialogs) m_dialogs->PlayButtonClickSfx();
    // Held before the grant, so the coin panel does not show the new total before the coins have
    // flown. FinishClaim releases it, or OnDestroy if no claim was made.
    HoldCoinBalance(true);
    // The rewards are the player's from this moment: closing or losing the page later loses
    // nothing.
    GrantOnOpen();
    m_opened = true;
    if (OpenButtonParent) {
        Ref<RectTransform> holder = OpenButtonParent;
        // Ends a growth that may still be running, as it would pull the scale up against this
        // shrink.
        Tweens::Kill(holder->transform());
        Tweens::Scale(holder->transform(), 0.0f, 0.2f)->SetEase(TweenEase::InBack)->OnComplete([holder] {
            if (holder) holder->gameObject()->SetActive(false);
        });
    }
    if (OpenButton) OpenButton->setInteractable(false);
    // Activates only the button; its parent stays hidden and the button cannot be pressed until
    // ShowClaimButtons, after the last card.
    if (ClaimButton) ClaimButton->gameObject()->SetActive(true);
    m_idleEnabled = false;
    // The idle handler goes before the card animations start, because their completions must not
    // bring an idle back.
    if (ChestAnimation && m_completeHooked) ChestAnimation->Complete.Remove(m_completeToken);
    m_completeHooked = false;
    StartRoutine(WaitForChestThenReveal());
}

Routine ChestClaimPage::WaitForChestThenReveal() {
    // Lets the running drop or idle play out, so the opening does not cut into a pose. No track at
    // all counts as finished. The page may have closed during the wait, hence the test after the
    // loop.
    for (;;) {
        TrackEntryPtr current = ChestAnimation ? ChestAnimation->GetCurrent(0) : nullptr;
        if (!current || current->IsComplete()) break;
        co_yield WaitNextFrame();
    }
    if (m_closing) co_return;
    if (ItemsContainer) {
        Vector3 p = ItemsContainer->transform()->localPosition();
        // Shifts the row left by half the offset of its last slot, as the cards land at
        // CardSlotOffset(1) up to CardSlotOffset(count) inside this container. It has to be done
        // before the first card, whose start is converted into the container's space.
        p.x = -CardSlotOffset(int(m_rewards.size())) * 0.5f * kUnitsPerRowUnit;
        ItemsContainer->transform()->setLocalPosition(p);
    }
    ShowRewardCard(0);
}

// Deals card n and, through the end of its sequence, card n + 1. Past the last card it asks for
// the claim buttons and returns null; an empty table gets there directly with n = 0.
GameObject* ChestClaimPage::ShowRewardCard(int n) {
    const int count = int(m_rewards.size());
    if (m_closing) return nullptr;
    if (n >= count) {
        Ref<ChestClaimPage> self = this;
        Invoke("claimButtons", [self] {
            if (self) self->ShowClaimButtons();
        }, 0.0f);
        return nullptr;
    }
    if (SkeletonPlayer* chest = ChestAnimation.get()) {
        chest->ClearTrack(0);
        // The last test comes first, so a single reward plays "kx3" and not "kx1". Three rewards
        // play "kx1", "kx2" and "kx3", the first two followed by the looping "kx4" until the next
        // call clears the track.
        if (n == count - 1) {
            chest->SetAnimation(0, m_lastCard, false);
            m_cardAnimations.push_back(m_lastCard);
        } else {
            const std::string& first = n == 0 ? m_firstCard : m_middleCard;
            chest->SetAnimation(0, first, false);
            chest->AddAnimation(0, m_betweenCards, true, 0);
            m_cardAnimations.push_back(first + "+" + m_betweenCards);
        }
    }
    const RewardTable::Entry& entry = m_rewards.entries()[size_t(n)];
    MirlChestItem* card = MirlChestItem::Create(ItemsContainer->transform());
    if (CardStartPosition) {
        // The chest's mouth in the container's own space, so the card leaves from there wherever
        // the row has been shifted.
        Vector3 at = ItemsContainer->transform()->InverseTransformPoint(CardStartPosition->transform()->position());
        card->transform()->setLocalPosition({at.x, at.y, 0});
    }
    // Zero scale hides the card through the sequence's delay; the first callback then sets 0.2 as
    // the starting size.
    card->transform()->setLocalScale({0, 0, 0});
    // Later cards lie above earlier ones: with three cards the values are 14, 16 and 18. While it
    // flies a card has 50 more, which puts it over all that have landed.
    card->BaseSortingLayer = (n - count) * 2 + 20;
    card->SetContent(entry.first, entry.second);
    m_cards.emplace_back(card);
    const float x = CardSlotOffset(n + 1) * kUnitsPerRowUnit;

    // Stopped without completing, so the old sequence cannot deal a card of its own.
    if (m_cardSequence) m_cardSequence->Kill(false);
    Ref<MirlChestItem> item = card;
    Ref<ChestClaimPage> self = this;
    Transform* t = card->transform();
    Transform* back = card->BackFace ? card->BackFace->transform() : t;
    Transform* front = card->FrontFace ? card->FrontFace->transform() : t;
    auto s = Tweens::NewSequence();
    s->AppendCallback([item] {
        AudioManager::Play(AudioTag::ChestCardFly, PlayMode::Frame);
        if (item) item->transform()->setLocalScale({0.2f, 0.2f, 1});
    });
    // After the delay a card takes 0.9 s: 0.3 s to grow and rise, twice 0.15 s to turn, and 0.3 s
    // to land in its slot.
    s->Append(Tweens::Scale(t, 1.2f, 0.3f)->SetEase(TweenEase::OutSine));
    s->Join(Tweens::LocalMoveY(t, kCardRiseY * kUnitsPerRowUnit, 0.3f)->SetEase(TweenEase::OutSine));
    s->Append(Tweens::LocalRotate(back, {10, 90, 0}, 0.15f)->SetEase(TweenEase::Linear));
    s->Join(Tweens::LocalRotate(t, {10, 10, 0}, 0.15f)->SetEase(TweenEase::Linear));
    // The faces are swapped at the one moment the back stands edge-on at 90 degrees, so the change
    // is not seen. The front starts edge-on at -90 degrees and turns on to 0.
    s->AppendCallback([item] {
        AudioManager::Play(AudioTag::ChestCardTurn, PlayMode::Frame);
        if (!item) return;
        if (item->BackFace) item->BackFace->SetActive(false);
        if (item->FrontFace) {
            item->FrontFace->SetActive(true);
            item->FrontFace->transform()->setLocalEulerAngles({-10, -90, 0});
        }
    });
    s->Append(Tweens::LocalRotate(front, {0, 0, 0}, 0.15f)->SetEase(TweenEase::Linear));
    s->Join(Tweens::LocalRotate(t, {0, 0, 0}, 0.15f)->SetEase(TweenEase::Linear));
    // Falls back to a linear curve when the page has none set.
    s->Append(Tweens::Scale(t, 1.0f, 0.3f)->SetEase(ScaleCurve ? ScaleCurve : TweenCurve([](float t) { return t; })));
    s->Join(Tweens::LocalMove(t, {x, 0, 0}, 0.3f)->SetEase(MoveCurve ? MoveCurve : TweenCurve([](float t) { return t; })));
    s->AppendCallback([item] {
        AudioManager::Play(AudioTag::ChestCardLand, PlayMode::Frame);
        if (!item) return;
        item->Explode();
        // A card of full lives keeps its "Full".
        if (item->type() != InventoryItemType::Life) item->PlayCountAnimation();
    });
    s->SetDelay(kCardSequenceDelay);
    s->SetEase(TweenEase::Linear);
    s->SetTarget(this);
    // Lowers the landed card to its base order before the next is dealt. The count animation may
    // still be running then, as the next card does not wait for it.
    s->OnComplete([self, item, n] {
        if (item) item->BringToFront(false);
        if (self) self->ShowRewardCard(n + 1);
    });
    m_cardSequence = s;
    return card->gameObject();
}

void ChestClaimPage::ShowClaimButtons() {
    // The page may have closed between the last card and this call.
    if (m_closing) return;
    if (ClaimButton) ClaimButton->setInteractable(true);
    if (ClaimButtonParent) {
        ClaimButtonParent->gameObject()->SetActive(true);
        Tweens::Scale(ClaimButtonParent->transform(), 1.0f, 0.25f)->SetEase(TweenEase::OutCubic);
    }
    // The subclass's hook runs after the buttons have been released; the treasure page ends its
    // event there.
    AllCardsShown();
}

void ChestClaimPage::OnClaimClicked() {
    // While an advert runs its report decides; a claim now would close the page under it.
    if (m_adRunning) return;
    FinishClaim(false);
}

// Grants nothing itself: the rewards were given at the opening, and OnAdvertFinished gives them
// again before a doubled claim. The factor only sets how much is flown, so 100 coins doubled fly
// as 200.
void ChestClaimPage::FinishClaim(bool doubled) {
    if (m_claimed || m_closing) return;
    m_claimed = true;
    if (m_dialogs) m_dialogs->PlayButtonClickSfx();
    if (ClaimButton) ClaimButton->setInteractable(false);
    const int factor = doubled ? 2 : 1;
    // The amounts are read before CloseDialog, which destroys the page at once when it has no
    // canvas group.
    const int coins = m_rewards.AmountOf(InventoryItemType::Coins) * factor;
    const int lives = m_rewards.AmountOf(LifeType()) * factor;
    CloseDialog();
    // With both kinds, coins fly 1.5 to the left and lives 1.5 to the right and 0.4 s later. One
    // kind alone flies from the middle without delay.
    const float coinX = lives > 0 ? -kCollectOffsetX : 0.0f;
    const float lifeX = coins > 0 ? kCollectOffsetX : 0.0f;
    const float lifeDelay = coins > 0 ? 0.4f : 0.0f;
    // The coin balance is held from the opening; it resumes when the coins land, or at once
    // when there are none to land.
    auto resume = [] { HoldCoinBalance(false); };
    if (coins > 0) FlyCoins(coins, resume, coinX);
    else resume();
    if (lives > 0) FlyLives(lives, [] {}, lifeX, lifeDelay);
}

void ChestClaimPage::FlyCoins(int amount, Action done, float xOffset) {
    if (DialogManager* dialogs = MapDialogs()) dialogs->PlayCoinCollectAnimationCenterCamera(amount, std::move(done), 5, xOffset);
    else if (done) done();
}

void ChestClaimPage::FlyLives(int amount, Action done, float xOffset, float delay) {
    // The same rule as for coins: the callback runs even when there is no manager to fly the
    // lives.
    if (DialogManager* dialogs = MapDialogs()) dialogs->PlayLifeCollectAnimation(amount, std::move(done), xOffset, delay);
    else if (done) done();
}

void ChestClaimPage::HoldCoinBalance(bool hold) {
    TopCoinPanelScript* panel = TopCoinPanelScript::Current();
    // Without a coin panel there is nothing to hold or release.
    if (!panel) return;
    if (hold) panel->DisableUpdatingBalance();
    else panel->EnableUpdatingBalance();
}

void ChestClaimPage::OnDoubleClaimClicked() {
    if (!m_opened || m_claimed || m_closing || m_adRunning) return;
    PindleGame& plugin = PindleGame::instance();
    const bool video = plugin.IsRewardedVideoLoaded();
    // A video is preferred and an interstitial is the substitute. With neither ready, loading is
    // started for a later try and the page stays as it was, with both claims still possible.
    if (!video && !plugin.IsInterstitialLoaded()) {
        plugin.LoadAllAds();
        // Floats 3 units above the claim buttons.
        if (m_dialogs) m_dialogs->ShowAlert(WLocalization::Get("NoAds"), {0, kButtonsY / kUnitsPerRowUnit + 3.0f, 0});
        return;
    }
    // Set before the advert is shown, so that a report arriving inside the call can clear it. Set
    // afterwards, it would stay on and block both claim buttons.
    m_adRunning = true;
    Ref<ChestClaimPage> self = this;
    // Holds the page through a Ref, so a report that comes after the page has gone does nothing,
    // and remembers which kind of advert was shown.
    auto finished = [self, video](bool ok) {
        if (self) self->OnAdvertFinished(video, ok);
    };
    if (video) plugin.ShowRewardedVideo(PindleAdPosition::POSITION_LUCKY_WHEEL, finished);
    else plugin.ShowInterstitial(PindleAdPosition::POSITION_LUCKY_WHEEL, finished);
}

void ChestClaimPage::OnAdvertFinished(bool video, bool ok) {
    // Cleared whatever the result, so after a failed advert the player can still claim or try
    // again.
    m_adRunning = false;
    // A rewarded video pays when it was watched to its end; an interstitial when it was
    // closed. Either pays once, and only while the page still waits for its claim.
    if (!ok || m_claimed || m_closing) return;
    PindleGame::instance().Event(video ? "WatchVideoAds" : "WatchInterstitialAds", VideoType());
    GrantAgain();
    FinishClaim(true);
}

void ChestClaimPage::CloseDialog() {
    if (m_closing) return;
    // Set first: the waiting routines and card steps test it and stop, and a second close does
    // nothing.
    m_closing = true;
    LogManager::Debug(LogTags::STAR_CHEST, "Closing starchest dialog.");
    m_idleEnabled = false;
    if (Particles) Particles->SetActive(false);
    // Killed without completing, since its completion would deal the next card.
    if (m_cardSequence) m_cardSequence->Kill(false);
    for (const Ref<Graphic>& g : m_fading) {
        if (!g) continue;
        Ref<Graphic> graphic = g;
        Tweens::To([graphic] { return graphic ? graphic->color().a : 0.0f; },
                   [graphic](float a) {
                       if (!graphic) return;
                       Color c = graphic->color();
                       // Only the alpha is written and the colour is read afresh each time, so the
                       // tint stays as it is. These fades take 0.05 s, against 0.2 s for the whole
                       // group.
                       c.a = a;
                       graphic->setColor(c);
                   },
                   0.0f, 0.05f)
            ->SetEase(TweenEase::OutSine);
    }
    for (const Ref<ChestSparks>& sparks : m_sparkles)
        if (sparks) sparks->gameObject()->SetActive(false);
    Ref<ChestClaimPage> self = this;
    auto done = [self] {
        if (!self) return;
        // Cleared before Destroy, so OnDestroy does not lower the open flag and free the back key
        // again.
        self->m_open = false;
        self->SetOpen(false);
        DialogManager::BackButtonDisabled = false;
        // The close events come before m_onClose: OpenPage's handler has then lowered the dialog
        // count and started to remove the dim layer before the opener's callback can open
        // something new.
        self->OnCloseEvents.Invoke();
        if (self->m_onClose) self->m_onClose();
        Object::Destroy(self->gameObject());
    };
    // Without a group there is no fade whose end could finish the closing, so it is finished
    // directly.
    if (!CanvasGroup) {
        done();
        return;
    }
    Ref<engine::ui::CanvasGroup> group = CanvasGroup;
    Tweens::To([group] { return group ? group->alpha() : 0.0f; },
               [group](float a) {
                   if (group) group->setAlpha(a);
               },
               0.0f, 0.2f)
        ->SetEase(TweenEase::InSine)
        ->OnComplete(done);
}

// Takes off the handlers that are still hooked and clears both flags, so a second call removes
// nothing.
void ChestClaimPage::UnhookChest() {
    if (SkeletonPlayer* chest = ChestAnimation.get()) {
        if (m_completeHooked) chest->Complete.Remove(m_completeToken);
        if (m_eventHooked) chest->CustomEvent.Remove(m_eventToken);
    }
    m_completeHooked = m_eventHooked = false;
}

void ChestClaimPage::OnDestroy() {
    UnhookChest();
    // Opened but gone before its claim: no coins will land, so the balance shows again.
    if (m_opened && !m_claimed) HoldCoinBalance(false);
    if (m_cardSequence) m_cardSequence->Kill(false);
    // Stops the sequences that have the page as their target, such as the drop's timing.
    Tweens::Kill(static_cast<const Object*>(this));
    if (m_open) {
        // Gone without its fade-out: the flags it set are cleared all the same.
        m_open = false;
        SetOpen(false);
        DialogManager::BackButtonDisabled = false;
    }
}

// ---- Star chest -----------------------------------------------------------------------------

namespace {
template <class Page>
Page* CreatePage(const std::string& name, ChestArt::Style style, const std::string& titleKey) {
    // The canvas sorts 40 above the dialogs. The group is added before Build, which looks it up;
    // without it the page would open and close with no fade.
    Canvas* canvas = UiFactory::CreateCanvas(name);
    canvas->setSortingOrder(DialogManager::kDialogSortingOrder + 40);
    canvas->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    auto* page = canvas->gameObject()->AddComponent<Page>();
    Page::Build(page, style, titleKey);
    return page;
}

template <class Page>
void OpenPage(DialogManager& dialogs, std::function<void()> closed, const char* record) {
    // Tested before anything is created or counted, so a second request leaves no trace.
    if (Page::IsOpen()) return;
    Page* page = Page::Create();
    if (!page) return;
    dialogs.asked.push_back(record);
    // Raised here and lowered by the close handler below, one for one. The handler is added before
    // ArrangePopup, so it is in place from the page's first moment.
    dialogs.ActiveDialogCounter += 1;
    // The dim layer under the page takes the touches meant for the scene behind.
    dialogs.FadeInHiderWindow();
    // Tested at the close, as the manager may have gone before the page. The back key is freed
    // either way, because its flag does not belong to one manager.
    Ref<DialogManager> manager = &dialogs;
    page->OnCloseEvents.Add([manager] {
        if (manager) {
            manager->ActiveDialogCounter -= 1;
            manager->FadeOutHiderWindow();
        }
        DialogManager::BackButtonDisabled = false;
    });
    page->ArrangePopup(&dialogs, std::move(closed));
}
}  // namespace

StarChestClaimPageScript* StarChestClaimPageScript::Create() {
    return CreatePage<StarChestClaimPageScript>("StarChestClaimPage", ChestArt::Style::Star, "StarChest");
}

void StarChestClaimPageScript::Open(DialogManager& dialogs, Action closed) {
    if (s_open) return;
    LogManager::Debug(LogTags::STAR_CHEST, "DialogManager > Show Starchest Claim Page");
    OpenPage<StarChestClaimPageScript>(dialogs, std::move(closed), "StarChestClaim");
}

RewardTable StarChestClaimPageScript::DrawRewards() {
    StarChestHelper* helper = MetaHelpers::StarChest();
    // Without a helper the table is empty and CanOpen is false, so a press on the open button just
    // closes the page.
    return helper ? helper->ShuffleRewards() : RewardTable{};
}

bool StarChestClaimPageScript::CanOpen() {
    StarChestHelper* helper = MetaHelpers::StarChest();
    return helper && helper->IsStarChestClaimable();
}

void StarChestClaimPageScript::GrantOnOpen() {
    // Passes the table the page drew, so what is granted is what the cards show.
    if (StarChestHelper* helper = MetaHelpers::StarChest()) helper->ClaimStarChest(rewards());
}

// Needs no helper object: it grants the page's own table a second time through a static method.
void StarChestClaimPageScript::GrantAgain() { StarChestHelper::GrantRewards(rewards()); }

// ---- Treasure chest -------------------------------------------------------------------------

bool TreasureEventClaimPage::ShouldDisplayMapTreasure() { return TreasureEventHelper::ShowCooldownPassed(); }

TreasureEventClaimPage* TreasureEventClaimPage::Create() {
    return CreatePage<TreasureEventClaimPage>("TreasureClaimPage", ChestArt::Style::Treasure, "TreasureEventInfoDialogTitle");
}

void TreasureEventClaimPage::Open(DialogManager& dialogs, Action closed) {
    if (s_open) return;
    LogManager::Debug(LogTags::TREASURE, "DialogManager > Show Treasure Claim Page");
    OpenPage<TreasureEventClaimPage>(dialogs, std::move(closed), "TreasureClaim");
}

RewardTable TreasureEventClaimPage::DrawRewards() {
    TreasureEventHelper* helper = MetaHelpers::Treasure();
    // As on the star page, no helper means an empty table and a chest that cannot be opened.
    return helper ? helper->CalculateRewards() : RewardTable{};
}

bool TreasureEventClaimPage::CanOpen() {
    TreasureEventHelper* helper = MetaHelpers::Treasure();
    // Asked again at the click, so an event that can no longer be claimed closes the page.
    return helper && helper->CanClaim();
}

void TreasureEventClaimPage::GrantOnOpen() {
    if (TreasureEventHelper* helper = MetaHelpers::Treasure()) helper->ClaimTreasureEvent();
}

void TreasureEventClaimPage::GrantAgain() { TreasureEventHelper::GrantRewards(rewards()); }

void TreasureEventClaimPage::AllCardsShown() {
    // The chest is claimed: its event goes, so a new start of the game does not show it again.
    if (TreasureEventManager* m = GeneralEventManager::Instance().MapTreasure()) m->RemoveTreasureEvent();
}

}  // namespace tamrik
