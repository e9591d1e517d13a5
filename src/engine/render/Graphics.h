// The frame's drawing. Cameras draw in ascending depth, each clearing its viewport unless set
// to depth only (the screen is cleared once), then drawing the renderers of the layers in its culling mask that overlap its
// view, sorted by (sorting layer, order, larger z first, tree order). Overlay canvases follow,
// over every camera's picture. Headless runs use the null back end, which sorts but draws
// nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;

class Graphics {
public:
    // The back end frames are drawn with; null gives the null back end.
    static void SetDevice(std::unique_ptr<RenderDevice> device);
    static RenderDevice& device();

    // Draws the world as it stands into the current back end (the frame's render step).
    static void RenderFrame();
    // Draws the world as it stands into `device`, sized `width` x `height` target pixels.
    static void Render(RenderDevice& device, int width, int height);
    // The world as it stands, drawn in software at the screen's size.
    static bool Capture(Bitmap& out);
    static bool SaveScreenshot(const std::string& file);

    // What the last render drew, in drawing order (every camera's items, then the overlays).
    static const std::vector<Ref<Renderer>>& lastDrawn();
    static int framesRendered();
    // Whether a camera's still renderers (the run from the first that drew the same for at
    // least kStillFramesBeforeKept frames) are kept as one picture and copied while they stay
    // so (on by default; off draws everything).
    static void SetStillLayers(bool on);
    static constexpr int kStillFramesBeforeKept = 10;

    // Matrix from world space to target pixels (y down) for a camera.
    static Matrix4x4 CameraView(const Camera& camera, int targetWidth, int targetHeight);
    // Matrix from overlay space (screen points, y up) to target pixels.
    static Matrix4x4 OverlayView(int targetWidth, int targetHeight);

    // Adds the render step to the frame (done by every renderer on creation).
    static void EnsureInstalled();
};

}  // namespace engine
