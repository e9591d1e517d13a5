// Small vector, rotation, colour and matrix types in single precision, with the
// conventions the game is written against: x right, y up, larger z farther, positive
// rotation about z counter-clockwise, angles in degrees at the API.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace engine {

// π in single precision, for every angle and wave of the game (double-precision code uses
// std::numbers::pi).
inline constexpr float kPi = std::numbers::pi_v<float>;

namespace Mathf {
constexpr float PI = kPi;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, far below ordinary rounding error, so it is no use as a general
// tolerance.
constexpr float Epsilon = 1.401298e-45f;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, as 0..1. The ends may be in falling order: InverseLerp(10, 0, 2.5)
// is 0.75. Equal ends give 0 rather than a division by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Zero counts as positive, so the result is never 0.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
// The tolerance grows with the values: around 1000 it is about 0.001. Near zero it shrinks to
// almost nothing, so 0 and 0.000001 are not approximately equal; compare against a fixed tolerance
// there.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Halves go to the even neighbour (banker's rounding): 0.5 and -0.5 give 0, 1.5 and 2.5 give 2,
// so a sum of many rounded values does not drift upward. nearbyint follows the rounding mode,
// and nothing in the game leaves round-to-nearest.
inline float Round(float f) { return std::nearbyint(f); }
// Halves go to the even neighbour here as well: 2.5 gives 2, 3.5 gives 4. In this and the two
// conversions below the value must fit an int, as the cast is undefined otherwise.
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
// Rounds toward minus infinity, unlike a plain cast: -1.5 gives -2, not -1.
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
// Wraps t into 0..length, also for negative t: Repeat(-90, 360) takes floor(-0.25) = -1 and gives
// 270. The clamp catches rounding at the ends. The length must be above zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Runs up from 0 to length and back down, with a period of twice the length. For length 3, t = 4
// gives 3 - |4 - 3| = 2, and t = -1 wraps to 5 and gives 1.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Landing on the target exactly when it is within reach prevents overshoot: from 9 toward 10
    // with a step of 3 gives 10, not 12.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + Sign(target - cur) * maxDelta;
}
// The signed shorter turn, above -180 and up to 180. From 350 to 10 the difference -340 wraps to
// 20; from 10 to 350 it is 340, which becomes -20. Exactly half a turn stays +180.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison, with no tolerance for rounding; the other types here compare the same way.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; the other side of the comparison must
    // then be squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // A vector no longer than 0.00001 gives zero instead of a direction made of rounding noise, so
    // callers can get a result of length 0.
    Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Converts implicitly and sets z to 0, so a Vector2 can be passed where a Vector3 is taken.
    // The way back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(right, up) is forward, and Cross(up, right)
    // points the opposite way.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    // t may leave 0..1, for motion that overshoots: from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// A rotation as four numbers, with no rotation as the default. The constructor stores what it is
// given without normalising, while rotating a vector needs unit length.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Compares the four numbers, not the rotations: q and -q turn a vector alike but are not equal
    // here. Angle() treats them as the same.
    constexpr bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // Combines two rotations, the right-hand one applied first. The order matters: a * b and b * a
    // differ in general.
    Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y,
                w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x,
                w * r.w - x * r.x - y * r.y - z * r.z};
    }
    // Holds for unit quaternions only, as nothing is divided by the length. For 90 degrees about
    // z, z and w are about 0.7071, so num6 and num12 are both 1 and (1, 0, 0) becomes (0, 1, 0).
    Vector3 operator*(Vector3 v) const {
        // v' = q v q^-1, expanded.
        float num = x * 2.f, num2 = y * 2.f, num3 = z * 2.f;
        float num4 = x * num, num5 = y * num2, num6 = z * num3;
        float num7 = x * num2, num8 = x * num3, num9 = y * num3;
        float num10 = w * num, num11 = w * num2, num12 = w * num3;
        return {(1.f - (num5 + num6)) * v.x + (num7 - num12) * v.y + (num8 + num11) * v.z,
                (num7 + num12) * v.x + (1.f - (num4 + num6)) * v.y + (num9 - num10) * v.z,
                (num8 - num11) * v.x + (num9 + num10) * v.y + (1.f - (num4 + num5)) * v.z};
    }
    // A zero quaternion is read as no rotation.
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        if (m < 1e-12f) return identity();
        return {x / m, y / m, z / m, w / m};
    }
    // Dividing by the squared length makes this the inverse for quaternions of other lengths too:
    // (0, 0, 0, 2) gives (0, 0, 0, 0.5). One close to zero gives no rotation.
    Quaternion inverse() const {
        float n = x * x + y * y + z * z + w * w;
        if (n < 1e-12f) return identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The axis need not have unit length. A quaternion holds half the angle: 90 degrees about z
    // uses 45 and gives about (0, 0, 0.7071, 0.7071).
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Rotation by z, then x, then y degrees: roll first, then pitch, then yaw.
    static Quaternion Euler(float ex, float ey, float ez) {
        Quaternion qx = AngleAxis(ex, {1, 0, 0});
        Quaternion qy = AngleAxis(ey, {0, 1, 0});
        Quaternion qz = AngleAxis(ez, {0, 0, 1});
        return qy * qx * qz;
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in 0..360 for the rotation, inverse of Euler().
    Vector3 eulerAngles() const;
    // Normalised linear blend the shorter way round, t clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // The sign s flips b when the two point to opposite halves, so the blend does not go the long
    // way round. Cheaper than Slerp, but the turning speed is not even along the way.
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
        float s = Dot(a, b) < 0 ? -1.f : 1.f;
        Quaternion r{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
                     a.w + (b.w * s - a.w) * t};
        return r.normalized();
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The degrees between two rotations, 0 to 180. The absolute value treats q and -q as one
    // rotation, and the cap at 1 keeps acos from giving NaN. Angles below roughly 0.16 degrees are
    // reported as exactly 0.
    static float Angle(Quaternion a, Quaternion b) {
        float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
};

// Channels are plain floats around 0..1 and the arithmetic does not clamp them, so sums and
// differences can leave that range until ToARGB. The default is opaque black.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour; use WithAlpha afterwards to keep the opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color Lerp(Color x, Color y, float t) { t = Mathf::Clamp01(t); return x + (y - x) * t; }
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // A warm yellow, bytes 255, 235, 4, rather than full red and green.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Expects 0..255 per channel and does not check it; 255 gives exactly 1.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Packs to 0xAARRGGBB with each channel clamped.
    uint32_t ToARGB() const {
        // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 128. The clamp
        // keeps a channel from spilling into its neighbour's bits.
        auto c = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
        return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
    }
};

// A rectangle from its minimum corner and its size. The tests below assume that width and height
// are not negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two adjoining rectangles is in just one. With (0, 0, 10, 10), (0, 5) is inside and
    // (10, 5) is not.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Rectangles that merely touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    // The ends are not sorted: x0 must not exceed x1, nor y0 exceed y1, or the size turns
    // negative.
    static constexpr Rect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
};

// Column-major 4x4 matrix; m[col][row].
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    // Takes the point's fourth coordinate as 1 and does not divide by the resulting one, so it
    // suits moves, rotations and scales but not perspective projections.
    Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
                m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
                m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
    }
    // For directions and offsets: the translation column is left out.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
                m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
    // Gives the identity when the matrix can't be inverted, so a caller can't tell that case from
    // the result alone.
    Matrix4x4 inverse() const;
};

}  // namespace engine
