// A back end that answers as for a deleted account while the map is still coming in: the
// player's data is wiped and the map is built again from the wiped data once the scene change
// that was running is over.
#include <thread>

#include "LoopbackUiFlowTest.h"
#include "backend/AccountCommands.h"
#include "backend/BackendCaller.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"

namespace ui_flow_test {
namespace {

class DeletedAccountTest : public LoopbackUiFlowTest {};

TEST_F(DeletedAccountTest, TheMapIsBuiltAgainFromTheWipedDataAfterTheRunningSceneChange) {
    for (int level = 1; level <= 3; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 3));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_TRUE(WallUntil([] {
        return UserIdHelper::Instance().UserId() > 0 && engine::HttpClient::Pending() == 0 && OnMap() &&
               !SceneManager::IsSceneLoading();
    }));
    ASSERT_EQ(AvatarLevel(), 4);
    // The map again, as after a level; once its new scene stands and the change is still
    // running, a batch is answered as for a deleted account.
    SceneManager::LoadLevel(SceneName::Map);
    // Held by reference: the new map may be built at the old one's address.
    engine::Ref<MapManager> before = MapManager::GetCurrentMapManager();
    ASSERT_TRUE(host().RunUntil(
        [&before] { return MapManager::GetCurrentMapManager() != before.get() && MapManager::GetCurrentMapManager(); }, 600));
    ASSERT_TRUE(SceneManager::IsSceneLoading());
    server->PushFault({loopback::Fault::Kind::DeletedUser});
    BackendCaller::Instance().Send(CommandList{CreateSocialUserCommand("Zorbler", [](int) {})});
    // Slow frames, so the answer lands while the change still runs.
    bool wipedWhileLoading = false;
    for (int i = 0; i < 400 && LevelHelper::Instance().GetHighestLevelUserWon() != 0; ++i) {
        host().RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        wipedWhileLoading = SceneManager::IsSceneLoading();
    }
    ASSERT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 0) << "the player's data is wiped";
    ASSERT_TRUE(wipedWhileLoading) << "the answer came after the scene change; the test shows nothing";
    EXPECT_TRUE(WallUntil([] { return OnMap() && !SceneManager::IsSceneLoading() && AvatarLevel() == 1; }))
        << "the map still shows the avatar on level " << AvatarLevel();
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 0);
}

}  // namespace
}  // namespace ui_flow_test
