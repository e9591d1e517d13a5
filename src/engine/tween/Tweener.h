// Value tweens: a value read through a getter when the tween starts, eased to an end value
// and written through a setter at every advance.
#pragma once

#include <functional>
#include <memory>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// T is float, Vector2, Vector3 or Color: anything with +, - and * float.
template <typename T>
class Tweener : public Tween {
public:
    using Ptr = std::shared_ptr<Tweener<T>>;
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Tweener(Getter getter, Setter setter, T end, float duration)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {
        m_duration = duration > 0.0f ? duration : 0.0;
    }

    T startValue() const { return m_start; }
    T endValue() const { return m_end; }

protected:
    void Startup() override { m_start = m_getter(); }
    void Render(double, double to) override { m_setter(ValueAt(FractionAt(to))); }

    float FractionAt(double loopTime) const {
        if (m_duration <= 0.0) return EaseAt(1.0f);
        double t = loopTime / m_duration;
        return EaseAt(static_cast<float>(t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t)));
    }
    T ValueAt(float e) const { return m_start + (m_end - m_start) * e; }

    Getter m_getter;
    Setter m_setter;
    T m_start{};
    T m_end{};
};

// A colour tween that moves only the alpha; red, green and blue stay as the getter reads
// them at each write.
class AlphaTweener : public Tween {
public:
    AlphaTweener(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration);

protected:
    void Startup() override;
    void Render(double from, double to) override;

private:
    std::function<Color()> m_getter;
    std::function<void(Color)> m_setter;
    float m_start = 0.0f;
    float m_end = 0.0f;
};

// Punches and shakes: a vector that swings around its start value and comes back to it
// exactly at the end.
class VibrationTweener : public Tween {
public:
    enum class Kind { Punch, Shake };
    // Punch: `strength` is the direction and size of the punch, `vibrato` the number of
    // swings, `elasticity` (0..1) how far each swing back passes the start. Shake:
    // `strength` the largest offset per axis, `vibrato` the number of new random offsets,
    // `fadeOut` shrinks them toward the end.
    VibrationTweener(Kind kind, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength,
                     float duration, int vibrato, float elasticity, bool fadeOut);

protected:
    void Startup() override;
    void Render(double from, double to) override;

private:
    Vector3 OffsetAt(float p) const;

    Kind m_kind;
    std::function<Vector3()> m_getter;
    std::function<void(Vector3)> m_setter;
    Vector3 m_strength;
    int m_vibrato;
    float m_elasticity;
    bool m_fadeOut;
    Vector3 m_start;
    std::vector<Vector3> m_points;  // shake offsets, drawn when the tween starts
};

}  // namespace engine
