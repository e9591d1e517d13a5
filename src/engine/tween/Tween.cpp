/*
 * Turns a tween's time into render spans, loop by loop, and fires its callbacks. Advance, Complete
 * and a parent sequence go through GotoTime, which limits the time, runs Startup once the delay is
 * over, splits the move at loop boundaries, hands the pieces to Render and then fires OnUpdate
 * and, at the end, OnComplete. Callbacks can move or kill the tween while it plays, so GotoTime
 * checks m_killed and m_elapsed after them and leaves the rest to the nested call. A tween with a
 * parent refuses Play, Pause, Kill and Complete, as its sequence sets its time.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// A long frame over a short looping tween plays at most this many whole loops; older
// loops are skipped.
constexpr int64_t kMaxLoopsPerStep = 64;
}  // namespace

Tween::Tween() {
    const TweenSettings& s = TweenManager::Get().settings();
    m_ease = s.defaultEase;
    m_loopType = s.defaultLoopType;
    m_autoKill = s.defaultAutoKill;
    m_unscaled = s.defaultUnscaled;
}

Tween::~Tween() = default;

bool Tween::silent() const { return TweenManager::Get().silentDepth > 0; }

// ---------------------------------------------------------------------------------------
// Settings

Tween::Ptr Tween::SetEase(TweenEase ease) { return SetEase(ease, 0.0f, 0.0f); }

// The curve has to be cleared, because EaseAt prefers it to the named ease.
Tween::Ptr Tween::SetEase(TweenEase ease, float overshootOrAmplitude, float period) {
    m_ease = ease;
    m_curve = nullptr;
    m_overshoot = overshootOrAmplitude;
    m_period = period;
    return shared_from_this();
}

Tween::Ptr Tween::SetEase(TweenCurve curve) {
    m_curve = std::move(curve);
    return shared_from_this();
}

// A sequence measures FullDuration when it places a tween, so the delay and the loops must not
// change after that.
Tween::Ptr Tween::SetDelay(float seconds) {
    if (m_started || m_parent) {
        TweenManager::Get().Warn("A tween's delay can't change once it has started or been placed in a sequence");
    } else {
        m_delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return shared_from_this();
}

Tween::Ptr Tween::SetLoops(int loops, LoopType type) {
    if (m_started || m_parent) {
        TweenManager::Get().Warn("A tween's loops can't change once it has started or been placed in a sequence");
        return shared_from_this();
    }
    m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_loopType = type;
    return shared_from_this();
}

Tween::Ptr Tween::SetUnscaled(bool unscaled) {
    m_unscaled = unscaled;
    return shared_from_this();
}

Tween::Ptr Tween::SetAutoKill(bool autoKill) {
    m_autoKill = autoKill;
    return shared_from_this();
}

Tween::Ptr Tween::SetTarget(const Object* target) {
    m_targetId = target;
    m_targetAlive = target ? target->aliveToken() : AliveToken{};
    return shared_from_this();
}

Tween::Ptr Tween::SetTarget(const Transform* target) {
    m_targetId = target;
    m_targetAlive = target ? target->gameObject()->aliveToken() : AliveToken{};
    return shared_from_this();
}

Tween::Ptr Tween::OnComplete(Callback fn) {
    m_onComplete = std::move(fn);
    return shared_from_this();
}

Tween::Ptr Tween::OnUpdate(Callback fn) {
    m_onUpdate = std::move(fn);
    return shared_from_this();
}

// ---------------------------------------------------------------------------------------
// Control

void Tween::Play() {
    if (m_parent) {
        TweenManager::Get().Warn("A tween inside a sequence plays with its sequence");
        return;
    }
    m_paused = false;
}

void Tween::Pause() {
    if (m_parent) {
        TweenManager::Get().Warn("A tween inside a sequence plays with its sequence");
        return;
    }
    m_paused = true;
}

void Tween::Kill(bool complete) {
    if (m_killed) return;
    if (m_parent) {
        TweenManager::Get().Warn("A tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete) Complete();
    MarkKilled();
}

void Tween::Complete() {
    if (m_killed || m_complete) return;
    if (m_parent) {
        TweenManager::Get().Warn("A tween inside a sequence completes with its sequence");
        return;
    }
    Ptr keep = shared_from_this();  // a callback may drop the last other holder
    if (m_loops > 0 || m_duration <= 0.0) {
        GotoTime(FullDuration());
        return;
    }
    // Endless: finish the loop under way.
    const double u = std::max(0.0, m_elapsed - m_delay);
    // With a delay of 1, a duration of 2 and 6 elapsed, u is 5, two loops are done, and the tween
    // goes to 1 + 3 * 2 = 7.
    const double loopsDone = std::floor(u / m_duration);
    GotoTime(m_delay + (loopsDone + 1.0) * m_duration);
    if (m_killed || m_complete) return;
    // GotoTime can't complete an endless tween, whose full length is infinite, so completion is
    // set by hand. A tween that outlives it is paused, since a further move would clear
    // m_complete.
    m_complete = true;
    FireComplete();
    if (!m_killed) m_paused = true;
}

void Tween::MarkKilled() {
    if (m_killed) return;
    m_killed = true;
    OnKilled();
}

// ---------------------------------------------------------------------------------------
// Queries

double Tween::FullDuration() const {
    // Without a duration the loops count for nothing. With a delay of 0.5, a duration of 2 and 3
    // loops the result is 6.5, where Duration(true) gives 6.
    if (m_duration <= 0.0) return m_delay;
    if (m_loops < 0) return std::numeric_limits<double>::infinity();
    return m_delay + m_duration * m_loops;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops || m_duration <= 0.0) return static_cast<float>(m_duration);
    if (m_loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(m_duration * m_loops);
}

float Tween::Elapsed(bool includeLoops) const {
    const double u = std::max(0.0, m_elapsed - m_delay);
    if (includeLoops || m_duration <= 0.0) return static_cast<float>(u);
    int64_t loop;
    double pos;
    LoopAt(u, loop, pos);
    return static_cast<float>(pos);
}

int Tween::CompletedLoops() const {
    if (m_duration <= 0.0) return m_complete ? 1 : 0;
    const double u = std::max(0.0, m_elapsed - m_delay);
    int64_t n = static_cast<int64_t>(std::floor(u / m_duration));
    if (m_loops > 0 && n > m_loops) n = m_loops;
    return static_cast<int>(n);
}

Wait Tween::WaitForCompletion() {
    // Held weakly, so waiting doesn't keep the tween alive; one that is gone counts as finished.
    std::weak_ptr<Tween> weak = shared_from_this();
    return WaitUntil([weak] {
        auto t = weak.lock();
        return !t || t->m_killed || t->m_complete;
    });
}

float Tween::EaseAt(float t) const {
    if (m_curve) return m_curve(t);
    return TweenEasing::Evaluate(m_ease, t, m_overshoot, m_period);
}

// ---------------------------------------------------------------------------------------
// Playing

void Tween::Advance(double dt) { GotoTime(m_elapsed + (dt > 0.0 ? dt : 0.0)); }

void Tween::LoopAt(double u, int64_t& loop, double& pos) const {
    if (u <= 0.0 || m_duration <= 0.0) {
        loop = 0;
        pos = 0.0;
        return;
    }
    const double n = std::floor(u / m_duration);
    loop = static_cast<int64_t>(n);
    pos = u - n * m_duration;
    // The end of the last loop belongs to that loop, not to the start of another. With a duration
    // of 2 and 3 loops, u = 4 gives loop 2 at 0, and u = 6 gives loop 2 at 2.
    if (m_loops > 0 && loop >= m_loops) {
        loop = m_loops - 1;
        pos = m_duration;
    }
    if (pos < 0.0) pos = 0.0;
    if (pos > m_duration) pos = m_duration;
}

void Tween::RenderLoopSpan(int64_t loop, double from, double to) {
    // Odd Yoyo loops run mirrored: with a duration of 2, a move from 0.5 to 1 becomes 1.5 to 1.
    // Render must therefore accept a from above its to.
    if (m_loopType == LoopType::Yoyo && (loop % 2) == 1) {
        from = m_duration - from;
        to = m_duration - to;
    }
    Render(from, to);
}

void Tween::GotoTime(double t) {
    if (m_killed) return;
    const double full = FullDuration();
    if (t > full) t = full;
    if (t < 0.0) t = 0.0;
    const double prev = m_elapsed;
    const bool first = !m_started;
    // A first call goes on even at time 0, so that a tween without a delay starts.
    if (!first && t == prev) return;
    m_elapsed = t;

    if (t < m_delay) {
        // Back before the start (a sequence rewinding): show the start.
        if (m_started && prev >= m_delay && m_duration > 0.0) {
            int64_t loop;
            double pos;
            // The target goes straight to the start of loop 0, from its place in that loop or from
            // the loop's end if a later one was playing. This tween's OnUpdate and OnComplete
            // don't fire here, and m_started stays set, so Startup isn't run again.
            LoopAt(prev - m_delay, loop, pos);
            RenderLoopSpan(0, loop == 0 ? pos : m_duration, 0.0);
        }
        m_complete = false;
        return;
    }

    Ptr keep = shared_from_this();
    if (first) {
        m_started = true;
        Startup();
        if (m_killed) return;
    }

    if (m_duration <= 0.0) {
        Render(0.0, 0.0);
    } else {
        const double u0 = first ? 0.0 : std::max(0.0, prev - m_delay);
        const double u1 = t - m_delay;
        int64_t l0, l1;
        double p0, p1;
        LoopAt(u0, l0, p0);
        LoopAt(u1, l1, p1);
        const double d = m_duration;
        if (u1 >= u0) {
            if (l0 == l1) {
                RenderLoopSpan(l0, p0, p1);
            } else {
                RenderLoopSpan(l0, p0, d);
                // Going from loop 0 to loop 100, k starts at 36: 64 whole loops and the part of
                // the last.
                int64_t k = std::max(l0 + 1, l1 - kMaxLoopsPerStep);
                for (; k <= l1 && !m_killed && m_elapsed == t; ++k) {
                    // A Restart loop begins from the start state, so what the loop before it did
                    // is put back first.
                    if (m_loopType == LoopType::Restart) Rewind();
                    RenderLoopSpan(k, 0.0, k == l1 ? p1 : d);
                }
            }
        } else {
            if (l0 == l1) {
                RenderLoopSpan(l0, p0, p1);
            } else {
                RenderLoopSpan(l0, p0, 0.0);
                int64_t k = std::min(l0 - 1, l1 + kMaxLoopsPerStep);
                for (; k >= l1 && !m_killed && m_elapsed == t; --k) {
                    if (m_loopType == LoopType::Restart) {
                        // Played backwards, a Restart loop has to begin from its end state. This
                        // render takes the target there without callbacks, before the span from d
                        // down is played.
                        TweenManager::SilentScope quiet;
                        Render(0.0, d);
                    }
                    RenderLoopSpan(k, d, k == l1 ? p1 : 0.0);
                }
            }
        }
    }
    // A callback that moved or killed the tween has already done the rest.
    if (m_killed || m_elapsed != t) return;

    Fire(m_onUpdate, "OnUpdate");
    if (m_killed || m_elapsed != t) return;
    if (t >= full) {
        // OnComplete fires once for each arrival at the end: moving back off it clears m_complete,
        // so a replay fires again. The flag is set first, so the callback sees the tween as
        // complete.
        if (!m_complete) {
            m_complete = true;
            FireComplete();
        }
    } else {
        m_complete = false;
    }
}

void Tween::FireComplete() {
    Fire(m_onComplete, "OnComplete");
    // A child is kept, as its sequence may loop and play it again. The callback may have moved the
    // tween back, which clears m_complete and spares it.
    if (!m_parent && m_autoKill && m_complete) MarkKilled();
}

void Tween::Fire(const Callback& fn, const char* what) {
    if (!fn || silent()) return;
    Callback copy = fn;  // the callback may replace itself
    // A callback that throws is logged and goes no further, so the GotoTime or sequence pass
    // around it carries on.
    try {
        copy();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Tween ") + what + " callback: " + e.what());
    } catch (...) {
        Debug::LogException(std::string("Tween ") + what + " callback: unknown exception");
    }
}

}  // namespace engine
