/*
 * Measures where a level's pieces land on the screen and reports the first one that is cut off or
 * collides. Positions stored in editor pixels pass through Shown, which converts them to world
 * units and turns them a quarter; path samples are compared as they come, already turned. The
 * limits put the origin at the screen's centre with y upwards, and leave out the HUD bands. Check
 * gathers stands and shooters first, because the path loop measures each sample against both.
 */
#include "PlayArea.h"

#include <cmath>

#include "content/level/LevelHudView.h"
#include "level/PathSampling.h"
#include "level/Vector2Serializer.h"
#include "level/WMetaData.h"

namespace contentgen {

namespace {
constexpr float kHalfWidth = PlayArea::kScreenWidth * 0.5f / PlayArea::kPixelsPerUnit;
constexpr float kHalfHeight = PlayArea::kScreenHeight * 0.5f / PlayArea::kPixelsPerUnit;

std::string Where(const char* what, size_t index, engine::Vector2 p) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %zu at (%.2f, %.2f)", what, index, double(p.x), double(p.y));
    return buf;
}
}  // namespace

// The four limits bound a ball's centre, not its rim: they are already drawn in by one ball
// radius.
float PlayArea::Left() { return -kHalfWidth + kBallRadius; }
float PlayArea::Right() { return kHalfWidth - kBallRadius; }
float PlayArea::Bottom() {
    return -kHalfHeight + tamrik::LevelHudView::kBottomBandHeight / kPixelsPerUnit + kBallRadius;
}
float PlayArea::Top() { return kHalfHeight - tamrik::LevelHudView::kTopBandHeight / kPixelsPerUnit - kBallRadius; }

// A positive `extra` shrinks the area on all four sides; points exactly on the limit count as
// inside.
bool PlayArea::Contains(engine::Vector2 p, float extra) {
    return p.x >= Left() + extra && p.x <= Right() - extra && p.y >= Bottom() + extra && p.y <= Top() - extra;
}

engine::Vector2 PlayArea::Shown(engine::Vector2 editorPixel) {
    return tamrik::Vector2Extension::Rotate(tamrik::PathSampling::EditorToWorld(editorPixel), -90.0f);
}

// Undoes Shown, so the turn and the scaling must stay in step with it. For example, (0, 0) gives
// pixel (683, 384), the middle of the 1366 x 768 editing area.
engine::Vector2 PlayArea::EditorPixel(engine::Vector2 shown) {
    const engine::Vector2 w = tamrik::Vector2Extension::Rotate(shown, 90.0f);
    return {(w.x + 6.83f) * 100.0f, (3.84f - w.y) * 100.0f};
}

bool PlayArea::HoldsStand(engine::Vector2 p) {
    return p.x >= Left() + kStandSide && p.x <= Right() - kStandSide && p.y >= Bottom() + kStandBelow &&
           p.y <= Top() - kStandAbove;
}

// Treats the ball as a square around its centre, so one just off a corner of the stand still
// counts as touching.
bool PlayArea::OnStand(engine::Vector2 stand, engine::Vector2 ball) {
    const engine::Vector2 d = ball - stand;
    return std::fabs(d.x) < kStandDrawnSide + kBallRadius && d.y > -(kStandDrawnBelow + kBallRadius) &&
           d.y < kStandDrawnAbove + kBallRadius;
}

// Returns an empty string when everything fits.
std::string PlayArea::Check(const tamrik::LevelElements& e, const std::vector<tamrik::PathSamples>* shown) {
    std::vector<engine::Vector2> shooters, stands;
    for (const auto& v : e.vaduvorCoordinates) stands.push_back(Shown(v.ToVector2()));
    for (size_t i = 0; i < e.shooterPositions.size(); ++i) {
        const engine::Vector2 s = Shown(e.shooterPositions[i].ToVector2());
        // The limits already allow for one ball radius, so only the rest of the keep-out circle is
        // added.
        if (!Contains(s, kShooterKeepOut - kBallRadius)) return Where("shooter", i, s) + " lies outside the area";
        shooters.push_back(s);
    }
    for (size_t p = 0; p < e.paths.size(); ++p) {
        // The samples as the game makes them: the chain, its entry and its hole at the ends.
        tamrik::PathSamples sampled;
        // Falls back to sampling here when the caller's list is null, too short or empty for this
        // path.
        const bool given = shown && p < shown->size() && !(*shown)[p].empty();
        if (!given) sampled = tamrik::WMetaData::SampleBallPath(e.paths[p], int(p));
        const tamrik::PathSamples& samples = given ? (*shown)[p] : sampled;
        if (samples.empty()) return "path " + std::to_string(p) + " has no samples";
        for (size_t i = 0; i < samples.size(); ++i) {
            const engine::Vector2 q{samples[i][0], samples[i][1]};
            const char* what = i == 0 ? "entry of path" : i + 1 == samples.size() ? "hole of path" : "sample of path";
            if (!Contains(q)) return Where(what, p, q) + " lies outside the area";
            const float drawn = i == 0 ? kEntryRadius : i + 1 == samples.size() ? kHoleRadius : kBallRadius;
            // For samples between the ends the extra is zero, so this can only fail at the entry
            // or the hole.
            if (!Contains(q, drawn - kBallRadius)) return Where(what, p, q) + " is cut by the area's edge";
            for (const engine::Vector2& s : shooters)
                if ((q - s).magnitude() < kShooterKeepOut) return Where(what, p, q) + " runs into a shooter's circle";
            for (const engine::Vector2& v : stands)
                if (OnStand(v, q)) return Where(what, p, q) + " runs over a boss stand";
        }
    }
    for (size_t i = 0; i < e.flowerCoordinates.size(); ++i) {
        const engine::Vector2 f = Shown(e.flowerCoordinates[i].ToVector2());
        if (!Contains(f, kFlowerMargin)) return Where("flower", i, f) + " lies outside the area";
    }
    for (size_t i = 0; i < e.vaduvorCoordinates.size(); ++i) {
        const engine::Vector2 v = Shown(e.vaduvorCoordinates[i].ToVector2());
        if (!HoldsStand(v)) return Where("boss stand", i, v) + " lies outside the area";
        for (const engine::Vector2& s : shooters)
            if ((v - s).magnitude() < kStandFromShooter) return Where("boss stand", i, v) + " stands by a shooter";
    }
    return {};
}

}  // namespace contentgen
