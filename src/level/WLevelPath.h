// One path of the level: its samples and crossings, its chains, the balls pushed back out of
// its start, and its predefined entry balls. Each fixed tick it decides whether a new ball
// enters at the start, of which colour (random runs of one colour whose lengths follow the
// level's table) and whether it becomes one of the special kinds; it keeps the shooter's
// colours in step with the colours left, and animates the face of its hole.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "level/ILevelPathSamples.h"
#include "core/Random.h"
#include "level/WBallType.h"
#include "level/WMaths.h"
#include "engine/StaticState.h"

namespace tamrik {

class WBall;
class WChainOfChains;
class WPathHole;

class WLevelPath : public engine::Component, public ILevelPathSamples {
public:
    // The pattern texture the path's line draws with (chosen by chapter).
    std::string pathPatternTexture;
    WPathHole* pathHole = nullptr;
    std::shared_ptr<WChainOfChains> chainOfAllBalls;
    std::vector<std::string> pathTextures = {"path_pattern_1", "path_pattern_2", "path_pattern_3", "path_pattern_4",
                                             "path_pattern_5"};
    int indexOfLastDestroyedBall = 0;
    int currentStateBallInserting = 0;
    WBallType runType = WBallType::any;
    int runColourIndex = 0;
    std::vector<int> pathCrosses;
    std::vector<int> pathCrossesBackward;
    PathSamples pathCordinatesArray;
    // Balls pushed back out of the start, last pushed on top (the back).
    std::vector<WBallType> reversedBalls;
    // The path's predefined entry balls, taken from the front; none when the level has none.
    std::optional<std::vector<WBallType>> predefinedFirstEnteringBallsForThisLevel;
    // The ball being made comes while reversed balls wait / came from the predefined list.
    static inline bool hasReversedBalls = false;
    static inline bool createdBallIsPredefined = false;
    // The path's own generator of colour runs (tests may script its draws).
    std::unique_ptr<RandomSource> random = std::make_unique<Random>();

    // The hole's face.
    engine::GameObject* levo_oko = nullptr;
    engine::GameObject* desno_oko = nullptr;
    engine::GameObject* usta = nullptr;
    int64_t eyesChangeTime = 0;  // wall clock, microseconds
    bool eyesShown = false;
    int lastBallPosition = 0;
    float stepTimer = 0.0f;
    float stepInterval = 1.0f;
    // The animation the hole's armature plays, and whether it loops.
    std::string holeAnimation;
    bool holeAnimationLoops = false;
    // Played when the current one ends ("" when none waits).
    std::string holeAnimationQueued;

    const PathSamples& GetPathCordinatesArray() const override { return pathCordinatesArray; }

    // Each fixed tick, before the chains move: reversed balls come back, new balls enter while
    // the level inserts; otherwise (first path only) the shooter's colours are refreshed.
    void ControlInsertingBalls(bool mayRefreshShooter);
    // One new ball enters at the index.
    WBall* CreateNewBallInPath(int index);
    // The colour of the next random ball.
    WBallType PickNextBallType();
    // Brings the shooter's colours in step with the colours left on the paths.
    static void RefreshShooterColours();
    // Whether a predefined kind above 20 may be used on this level.
    static bool IsSpecialTypeInLevel(WBallType type);
    // Where the next ball enters: negative while there is no room.
    int GetPositionOfBallToInsert() const;
    WBall* GetLastBallInPath() const;
    int GetPositionOfLastBallInPath() const;
    int GetPositionOfLastBall() const;
    void MoveAllBalls();
    void BallInHole();
    void SetPathTexture();
    void ResetSpecialTimers();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static void ResetStatics();

private:
    void UpdateHoleFace();
};

TAMRIK_RESET_STATICS(WLevelPath);

}  // namespace tamrik
