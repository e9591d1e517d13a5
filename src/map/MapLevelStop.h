// A level's button on the map (pooled): the number, the unlocked, locked and boss looks, up to
// three stars, the lock overlay kept until the unlock animation after a first-time win, and
// the glow of the current level. RouteStop is one stop of a page's route: its level, the next
// stop along the route, and the level stop shown on it.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
class BoxCollider2D;
class Template;
class GameObject;
}  // namespace engine

namespace tamrik {

class MapTreasureEventChest;

class MapLevelStop : public engine::Component {
public:
    static constexpr const char* kTag = "LevelStop";

    // Set by the template.
    engine::Ref<engine::SpriteRenderer> ButtonRenderer;
    engine::Ref<engine::BoxCollider2D> ButtonCollider;
    engine::Ref<engine::TextRenderer> LevelNoText;
    std::array<engine::Ref<engine::SpriteRenderer>, 5> Stars;
    engine::SpritePtr LevelUnlockedSprite, LevelLockedSprite, BossLevelUnlockedSprite, BossLevelLockedSprite;
    engine::Color LevelFontUnlockedColor = engine::Color::white();
    engine::Color LevelFontLockedColor = engine::Color::white();
    engine::Template* UnlockParticleTemplate = nullptr;
    engine::Template* CurrentLevelParticleTemplate = nullptr;

    int LevelNo = 0;
    bool isUnlocked = false;
    bool IsHidden = false;

    void ArrangeForLevel(int level, bool unlocked, int stars);
    void Show(bool show);
    // The last `count` of the shown stars, in array order.
    std::vector<engine::SpriteRenderer*> GetActiveStarRenderers(int count) const;
    // Which star renderers a star count shows.
    static const std::vector<int>& StarLayout(int stars);
    static bool IsBossLevel(int level) { return level % 20 == 0; }

    // Covers the button with the locked look of level + 1 until the unlock animation.
    void PrepareForLevelUnlock(int level);
    engine::Routine PlayLevelUnlockAnimation(float duration);
    void PlayCurrentLevelAnimation();
    void StopCurrentLevelAnimation();

    int starCount() const { return m_stars; }
    engine::GameObject* lockOverlay() const { return m_lockOverlay.get(); }
    engine::GameObject* currentLevelGlow() const { return m_glow.get(); }

private:
    int m_stars = 0;
    engine::Ref<engine::GameObject> m_glow;
    engine::Ref<engine::GameObject> m_lockOverlay;
};

class RouteStop : public engine::Component {
public:
    int Level = 0;
    engine::Ref<RouteStop> Next;
    engine::Ref<MapLevelStop> CurrentMapLevelStop;
    engine::Ref<MapTreasureEventChest> TreasureChest;

    void PrepareForLevelUnlock(int level);
    void PlayLevelUnlockAnimation(float duration);
    void StopCurrentLevelAnimation();
    void PlayCurrentLevelAnimation();
};

}  // namespace tamrik
