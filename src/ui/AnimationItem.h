// One queued interface animation: a routine with a name, a kind and a priority that tells the
// scene's animation queue how it relates to the animations still running. The factory builds
// the shapes the game's callers use.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Routine.h"

namespace tamrik {

enum class AnimationItemPriority : int {
    Stop = 0,
    Wait = 1,
    Ignore = 2,
    WaitAll = 3,
    Dynamic = 4,
    WaitTeleportFallDown = 5,
    WaitAllTeleportFallDown = 6,
    OnFallsComplete = 7,
};

enum class AnimationItemType : int {
    None = 0, Moveleft = 1, MoveDown = 2, Explode = 3, Swap = 4, BucketCollect = 5, Scroll = 6, Paintbrush = 7,
    RotorExplode = 8, UnTie = 9, SpecialItemCreation = 10, Score = 11, Waffle = 12, TouchEnabler = 13,
    ComboHintEnabler = 14, SpecialItemHintEnabler = 15, QueueStarter = 16, DynamicBlocking = 17, Collect = 18,
    ComboHint = 19, TimeIncrease = 20, UnCinnamon = 21, Drill = 22, LegoPiece = 23, TrainBlocking = 24,
    PuzzleBoxRay = 25, ExplodeWait = 26, PinWheel = 27, MagicHat = 28, ColorChangingCube = 29, Bowling = 30,
    IceExpand = 31, ScoreBarIncrease = 32, Fantastic = 33, GeneratorItem = 34, SwapPiggy = 35,
};

// Motion state of a falling piece (read only by the teleport-fall priorities).
class AnimController {
public:
    bool ShouldBounce = true;
    float Velocity = 0.0f;
    float PrevVelocity = 0.0f;
};

class AnimationItem {
public:
    using AnimationStartedHandler = std::function<void()>;
    using Ptr = std::shared_ptr<AnimationItem>;

    virtual ~AnimationItem() = default;

    std::string Name;
    AnimationItemType Type = AnimationItemType::None;
    AnimationItemPriority Priority = AnimationItemPriority::Stop;
    float WaitDuration = 0.0f;
    bool ForceWait = false;
    std::shared_ptr<AnimController> Controller;
    engine::Event<> OnAnimationStarted;
    engine::Event<> OnAnimationEnded;

    // The item's animation; an item plays once, so the routine moves out (empty afterwards).
    void SetRoutine(engine::Routine routine) { m_routine = std::move(routine); }
    bool HasRoutine() const { return m_routine.valid(); }
    virtual engine::Routine Play() { return std::move(m_routine); }

    void TriggerAnimationStartEvents() {
        if (!OnAnimationStarted.empty()) OnAnimationStarted.Invoke();
    }
    void TriggerAnimationEndedEvents() {
        if (!OnAnimationEnded.empty()) OnAnimationEnded.Invoke();
    }

    // Whether the consumer pauses for this item's wait duration before it: never before an
    // item of kind None (nor at the end of the queue); always with ForceWait; else when the
    // kinds differ or this item has kind None.
    bool ShouldWait(const AnimationItem* next) const;

private:
    engine::Routine m_routine;
};

class AnimationItemFactory {
public:
    static AnimationItem::Ptr CreateEmptyAnimation();
    static AnimationItem::Ptr CreateBlockingAnimation(float waitDuration);
    static AnimationItem::Ptr CreateBlockingAnimation(float waitDuration, std::function<void()> ended);
    static AnimationItem::Ptr CreateBlockingAnimation(float waitDuration, AnimationItemType type);
    static AnimationItem::Ptr CreateBlockingAnimationWithName(const std::string& name, float waitDuration,
                                                              std::function<void()> ended, bool forceWait);
    static AnimationItem::Ptr CreateStopBasedAnimation(const std::string& name, engine::Routine routine);
    static AnimationItem::Ptr CreateStopBasedAnimationWithType(const std::string& name, engine::Routine routine,
                                                               AnimationItemType type);
    static AnimationItem::Ptr CreateWaitAllAnimation(const std::string& name, engine::Routine routine);
    static AnimationItem::Ptr CreateIgnorableAnimation(const std::string& name, engine::Routine routine);
    static AnimationItem::Ptr CreateDynamicBlockingAnimation(const std::string& name);
};

}  // namespace tamrik
