/*
 * Two fixed switches hold the teaching rules: one picks a level's overlay, the other names the
 * levels that refuse it after a shot. ShowAditionalTutorialStep passes the level in play through
 * both, and each refusal returns before the display is touched.
 */
#include "level_features/LevelTutorialOverlays.h"

#include "level/WGameSettings.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"

namespace tamrik {

std::optional<HudOverlay> LevelTutorialOverlays::OverlayOfLevel(int level) {
    switch (level) {
        case 1: return HudOverlay::Aim;
        case 2: return HudOverlay::Switch;
        case 3: return HudOverlay::DragonFly;
        case 5: return HudOverlay::Frozen;
        case 9:
        case 19:
        case 29: return HudOverlay::BoosterUnlocked;
        case 13: return HudOverlay::Pearl;
        case 17: return HudOverlay::Skull;
        case 20: return HudOverlay::ShootVaduvor;
        case 31: return HudOverlay::ColorBomb;
        case 34: return HudOverlay::FireBomb;
        case 51: return HudOverlay::MineBall;
        case 83: return HudOverlay::ShooterTranslate;
        case 241: return HudOverlay::GemBall;
        case 701: return HudOverlay::LavaBall;
        default: return std::nullopt;
    }
}

// A level left out, such as 19, may still open its overlay after balls have been shot.
bool LevelTutorialOverlays::OnlyBeforeFirstShot(int level) {
    switch (level) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 13:
        case 17:
        case 20: return true;
        default: return false;
    }
}

bool LevelTutorialOverlays::ShowAditionalTutorialStep(const std::string& pageKey) {
    if (WMetaData::levelProgressType == LevelProgressType::League) return false;
    const int level = WMetaData::currentLevel;
    auto it = WGameSettings::tutorialLevels.find(level);
    // The order matters: the iterator is read only once the level is known to have an entry, and
    // front() needs a non-empty list.
    if (it == WGameSettings::tutorialLevels.end() || it->second.empty() || it->second.front() != pageKey) return false;
    const std::optional<HudOverlay> overlay = OverlayOfLevel(level);
    if (!overlay) return false;
    if (OnlyBeforeFirstShot(level)) {
        // Without a shooter there is no shot count to refuse on, so the overlay may open.
        const WShooter* shooter = WShooter::instance();
        if (shooter && shooter->ballsShooted != 0) return false;
    }
    WHUD* hud = WHUD::instance();
    return hud && hud->OpenTutorialOverlay(*overlay) != nullptr;
}

}  // namespace tamrik
