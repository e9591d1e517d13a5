// Which in-level tutorial overlay a level's tutorial page leads to. The level tutorial page
// calls ShowAditionalTutorialStep with its key when it closes: on the level's first page the
// display opens that level's overlay (never on a league stage; on the levels that teach the
// first shots only while no ball has been shot).
#pragma once

#include <optional>
#include <string>

#include "level_features/WHUD.h"

namespace tamrik {

class LevelTutorialOverlays {
public:
    // The overlay a level teaches with, if any.
    static std::optional<HudOverlay> OverlayOfLevel(int level);
    // The overlay shows only before the first shot on this level.
    static bool OnlyBeforeFirstShot(int level);
    // Opens the overlay of the level in play when the page is the level's first one; whether
    // it opened.
    static bool ShowAditionalTutorialStep(const std::string& pageKey);
};

}  // namespace tamrik
