#include "level/WMaths.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

#include "engine/Application.h"

namespace tamrik {

namespace {
struct CurvePiece {
    engine::Vector3 p0, p1, p2;
    float stepCount = 0.0f;
    engine::Vector2 curveA, curveB;
    float arcA = 0.0f, arcB = 0.0f, arcC = 0.0f;
    float curveLength = 0.0f;
    // Terms of the arc length that do not depend on t, worked out once per piece.
    float sqrtC = 0.0f, twoSqrtA = 0.0f, discriminant = 0.0f, g0 = 0.0f, denominator = 0.0f;
    // Evenly spaced points on a line (or one point three times): the curve runs at one speed
    // and the closed form would divide by zero.
    bool linear = false;
};

thread_local CurvePiece g_piece;

constexpr float kRadToDeg = engine::Mathf::Rad2Deg;

// The arc length and the speed of a piece at t. The sampler runs these on a copy of the piece
// held in registers; the operations are the ones below and nothing else, so every caller gets
// the same single-precision results.
inline float ArcLength(const CurvePiece& c, float t) {
    if (c.linear) return c.sqrtC * t;
    const float A = c.arcA, B = c.arcB, C = c.arcC;
    const float a = c.twoSqrtA;
    const float cc = 2.0f * A * t;
    const float s = std::sqrt(C + (B + A * t) * t);
    const float g1 = std::log(B + cc + a * s);
    return (a * (cc * s + B * (s - c.sqrtC)) + c.discriminant * (c.g0 - g1)) / c.denominator;
}

inline float Speed(const CurvePiece& c, float t) { return std::sqrt(c.arcC + c.arcA * t * t + c.arcB * t); }

// Newton's method from t: at most 22 estimates, stopping once two agree within 1e-6.
inline float ParameterForLength(const CurvePiece& c, float t, float length) {
    float next = t;
    for (int i = 0; i < 22; ++i) {
        const float speed = Speed(c, t);
        if (!(speed > 0.0f)) break;  // standing still at t: no better estimate from here
        next = t - (ArcLength(c, t) - length) / speed;
        if (std::fabs(static_cast<double>(t) - static_cast<double>(next)) < 0.000001) break;
        t = next;
    }
    return next;
}
}  // namespace

float WMaths::GetAspectRatio() {
    const int h = engine::Screen::height();
    return h != 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 0.0f;
}

float WMaths::GetAngleBetweenThreeDots(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    const float d1 = std::atan2(a.y - b.y, a.x - b.x) * 57.29578f;
    const float d2 = std::atan2(a.y - c.y, a.x - c.x) * 57.29578f;
    float d = d2 - d1;
    d = d - 360.0f * std::floor(d / 360.0f);
    d = engine::Mathf::Clamp(d, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return -d;
}

engine::Vector2 WMaths::Bezier(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
    t = engine::Mathf::Clamp01(t);
    const engine::Vector2 a = p0 + (p1 - p0) * t;
    const engine::Vector2 b = p1 + (p2 - p1) * t;
    return a + (b - a) * t;
}

bool WMaths::LineSegmentIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3, engine::Vector2 p4) {
    const engine::Vector2 a = p2 - p1;
    const engine::Vector2 b = p3 - p4;
    const engine::Vector2 c = p1 - p3;
    const float den = a.y * b.x - a.x * b.y;
    if (den == 0.0f) return false;
    const float na = c.x * b.y - c.y * b.x;
    const float nb = a.x * c.y - a.y * c.x;
    if (den > 0.0f) return na >= 0.0f && na <= den && nb >= 0.0f && nb <= den;
    return na <= 0.0f && na >= den && nb <= 0.0f && nb >= den;
}

engine::Vector3 WMaths::GetLineIntersection(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2,
                                            engine::Vector2 p3) {
    const engine::Vector2 s1 = p1 - p0;
    const engine::Vector2 s2 = p3 - p2;
    const float den = s1.x * s2.y - s1.y * s2.x;
    const float t = (s2.x * (p0.y - p2.y) - s2.y * (p0.x - p2.x)) / den;
    const float u = (s1.x * (p0.y - p2.y) - s1.y * (p0.x - p2.x)) / den;
    if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) return {p0.x + t * s1.x, p0.y + t * s1.y, 0.0f};
    return {0.0f, 0.0f, 0.0f};
}

float WMaths::GetSteps(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float step) {
    CurvePiece& c = g_piece;
    c.p0 = p0;
    c.p1 = p1;
    c.p2 = p2;
    c.curveA = {p0.x - 2.0f * p1.x + p2.x, p0.y - 2.0f * p1.y + p2.y};
    c.curveB = {2.0f * p1.x - 2.0f * p0.x, 2.0f * p1.y - 2.0f * p0.y};
    c.arcA = 4.0f * engine::Vector2::Dot(c.curveA, c.curveA);
    c.arcB = 4.0f * engine::Vector2::Dot(c.curveA, c.curveB);
    c.arcC = engine::Vector2::Dot(c.curveB, c.curveB);
    c.sqrtC = std::sqrt(c.arcC);
    c.twoSqrtA = 2.0f * std::sqrt(c.arcA);
    c.discriminant = c.arcB * c.arcB - 4.0f * c.arcA * c.arcC;
    c.g0 = std::log(c.arcB + c.sqrtC * c.twoSqrtA);
    c.denominator = 8.0f * std::pow(c.arcA, 1.5f);
    c.linear = !(c.denominator > 0.0f);
    c.curveLength = ArcLength(c, 1.0f);
    const float whole = std::floor(c.curveLength / step);
    c.stepCount = std::fmod(c.curveLength, step) > step / 2.0f ? whole + 1.0f : whole;
    return c.stepCount;
}

float WMaths::BezierArcLength(float t) { return ArcLength(g_piece, t); }

float WMaths::BezierSpeed(float t) { return Speed(g_piece, t); }

float WMaths::BezierParameterForLength(float t, float length) { return ParameterForLength(g_piece, t, length); }

bool WMaths::GetAnchorPoint(float k, PathSample& out) {
    const CurvePiece c = g_piece;
    if (k < 0.0f || k > c.stepCount) return false;
    const float u = c.stepCount > 0.0f ? k / c.stepCount : 0.0f;
    const float t = ParameterForLength(c, u, u * c.curveLength);
    const float m = 1.0f - t;
    const float x = m * m * c.p0.x + 2.0f * m * t * c.p1.x + t * t * c.p2.x;
    const float y = m * m * c.p0.y + 2.0f * m * t * c.p1.y + t * t * c.p2.y;
    const float dx = (m * c.p1.x + t * c.p2.x) - (m * c.p0.x + t * c.p1.x);
    const float dy = (m * c.p1.y + t * c.p2.y) - (m * c.p0.y + t * c.p1.y);
    out = {x, y, std::atan2(dy, dx) * kRadToDeg};
    return true;
}

void WMaths::AppendSamples(float count, PathSamples& out) {
    const CurvePiece c = g_piece;
    if (!(count >= 1.0f) || count > c.stepCount) return;
    const int n = static_cast<int>(count);
    // A path appends piece after piece: room grows by half again at least, never to the exact
    // size of each piece (that would move every sample already made on each piece).
    const size_t need = out.size() + static_cast<size_t>(n);
    if (need > out.capacity()) out.reserve(std::max(need, out.capacity() + out.capacity() / 2));
    // Four samples at a time, one in each lane of a vector. Each lane runs its own Newton
    // sequence exactly as one sample alone would: the same single-precision operations in the
    // same order (square roots and quotients round in a vector as they do one at a time), the
    // logarithms and angles taken from the library lane by lane. A lane that has its answer
    // keeps it while the others go on.
    const __m128 A = _mm_set1_ps(c.arcA), B = _mm_set1_ps(c.arcB), C = _mm_set1_ps(c.arcC);
    const __m128 twoA = _mm_set1_ps(2.0f * c.arcA), a = _mm_set1_ps(c.twoSqrtA), sqrtC = _mm_set1_ps(c.sqrtC);
    const __m128 disc = _mm_set1_ps(c.discriminant), g0 = _mm_set1_ps(c.g0), den = _mm_set1_ps(c.denominator);
    const __m128 steps = _mm_set1_ps(c.stepCount), whole = _mm_set1_ps(c.curveLength);
    const __m128 one = _mm_set1_ps(1.0f), two = _mm_set1_ps(2.0f);
    const __m128d tolerance = _mm_set1_pd(0.000001);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
    const __m128i laneNumbers = _mm_setr_epi32(0, 1, 2, 3);
    for (int first = 1; first <= n; first += 4) {
        const int lanes = std::min(4, n - first + 1);
        const float f = static_cast<float>(first);
        const __m128 u = _mm_div_ps(_mm_setr_ps(f, f + 1.0f, f + 2.0f, f + 3.0f), steps);
        const __m128 length = _mm_mul_ps(u, whole);
        __m128 t = u, next = u;
        // Lanes past the piece's last sample start with their answer.
        __m128 open = _mm_castsi128_ps(_mm_cmplt_epi32(laneNumbers, _mm_set1_epi32(lanes)));
        for (int i = 0; i < 22 && _mm_movemask_ps(open) != 0; ++i) {
            const __m128 speed = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(C, _mm_mul_ps(_mm_mul_ps(A, t), t)), _mm_mul_ps(B, t)));
            // Standing still at t: no better estimate from here.
            open = _mm_and_ps(open, _mm_cmpgt_ps(speed, _mm_setzero_ps()));
            __m128 arc;
            if (c.linear) {
                arc = _mm_mul_ps(sqrtC, t);
            } else {
                const __m128 cc = _mm_mul_ps(twoA, t);
                const __m128 s = _mm_sqrt_ps(_mm_add_ps(C, _mm_mul_ps(_mm_add_ps(B, _mm_mul_ps(A, t)), t)));
                alignas(16) float in[4], logs[4];
                _mm_store_ps(in, _mm_add_ps(_mm_add_ps(B, cc), _mm_mul_ps(a, s)));
                const int live = _mm_movemask_ps(open);
                for (int j = 0; j < 4; ++j) logs[j] = (live >> j) & 1 ? std::log(in[j]) : 0.0f;
                arc = _mm_div_ps(_mm_add_ps(_mm_mul_ps(a, _mm_add_ps(_mm_mul_ps(cc, s), _mm_mul_ps(B, _mm_sub_ps(s, sqrtC)))),
                                            _mm_mul_ps(disc, _mm_sub_ps(g0, _mm_load_ps(logs)))),
                                 den);
            }
            const __m128 estimate = _mm_sub_ps(t, _mm_div_ps(_mm_sub_ps(arc, length), speed));
            next = _mm_or_ps(_mm_and_ps(open, estimate), _mm_andnot_ps(open, next));
            // Two estimates within 1e-6 of each other, told in double precision two lanes at a time.
            const __m128d low = _mm_and_pd(_mm_sub_pd(_mm_cvtps_pd(t), _mm_cvtps_pd(estimate)), magnitude);
            const __m128d high = _mm_and_pd(
                _mm_sub_pd(_mm_cvtps_pd(_mm_movehl_ps(t, t)), _mm_cvtps_pd(_mm_movehl_ps(estimate, estimate))), magnitude);
            const __m128 close = _mm_shuffle_ps(_mm_castpd_ps(_mm_cmplt_pd(low, tolerance)),
                                                _mm_castpd_ps(_mm_cmplt_pd(high, tolerance)), _MM_SHUFFLE(2, 0, 2, 0));
            open = _mm_andnot_ps(close, open);
            t = _mm_or_ps(_mm_and_ps(open, estimate), _mm_andnot_ps(open, t));
        }
        // The points and directions of the four answers.
        const __m128 tt = next, m = _mm_sub_ps(one, tt);
        const __m128 mm = _mm_mul_ps(m, m), mt2 = _mm_mul_ps(_mm_mul_ps(two, m), tt), t2 = _mm_mul_ps(tt, tt);
        const __m128 x = _mm_add_ps(_mm_add_ps(_mm_mul_ps(mm, _mm_set1_ps(c.p0.x)), _mm_mul_ps(mt2, _mm_set1_ps(c.p1.x))),
                                    _mm_mul_ps(t2, _mm_set1_ps(c.p2.x)));
        const __m128 y = _mm_add_ps(_mm_add_ps(_mm_mul_ps(mm, _mm_set1_ps(c.p0.y)), _mm_mul_ps(mt2, _mm_set1_ps(c.p1.y))),
                                    _mm_mul_ps(t2, _mm_set1_ps(c.p2.y)));
        const __m128 dx = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(m, _mm_set1_ps(c.p1.x)), _mm_mul_ps(tt, _mm_set1_ps(c.p2.x))),
                                     _mm_add_ps(_mm_mul_ps(m, _mm_set1_ps(c.p0.x)), _mm_mul_ps(tt, _mm_set1_ps(c.p1.x))));
        const __m128 dy = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(m, _mm_set1_ps(c.p1.y)), _mm_mul_ps(tt, _mm_set1_ps(c.p2.y))),
                                     _mm_add_ps(_mm_mul_ps(m, _mm_set1_ps(c.p0.y)), _mm_mul_ps(tt, _mm_set1_ps(c.p1.y))));
        alignas(16) float xs[4], ys[4], dxs[4], dys[4];
        _mm_store_ps(xs, x);
        _mm_store_ps(ys, y);
        _mm_store_ps(dxs, dx);
        _mm_store_ps(dys, dy);
        for (int j = 0; j < lanes; ++j) out.push_back({xs[j], ys[j], std::atan2(dys[j], dxs[j]) * kRadToDeg});
    }
}

std::vector<float> WMaths::getAnchorPoint(float k) {
    PathSample s;
    if (!GetAnchorPoint(k, s)) return {};
    return {s[0], s[1], s[2]};
}

engine::Vector3 WMaths::p0() { return g_piece.p0; }
engine::Vector3 WMaths::p1() { return g_piece.p1; }
engine::Vector3 WMaths::p2() { return g_piece.p2; }
float WMaths::stepCount() { return g_piece.stepCount; }
engine::Vector2 WMaths::curveA() { return g_piece.curveA; }
engine::Vector2 WMaths::curveB() { return g_piece.curveB; }
float WMaths::arcA() { return g_piece.arcA; }
float WMaths::arcB() { return g_piece.arcB; }
float WMaths::arcC() { return g_piece.arcC; }
float WMaths::curveLength() { return g_piece.curveLength; }

}  // namespace tamrik
