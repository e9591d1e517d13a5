// Interface constants shared by the dialogs and panels.
#pragma once

#include "engine/Math.h"
#include "engine/Routine.h"

namespace tamrik {

// Fixed values, used without an instance and compiled into each file that includes them, so a
// change here needs those files rebuilt. The types do not tell seconds, distances and plain
// factors apart; look at the code that reads a value before changing it.
struct UiConstants {
    static constexpr float ToyRescuePocketSpeed = 0.8f;
    static constexpr float HintFadeInOutDuration = 0.21f;
    static constexpr float HintDelay = 5.0f;
    static constexpr float MapAvatarYOffset = 1.05f;
    // A factor of 1 leaves what it multiplies unchanged, while the 0.74 below reduces it to about
    // three quarters.
    static constexpr float MapLandscapeMultiplier = 1.0f;
    static constexpr float InGameUILandscapeMultiplier = 0.74f;
    static constexpr float FallingBlocksAcceleration = 25.0f;
    static constexpr float MovingHorizontalBlocksAcceleration = 30.0f;
    static constexpr float LeaderBoardAnimationDistance = 10.0f;
    static constexpr float FallingNewlyCreatedBlocksSpeed = 0.5f;
    static constexpr float ShuffleDuration = 0.9f;
    static constexpr float AfterFallingBlocks = 0.3f;
    static constexpr float SwapSpeed = 0.2f;
    static constexpr float SpecialItemCreationDuration = 0.25f;
    static constexpr float AspectiPhone4 = 0.6530612f;
    static constexpr float FallOutOfScreenSpeed = 0.7f;
    static constexpr float VacuumPerRowSpeed = 0.03f;
    static constexpr float AIMoveDuration = 0.45f;
    static constexpr float AIScaleDuration = 0.15f;
    static constexpr float AIItemGenerationDelay = 0.25f;
    // The one whole number among these values, so it can serve as an array size or loop bound.
    static constexpr int MaxGoalCount = 4;
    static constexpr float HideBottomPanelSpeed = 0.3f;
    static constexpr float SoftExplodeSpeed = 1.0f;
    static constexpr float BucketComboItemGenerationDelay = 0.1f;
    static constexpr float TntComboScaleDuration = 0.3f;
    static constexpr float CollectDuration = 0.55f;
    static constexpr float ItemCollectedUiAnimationDuration = 0.1f;
    static constexpr float ToyExplodeSpeed = 1.0f;
    static constexpr float BlockExplodeForRotorAnimation = 0.3f;
    static constexpr float BlockingForRotorAnimation = 0.042f;
    static constexpr float BlockingForTrainAnimation = 0.16f;
    static constexpr float RotorSpeed = 20.0f;
    static constexpr float WidthInCubes = 9.5f;
    static constexpr float TouchBlockDuration = 0.2f;
    // Colours as text, two hex digits each for red, green and blue and none for alpha: this one is
    // 62, 35, 32. They must be parsed before use as a colour.
    static constexpr const char* HexBrown = "#3E2320";
    static constexpr const char* HexRed = "#AC000A";
    static constexpr float ComingDuration = 0.5f;
    static constexpr float DurationPerRowScrollSpeed = 0.6f;
    static constexpr float MaxDurationScrollSpeed = 2.0f;
    static constexpr engine::Vector3 BlocksLocation{-4.0f, -3.5f, 0.0f};
    // For comparing floats that come out of arithmetic, where an exact equality test can fail
    // through rounding.
    static constexpr float FloatTolerance = 0.0001f;
    static constexpr engine::Vector3 Vector3_Zero{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Vector3_One{1.0f, 1.0f, 1.0f};

    // The shared waits routines yield.
    static engine::Wait OneSecondDelay() { return engine::WaitSeconds(1.0); }
    static engine::Wait ZeroPointOneDelay() { return engine::WaitSeconds(0.1); }
    // Returns the same point on every call; no state is read.
    static engine::Vector3 CurrentBoosterPosition() { return {1.5f, -2.0f, 0.0f}; }
};

}  // namespace tamrik
