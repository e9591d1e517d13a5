/*
 * Dresses a pooled level button for a level and runs the two effects played on it, the unlock
 * animation and the current-level glow. ArrangeForLevel stores the number, lock state and stars,
 * then calls Show, which works out from them what is visible. An unlock takes two steps:
 * PrepareForLevelUnlock lays a locked picture over the button, and PlayLevelUnlockAnimation later
 * fades and destroys it. RouteStop forwards the same calls to the level stop it currently holds
 * and does nothing when it holds none.
 */
#include "map/MapLevelStop.h"

#include <string>

#include "core/audio/AudioManager.h"
#include "core/motion/Auto.h"
#include "core/motion/Ease.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace tamrik {

using namespace engine;

// Picks the star renderers by star count: 2 stars light renderers 3 and 4, while 3 stars light 0,
// 1 and 2. The clamp keeps the lookup inside the table, and the table is static, so the returned
// reference stays valid.
const std::vector<int>& MapLevelStop::StarLayout(int stars) {
    static const std::vector<std::vector<int>> layouts = {{}, {1}, {3, 4}, {0, 1, 2}};
    return layouts[size_t(std::clamp(stars, 0, 3))];
}

void MapLevelStop::ArrangeForLevel(int level, bool unlocked, int stars) {
    LevelNo = level;
    m_stars = std::clamp(stars, 0, 3);
    isUnlocked = unlocked;
    if (LevelNoText) {
        LevelNoText->setColor(unlocked ? LevelFontUnlockedColor : LevelFontLockedColor);
        LevelNoText->setText(std::to_string(level));
        // Four digits take a smaller size to stay inside the button.
        LevelNoText->setCharacterSize(level >= 1000 ? 0.7f : 1.0f);
    }
    if (ButtonRenderer) {
        if (IsBossLevel(level)) ButtonRenderer->setSprite(unlocked ? BossLevelUnlockedSprite : BossLevelLockedSprite);
        else ButtonRenderer->setSprite(unlocked ? LevelUnlockedSprite : LevelLockedSprite);
    }
    // Comes last because Show reads the m_stars and isUnlocked set above.
    Show(true);
}

void MapLevelStop::Show(bool show) {
    IsHidden = !show;
    if (ButtonRenderer) ButtonRenderer->setEnabled(show);
    // Locked stops take no taps: the touch manager sees an empty spot there.
    if (ButtonCollider) ButtonCollider->setEnabled(show && isUnlocked);
    if (LevelNoText) LevelNoText->setEnabled(show);
    const std::vector<int>& layout = StarLayout(m_stars);
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (!Stars[i]) continue;
        bool on = show && std::find(layout.begin(), layout.end(), int(i)) != layout.end();
        Stars[i]->setEnabled(on);
    }
}

std::vector<SpriteRenderer*> MapLevelStop::GetActiveStarRenderers(int count) const {
    std::vector<SpriteRenderer*> shown;
    for (const auto& s : Stars)
        if (s && s->enabled()) shown.push_back(s.get());
    std::vector<SpriteRenderer*> out;
    // With 3 stars shown and a count of 1, from is 2 and just the third is returned; a count of 5
    // makes it -2 and returns all three.
    const int from = int(shown.size()) - std::max(count, 0);
    for (int i = 0; i < int(shown.size()); ++i)
        if (i >= from) out.push_back(shown[size_t(i)]);
    return out;
}

void MapLevelStop::PrepareForLevelUnlock(int level) {
    // A second call keeps the overlay already there, even for another level.
    if (m_lockOverlay) return;
    GameObject* go = GameObject::Create("LevelDisabledGO", transform());
    if (ButtonRenderer) {
        go->transform()->setLocalPosition(ButtonRenderer->transform()->localPosition());
        go->transform()->setLocalScale(ButtonRenderer->transform()->localScale());
    }
    auto* r = go->AddComponent<SpriteRenderer>();
    if (ButtonRenderer) {
        r->setSortingLayerID(ButtonRenderer->sortingLayerID());
        // One order above the button in the same layer, so the overlay hides it.
        r->setSortingOrder(ButtonRenderer->sortingOrder() + 1);
    }
    // Level 19 gives the boss look, since 19 + 1 divides by 20.
    r->setSprite(IsBossLevel(level + 1) ? BossLevelLockedSprite : LevelLockedSprite);
    m_lockOverlay = go;
}

Routine MapLevelStop::PlayLevelUnlockAnimation(float duration) {
    Ref<GameObject> particle;
    if (UnlockParticleTemplate) {
        GameObject* p = Instantiate(*UnlockParticleTemplate, transform());
        p->transform()->setLocalPosition({0, 0, 0});
        p->transform()->setLocalScale({1, 1, 1});
        particle = p;
    }
    AudioManager::Play(AudioTag::LevelUnlockClip, PlayMode::Frame);
    co_yield WaitSeconds(0.08);
    if (m_lockOverlay)
        if (auto* r = m_lockOverlay->GetComponent<SpriteRenderer>())
            co_yield WaitFor(Auto::FadeTo(r, 1.0f, 0.0f, 0.2f, Ease::Linear));
    co_yield WaitSeconds(duration);
    if (m_lockOverlay) Object::Destroy(m_lockOverlay);
    // Cleared so that a later PrepareForLevelUnlock can make a new overlay.
    m_lockOverlay = nullptr;
    if (particle) Object::Destroy(particle);
}

void MapLevelStop::PlayCurrentLevelAnimation() {
    if (!gameObject()->activeInHierarchy()) return;
    // The glow is made once and replayed by later calls until StopCurrentLevelAnimation destroys
    // it.
    if (!m_glow && CurrentLevelParticleTemplate) {
        GameObject* g = Instantiate(*CurrentLevelParticleTemplate, transform());
        g->setName("LevelIndicatorAnimation");
        g->transform()->setLocalPosition({0, 0, 0});
        g->transform()->setLocalScale({1, 1, 1});
        m_glow = g;
    }
    if (m_glow)
        if (auto* ps = m_glow->GetComponent<ParticleSystem>()) ps->Play();
}

void MapLevelStop::StopCurrentLevelAnimation() {
    if (m_glow) Object::Destroy(m_glow);
    m_glow = nullptr;
}

void RouteStop::PrepareForLevelUnlock(int level) {
    if (CurrentMapLevelStop) CurrentMapLevelStop->PrepareForLevelUnlock(level);
}

void RouteStop::PlayLevelUnlockAnimation(float duration) {
    if (CurrentMapLevelStop) StartRoutine(CurrentMapLevelStop->PlayLevelUnlockAnimation(duration));
}

void RouteStop::StopCurrentLevelAnimation() {
    if (CurrentMapLevelStop) CurrentMapLevelStop->StopCurrentLevelAnimation();
}

void RouteStop::PlayCurrentLevelAnimation() {
    if (CurrentMapLevelStop) CurrentMapLevelStop->PlayCurrentLevelAnimation();
}

}  // namespace tamrik
