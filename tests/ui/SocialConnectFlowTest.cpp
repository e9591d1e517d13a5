// The player's social connect and disconnect flows, with the dialog layer in the scene, the
// social network's desktop stand-in and the loopback back end.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "DialogTest.h"
#include "LoopbackBackend.h"
#include "app/SceneManager.h"
#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "backend/LifeHackHelper.h"
#include "core/SondryDateTime.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"
#include "engine/net/HttpClient.h"
#include "platform/SocialSdk.h"
#include "ui/LevelFailedDialogScript.h"
#include "ui/LoginUtils.h"
#include "support/RunFramesUntil.h"

namespace dialogs_test {
namespace {

// Drives LoginUtils through whole connects and logouts against a scripted social SDK and a
// loopback server, stepping frames by hand until the outcome shows. The fixture hangs its links,
// SDK and server on process-wide hooks before a test and takes the links and SDK off again
// afterwards. A test scripts the SDK or the server first, starts the flow, waits, and then reads
// the shared state the flow leaves: ids in UserIdHelper, scene requests in SceneManager,
// LatestEvent and connectSource in LoginUtils. Full synchronisations are counted as their commands
// are created and still go through the base links.
struct FlowLinks : IBackendLinks {
    int syncs = 0;
    CommandPtr CreateSyncFullCommand(std::function<void(bool, bool)> done) override {
        ++syncs;
        return IBackendLinks::CreateSyncFullCommand(std::move(done));
    }
    std::string AutoLoginId() override { return "flow-device"; }
};

class SocialConnectFlowTest : public DialogTest {
protected:
    // The base fixture comes first and the server must be started before its root point is read. A
    // failed ASSERT here makes gtest skip the test body but still run TearDown, which can call
    // Stop because the server object exists before the first ASSERT.
    void SetUp() override {
        DialogTest::SetUp();
        BackendLinks::Set(&links);
        // Set again for each test, so one that goes offline does not leave the next test of this
        // fixture without a connection.
        engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server = std::make_unique<loopback::LoopbackBackend>(":memory:");
        ASSERT_GT(server->Start(), 0);
        BackendCaller::SetRootPoint(server->RootPoint());
        // No scripted delay, yet Init may still need frames to finish, hence the wait before any
        // test may ask for a login.
        sdk.script.initDelaySeconds = 0;
        platform::SocialSdk::Install(&sdk);
        sdk.Init(nullptr);
        ASSERT_TRUE(RunUntil([&] { return sdk.IsInitialized(); }));
    }
    // The order matters: open requests get a chance to finish while server, SDK and links are
    // still there, then the client goes, then the server. The hooks are cleared last because they
    // point at members of this fixture, which die with it. The result of the wait is ignored, so a
    // stuck request delays the teardown but does not block it.
    void TearDown() override {
        RunUntil([] { return engine::HttpClient::Pending() == 0; });
        engine::HttpClient::Shutdown();
        server->Stop();
        platform::SocialSdk::Install(nullptr);
        BackendLinks::Set(nullptr);
        DialogTest::TearDown();
    }
    // The limit is in real seconds, not frames, because the server answers over a real connection
    // while frames can run much faster. A false result means the condition did not come true in
    // time.
    template <typename Pred>
    bool RunUntil(Pred pred, double wallSeconds = 8) {
        return testing_support::RunFramesUntil(host(), pred, wallSeconds);
    }
    // Runs a connect to its feedback.
    std::optional<bool> Connect(const std::string& source, FacebookDialogRequest request) {
        // Stays empty when the callback does not come in time. That differs from false, a flow
        // that ended without connecting, so tests check has_value() before the value.
        std::optional<bool> result;
        LoginUtils::Instance().StartLogin(source, request, [&](bool ok) { result = ok; }, Dialogs());
        // Waits for the callback and for the login to be over, so that a test can start a second
        // connect straight afterwards.
        RunUntil([&] { return result.has_value() && !LoginUtils::LoginInprogress(); });
        return result;
    }
    // Counts requests for the map scene, not finished loads. The count adds up over a test, so one
    // that has already connected compares it with an earlier reading.
    int MapLoads() const {
        int n = 0;
        for (SceneName s : SceneManager::Requests()) n += s == SceneName::Map ? 1 : 0;
        return n;
    }

    // The hooks hold plain pointers to links and sdk; the fixture owns both and has to outlive
    // their use.
    FlowLinks links;
    platform::DesktopSocialSdk sdk;
    std::unique_ptr<loopback::LoopbackBackend> server;
};

TEST_F(SocialConnectFlowTest, ConnectFromSettingsLinksTheAccountAndLoadsTheMap) {
    const auto result = Connect(LoginUtils::FbConnectFromSettings, FacebookDialogRequest::LoginInOk);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    // value_or turns a missing id into an empty text, so the check fails with a readable message
    // where reading an empty optional would not.
    EXPECT_EQ(UserIdHelper::Instance().FacebookId().value_or(""), sdk.script.userId);
    EXPECT_GT(UserIdHelper::Instance().UserId(), 0);
    EXPECT_EQ(MapLoads(), 1);
    EXPECT_EQ(LoginUtils::LatestEvent, FacebookDialogRequest::LoginInOk);
    EXPECT_EQ(LoginUtils::connectSource, "settings");
}

// The same successful login as from the settings, but this request leaves the scene alone: no map
// is asked for and the success dialog tells the player instead.
TEST_F(SocialConnectFlowTest, ConnectWithoutSceneLoadShowsTheSuccessDialog) {
    const auto result = Connect(LoginUtils::FbConnectFromLevel, FacebookDialogRequest::NoSceneLoad);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_EQ(MapLoads(), 0);
    host().RunFrames(30);
    EXPECT_TRUE(Exists("FacebookSuccessDialog"));
}

// A cancel still reaches the callback, with false, so the caller is not left waiting. No id is
// stored and LatestEvent ends as None.
TEST_F(SocialConnectFlowTest, ACancelledLoginReportsFalseAndLinksNothing) {
    sdk.script.loginOutcome = platform::DesktopSocialSdk::LoginOutcome::Cancelled;
    const auto result = Connect(LoginUtils::FbConnectFromPopup, FacebookDialogRequest::LoginInOk);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_FALSE(UserIdHelper::Instance().FacebookId().has_value());
    EXPECT_EQ(MapLoads(), 0);
    EXPECT_EQ(LoginUtils::LatestEvent, FacebookDialogRequest::None);
    EXPECT_FALSE(LoginUtils::LoginInprogress());
}

TEST_F(SocialConnectFlowTest, ConnectSourcesKeepTheLastRealOne) {
    // Cancelled logins keep the player unlinked, so three connects can follow one another and
    // differ just in their source.
    sdk.script.loginOutcome = platform::DesktopSocialSdk::LoginOutcome::Cancelled;
    Connect(LoginUtils::FbConnectAfterFail, FacebookDialogRequest::LoginInOk);
    EXPECT_EQ(LoginUtils::connectSource, "popup") << "a first call from a failure counts as the popup";
    Connect(LoginUtils::FbConnectFromLeaderboard, FacebookDialogRequest::LoginInOk);
    // A connect after a failure does not replace a source already recorded: leaderboard, then
    // after-fail, still reads leaderboard.
    Connect(LoginUtils::FbConnectAfterFail, FacebookDialogRequest::LoginInOk);
    EXPECT_EQ(LoginUtils::connectSource, "leaderboard");
}

TEST_F(SocialConnectFlowTest, WithoutAConnectionBothFlowsShowTheNoConnectionDialog) {
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    const auto result = Connect(LoginUtils::FbConnectFromSettings, FacebookDialogRequest::LoginInOk);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    // Zero requests show that the flow stops before it reaches the SDK, not that the SDK's login
    // failed.
    EXPECT_EQ(sdk.loginRequests, 0);
    host().RunFrames(30);
    EXPECT_TRUE(Exists("NoConnectionDialog"));
}

TEST_F(SocialConnectFlowTest, WhileTheLivesCheckWaitsAConnectOnlyPingsAndIsNotReportedAsDone) {
    LifeHackHelper::SetFeatureFlagLifeHack(true);
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(1767607200000LL, std::nullopt);
    // With the feature on and a server time known, a sent ping without its answer puts the helper
    // into its waiting state. The ASSERT below makes sure of that, as the test would otherwise
    // exercise an ordinary connect.
    LifeHackHelper::PingSent();
    ASSERT_TRUE(LifeHackHelper::WaitHackCheck());
    const auto result = Connect(LoginUtils::FbConnectFromSettings, FacebookDialogRequest::LoginInOk);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result) << "nothing was connected";
    EXPECT_EQ(sdk.loginRequests, 0);
    // Looks through the messages of each request, since one request can carry several. The ping
    // has its own wait because Connect returns on the callback, which does not depend on the
    // server having received it.
    auto pinged = [&] {
        for (const auto& r : server->Requests())
            for (const auto& m : r.messages())
                if (m.type() == pb::PING_MSG) return true;
        return false;
    };
    ASSERT_TRUE(RunUntil(pinged));
    EXPECT_FALSE(UserIdHelper::Instance().FacebookId().has_value());
}

TEST_F(SocialConnectFlowTest, DisconnectLogsOutSwitchesBackAndLoadsTheMap) {
    ASSERT_TRUE(Connect(LoginUtils::FbConnectFromSettings, FacebookDialogRequest::LoginInOk).value_or(false));
    // The connect above has already asked for the map, so the logout is recognised by a further
    // request.
    const int loadsBefore = MapLoads();
    LoginUtils::Instance().StartLogout(Dialogs());
    ASSERT_TRUE(RunUntil([&] { return MapLoads() > loadsBefore; }));
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_FALSE(UserIdHelper::Instance().FacebookId().has_value());
    EXPECT_EQ(LoginUtils::LatestEvent, FacebookDialogRequest::LogOutOk);
}

TEST_F(SocialConnectFlowTest, ADisconnectWhoseSyncFailsStaysConnected) {
    ASSERT_TRUE(Connect(LoginUtils::FbConnectFromSettings, FacebookDialogRequest::LoginInOk).value_or(false));
    // An unsynced level needs the synchronisation first.
    LevelHelper::Instance().SaveOrUpdateLevel(3, 1000, 2);
    // Pushed after the connect is over, so that the fault meets the logout's synchronisation and
    // not one of the connect's own requests.
    server->PushFault(loopback::Fault{loopback::Fault::Kind::ResultCode, 1});
    const int loadsBefore = MapLoads();
    const int syncsBefore = links.syncs;
    const int requestsBefore = server->RequestCount();
    LoginUtils::Instance().StartLogout(Dialogs());
    // Both halves are needed: nothing is pending before the logout sends its request either, and
    // the higher count shows that the request really reached the server.
    ASSERT_TRUE(RunUntil([&] { return engine::HttpClient::Pending() == 0 && server->RequestCount() > requestsBefore; }));
    // Extra frames give a wrongly continued logout time to show itself before the checks that
    // nothing changed.
    host().RunFrames(20);
    EXPECT_EQ(links.syncs, syncsBefore + 1);
    EXPECT_TRUE(sdk.IsLoggedIn());
    EXPECT_TRUE(UserIdHelper::Instance().FacebookId().has_value());
    EXPECT_EQ(MapLoads(), loadsBefore);
    // The connect left LoginInOk here, so None shows that the failed logout replaced it.
    EXPECT_EQ(LoginUtils::LatestEvent, FacebookDialogRequest::None);
}

TEST_F(SocialConnectFlowTest, TheFailedDialogsConnectButtonConnectsAndShowsTheDialogAgain) {
    int retries = 0;
    Dialogs()->ShowLevelFailedDialog([&] { ++retries; }, [] {}, false);
    host().RunFrames(60);
    ASSERT_TRUE(Revealed("LevelFailedDialog"));
    // Held by reference: the new dialog may be built at the old one's address.
    engine::Ref<LevelFailedDialogScript> first =
        engine::GameObject::Find("LevelFailedDialog")->GetComponent<LevelFailedDialogScript>();
    ASSERT_TRUE(ui().Click("FacebookConnectGO"));
    ASSERT_TRUE(RunUntil([] { return UserIdHelper::Instance().FacebookId().has_value(); }));
    ASSERT_TRUE(RunUntil([&] {
        auto* go = engine::GameObject::Find("LevelFailedDialog");
        auto* d = go ? go->GetComponent<LevelFailedDialogScript>() : nullptr;
        // The old dialog has the same name and is already revealed, so a different script object
        // is what proves that a new one was shown.
        return d && d != first.get() && d->revealed();
    }));
    EXPECT_EQ(MapLoads(), 1);
    EXPECT_EQ(LoginUtils::connectSource, "level_failed");
    // Connected now: the dialog shows the player's picture and name in place of the button.
    host().RunFrames(5);
    EXPECT_FALSE(Exists("FacebookConnectGO"));
    EXPECT_TRUE(Exists("SocialProfile"));
    // Connecting from the failed dialog must not count as the player's choice to retry the level.
    EXPECT_EQ(retries, 0);
}

}  // namespace
}  // namespace dialogs_test
