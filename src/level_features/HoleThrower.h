// What the throwing holes (snow and gum) share: on levels whose holes throw their kind, each
// path's end hole throws at a random plain ball, 0 to twice the level's mean interval (seconds
// of level time) after the last. The holes are quiet during a rewind and in the speed-up mode;
// with no plain ball on the path picked, the hole tries again next tick.
#pragma once

#include "engine/Component.h"
#include "engine/Template.h"
#include "level/WPathHole.h"

namespace tamrik {

class RandomSource;
class WBall;
class WMain;

class HoleThrower : public engine::Component {
public:
    // When the next throw is due, in seconds of WLevelTimer::Time.
    float nextCreationTime = 0.0f;

    // Switched off on levels whose holes do not throw this kind.
    void Start() override;
    void FixedUpdate() override;

protected:
    explicit HoleThrower(WPathHole::HoleKind kind) : m_kind(kind) {}
    virtual RandomSource& Draws() = 0;
    // Reads the level's interval (and whatever else the throw carries); gives the mean seconds.
    virtual float ReadLevel(const WMain& main) = 0;
    virtual void ThrowAt(WBall* target) = 0;
    // The flyer's object made from its template at the hole (a bare object without its art).
    engine::GameObject* MakeFlyer(const engine::Template* tmpl, const char* name);

private:
    void ScheduleNext();
    WPathHole::HoleKind m_kind;
    float m_mean = 0.0f;
};

}  // namespace tamrik
