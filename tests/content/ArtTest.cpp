// The game's drawn art: every registered sprite draws something, a PNG under resources/
// replaces a drawn sprite, and the ball atlas gives each colour, roll step and direction
// its own cell, and a ball in the level is drawn at its true size.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/art/BallArt.h"
#include "content/art/GameArt.h"
#include "content/level/LevelArt.h"
#include "content/level/LevelScene.h"
#include "content/level/SpecialBallArt.h"
#include "engine/Template.h"
#include "level/WBall.h"
#include "level/WMaths.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;
using tamrik::BallArt;
using tamrik::GameArt;

namespace {

// Each test starts from an empty sprite registry (the fixture's reset), so what it checks is
// the art it registered itself, not what an earlier test's scene left behind.
class GameArtTest : public testing_support::EngineTest {};

TEST_F(GameArtTest, EverySpriteDrawsSomethingInsideItsRectangle) {
    GameArt::Register();
    const std::vector<std::string> names = Sprites::Names();
    ASSERT_GE(names.size(), 30u);
    for (const char* must : {"Balls/ball_red", "Balls/ball_orange", "Balls/Mask", "Balls/DropShadow", "UI/Panel", "UI/Button",
                             "UI/Star", "UI/Heart", "UI/Coin", "UI/IconClose", "FX/Particle"})
        EXPECT_TRUE(Sprites::IsRegistered(must)) << must;
    for (const std::string& name : names) {
        SpritePtr s = Sprites::Load(name);
        ASSERT_TRUE(s) << name;
        const Bitmap& img = s->texture()->image();
        Bitmap part = img.Crop(int(s->rect().x), int(s->rect().y), int(s->rect().width), int(s->rect().height));
        int opaque = 0, clear = 0;
        for (int i = 0; i < part.width() * part.height(); ++i) {
            uint32_t a = part.data()[i] >> 24;
            opaque += a > 200 ? 1 : 0;
            clear += a < 10 ? 1 : 0;
        }
        // Shadows and glows are soft; everything else has a solid body.
        bool soft = name.find("Shadow") != std::string::npos || name.rfind("FX/", 0) == 0;
        EXPECT_GT(soft ? part.width() * part.height() - clear : opaque, part.width() * part.height() / 20) << name;
    }
    EXPECT_TRUE(Sprites::Load("UI/Panel")->hasBorder());
}

TEST_F(GameArtTest, PngUnderResourcesReplacesTheDrawnSprite) {
    GameArt::Register();
    testing_support::TempDir dir;
    std::string old = Resources::Root();
    std::filesystem::create_directories(dir.path() + "/UI");
    Bitmap(256, 128, 0xFF00FF00).SavePNG(dir.path() + "/UI/Button.png");
    Resources::SetRoot(dir.path());
    Sprites::ClearCache();
    SpritePtr s = Sprites::Load("UI/Button");
    Resources::SetRoot(old);
    Sprites::ClearCache();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture()->image().at(10, 10), 0xFF00FF00u);
    // Same world size and slicing as the drawn 160 x 80 button it replaces.
    EXPECT_NEAR(s->size().x, 1.6f, 1e-4);
    EXPECT_NEAR(s->border().x, 36.0f * 256.0f / 160.0f, 1e-3);
    // And back to the drawn one.
    EXPECT_NE(Sprites::Load("UI/Button")->texture()->image().at(10, 10), 0xFF00FF00u);
    EXPECT_FALSE(Sprites::TryLoad("UI/NoSuchSprite"));
}

TEST_F(GameArtTest, AResetForgetsTheRegisteredArtAndRegisteringAgainBringsItBack) {
    tamrik::LevelScene::Register();
    ASSERT_TRUE(Sprites::IsRegistered(tamrik::LevelArt::kShooter));
    ASSERT_TRUE(Sprites::IsRegistered("UI/Panel"));
    SpritePtr before = Sprites::Load("UI/Panel");
    StaticState::ResetAll();
    EXPECT_TRUE(Sprites::Names().empty());
    EXPECT_FALSE(Sprites::TryLoad("UI/Panel"));
    // The shared art registers again after a reset; the scene's stays gone until its scene does.
    GameArt::Register();
    EXPECT_TRUE(Sprites::IsRegistered("UI/Panel"));
    EXPECT_FALSE(Sprites::IsRegistered(tamrik::LevelArt::kShooter));
    SpritePtr after = Sprites::Load("UI/Panel");
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->texture()->image().at(40, 40), before->texture()->image().at(40, 40));
}

TEST(BallArtTest, CellsForColourRollAndDirection) {
    std::set<std::tuple<float, float>> cells;
    for (int slot = 0; slot < BallArt::kSlots; ++slot)
        for (int f = 0; f < BallArt::kFrames; ++f)
            for (int d = 0; d < BallArt::kDirections; ++d) {
                Rect uv = BallArt::FrameUV(slot, (float(f) + 0.5f) / float(BallArt::kFrames), float(d) * 45.0f);
                EXPECT_GE(uv.xMin(), 0.0f);
                EXPECT_LE(uv.xMax(), 1.0001f);
                EXPECT_GE(uv.yMin(), -0.0001f);
                EXPECT_LE(uv.yMax(), 1.0001f);
                cells.insert({uv.x, uv.y});
            }
    EXPECT_EQ(cells.size(), size_t(BallArt::kSlots * BallArt::kFrames * BallArt::kDirections));
    // Whole turns of the pattern show the same frame; travelling the other way rolls back.
    EXPECT_EQ(BallArt::FrameUV(3, 0.2f, 0), BallArt::FrameUV(3, 2.2f, 0));
    EXPECT_EQ(BallArt::FrameUV(3, 0.25f, 180), BallArt::FrameUV(3, 0.75f, 0));
    EXPECT_EQ(BallArt::FrameUV(3, 0.25f, 190), BallArt::FrameUV(3, 0.75f, 10));
    EXPECT_EQ(BallArt::FrameUV(3, 0.25f, 360 + 45), BallArt::FrameUV(3, 0.25f, 45));
    EXPECT_EQ(BallArt::FrameUV(3, -0.25f, 0), BallArt::FrameUV(3, 0.75f, 0));
}

class BallBatchTest : public testing_support::EngineTest {};

TEST_F(BallBatchTest, ThreeHundredBallsAreOneDrawCall) {
    GameArt::Register();
    render_test::MakeCamera(720, 1280);
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < 300; ++i)
        BallArt::AppendQuad(*mesh, {-3.3f + float(i % 12) * 0.6f, -6.0f + float(i / 12) * 0.48f, 0}, 0.64f, i % 6, float(i) * 0.1f, float(i * 7));
    GameObject* go = GameObject::Create("Balls");
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->setMesh(mesh);
    auto mat = std::make_shared<Material>();
    mat->setMainTexture(BallArt::Atlas());
    mr->setSharedMaterial(mat);
    host().RunFrame();
    render_test::RecordingDevice dev;
    Graphics::Render(dev, 720, 1280);
    ASSERT_EQ(dev.calls.size(), 1u);
    EXPECT_EQ(dev.calls[0].indices.size(), 300u * 6u);
    EXPECT_EQ(dev.calls[0].texture, BallArt::Atlas());
    // And it draws shaded balls: the colour of the first ball's slot near its centre.
    Bitmap img = render_test::Capture();
    Vector3 s = Camera::main()->WorldToScreenPoint({-3.3f, -6.0f, 0});
    Color c = render_test::At(img, int(s.x), int(s.y));
    Color purple = BallArt::SlotColor(0);
    EXPECT_GT(c.b, c.g);
    EXPECT_GT(purple.b, purple.g);
}

// How wide, in pixels, the opaque body of a picture is along its middle row.
int OpaqueWidth(const Bitmap& img, int x0, int y0, int w, int h) {
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x)
        if ((img.at(x0 + x, y0 + h / 2) >> 24) > 128) {
            if (first < 0) first = x;
            last = x;
        }
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(BallBatchTest, ABallInTheLevelIsDrawnAsWideAsItsNeighboursAreApart) {
    // Wider, the chain's balls overlap and stick out of the track and off the screen's edge.
    tamrik::LevelScene::Register();
    const float ball = tamrik::WMaths::GetDubleRadiusOfBall();
    GameObject* go = Instantiate(*Templates::Find("Level/Ball"));
    Transform* roll = go->transform()->Find(tamrik::WBall::kRollTextureName);
    ASSERT_TRUE(roll);
    // The batch draws the atlas cell over the roll texture's unit square.
    const Bitmap& atlas = BallArt::Atlas()->image();
    const float cellWorld = roll->lossyScale().x;
    for (int slot : {0, 3, 7}) {
        const int y = slot * BallArt::kDirections * BallArt::kCell;
        const float drawn = float(OpaqueWidth(atlas, 0, y, BallArt::kCell, BallArt::kCell)) / float(BallArt::kCell) * cellWorld;
        EXPECT_NEAR(drawn, ball, 0.03f) << "slot " << slot;
    }
    // What the level lays over a ball (ice, gum) covers that ball and not much more.
    std::vector<std::string> overlays(std::begin(tamrik::SpecialBallArt::kIce), std::end(tamrik::SpecialBallArt::kIce));
    overlays.push_back(tamrik::SpecialBallArt::kGum);
    for (const std::string& name : overlays) {
        SpritePtr s = Sprites::Load(name);
        ASSERT_TRUE(s) << name;
        const float drawn = float(OpaqueWidth(s->texture()->image(), int(s->rect().x), int(s->rect().y), int(s->rect().width),
                                              int(s->rect().height))) / s->pixelsPerUnit();
        EXPECT_GT(drawn, ball * 0.8f) << name;
        EXPECT_LT(drawn, ball * 1.2f) << name;
    }
}

}  // namespace
