// The social connect from the level's end, in the whole game with the loopback back end: the
// failed panel's Connect links the stand-in account and the next end panel shows its name and
// picture.
#include "LoopbackUiFlowTest.h"
#include "app/ShellLinks.h"
#include "data/UserIdHelper.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "platform/SocialSdk.h"

namespace ui_flow_test {
namespace {

class SocialConnectUiTest : public LoopbackUiFlowTest {
protected:
    void SetUp() override {
        LoopbackUiFlowTest::SetUp();
        // As the loading screen does: the social SDK.
        ShellLinks::Backend().InitSocialNetwork();
    }
};

TEST_F(SocialConnectUiTest, ConnectFromTheFailedPanelThenTheNextPanelShowsTheAccount) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    ASSERT_NO_FATAL_FAILURE(LoseLevel());
    const std::string button = "LevelFailedDialog/TopSection/SocialConnect/FacebookConnectGO";
    EXPECT_EQ(TextOf(button + "/Text"), "Connect");
    if (const char* shot = std::getenv("TAMRIK_SOCIAL_SHOTS")) engine::Graphics::SaveScreenshot(std::string(shot) + "/off.png");
    ASSERT_TRUE(ui().Click(button));
    ASSERT_TRUE(WallUntil([] { return UserIdHelper::Instance().FacebookId().has_value(); }));
    // Connected: the game goes back to the map.
    ASSERT_TRUE(WallUntil([] { return OnMap(); }));
    EXPECT_GT(UserIdHelper::Instance().UserId(), 0);

    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    ASSERT_NO_FATAL_FAILURE(LoseLevel());
    ASSERT_TRUE(WallUntil([] { return UserIdHelper::Instance().FacebookName().has_value(); }));
    host().RunFrames(5);
    EXPECT_EQ(engine::GameObject::Find(button), nullptr) << "no Connect once connected";
    EXPECT_EQ(TextOf("LevelFailedDialog/TopSection/SocialConnect/SocialProfile/ProfileName"), "Desktop Player");
    ASSERT_TRUE(WallUntil([] {
        auto* go = engine::GameObject::Find("LevelFailedDialog/TopSection/SocialConnect/SocialProfile/ProfilePicture");
        auto* image = go ? go->GetComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite();
    }));
    if (const char* shot = std::getenv("TAMRIK_SOCIAL_SHOTS")) engine::Graphics::SaveScreenshot(std::string(shot) + "/on.png");
}

}  // namespace
}  // namespace ui_flow_test
