// Points shared by the level's world and its display: a display widget on a screen overlay
// lies in screen points, a widget on a camera canvas and every world object in world units.
// These turn a transform's place into either kind, and place an object at a screen point in
// its own kind, so an effect can fly between the display and the field.
#pragma once

#include "engine/Math.h"

namespace engine {
class Transform;
}

namespace tamrik {

class HudPoints {
public:
    // Whether the transform lies under a screen overlay canvas.
    static bool OnOverlay(const engine::Transform* t);
    // The transform's place on the screen (screen points, z 0).
    static engine::Vector3 ScreenPoint(const engine::Transform* t);
    // The transform's place in the world at the depth given.
    static engine::Vector3 WorldPoint(const engine::Transform* t, float z);
    // Places the transform at a screen point (an overlay widget there, anything else at the
    // world point under it, keeping its depth).
    static void PlaceAtScreenPoint(engine::Transform* t, engine::Vector3 screen);
};

}  // namespace tamrik
