// The scene's pictures of inventory items, level types and medals, with the scale an item's
// picture shows at; the loading spinner shown while the social network works; a one-sprite
// asset; and the base of a row of a vertical scroll list.
#pragma once

#include <any>
#include <optional>
#include <vector>

#include "core/Task.h"
#include "data/InventoryItemType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "level/LevelData.h"

namespace tamrik {

class SharedImageLibrary : public engine::Component {
public:
    static SharedImageLibrary* Instance() { return s_instance.get(); }

    engine::SpritePtr DefaultImage;
    std::vector<engine::SpritePtr> MedalImages;
    engine::SpritePtr ZorbelBall, ZorbelFire, ZorbelTwister, Coin, StartBomb, StartRocket, Life, Coins, NewCoins;
    engine::SpritePtr GoldTrophy, SilverTrophy, BronzeTrophy;
    engine::SpritePtr DestoryAllType, TimeType, DragonFlyType, BossType;

    engine::SpritePtr GetSpriteByInventoryType(InventoryItemType type) const;
    // An item's picture wherever a dialog shows one: the item type's own picture (the HUD's item
    // folder), then the scene's library, then the plain coin and heart pictures; null when none
    // is found.
    static engine::SpritePtr ItemPicture(InventoryItemType type);
    static float GetImageScaleByInventoryType(InventoryItemType type);
    // The icon scale above evens out item pictures of two native sizes; the game's own item
    // pictures all share one size, so a picture shown at that scale is laid out this many times
    // larger (the inverse of the scale) to show at the size of the others.
    static float LayoutSizeForIconScale(InventoryItemType type) { return 1.0f / GetImageScaleByInventoryType(type); }
    engine::SpritePtr GetSpriteByLevelType(LevelType type) const;
    // The medal of a rank (index = rank - 1, not below 0); past the last medal, the last.
    engine::SpritePtr GetMedalSprite(int index) const;
    engine::SpritePtr GetNewCoins() const { return NewCoins; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SharedImageLibrary> s_instance;
};

// The spinner: shown while at least one caller asked for it, at the earliest 0.1 s after the
// first ask (at once when asked fast), so a short wait never shows it.
class SocialLoading : public engine::Component {
public:
    float Degree = 30.0f;
    float InTime = 1.0f;

    void Display(bool fastDisplay);
    void Hide();
    void DisplayInstant();
    void HideInstant();

    int displayCount() const { return m_displayCount; }

    void Start() override;
    void OnEnable() override;

private:
    engine::Routine Spin();
    engine::Routine DelayedShow(bool fastDisplay);
    void StopSpin();

    bool m_started = false;
    int m_displayCount = 0;
    std::optional<Task> m_showTask;
};

class SpriteSo {
public:
    void SetSprite(engine::SpritePtr sprite) { _sprite = std::move(sprite); }
    engine::SpritePtr GetSprite() const { return _sprite; }

private:
    engine::SpritePtr _sprite;
};

// A row of a vertical scroll list; the list hands each row its data.
class VerticalScrollEntry : public engine::Component {
public:
    virtual void SetContent(const std::any& data) = 0;
};

}  // namespace tamrik
