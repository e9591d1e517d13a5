// Level geometry: the ball size, angle and segment helpers used by shots, gaps and bombs, and
// the quadratic-curve machinery that turns each piece of a path into samples spaced evenly by
// arc length (closed-form arc length inverted with Newton's method), all in single precision.
//
// One curve piece is current at a time: GetSteps makes a piece current and getAnchorPoint
// samples it. The current piece is kept per thread.
#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"

namespace tamrik {

// One path sample: world x, y and the direction of travel in degrees (-180..180).
using PathSample = std::array<float, 3>;
using PathSamples = std::vector<PathSample>;

class WMaths {
public:
    static float GetRadiusOfBall() { return 0.32f; }
    static float GetDubleRadiusOfBall() { return 0.64f; }
    static float GetAspectRatio();

    // The signed turn from the direction b->a to the direction c->a, negated, in [-180, 180).
    static float GetAngleBetweenThreeDots(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);
    // The point of the quadratic curve at t (clamped to 0..1).
    static engine::Vector2 Bezier(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
    // Whether segment p1-p2 meets segment p3-p4 (parallel segments never do).
    static bool LineSegmentIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3, engine::Vector2 p4);
    // Where segment p0-p1 crosses segment p2-p3, or the zero vector when they do not cross.
    static engine::Vector3 GetLineIntersection(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2,
                                               engine::Vector2 p3);

    // Makes (p0, p1, p2) the current piece and returns its sample count: its length in steps,
    // rounded to the nearest count with an exact half rounding down. Not a number for three
    // evenly spaced points on a line.
    static float GetSteps(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float step);
    // Sample k of the current piece as [x, y, angle], or empty when k is outside 0..stepCount.
    static std::vector<float> getAnchorPoint(float k);
    // The same without allocating; false when k is outside 0..stepCount.
    static bool GetAnchorPoint(float k, PathSample& out);
    // Appends samples 1, 2, ... up to count of the current piece (what getAnchorPoint gives
    // for each, computed several at a time).
    static void AppendSamples(float count, PathSamples& out);

    // Arc length of the current piece from parameter 0 to t.
    static float BezierArcLength(float t);
    // Length of the current piece's derivative at t.
    static float BezierSpeed(float t);
    // The parameter at which the arc length from 0 equals length, by Newton's method from t.
    static float BezierParameterForLength(float t, float length);

    // The current piece.
    static engine::Vector3 p0();
    static engine::Vector3 p1();
    static engine::Vector3 p2();
    static float stepCount();
    static engine::Vector2 curveA();
    static engine::Vector2 curveB();
    static float arcA();
    static float arcB();
    static float arcC();
    static float curveLength();
};

}  // namespace tamrik
