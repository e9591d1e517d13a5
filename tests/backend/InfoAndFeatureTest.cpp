// The server information's forced-update check, the leaderboards, the events sent to the
// server and the A/B values, against the loopback back end and the player's real database.
#include <gtest/gtest.h>

#include "BackendTestFixture.h"
#include "backend/AbDataHelper.h"
#include "backend/FeatureCommands.h"
#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "data/PlayersLeaderboardDAO.h"

using namespace tamrik;
using backend_test::BackendTest;
using Steps = std::vector<std::string>;

namespace {

class InfoTest : public BackendTest {
protected:
    // Sends the batch and runs until its callbacks had time to run.
    void SendAndWait(CommandList batch) {
        const size_t seen = server->Requests().size();
        BackendCaller::Instance().Send(std::move(batch));
        ASSERT_TRUE(RunUntil([&] { return server->Requests().size() > seen; }));
        WaitForHttp();
        host().RunFrames(5);
    }
    // Fills the property store's minimum version as a server answer would.
    static void StoreMinimumVersion(int32_t min) {
        pb::GetInfoResponseMessage answer;
        answer.mutable_clientinfo()->set_forceminandroidversion(min);
        ServerInfoDataHelper::Instance().UpdateServerInfo(answer);
    }
};

TEST_F(InfoTest, TheForcedUpdateAsksOnlyAnAppOlderThanTheMinimumAndOnlyWhenTheDialogMayShow) {
    const struct {
        const char* what;
        int32_t app;
        std::optional<int32_t> min;  // none: no answer stored yet
        bool may;
        const char* step;
    } cases[] = {
        {"no minimum known", 1203, std::nullopt, true, "withdraw"},
        {"the app is newer", 1203, 121, true, "withdraw"},
        {"the app is the minimum", 1203, 1203, true, "withdraw"},
        {"the app is older", 1203, 1300, true, "new version"},
        {"older, but the dialog may not show", 1203, 1300, false, "withdraw"},
        {"a version that is not a number", -1, 1300, true, "withdraw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServerInfoDataHelper::ResetStatics();
        CoreLinks::Properties().RemoveKey(ServerInfoDataHelper::KeyClientMinVersion);
        if (c.min) StoreMinimumVersion(*c.min);
        links.versionNo = c.app;
        links.mayShowNewVersion = c.may;
        links.infoSteps.clear();
        GetInfoCommand::CheckForceUpdate();
        EXPECT_EQ(links.infoSteps, Steps{c.step});
    }
}

TEST_F(InfoTest, EveryEndOfTheInfoRequestRunsTheCheckAndCallsBackOnce) {
    LogIn();
    server->SetForceMinVersion(1300);
    server->SetMaxLevel(2340);
    int calls = 0;
    bool ok = false;
    // Each request is sent and run until its own callback came (not until some request reached
    // the server), then a few frames more for a second call to show.
    auto sendAndWait = [&] {
        calls = 0;
        links.infoSteps.clear();
        BackendCaller::Instance().Send(CommandList{std::make_shared<GetInfoCommand>([&](bool success) {
            ++calls;
            ok = success;
        })});
        ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 20));
        WaitForHttp();
        host().RunFrames(3);
    };
    // An answer: the daily bonus is announced before the check and shown after it.
    sendAndWait();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(links.infoSteps, (Steps{"bonus on", "new version", "bonus display"}));

    // No connection: the check runs on the minimum kept from the last answer.
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    sendAndWait();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(links.infoSteps, Steps{"new version"});
    engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    // A failing answer does the same.
    links.mayShowNewVersion = false;
    server->PushFault(loopback::Fault{loopback::Fault::Kind::ResultCode, pb::RESULT_FAIL_GENERIC});
    sendAndWait();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(links.infoSteps, Steps{"withdraw"});
}

TEST_F(InfoTest, TheLeaderboardsKeepTheCountryAndTheGlobalPlayersAndCallBackWhenStored) {
    LogIn();
    const int64_t user = UserIdHelper::Instance().UserId();
    server->StoreLevel(user, 1, 1500, 3);
    server->StoreLevel(user, 2, 700, 2);
    int calls = 0;
    bool ok = false;
    auto command = std::make_shared<GetAllLeaderboardsCommand>([&](bool success) {
        ++calls;
        ok = success;
    });
    SendAndWait(CommandList{command});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CoreLinks::Properties().FindValueByKey(Constants::Country), std::optional<std::string>("Loopback"));
    const auto rows = PlayersLeaderboardDAO::Instance().GetLeaderBoardEntries(GetAllLeaderboardsCommand::GlobalPlayersLeaderboard);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].UserId, user);

    // An answer without the global players' list clears it; the callback waits for the store.
    calls = 0;
    auto empty = std::make_shared<GetAllLeaderboardsCommand>([&](bool success) {
        ++calls;
        ok = success;
    });
    auto answer = std::make_unique<pb::GetAllLeaderboardsResponseMessage>();
    answer->set_nativename("Elsewhere");
    empty->CreateReply(std::move(answer), pb::RESULT_SUCCESS);
    empty->reply->PerformSuccessOperation();
    empty.reset();  // the batch is gone before the store is done
    EXPECT_EQ(calls, 0);
    host().RunFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CoreLinks::Properties().FindValueByKey(Constants::Country), std::optional<std::string>("Elsewhere"));
    const auto cleared = PlayersLeaderboardDAO::Instance().GetLeaderBoardEntries(GetAllLeaderboardsCommand::GlobalPlayersLeaderboard);
    EXPECT_TRUE(!cleared || cleared->empty());

    // No connection: called back false at once, the stored list untouched.
    calls = 0;
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    BackendCaller::Instance().Send(CommandList{std::make_shared<GetAllLeaderboardsCommand>([&](bool success) {
        ++calls;
        ok = success;
    })});
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    host().RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
}

TEST_F(InfoTest, AnEventForTheServerCarriesItsNameAndValueAndIsSentOnce) {
    LogIn();
    const std::string summary = R"({"level":12,"score":4300})";
    SendAndWait(CommandList{std::make_shared<SendEventCommand>("LevelPass", summary)});
    const std::vector<std::string> uploads = server->Uploads(pb::SEND_EVENT_MSG);
    ASSERT_EQ(uploads.size(), 1u);
    pb::EventMessage sent;
    ASSERT_TRUE(sent.ParseFromString(uploads[0]));
    ASSERT_EQ(sent.eventinfos_size(), 1);
    EXPECT_EQ(sent.eventinfos(0).eventname(), "LevelPass");
    EXPECT_EQ(sent.eventinfos(0).eventvalue(), summary);
    EXPECT_EQ(SendEventCommand("LevelFail", "{}").GetTimeout(), 20);

    // A failure is not sent again.
    server->PushFault(loopback::Fault{loopback::Fault::Kind::ResultCode, pb::RESULT_FAIL_GENERIC});
    SendAndWait(CommandList{std::make_shared<SendEventCommand>("LevelFail", "{}")});
    host().RunFrames(30);
    int eventRequests = 0;
    for (const pb::BaseRequest& r : server->Requests())
        for (const pb::GenericMessage& m : r.messages()) eventRequests += m.type() == pb::SEND_EVENT_MSG;
    EXPECT_EQ(eventRequests, 2);
}

TEST_F(InfoTest, TheAbValuesReadTheirNumbersWithTheirDefaults) {
    AbDataHelper& ab = AbDataHelper::Instance();
    EXPECT_EQ(ab.FreeEgoInterval(), 20);
    EXPECT_EQ(ab.GetMoveCountAccordingToAB(), 0);
    EXPECT_FALSE(ab.IsSocialTutorialABAvailable());
    const struct {
        const char* text;
        int32_t number;  // as the interval and the move count read it
        bool on;         // as the two switches read it
    } cases[] = {{"1", 1, true}, {"35", 35, false}, {"0", 0, false}, {"soon", 0, false}, {"12abc", 0, false}, {"", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const char* key : {AbDataHelper::KeyFreeEgoInterval, AbDataHelper::KeyMoveCount, AbDataHelper::KeyFreeEgo,
                                AbDataHelper::KeySocialTutorial})
            ab.WriteValue(key, c.text);
        EXPECT_EQ(ab.FreeEgoInterval(), c.number);
        EXPECT_EQ(ab.GetMoveCountAccordingToAB(), c.number);
        EXPECT_EQ(ab.IsFreeEgoABAvailable(), c.on);
        EXPECT_EQ(ab.IsSocialTutorialABAvailable(), c.on);
    }
    ab.DeleteValue(AbDataHelper::KeyFreeEgoInterval);
    EXPECT_EQ(ab.FreeEgoInterval(), 20);

    // The ended experiments go; the running ones stay.
    ab.WriteValue("KeyAB_PiggyBank", "1");
    ab.WriteValue("Key_AB_StarChest_01", "2");
    ab.WriteValue(AbDataHelper::KeyBundle, "3");
    ab.RemoveUnusedEntries();
    EXPECT_FALSE(ab.ReadValue("KeyAB_PiggyBank"));
    EXPECT_FALSE(ab.ReadValue("Key_AB_StarChest_01"));
    EXPECT_EQ(ab.ReadValue(AbDataHelper::KeyBundle), std::optional<std::string>("3"));
}

}  // namespace
