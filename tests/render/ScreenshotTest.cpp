// Screenshots: the world as it stands drawn in software and saved as a PNG; the demo scene
// draws its chain, its canvas and its text.
#include <gtest/gtest.h>

#include <set>

#include "content/DemoScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "render/RenderTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ScreenshotTest : public testing_support::EngineTest {};

TEST_F(ScreenshotTest, SavesTheLastFrameAsAPng) {
    render_test::MakeCamera(120, 80, Color(0, 0, 1));
    GameObject* go = GameObject::Create("dot");
    go->AddComponent<SpriteRenderer>()->setSprite(render_test::Square(20, Color(1, 1, 0)));
    host().RunFrame();
    std::string file = dataDir() + "/shot.png";
    ASSERT_TRUE(Graphics::SaveScreenshot(file));
    auto img = Bitmap::LoadFile(file);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 120);
    EXPECT_EQ(img->height(), 80);
    EXPECT_TRUE(render_test::Near(render_test::At(*img, 60, 40), Color(1, 1, 0)));
    EXPECT_TRUE(render_test::Near(render_test::At(*img, 5, 5), Color(0, 0, 1)));
    EXPECT_FALSE(Graphics::SaveScreenshot(dataDir() + "/no/such/folder/shot.png"));
}

TEST_F(ScreenshotTest, DemoSceneDrawsAndItsButtonWorks) {
    tamrik::DemoScene::Register();
    host().LoadScene(tamrik::DemoScene::kName);
    host().RunFrames(30);
    // The chain, its shadows, the background, the hole, the canvas...
    EXPECT_GE(Graphics::lastDrawn().size(), 5u);
    Bitmap img = render_test::Capture();
    ASSERT_EQ(img.width(), 720);
    // ...in many colours, not a blank screen.
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height(); y += 16)
        for (int x = 0; x < img.width(); x += 16) colours.insert(img.at(x, y) & 0xF0F0F0);
    EXPECT_GT(colours.size(), 60u);
    ui::UiDriver driver(host());
    ASSERT_TRUE(driver.Click("DemoCanvas/PlayButton"));
    auto* label = GameObject::Find("DemoCanvas/PlayButton/Text")->GetComponent<ui::Text>();
    EXPECT_EQ(label->text(), "Slower");
}

}  // namespace
