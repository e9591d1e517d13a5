// A tween of the tweening library: something that plays over time once per frame, a value
// tween (Tweener) or a Sequence of tweens, intervals and callbacks.
//
// Tweens are made by the library (engine::Tweens) and owned by it while they run; the
// shared pointer handed out stays valid after the tween ends, so holders can still ask
// IsActive(). A tween is stepped right after Update by the frame's scaled delta (or the
// real delta when SetUnscaled(true)); it reads its start value at its first advance, after
// its delay. Within one tween or sequence, callbacks fire in time order even when a long
// frame crosses several of them; separate tweens advance in the order they were made. A
// tween whose target is destroyed is killed silently.
//
//   auto t = engine::Tweens::LocalMove(tr, {0, 3, 0}, 0.5f);
//   t->SetEase(engine::TweenEase::OutBack)->SetDelay(0.1f)->OnComplete([] { ... });
//   co_yield t->WaitForCompletion();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/TweenEase.h"

namespace engine {

class Transform;
class Sequence;
class TweenManager;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    using Ptr = std::shared_ptr<Tween>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. They take effect when set before the tween starts (the ease, loops and
    // delay of a tween placed in a sequence must be set before it is placed).
    Ptr SetEase(TweenEase ease);
    // `overshootOrAmplitude`: the overshoot of the back eases, the amplitude of the elastic
    // ones; `period`: the period of the elastic eases (0 or less: the default).
    Ptr SetEase(TweenEase ease, float overshootOrAmplitude, float period = 0.0f);
    Ptr SetEase(TweenCurve curve);
    Ptr SetDelay(float seconds);
    // `loops` plays in all; -1 loops for ever. Yoyo plays every other loop backwards.
    Ptr SetLoops(int loops, LoopType type = LoopType::Restart);
    // Steps by the real (unscaled) frame delta instead of the game's scaled delta.
    Ptr SetUnscaled(bool unscaled);
    // A tween that is not auto-killed stays alive, complete, after its end.
    Ptr SetAutoKill(bool autoKill);
    // The object the tween animates: Kill and Complete by target reach it, and the tween is
    // killed silently once that object is destroyed.
    Ptr SetTarget(const Object* target);
    Ptr SetTarget(const Transform* target);
    Ptr OnComplete(Callback fn);
    // Called after every advance that moved the tween.
    Ptr OnUpdate(Callback fn);

    // Control. Tweens placed in a sequence are controlled by their sequence only.
    void Play();
    void Pause();
    // Ends the tween; with `complete` it first jumps to its end (firing its callbacks).
    void Kill(bool complete = false);
    // Jumps to the end, fires the callbacks passed on the way and OnComplete, then kills the
    // tween unless auto-kill is off. An endless tween ends its current loop.
    void Complete();

    bool IsActive() const { return !m_killed; }
    bool IsPlaying() const { return !m_killed && !m_paused && !m_complete; }
    bool IsComplete() const { return m_complete; }
    bool IsStarted() const { return m_started; }
    bool IsInSequence() const { return m_parent != nullptr; }
    // Seconds of one loop, or of every loop (infinity for an endless tween); without delay.
    float Duration(bool includeLoops = true) const;
    // Seconds played, without the delay.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const { return m_delay; }
    int Loops() const { return m_loops; }

    const void* target() const { return m_targetId; }
    bool HasTarget() const { return m_targetId != nullptr; }
    bool TargetAlive() const { return !m_targetAlive || m_targetAlive->load(std::memory_order_acquire); }

    // For routines: `co_yield tween->WaitForCompletion();` goes on once the tween is
    // complete or killed.
    Wait WaitForCompletion();

    // The identity under which a target is kept (a component or object as its engine object).
    static const void* TargetId(const Object* o) { return o; }
    static const void* TargetId(const Transform* t) { return t; }

protected:
    Tween();

    // Called once, when the tween first reaches its start (after its delay): value tweens
    // read their start value here.
    virtual void Startup() {}
    // Plays the tween within one loop from `from` to `to`, both in seconds of the loop with
    // yoyo already folded in (to < from plays backwards).
    virtual void Render(double from, double to) = 0;
    // Puts the tween back to the start of a loop (restart loops), without callbacks.
    virtual void Rewind() {}
    // Called when the tween is killed.
    virtual void OnKilled() {}

    // The eased fraction for a normalised time.
    float EaseAt(float t) const;
    bool EaseIsLinear() const { return !m_curve && m_ease == TweenEase::Linear; }
    // The loop's length in seconds (a sequence computes its own).
    double m_duration = 0.0;
    // True while a jump is made without firing callbacks.
    bool silent() const;

private:
    friend class Sequence;
    friend class TweenManager;

    double FullDuration() const;  // delay + loops (infinity when endless)
    // Moves the tween to `t` seconds of its whole timeline (delay included).
    void GotoTime(double t);
    void RenderLoopSpan(int64_t loop, double from, double to);
    void LoopAt(double u, int64_t& loop, double& pos) const;
    void Advance(double dt);
    void FireComplete();
    void Fire(const Callback& fn, const char* what);
    void MarkKilled();

protected:
    TweenEase m_ease = TweenEase::OutQuad;

private:
    TweenCurve m_curve;
    float m_overshoot = 0.0f;
    float m_period = 0.0f;

    float m_delay = 0.0f;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaled = false;
    bool m_autoKill = true;

    const void* m_targetId = nullptr;
    AliveToken m_targetAlive;

    Callback m_onComplete;
    Callback m_onUpdate;

    double m_elapsed = 0.0;  // seconds of the whole timeline, delay included
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_paused = false;
    Sequence* m_parent = nullptr;
};

}  // namespace engine
