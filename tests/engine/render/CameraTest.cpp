// Cameras draw in ascending depth, clear their viewport unless set to depth only, and draw
// only the layers of their culling mask.
#include <gtest/gtest.h>

#include "engine/CameraHelper.h"
#include "engine/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;
using render_test::At;
using render_test::Near;

namespace {

// Places flat-coloured squares on layers, runs a frame and reads single pixels back, so that the
// colour at a spot tells which camera painted it last. The fixture's helpers add squares and a
// second camera, while the first camera comes from render_test::MakeCamera. The scene is complete
// before host().RunFrame(), and the picture is captured after it. The views come to 100 pixels a
// world unit, so x 0.5 lands on pixel 150 of a picture 200 wide. The last test checks the view
// edges by number instead of by pixel.
class CameraTest : public testing_support::EngineTest {
protected:
    SpriteRenderer* Square(const std::string& name, Color c, Vector3 pos, int layer, int pixels = 40) {
        GameObject* go = GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->setSprite(render_test::Square(pixels, c));
        return sr;
    }
    // Stands at z -10, looking at squares on z 0. Its blue background is a colour no square here
    // has, so a blue pixel can only come from this camera's clear.
    Camera* Second(float depth, CameraClearFlags flags, int mask) {
        GameObject* go = GameObject::Create("UI Camera");
        go->transform()->setPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->setOrthographicSize(1.0f);
        cam->setDepth(depth);
        cam->setClearFlags(flags);
        cam->setCullingMask(mask);
        cam->setBackgroundColor(Color(0, 0, 1));
        return cam;
    }
};

TEST_F(CameraTest, DepthOnlyCameraDrawsItsLayersOverTheOther) {
    Camera* main = render_test::MakeCamera(200, 200, Color(0.2f, 0.2f, 0.2f));
    main->setCullingMask(~LayerMask::GetMask("UI"));
    Square("world", Color(1, 0, 0), {0, 0, 0}, LayerMask::Default);
    Square("hud", Color(0, 1, 0), {0.5f, 0, 0}, LayerMask::UI);
    Second(1, CameraClearFlags::Depth, LayerMask::GetMask("UI"));
    host().RunFrame();
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 100, 100), Color(1, 0, 0)));  // only the main camera draws the world
    EXPECT_TRUE(Near(At(img, 150, 100), Color(0, 1, 0)));  // only the second draws the HUD
    EXPECT_TRUE(Near(At(img, 20, 20), Color(0.2f, 0.2f, 0.2f)));  // not cleared by the second
}

TEST_F(CameraTest, SolidColourCameraClearsWhatTheOneBelowDrew) {
    render_test::MakeCamera(200, 200, Color(0.2f, 0.2f, 0.2f));
    Square("world", Color(1, 0, 0), {0, 0, 0}, LayerMask::Default);
    // With a culling mask of 0 it draws no layer, so the blue at the centre, where the red square
    // lies, is the work of its clear alone.
    Second(1, CameraClearFlags::SolidColor, 0);
    host().RunFrame();
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 100, 100), Color(0, 0, 1)));
}

TEST_F(CameraTest, ViewportRectLimitsTheCameraToItsPartOfTheScreen) {
    // The main camera leaves the UI layer out, so green on the right half must come from the
    // second camera.
    render_test::MakeCamera(200, 200, Color(0.2f, 0.2f, 0.2f))->setCullingMask(LayerMask::GetMask("Default"));
    Camera* right = Second(1, CameraClearFlags::SolidColor, LayerMask::GetMask("UI"));
    // The rect is in fractions of the screen: on 200 x 200 it covers x 100 to 200 at full height,
    // with its centre at pixel (150, 100).
    right->setRect({0.5f, 0, 0.5f, 1});
    Square("big hud", Color(0, 1, 0), {0, 0, 0}, LayerMask::UI, 400);
    host().RunFrame();
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 50, 100), Color(0.2f, 0.2f, 0.2f)));
    EXPECT_TRUE(Near(At(img, 150, 100), Color(0, 1, 0)));
    // Its own screen-to-world mapping agrees: the centre of its half is its world origin.
    Vector3 w = right->ScreenToWorldPoint({150, 100, 0});
    EXPECT_NEAR(w.x, 0, 1e-4);
    EXPECT_NEAR(w.y, 0, 1e-4);
}

TEST_F(CameraTest, WorldToScreenMatchesWhereThingsAreDrawn) {
    Camera* cam = render_test::MakeCamera(300, 200);
    cam->transform()->setPosition({1, 0.5f, -10});
    cam->transform()->setEulerAngles({0, 0, 90});  // turned a quarter anticlockwise
    // The marker is 0.4 to the right of the camera in the world. Seen by the turned camera that is
    // 0.4 down, so it lands 40 pixels below the centre (150, 100), at (150, 60).
    Square("marker", Color(1, 1, 0), {1.4f, 0.5f, 0}, LayerMask::Default, 10);
    host().RunFrame();
    Bitmap img = render_test::Capture();
    Vector3 s = cam->WorldToScreenPoint({1.4f, 0.5f, 0});
    EXPECT_TRUE(Near(At(img, int(s.x), int(s.y)), Color(1, 1, 0)));
    EXPECT_NEAR(s.x, 150, 0.5);  // world +x is the turned camera's down
    EXPECT_NEAR(s.y, 60, 0.5);
}

TEST_F(CameraTest, NothingDrawnWithoutACameraAndHeadlessDrawsNothing) {
    Screen::SetSize(64, 64);
    Square("lonely", Color(1, 0, 0), {0, 0, 0}, 0);
    host().RunFrame();
    EXPECT_TRUE(Graphics::lastDrawn().empty());
    EXPECT_FALSE(Graphics::device().rasterises());  // the headless back end is the null one
    Bitmap img = render_test::Capture();
    EXPECT_TRUE(Near(At(img, 32, 32), Color(0, 0, 0)));
}

}  // namespace

TEST_F(CameraTest, TheHelperFindsTheEdgesOfTheMainCamerasView) {
    // This has to come before MakeCamera, while there is still no main camera to find.
    EXPECT_EQ(CameraHelper::Bottom().y, 0.0f);  // no camera: the origin
    Camera* cam = render_test::MakeCamera(400, 200);
    cam->transform()->setPosition({3, 1, -10});
    host().RunFrame();
    EXPECT_NEAR(CameraHelper::Bottom().y, 0, 1e-4);
    // Bottom's y is 0 with or without the camera, so it is x, the camera's own 3, that shows the
    // camera was used.
    EXPECT_NEAR(CameraHelper::Bottom().x, 3, 1e-4);
    EXPECT_NEAR(CameraHelper::Top().y, 2, 1e-4);
    EXPECT_NEAR(CameraHelper::Left().x, 1, 1e-4);
    // The view is 2 high and, at 400 x 200, 4 wide: x runs 3 - 2 to 3 + 2 and y 1 - 1 to 1 + 1.
    EXPECT_NEAR(CameraHelper::Right().x, 5, 1e-4);
    EXPECT_NEAR(CameraHelper::ViewSize(cam).x, 4, 1e-4);
    // The second argument is a distance in front of the camera: -10 + 10 gives z 0.
    EXPECT_NEAR(CameraHelper::Bottom(cam, 10).z, 0, 1e-4);
}
