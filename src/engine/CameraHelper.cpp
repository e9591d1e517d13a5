/*
 * Turns fixed viewport points into world points and measures the view, falling back to
 * Camera::main() when the caller passes no camera.
 */
#include "engine/CameraHelper.h"

namespace engine {

namespace {

const Camera* Pick(const Camera* camera) { return camera ? camera : Camera::main(); }

Vector3 AtViewport(const Camera* camera, float x, float y, float depth) {
    const Camera* cam = Pick(camera);
    // The fallback can find nothing too, so the result of Pick() is tested again before use.
    if (!cam) return {0, 0, 0};
    return cam->ViewportToWorldPoint({x, y, depth});
}

}  // namespace

Vector3 CameraHelper::Bottom(const Camera* camera, float depth) { return AtViewport(camera, 0.5f, 0, depth); }
Vector3 CameraHelper::Top(const Camera* camera, float depth) { return AtViewport(camera, 0.5f, 1, depth); }
Vector3 CameraHelper::Left(const Camera* camera, float depth) { return AtViewport(camera, 0, 0.5f, depth); }
Vector3 CameraHelper::Right(const Camera* camera, float depth) { return AtViewport(camera, 1, 0.5f, depth); }

Vector2 CameraHelper::ViewSize(const Camera* camera) {
    const Camera* cam = Pick(camera);
    if (!cam) return {0, 0};
    // The orthographic size is half the height: size 5 with aspect 0.5625 gives a view 5.625 wide
    // and 10 high.
    const float h = 2 * cam->orthographicSize();
    return {h * cam->aspect(), h};
}

}  // namespace engine
