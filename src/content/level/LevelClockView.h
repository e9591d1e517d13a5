// The display's level header on screen: the title and number of the level, the clock (or the
// dragonflies or boss stands still to go), the level-type badge, the level's progress bar
// under the header and the settings button beside it.
#pragma once

namespace engine {
class Transform;
}

namespace tamrik {

class WHUD;

class LevelClockView {
public:
    static constexpr const char* kBadgeClear = "Level/TypeClear";
    static constexpr const char* kBadgeTimed = "Level/TypeTimed";
    static constexpr const char* kBadgeRelease = "Level/TypeRelease";
    static constexpr const char* kBadgeVaduvor = "Level/TypeVaduvor";
    static constexpr const char* kProgressBack = "Level/ProgressBack";
    static constexpr const char* kProgressFill = "Level/ProgressFill";

    // The badges' and the bar's art. Safe to call more than once.
    static void Register();
    // The header's widgets on the display's top bar, the bar below it.
    static void Build(WHUD* hud, engine::Transform* topBar);
};

}  // namespace tamrik
