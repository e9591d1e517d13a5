// The treasure event's chest, standing on the event's target level in place of its level
// stop. It checks once a second whether the event still targets the stop, and fades out and
// gives the stop back when it no longer does.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
class Animator;
class BoxCollider2D;
}  // namespace engine

namespace tamrik {

class RouteStop;

class MapTreasureEventChest : public engine::Component {
public:
    static constexpr const char* kTag = "MapTreasureEventChest";
    engine::Ref<engine::SpriteRenderer> ChestRenderer, ChestGhostRenderer, ShadowRenderer;
    RouteStop* Stop = nullptr;

    void Show(bool show);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool shown() const { return m_shown; }

private:
    bool IsActiveOnStop() const;
    void ShowStop(bool show);
    engine::Routine FadeAndDestroyRoutine();
    float m_nextCheck = 0;
    bool m_shown = true;
    bool m_fading = false;
};

}  // namespace tamrik
