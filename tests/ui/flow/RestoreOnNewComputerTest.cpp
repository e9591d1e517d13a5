// A player who comes to a new computer with the cloud record of an account whose progress the
// back end holds: the start-up waits behind the splash for the restore and opens the map with
// that progress, instead of taking a new player's way into level 1, which costs a life.
#include <algorithm>

#include "LoopbackUiFlowTest.h"
#include "app/CloudService.h"
#include "content/shell/LoadingScene.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "engine/Camera.h"
#include "map/MapLevelStop.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "startup/LoadingScreen.h"
#include "platform/CloudStore.h"

namespace ui_flow_test {
namespace {

namespace pb = zorbel::protobuf::message;

class RestoreOnNewComputerTest : public LoopbackUiFlowTest {
protected:
    bool StartsCloudService() const override { return false; }
    void SetUp() override {
        LoopbackUiFlowTest::SetUp();
        LoadingScene::Register();
    }
    // An account made on the server by another computer's login, with its first levels won.
    std::pair<int64_t, std::string> AccountWithProgress(int levels) {
        pb::BaseRequest request;
        pb::GenericMessage* login = request.add_messages();
        login->set_type(pb::LOGIN_MSG);
        login->set_id(0);
        login->set_resultcode(0);
        pb::LoginMessage body;
        body.set_autologinid("other-computer");
        body.SerializeToString(login->mutable_data());
        std::string bytes;
        request.SerializeToString(&bytes);
        int status = 0;
        pb::BaseResponse response;
        response.ParseFromString(server->Handle(bytes, &status));
        pb::LoginResponseMessage answer;
        if (response.messages_size() > 0) answer.ParseFromString(response.messages(0).data());
        for (int level = 1; level <= levels; ++level) server->StoreLevel(answer.user().userid(), level, 1000, 3);
        return {answer.user().userid(), answer.user().token()};
    }
};

TEST_F(RestoreOnNewComputerTest, TheStartWaitsForTheRestoreAndOpensTheMapWithTheRestoredProgress) {
    const auto [user, token] = AccountWithProgress(6);
    ASSERT_GT(user, 0);
    // The platform's backup brought the record of that account to this computer.
    ASSERT_TRUE(platform::CloudStore::Write(CloudService::kCloudKey, ":" + std::to_string(user) + ":" + token + ":0::"));
    // A slow server: the login and the restore's full synchronisation answer well after the
    // start-up would otherwise have chosen level 1.
    server->PushFault({loopback::Fault::Kind::Delay, 0, 0, 0.1, -1});
    host().LoadScene(LoadingScene::kName);
    ASSERT_TRUE(WallUntil([] { return !SceneManager::Requests().empty(); }, 20)) << "the start-up went on";
    EXPECT_EQ(SceneManager::Requests().front(), SceneName::Map) << "not level 1";
    ASSERT_TRUE(WallUntil(OnMap, 20));
    EXPECT_EQ(UserIdHelper::Instance().UserId(), user);
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 6);
    host().RunFrames(30);
    const std::vector<SceneName>& requests = SceneManager::Requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), SceneName::GamePlay), 0)
        << "no level (and no life) the player did not choose";
}

// A restore that answers after the start-up has given up waiting: level 1 opens for a new
// player, and once the restore lands the map takes its place, with the camera at the avatar's
// stop on the restored progress (not at level 1, which the player never played).
TEST_F(RestoreOnNewComputerTest, ARestoreLandingWhileLevelOneOpensShowsTheMapAtTheAvatarsStop) {
    const auto [user, token] = AccountWithProgress(30);
    ASSERT_GT(user, 0);
    ASSERT_TRUE(platform::CloudStore::Write(CloudService::kCloudKey, ":" + std::to_string(user) + ":" + token + ":0::"));
    // The login waits longer than the start-up's wait for it (game time runs ahead of the wall
    // clock here, so the start-up gives up well before the answer comes).
    server->PushFault({loopback::Fault::Kind::Delay, 0, 0, 8.0, 1});
    host().LoadScene(LoadingScene::kName);
    host().AdvanceSeconds(LoadingScreen::kRestoreWaitSeconds + 2);
    ASSERT_TRUE(WallUntil([] { return !SceneManager::Requests().empty(); }, 20));
    ASSERT_EQ(SceneManager::Requests().front(), SceneName::GamePlay) << "the start-up waited for the restore";
    ASSERT_TRUE(WallUntil([] { return OnMap() && LevelHelper::Instance().GetHighestLevelUserWon() == 30; }, 40))
        << "the restore did not bring the map";
    host().RunFrames(30);
    MapManager* map = MapManager::GetCurrentMapManager();
    ASSERT_NE(map, nullptr);
    MapPlayer* avatar = map->CurrentMapPageManager ? map->CurrentMapPageManager->CurrentMapPlayer.get() : nullptr;
    ASSERT_TRUE(avatar && avatar->CurrentLevelStop);
    EXPECT_EQ(avatar->CurrentLevelStop->Level, 31);
    const engine::Vector3 at = map->MapCamera()->WorldToScreenPoint(avatar->CurrentLevelStop->transform()->position());
    const float h = float(engine::Screen::height());
    EXPECT_GT(at.y, 0.1f * h) << "the avatar's stop is below the screen";
    EXPECT_LT(at.y, 0.9f * h) << "the avatar's stop is above the screen";
}

TEST_F(RestoreOnNewComputerTest, WithoutACloudRecordANewPlayerGoesStraightIntoLevelOne) {
    host().LoadScene(LoadingScene::kName);
    ASSERT_TRUE(WallUntil([] { return !SceneManager::Requests().empty(); }, 20));
    EXPECT_EQ(SceneManager::Requests().front(), SceneName::GamePlay);
}

}  // namespace
}  // namespace ui_flow_test
