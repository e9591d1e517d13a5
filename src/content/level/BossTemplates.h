// The boss level's templates and timelines: the boss controller ("Level/Vaduvor") with its
// stand ("Level/VaduvorStand") and character ("Level/VaduvorCharacter"), the animator states
// of the character and the stands with the events the boss waits for (the teleport's landing,
// the win popup at the end of the defeat, the particles), and the character's skeleton
// animations.
#pragma once

namespace tamrik {

class BossTemplates {
public:
    static constexpr const char* kBoss = "Level/Vaduvor";
    static constexpr const char* kStand = "Level/VaduvorStand";
    static constexpr const char* kCharacter = "Level/VaduvorCharacter";
    static constexpr const char* kCharacterController = "VaduvorCharacter";
    static constexpr const char* kStandController = "VaduvorStand";
    static constexpr const char* kSkeleton = "VaduvorBoss";

    // Event times (seconds into their states).
    static constexpr float kTeleportOutLength = 0.5f;
    static constexpr float kTeleportLandsAt = 0.42f;
    static constexpr float kLoseLength = 1.6f;
    static constexpr float kWinPopupAt = 1.3f;

    // Registers the art, the timelines and the templates (safe to call more than once).
    static void Register();
    // The timelines alone.
    static void DefineTimelines();
};

}  // namespace tamrik
