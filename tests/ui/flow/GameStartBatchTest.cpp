// The game-start batch as the loopback back end receives it: a start that leads to the map
// sends it once, with its commands in their order, and the chest level changed on the device
// reaches the server with it.
#include <algorithm>
#include <map>

#include "LoopbackUiFlowTest.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "meta/chests/StarChestHelper.h"
#include "startup/GameStarter.h"

namespace ui_flow_test {
namespace {

namespace pb = zorbel::protobuf::message;

class GameStartBatchTest : public LoopbackUiFlowTest {
protected:
    // How many batches carried a message of `type`.
    int BatchesWith(int32_t type) const {
        int n = 0;
        for (const pb::BaseRequest& r : server->Requests())
            n += std::any_of(r.messages().begin(), r.messages().end(), [type](const pb::GenericMessage& m) { return m.type() == type; });
        return n;
    }
    // Frames run until the server has been quiet for a while (every answer applied, and what
    // the answers started sent and answered too).
    void RunUntilQuiet() {
        int seen = -1, still = 0;
        WallUntil([&] {
            const int now = server->RequestCount();
            still = now == seen && engine::HttpClient::Pending() == 0 && !BackendCaller::Instance().requestInFlight ? still + 1 : 0;
            seen = now;
            return still > 120;
        }, 30);
    }
};

TEST_F(GameStartBatchTest, AStartOnTheMapSendsTheBatchOnceInItsOrder) {
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(1, 2000, 3));
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2, 1500, 2));
    ChestHelper::Instance().UpdateLevelMirlChestId();  // chest level 3, not on the server yet
    auto starter = std::make_shared<GameStarter>(GameStarterType::Initial, RefreshingType::None);
    starter->StartGame();
    ASSERT_TRUE(WallUntil(OnMap, 20));
    RunUntilQuiet();

    // Without a server time the map first asks for the information and a ping; the ping's
    // healthy answer sends the full batch, once.
    EXPECT_EQ(BatchesWith(pb::GET_EVENTS_MSG), 1);
    EXPECT_EQ(BatchesWith(pb::ST_STATUS_MSG), 1);
    EXPECT_EQ(BatchesWith(pb::AUTO_LOGIN_ID_MSG), 1);
    EXPECT_EQ(BatchesWith(pb::GET_INFO_MSG), 1);

    const std::map<int32_t, int> order = {{pb::GET_INFO_MSG, 0},      {pb::SYNC_LEVEL_MSG, 1}, {pb::SYNC_INVENTORY_MSG, 2},
                                          {pb::SYNC_CHEST_MSG, 3},    {pb::DAILY_CLAIM_MSG, 4}, {pb::CL_SYNC_LEVEL_MSG, 5},
                                          {pb::CL_STATUS_MSG, 6},     {pb::GET_EVENTS_MSG, 7}, {pb::ST_STATUS_MSG, 8},
                                          {pb::AUTO_LOGIN_ID_MSG, 9}};
    std::vector<int32_t> batch;
    for (const pb::BaseRequest& r : server->Requests())
        for (const pb::GenericMessage& m : r.messages())
            if (m.type() == pb::GET_EVENTS_MSG)
                for (const pb::GenericMessage& each : r.messages()) batch.push_back(each.type());
    ASSERT_FALSE(batch.empty());
    int last = -1;
    for (int32_t type : batch) {
        ASSERT_TRUE(order.count(type)) << "message " << type << " is no part of the game-start batch";
        EXPECT_GT(order.at(type), last) << "message " << type << " out of order";
        last = order.at(type);
    }
    for (int32_t needed : {pb::SYNC_LEVEL_MSG, pb::SYNC_CHEST_MSG, pb::GET_EVENTS_MSG, pb::ST_STATUS_MSG, pb::AUTO_LOGIN_ID_MSG})
        EXPECT_NE(std::find(batch.begin(), batch.end(), needed), batch.end()) << "message " << needed << " missing";

    const int64_t user = UserIdHelper::Instance().UserId();
    EXPECT_EQ(server->StoredChest(user), 3);
    EXPECT_TRUE(ChestHelper::Instance().IsMirlChestSynced());
    EXPECT_EQ(server->StoredLevel(user, 2), std::make_pair(1500, 2));
}

}  // namespace
}  // namespace ui_flow_test
