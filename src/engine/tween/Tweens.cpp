/*
 * Makes tweens, hands them to the shared TweenManager and returns them as shared pointers. A
 * shortcut turns a transform property into a getter and a setter, picks a tweener type, and tags
 * the tween with the transform through SetTarget. Later calls find it again by that tag: Kill,
 * Complete and IsTweening turn the pointer into an id and ask the manager. No state is kept here;
 * the running tweens and the default settings are reached through TweenManager::Get().
 */
#include "engine/tween/Tweens.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// Euler angles, each angle taking the short way from where the tween starts.
class EulerTweener : public Tweener<Vector3> {
public:
    using Tweener<Vector3>::Tweener;

protected:
    // The base Startup has to run first, because the angles below are worked out from m_start, the
    // value read when the tween starts.
    void Startup() override {
        Tweener<Vector3>::Startup();
        // Moves the end to the equivalent angle nearest the start, so plain interpolation takes
        // the short way. From 350 to 10, DeltaAngle gives 20 and the end becomes 370: a turn of 20
        // degrees forward, not 340 back. The end may therefore lie outside 0..360, and whole turns
        // are dropped: from 0 to 360 does not move.
        m_end = Vector3{m_start.x + Mathf::DeltaAngle(m_start.x, m_end.x), m_start.y + Mathf::DeltaAngle(m_start.y, m_end.y),
                        m_start.z + Mathf::DeltaAngle(m_start.z, m_end.z)};
    }
};

// Creates and registers in one step, so a tween built through here needs no separate Add. It
// returns the concrete type, which lets callers go on configuring it through the pointer.
template <typename T, typename... A>
std::shared_ptr<T> Make(A&&... args) {
    auto t = std::make_shared<T>(std::forward<A>(args)...);
    TweenManager::Get().Add(t);
    return t;
}

// T is named by each caller, since a lambda passed for a std::function parameter gives the
// compiler nothing to deduce it from.
template <typename T>
typename Tweener<T>::Ptr MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Make<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
}
}  // namespace

void Tweens::Init(const TweenSettings& settings) { TweenManager::Get().Init(settings); }
const TweenSettings& Tweens::settings() { return TweenManager::Get().settings(); }

// With lambdas as arguments, the overload of To is chosen by what the getter returns and by the
// type of the end value, because std::function only accepts callables whose signature fits.
Tweener<float>::Ptr Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return MakeValue<float>(std::move(g), std::move(s), end, duration);
}
Tweener<Vector2>::Ptr Tweens::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
    return MakeValue<Vector2>(std::move(g), std::move(s), end, duration);
}
Tweener<Vector3>::Ptr Tweens::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
    return MakeValue<Vector3>(std::move(g), std::move(s), end, duration);
}
Tweener<Color>::Ptr Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return MakeValue<Color>(std::move(g), std::move(s), end, duration);
}
// The getter and setter deal in whole colours while the end is a single float, so this needs its
// own tweener type and cannot go through MakeValue.
Tween::Ptr Tweens::ToAlpha(std::function<Color()> g, std::function<void(Color)> s, float endAlpha, float duration) {
    return Make<AlphaTweener>(std::move(g), std::move(s), endAlpha, duration);
}

// The sequence is registered while still empty; the caller fills it through the returned pointer.
Sequence::Ptr Tweens::NewSequence() { return Make<Sequence>(); }

// ---------------------------------------------------------------------------------------
// Transform shortcuts

Tween::Ptr Tweens::Move(Transform* t, Vector3 end, float duration) {
    // Both lambdas hold t as a raw pointer, which keeps nothing alive, so t must exist whenever
    // they run. The same holds for the other transform shortcuts.
    return To([t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, end, duration)->SetTarget(t);
}

Tween::Ptr Tweens::MoveX(Transform* t, float end, float duration) {
    return To([t] { return t->position().x; },
              [t](float v) {
                  // The position is read afresh on each step and only x is replaced, so a MoveY
                  // running on the same transform keeps its y.
                  Vector3 p = t->position();
                  p.x = v;
                  t->setPosition(p);
              },
              end, duration)
        ->SetTarget(t);
}

Tween::Ptr Tweens::MoveY(Transform* t, float end, float duration) {
    return To([t] { return t->position().y; },
              [t](float v) {
                  // Same pattern as MoveX: x and z are written back as they stand at this step,
                  // not as they were at the start.
                  Vector3 p = t->position();
                  p.y = v;
                  t->setPosition(p);
              },
              end, duration)
        ->SetTarget(t);
}

Tween::Ptr Tweens::LocalMove(Transform* t, Vector3 end, float duration) {
    return To([t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); }, end, duration)->SetTarget(t);
}

Tween::Ptr Tweens::LocalMoveX(Transform* t, float end, float duration) {
    return To([t] { return t->localPosition().x; },
              [t](float v) {
                  // Works in the parent's space, so a moving parent carries the object along
                  // without disturbing the tween.
                  Vector3 p = t->localPosition();
                  p.x = v;
                  t->setLocalPosition(p);
              },
              end, duration)
        ->SetTarget(t);
}

Tween::Ptr Tweens::LocalMoveY(Transform* t, float end, float duration) {
    return To([t] { return t->localPosition().y; },
              [t](float v) {
                  Vector3 p = t->localPosition();
                  p.y = v;
                  t->setLocalPosition(p);
              },
              end, duration)
        ->SetTarget(t);
}

Tween::Ptr Tweens::Scale(Transform* t, Vector3 end, float duration) {
    return To([t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, end, duration)->SetTarget(t);
}

// The end is an absolute scale, not a factor on the current one: 2 leads to {2, 2, 2} whatever the
// scale was before.
Tween::Ptr Tweens::Scale(Transform* t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

Tween::Ptr Tweens::Rotate(Transform* t, Vector3 endEuler, float duration) {
    // Built directly with Make, because To would give a plain Tweener<Vector3> without the
    // short-way correction of the end angles.
    return Make<EulerTweener>([t] { return t->eulerAngles(); }, [t](Vector3 v) { t->setEulerAngles(v); }, endEuler, duration)
        ->SetTarget(t);
}

Tween::Ptr Tweens::LocalRotate(Transform* t, Vector3 endEuler, float duration) {
    return Make<EulerTweener>([t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->setLocalEulerAngles(v); },
                              endEuler, duration)
        ->SetTarget(t);
}

Tween::Ptr Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The last argument sits where the shakes pass fadeOut, so a punch is always made with it on.
    return Make<VibrationTweener>(VibrationTweener::Kind::Punch, [t] { return t->localScale(); },
                                  [t](Vector3 v) { t->setLocalScale(v); }, punch, duration, vibrato, elasticity, true)
        ->SetTarget(t);
}

Tween::Ptr Tweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Make<VibrationTweener>(VibrationTweener::Kind::Punch, [t] { return t->localPosition(); },
                                  [t](Vector3 v) { t->setLocalPosition(v); }, punch, duration, vibrato, elasticity, true)
        ->SetTarget(t);
}

Tween::Ptr Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, bool fadeOut) {
    // Strength and duration swap places here compared with this method's own parameters. The 0.0f
    // fills the elasticity slot, which shakes do not offer to the caller.
    return Make<VibrationTweener>(VibrationTweener::Kind::Shake, [t] { return t->localPosition(); },
                                  [t](Vector3 v) { t->setLocalPosition(v); }, strength, duration, vibrato, 0.0f, fadeOut)
        ->SetTarget(t);
}

Tween::Ptr Tweens::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, bool fadeOut) {
    return Make<VibrationTweener>(VibrationTweener::Kind::Shake, [t] { return t->localScale(); },
                                  [t](Vector3 v) { t->setLocalScale(v); }, strength, duration, vibrato, 0.0f, fadeOut)
        ->SetTarget(t);
}

// ---------------------------------------------------------------------------------------
// By target

int Tweens::Kill(const Object* target, bool complete) { return TweenManager::Get().Kill(Tween::TargetId(target), complete); }
int Tweens::Kill(const Transform* target, bool complete) {
    // TargetId reduces either pointer type to the id the manager looks up, so the manager needs no
    // overload for each type.
    return TweenManager::Get().Kill(Tween::TargetId(target), complete);
}
int Tweens::Complete(const Object* target) { return TweenManager::Get().Complete(Tween::TargetId(target)); }
int Tweens::Complete(const Transform* target) { return TweenManager::Get().Complete(Tween::TargetId(target)); }
int Tweens::KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }
int Tweens::CompleteAll() { return TweenManager::Get().CompleteAll(); }
bool Tweens::IsTweening(const Object* target) { return TweenManager::Get().IsTweening(Tween::TargetId(target)); }
bool Tweens::IsTweening(const Transform* target) { return TweenManager::Get().IsTweening(Tween::TargetId(target)); }
int Tweens::ActiveCount() { return TweenManager::Get().ActiveCount(); }
int Tweens::PlayingCount() { return TweenManager::Get().PlayingCount(); }

}  // namespace engine
