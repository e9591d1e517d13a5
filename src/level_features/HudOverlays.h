// The display's full-screen tutorial overlays: one template each, a copy stretched over the
// display when the level asks for one.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Template.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tamrik {

class WHUD;

enum class HudOverlay : int {
    Aim, Switch, DragonFly, Frozen, BoosterUnlocked, Pearl, Skull, ShootVaduvor, ColorBomb, FireBomb, MineBall,
    ShooterTranslate, GemBall, LavaBall, ShootVaduvorMessage, Count
};

class HudOverlays {
public:
    explicit HudOverlays(WHUD& hud) : m_hud(hud) {}
    HudOverlays(const HudOverlays&) = delete;
    HudOverlays& operator=(const HudOverlays&) = delete;

    std::array<const engine::Template*, static_cast<size_t>(HudOverlay::Count)> tutorialOverlays{};
    // The overlays opened in this level, by name, oldest first.
    std::vector<std::string> overlaysOpened;

    // A copy of the overlay's template stretched over the display; none without a template.
    engine::GameObject* OpenTutorialOverlay(HudOverlay overlay);
    static const char* OverlayName(HudOverlay overlay);

private:
    WHUD& m_hud;
};

}  // namespace tamrik
