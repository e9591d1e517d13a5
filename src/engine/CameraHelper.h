// World points at the edges of what a camera sees, for placing things against the screen's
// edges (the main camera when none is given; the origin without any camera).
#pragma once

#include "engine/Camera.h"
#include "engine/Math.h"

namespace engine {

class CameraHelper {
public:
    // Middle of the bottom, top, left and right edges, at the camera's z plus `depth`.
    static Vector3 Bottom(const Camera* camera = nullptr, float depth = 10);
    static Vector3 Top(const Camera* camera = nullptr, float depth = 10);
    static Vector3 Left(const Camera* camera = nullptr, float depth = 10);
    static Vector3 Right(const Camera* camera = nullptr, float depth = 10);
    // The world size of the view (width, height).
    static Vector2 ViewSize(const Camera* camera = nullptr);
};

}  // namespace engine
