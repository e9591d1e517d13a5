/*
 * Places the holes at both ends of a path and picks the end hole's kind from the level's settings.
 * On start each hole looks up the path samples on its parent, keeps the pointer and passes the
 * array to its PlaceOnPath. A missing path or too short an array is logged and leaves the
 * transform untouched.
 */
#include "level/WPathHole.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "level/WLevel.h"

namespace tamrik {

namespace {
// Looks at the direct parent only; the first live component that implements the interface wins.
ILevelPathSamples* PathOfParent(engine::Component& c) {
    engine::Transform* parent = c.transform()->parent();
    if (!parent) return nullptr;
    for (const auto& comp : parent->gameObject()->components())
        if (comp->alive())
            if (auto* p = dynamic_cast<ILevelPathSamples*>(comp.get())) return p;
    return nullptr;
}

// A direction of 90 degrees gives no turn, and 0 gives a turn of -90.
void Place(engine::Component& hole, const PathSample& at, float angleOf) {
    hole.transform()->setPosition({at[0], at[1], 0.0f});
    hole.transform()->setRotation(engine::Quaternion::AngleAxis(angleOf - 90.0f, {0.0f, 0.0f, 1.0f}));
}
}  // namespace

WPathHole::HoleKind WPathHole::HoleKindFor(const WLevel& level) {
    if (level.SnowBallHoleAverage != 0.0f && level.SnowBallHoleLevel != 0) return HoleKind::SnowBall;
    if (level.GummyHoleAverage != 0.0f) return HoleKind::Gummy;
    return HoleKind::Plain;
}

void WPathHole::Start() {
    levelPath = PathOfParent(*this);
    if (!levelPath) {
        LogManager::Error(LogTags::Level, "The path hole {0} has no level path on its parent", gameObject()->Path());
        return;
    }
    PlaceOnPath(levelPath->GetPathCordinatesArray());
}

void WPathHole::PlaceOnPath(const PathSamples& samples) {
    if (samples.size() < 2) {
        LogManager::Warning(LogTags::Level, "A path of {0} samples has no place for its end hole", samples.size());
        return;
    }
    // With exactly two samples this is samples[1] turned by samples[0][2], the same placement the
    // start hole gets.
    Place(*this, samples.back(), samples[samples.size() - 2][2]);
}

void VyxPathStartHole::Start() {
    levelPath = PathOfParent(*this);
    if (!levelPath) {
        LogManager::Error(LogTags::Level, "The start hole {0} has no level path on its parent", gameObject()->Path());
        return;
    }
    PlaceOnPath(levelPath->GetPathCordinatesArray());
}

void VyxPathStartHole::PlaceOnPath(const PathSamples& samples) {
    if (samples.size() < 2) {
        LogManager::Warning(LogTags::Level, "A path of {0} samples has no place for its start hole", samples.size());
        return;
    }
    Place(*this, samples[1], samples[0][2]);
}

}  // namespace tamrik
