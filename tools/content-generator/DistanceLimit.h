// A distance compared with a limit, with the answers std::hypot gives, at a fraction of its cost.
//
// The designs were made with float hypot calls compared against limits, and the same seed must
// keep making the same files, so a comparison may not change its answer even in the last bit.
// The squared distance of two float differences is exact in double but for one rounding, so it
// decides wherever it lies clearly off the limit: a millionth either side, far more than
// hypot's own rounding error (well under one float step). Only within that hair is hypot asked.
#pragma once

#include <cmath>

namespace contentgen {

class DistanceLimit {
public:
    explicit constexpr DistanceLimit(float limit)
        : m_limit(limit),
          m_inside(double(limit) * (1.0 - 1e-6) * double(limit) * (1.0 - 1e-6)),
          m_outside(double(limit) * (1.0 + 1e-6) * double(limit) * (1.0 + 1e-6)) {}

    // std::hypot(dx, dy) < limit.
    bool Below(float dx, float dy) const {
        const double d2 = Squared(dx, dy);
        if (d2 < m_inside) return true;
        if (d2 > m_outside) return false;
        // Near the limit, or not a number.
        return std::hypot(dx, dy) < m_limit;
    }

    // std::hypot(dx, dy) > limit.
    bool Above(float dx, float dy) const {
        const double d2 = Squared(dx, dy);
        if (d2 < m_inside) return false;
        if (d2 > m_outside) return true;
        return std::hypot(dx, dy) > m_limit;
    }

private:
    // Each product of two floats is exact in double; only the sum rounds.
    static double Squared(float dx, float dy) { return double(dx) * double(dx) + double(dy) * double(dy); }

    float m_limit;
    double m_inside, m_outside;
};

}  // namespace contentgen
