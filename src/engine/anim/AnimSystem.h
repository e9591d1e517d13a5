// Advances every animator and skeleton player once a frame, after routines and before
// LateUpdate, by the frame's scaled delta, in creation order. Disabled or inactive ones stand
// still, and one made during the step waits for the next frame.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {

// Base of the components the animation step drives.
class AnimatedBehaviour : public Component {
public:
    AnimatedBehaviour();
    ~AnimatedBehaviour() override;
    // Moves the component's time on by `seconds` of game time, firing what it crosses.
    virtual void Advance(double seconds) = 0;
};

class AnimSystem {
public:
    static AnimSystem& Get();
    void Register(AnimatedBehaviour* c);
    void Unregister(AnimatedBehaviour* c);
    // The frame's step (the engine calls it; tests may call it to advance by hand).
    void Step(double seconds);

private:
    AnimSystem() = default;
    std::vector<AnimatedBehaviour*> m_list;  // creation order; null where one went mid-step
    bool m_added = false;
    int m_stepping = 0;
};

}  // namespace engine
