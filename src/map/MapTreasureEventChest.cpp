/*
 * Polls the treasure event and swaps a stop's own marker for the chest. Each due check in Update
 * either keeps the stop hidden or starts the single fade, which shows the stop again before the
 * chest disappears. OnDestroy also gives the stop back, so removal from outside leaves no gap on
 * the map.
 */
#include "map/MapTreasureEventChest.h"

#include "core/motion/Auto.h"
#include "core/motion/Ease.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "map/MapLevelStop.h"
#include "map/MapJobLinks.h"

namespace tamrik {

using namespace engine;

bool MapTreasureEventChest::IsActiveOnStop() const {
    const int target = MapJobLinks::Events().TreasureState().targetLevel;
    return Stop && target > 0 && Stop->Level == target;
}

void MapTreasureEventChest::ShowStop(bool show) {
    if (!Stop || !Stop->CurrentMapLevelStop) return;
    MapLevelStop* s = Stop->CurrentMapLevelStop.get();
    // Acts only on a change, as when a hidden stop is asked to show.
    if (s->IsHidden == show) s->Show(show);
}

void MapTreasureEventChest::Start() {
    m_nextCheck = Time::time();
    if (!IsActiveOnStop()) {
        setEnabled(false);
        Object::Destroy(gameObject());
    }
}

void MapTreasureEventChest::Update() {
    if (Time::time() < m_nextCheck) return;
    m_nextCheck += 1.0f;
    // A chest hidden through Show(false) fails this test too and is removed at the next check.
    if (IsActiveOnStop() && m_shown) {
        ShowStop(false);
    } else if (!m_fading) {
        m_fading = true;
        StartRoutine(FadeAndDestroyRoutine());
    }
}

Routine MapTreasureEventChest::FadeAndDestroyRoutine() {
    if (auto* c = GetComponent<BoxCollider2D>()) c->setEnabled(false);
    ShowStop(true);
    co_yield WaitNextFrame();
    if (ChestRenderer) co_yield WaitFor(Auto::FadeTo(ChestRenderer.get(), 1.0f, 0.0f, 0.5f, Ease::SineOut));
    Object::Destroy(gameObject());
}

void MapTreasureEventChest::Show(bool show) {
    for (auto* r : {ChestRenderer.get(), ChestGhostRenderer.get(), ShadowRenderer.get()})
        if (r) r->setEnabled(show);
    ShowStop(!show);
    m_shown = show;
}

void MapTreasureEventChest::OnDestroy() {
    ShowStop(true);
    // The link is cleared only if it still points here, so another chest's link survives.
    if (Stop && Stop->TreasureChest.get() == this) Stop->TreasureChest = nullptr;
}

}  // namespace tamrik
