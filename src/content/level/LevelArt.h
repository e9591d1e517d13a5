// The level scene's own art, drawn in code: five backgrounds, the bridges laid over path
// crossings, the path's track, the tunnel the balls come in by and the shooter creature with its face and base.
#pragma once

namespace tamrik {

class LevelArt {
public:
    static constexpr const char* kTrack = "Level/PathTrack";
    static constexpr const char* kStartHole = "Level/StartHole";
    static constexpr const char* kShooter = "Level/Shooter";
    static constexpr const char* kShooterFace = "Level/ShooterFace";
    static constexpr const char* kShooterBase = "Level/ShooterBase";
    static constexpr const char* kAim = "Level/Aim";
    // Safe to call more than once.
    static void Register();
};

}  // namespace tamrik
