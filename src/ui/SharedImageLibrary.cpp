/*
 * Chooses pictures for inventory items, level types and medals, and runs the loading spinner. Item
 * pictures are looked up in stages, from the item's own sprite to the scene's library to built-in
 * ones. The spinner counts its callers: Display raises the count and starts one delayed show task,
 * and Hide takes the spinner away when the count returns to zero.
 */
#include "ui/SharedImageLibrary.h"

#include <algorithm>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "level_features/WHUD.h"

namespace tamrik {

void SharedImageLibrary::Awake() { s_instance = this; }

void SharedImageLibrary::OnDestroy() {
    // A newer library may have registered already, and clearing without this test would drop it.
    if (s_instance.get() == this) s_instance = nullptr;
}

// A picture not set in the scene comes back null, which sends ItemPicture on to its last fallback.
engine::SpritePtr SharedImageLibrary::GetSpriteByInventoryType(InventoryItemType type) const {
    switch (type) {
    case InventoryItemType::ZorbelBall: return ZorbelBall;
    case InventoryItemType::ZorbelFire: return ZorbelFire;
    case InventoryItemType::ZorbelTwister: return ZorbelTwister;
    case InventoryItemType::StartBomb: return StartBomb;
    case InventoryItemType::StartRocket: return StartRocket;
    case InventoryItemType::Life:
    case InventoryItemType::UnlimitedLife:
    case InventoryItemType::GiftedLife:
    case InventoryItemType::FortuneWheelLife: return Life;
    default: return Coin;
    }
}

engine::SpritePtr SharedImageLibrary::ItemPicture(InventoryItemType type) {
    // The item's own picture first: the library's lookup gives one picture to every kind of
    // life (and a coin for the rest), where a reward shows what it is.
    if (engine::SpritePtr s = engine::Sprites::TryLoad(WHUD::kItemSpriteFolder + InventoryItemTypeName(type))) return s;
    if (SharedImageLibrary* library = Instance())
        if (engine::SpritePtr s = library->GetSpriteByInventoryType(type)) return s;
    switch (type) {
        case InventoryItemType::Coins: return engine::Sprites::TryLoad("UI/Coin");
        case InventoryItemType::Life:
        case InventoryItemType::GiftedLife:
        case InventoryItemType::TreasureLife:
        case InventoryItemType::UnlimitedLife:
        case InventoryItemType::FortuneWheelLife: return engine::Sprites::TryLoad("UI/Heart");
        default: return nullptr;
    }
}

float SharedImageLibrary::GetImageScaleByInventoryType(InventoryItemType type) {
    // Works on the enum's numeric values, so inserting or reordering item types moves these
    // ranges. The result must never be 0, as LayoutSizeForIconScale divides by it: 0.5 there
    // becomes 2.
    const int t = static_cast<int>(type);
    if ((t >= 2 && t <= 4) || (t >= 9 && t <= 13)) return 0.5f;
    return 1.0f;
}

engine::SpritePtr SharedImageLibrary::GetSpriteByLevelType(LevelType type) const {
    switch (type) {
    case LevelType::DESTROY_ALL: return DestoryAllType;
    case LevelType::TIMED: return TimeType;
    case LevelType::DRAGONFLY: return DragonFlyType;
    case LevelType::VADUVOR: return BossType;
    default: return nullptr;
    }
}

engine::SpritePtr SharedImageLibrary::GetMedalSprite(int index) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list. With three
    // medals, index -1 gives the first and 7 the third.
    if (MedalImages.empty()) return nullptr;
    const int last = static_cast<int>(MedalImages.size()) - 1;
    return MedalImages[static_cast<size_t>(std::clamp(index, 0, last))];
}

// ---- SocialLoading ----

engine::Routine SocialLoading::Spin() {
    // Never ends by itself; StopSpin ends it. The defaults turn 30 degrees a second in single
    // steps, so a full turn takes 12.
    for (;;) {
        transform()->Rotate({0, 0, Degree});
        co_yield engine::WaitSeconds(InTime);
    }
}

// Stops every routine of this component, including any added later for another purpose.
void SocialLoading::StopSpin() { StopAllRoutines(); }

void SocialLoading::Start() {
    m_started = true;
    StartRoutine(Spin());
}

void SocialLoading::OnEnable() { DisplayInstant(); }

void SocialLoading::DisplayInstant() {
    // Enabling can come before Start, which then begins the first spin itself.
    if (!m_started) return;
    StopSpin();
    StartRoutine(Spin());
}

// Leaves the callers' count as it is, so each Display still needs its Hide.
void SocialLoading::HideInstant() {
    StopSpin();
    gameObject()->SetActive(false);
}

engine::Routine SocialLoading::DelayedShow(bool fastDisplay) {
    if (!fastDisplay) co_yield engine::WaitSeconds(0.1);
    // Checked after the wait, because the callers may have finished meanwhile.
    if (m_displayCount == 0) {
        m_showTask.reset();
        StopSpin();
        gameObject()->SetActive(false);
    } else if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        StartRoutine(Spin());
    }
}

void SocialLoading::Display(bool fastDisplay) {
    m_displayCount += 1;
    LogManager::Debug(LogTags::SocialLoading, "Showing loading:, {0}", m_displayCount);
    // One task serves all callers, so fastDisplay matters only in the call that creates it.
    if (!m_showTask) m_showTask.emplace(DelayedShow(fastDisplay), true, LifeTime::Scene, 0.0f);
}

void SocialLoading::Hide() {
    m_displayCount -= 1;
    LogManager::Debug(LogTags::SocialLoading, "Hiding loading:, {0}", m_displayCount);
    if (m_displayCount < 0) {
        LogManager::Debug(LogTags::SocialLoading, "Minus loading:, {0}", m_displayCount);
        // A surplus Hide must not leave a debt, or the next Display would reach only 0 and show
        // nothing.
        m_displayCount = 0;
    }
    if (m_displayCount > 0) return;
    // Dropping the pending task lets the next Display start its own full wait.
    if (m_showTask) {
        m_showTask->Stop();
        m_showTask.reset();
    }
    StopSpin();
    gameObject()->SetActive(false);
}

}  // namespace tamrik
