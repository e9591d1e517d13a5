/*
 * Draws electric strokes between two ends by pushing evenly spaced points aside with noise.
 * OnEnable prepares what the drawing needs (speed factors, point step, noise, envelope) and starts
 * the jitter and the lifetime; LateUpdate then redraws from the ends' current positions. The
 * drawing and the jitter share lineAlpha: the first sets it, the second tints the rim with it.
 */
#include "level_features/WLineRendererBolt.h"

#include <algorithm>

#include "core/RandomExtension.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace tamrik {

std::vector<int> WLineRendererBolt::MakeSineArray(int points) {
    std::vector<int> out(static_cast<size_t>(std::max(points, 0)), 0);
    int sum = 0;
    for (int k = 0; k < points; ++k) sum += k;
    // The whole-number mean of the indexes is the height of the peak. For 10 points the sum is 45
    // and h is 4, which gives 0 1 2 3 4 3 2 1 0 1.
    const int h = points > 0 ? sum / points : 0;
    for (int k = 0; k < points; ++k)
        out[static_cast<size_t>(k)] = k <= h ? k : h - out[static_cast<size_t>(k - h)];
    return out;
}

RandomSource& WLineRendererBolt::Draws() {
    if (!random) random = std::make_unique<Random>();
    return *random;
}

float WLineRendererBolt::Range(float min, float max) { return RandomExtension::GetRandomNumber(Draws(), min, max); }

void WLineRendererBolt::OnEnable() {
    speedFactorA.clear();
    speedFactorB.clear();
    if (!tutorial) {
        engine::GameObject* found = engine::GameObject::Find(kTargetName);
        target = found;
    }
    // At least one point, since the step below divides by this number.
    const int points = std::max(Ziggz, 1);
    for (auto& bolt : electricBolts) {
        // Factors are drawn for an empty bolt too, so index i means the same bolt in all three
        // lists.
        speedFactorA.push_back(Range(0.1f, 1.0f));
        speedFactorB.push_back(Range(1.0f, 2.0f));
        engine::LineRenderer* line = bolt.get();
        if (!line) continue;
        line->setPositionCount(points);
        line->setSortingLayerName("BallOver");
        line->setSortingOrder(20);
    }
    pointStep = 1.0f / static_cast<float>(points);
    if (!noise) noise = std::make_unique<PerlinNoise>(static_cast<uint32_t>(Draws().Next(1 << 30)));
    sineArray = MakeSineArray(points);
    // Stops a jitter left from an earlier enable, so that two don't run side by side.
    CancelInvoke("JitterElectroBall");
    InvokeRepeating("JitterElectroBall", [this] { JitterElectroBall(); }, 0.0f, kJitterInterval);
    StartRoutine(DestroyAfterDelay());
}

void WLineRendererBolt::LateUpdate() { DrawBolts(); }

void WLineRendererBolt::DrawBolts() {
    engine::GameObject* to = target.get();
    if (!to || !noise) return;
    const int points = static_cast<int>(sineArray.size());
    engine::Vector3 a = to->transform()->position(), b = transform()->position();
    if (switchDirection) std::swap(a, b);
    const float t = engine::Time::time();
    for (size_t i = 0; i < electricBolts.size(); ++i) {
        engine::LineRenderer* line = electricBolts[i].get();
        // A bolt added to the list after OnEnable has no speed factors yet and isn't drawn.
        if (!line || i >= speedFactorA.size()) continue;
        if (line->positionCount() != points) line->setPositionCount(points);
        // u and w run through the noise at different rates (factors 0.1 to 1 and 1 to 2), so the x
        // and y offsets don't move in step.
        const float u = t * Speed * speedFactorA[i];
        const float w = t * Speed * speedFactorB[i];
        for (int j = 0; j < points; ++j) {
            const float along = std::clamp(static_cast<float>(j) * pointStep, 0.0f, 1.0f);
            const engine::Vector3 p = a + (b - a) * along;
            const float nx = noise->Noise(u + p.x, u + p.y, u + p.z);
            const float ny = noise->Noise(w + p.x, w + p.y, w + p.z);
            // The envelope is 0 at the first point, which pins it to a. With Scale 1 and ten
            // points, the peak entry 4 gives k = 0.4.
            const float k = Scale * pointStep * static_cast<float>(sineArray[static_cast<size_t>(j)]);
            line->SetPosition(j, {p.x + nx * k, p.y + ny * k, p.z});
            // The colours below and the rim use the value left by the last point.
            lineAlpha = Range(0.3f, 1.0f);
        }
        line->setStartWidth(Range(0.1f, 1.7f));
        line->setEndWidth(0.1f);
        line->setStartColor(engine::Color(1.0f, 1.0f, 1.0f, lineAlpha));
        line->setEndColor(engine::Color(0.0f, 1.0f, 1.0f, lineAlpha));
    }
}

void WLineRendererBolt::JitterElectroBall() {
    if (engine::GameObject* ball = electroBall.get())
        ball->transform()->setLocalPosition({Range(-rangeX, rangeX), Range(-rangeX, rangeX), 0.0f});
    if (engine::SpriteRenderer* rim = electricRim.get()) rim->setColor(engine::Color(1.0f, 1.0f, 1.0f, lineAlpha));
}

engine::Routine WLineRendererBolt::DestroyAfterDelay() {
    if (tutorial) co_return;
    co_yield engine::WaitSeconds(kLifetime);
    if (ballExplosionSpecial)
        engine::Instantiate(*ballExplosionSpecial, transform()->localPosition(), engine::Quaternion::identity());
    engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
