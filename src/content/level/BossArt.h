// The boss level's art, drawn in code: the boss (a plump winged imp with golden horns) in one
// pose per animation, its shadow, the floating rock stands (whole and cracked) with their
// glowing rune, the health bar and the rubble of a broken stand.
#pragma once

namespace tamrik {

class BossArt {
public:
    static constexpr const char* kIdle = "Level/Vaduvor/Idle";
    static constexpr const char* kBlink = "Level/Vaduvor/Blink";
    static constexpr const char* kHit = "Level/Vaduvor/Hit";
    static constexpr const char* kJump = "Level/Vaduvor/Jump";
    static constexpr const char* kAttack = "Level/Vaduvor/Attack";
    static constexpr const char* kLose = "Level/Vaduvor/Lose";
    static constexpr const char* kShadow = "Level/Vaduvor/Shadow";
    static constexpr const char* kStand = "Level/Vaduvor/Stand";
    static constexpr const char* kStandCracked = "Level/Vaduvor/StandCracked";
    static constexpr const char* kStandGlow = "Level/Vaduvor/StandGlow";
    static constexpr const char* kHealthBack = "Level/Vaduvor/HealthBack";
    static constexpr const char* kHealthFill = "Level/Vaduvor/HealthFill";
    static constexpr const char* kRubble = "Level/Vaduvor/Rubble";
    static constexpr const char* kSparkle = "Level/Vaduvor/Sparkle";
    // Safe to call more than once.
    static void Register();
};

}  // namespace tamrik
