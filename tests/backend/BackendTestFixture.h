// A fresh engine, player data and back-end road per test, with a loopback back end on a free
// port of 127.0.0.1 and commands that record how they ended.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackBackend.h"
#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "backend/BackendRequestHandler.h"
#include "backend/Command.h"
#include "backend/CommandManager.h"
#include "backend/InfoCommands.h"
#include "backend/LifeHackHelper.h"
#include "backend/NetworkHelper.h"
#include "data/DataTestFixture.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"
#include "engine/MainThread.h"
#include "engine/net/HttpClient.h"
#include "support/RunFramesUntil.h"

namespace backend_test {

namespace pb = zorbel::protobuf::message;

// A command that counts how it ended. It sends `type` (with an EventMessage body when
// `withBody`) and reads a PingResponseMessage when `readsBody`.
struct TestCommand : tamrik::Command {
    int32_t type = pb::PING_MSG;
    bool withBody = false;
    bool readsBody = true;
    bool valid = true;
    bool throwOnBuild = false;
    bool throwOnSuccess = false;
    int32_t timeout = 15;
    std::string name = "TestCommand";

    int successes = 0;        // the reply's success operation ran
    int failures = 0;         // FailedAndNoReply ran
    bool lastReached = false;
    tamrik::ReplyReason replyReason = tamrik::ReplyReason::None;  // of the reply, when one was made
    std::optional<pb::PingResponseMessage> answer;

    int ends() const { return successes + failures; }

    void FailedAndNoReply(bool reached) override {
        ++failures;
        lastReached = reached;
    }
    pb::GenericMessage CreateBackendGenericMessage() override {
        if (throwOnBuild) throw std::runtime_error("cannot build");
        pb::GenericMessage m = NewGenericMessage(type);
        if (withBody) {
            pb::EventMessage body;
            auto* info = body.add_eventinfos();
            info->set_eventname("LevelPass");
            info->set_eventvalue("{}");
            PackMessage(body, m);
        }
        return m;
    }
    bool IsValid() override { return valid; }
    int32_t ResponseMessageType() const override { return type + 1; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        if (!readsBody) return nullptr;
        return std::make_unique<pb::PingResponseMessage>();
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t code) override;
    int32_t GetTimeout() override { return timeout; }
    std::string TypeName() const override { return name; }
};

struct TestReply : tamrik::Reply {
    TestReply(TestCommand* c, tamrik::ReplyReason r) : Reply(c, r), cmd(c) {}
    void PerformSuccessOperation() override {
        if (cmd->throwOnSuccess) throw std::runtime_error("cannot apply");
        ++cmd->successes;
    }
    TestCommand* cmd;
};

inline void TestCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t code) {
    if (message) answer = *static_cast<pb::PingResponseMessage*>(message.get());
    reply = std::make_shared<TestReply>(this, tamrik::ResultCodesExtension::AsReplyReason(code));
}

// Records what the back end asks of the layers above.
struct TestLinks : tamrik::IBackendLinks {
    bool cloudReady = true;
    int traceroutes = 0;
    int mapLoads = 0;
    int fullSyncs = 0;
    bool mapCurrent = false;
    bool IsCloudServiceReady() override { return cloudReady; }
    void StartTraceroute(const std::string&) override { ++traceroutes; }
    bool IsMapSceneCurrent() override { return mapCurrent; }
    void LoadMapScene() override { ++mapLoads; }
    tamrik::CommandPtr CreateSyncFullCommand(std::function<void(bool, bool)>) override {
        ++fullSyncs;
        return nullptr;
    }
    std::string AutoLoginId() override { return "auto-login"; }
    int32_t versionNo = 1203;
    int32_t VersionNo() override { return versionNo; }
    int32_t focus = 0;
    bool previousMap = false;
    int32_t FocusCounter() override { return focus; }
    bool IsPreviousSceneMap() override { return previousMap; }
    // The daily-bonus and forced-update steps of a server-information answer, in order.
    bool mayShowNewVersion = true;
    std::vector<std::string> infoSteps;
    void InformDailyBonusAvailability(bool available) override {
        infoSteps.push_back(available ? "bonus on" : "bonus off");
    }
    void PrepareDailyBonusDisplay() override { infoSteps.push_back("bonus display"); }
    bool MayShowNewVersionDialog() override { return mayShowNewVersion; }
    // The chest level on the device, whether the server holds it, and the levels the server
    // accepted from chest uploads.
    int32_t chestLevel = 0;
    bool chestSynced = true;
    std::vector<int32_t> chestUploads;
    int32_t ChestLevel() override { return chestLevel; }
    bool IsChestSynced() override { return chestSynced; }
    void ChestUploaded(int32_t sent) override { chestUploads.push_back(sent); }
    void CancelForceUpdateMessage() override { infoSteps.push_back("withdraw"); }
    void ShowNewVersionDialog() override { infoSteps.push_back("new version"); }
};

class BackendTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        tamrik::BackendLinks::Set(&links);
        engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server = std::make_unique<loopback::LoopbackBackend>(dataDir() + "/server.db", serverOptions);
        ASSERT_GT(server->Start(), 0);
        tamrik::BackendCaller::SetRootPoint(server->RootPoint());
        // Short time-outs keep the time-out cases quick.
        tamrik::BackendCaller::Instance().connectTimeout = 2;
        tamrik::BackendCaller::Instance().requestTimeout = 5;
    }
    void TearDown() override {
        WaitForHttp();
        // Closing the client's kept-alive connections lets the server stop at once.
        engine::HttpClient::Shutdown();
        if (server) server->Stop();
        server.reset();
        DataTest::TearDown();
    }

    // Runs frames (with a short real pause each) until pred holds or `wallSeconds` pass.
    template <typename Pred>
    bool RunUntil(Pred pred, double wallSeconds = 8) {
        return testing_support::RunFramesUntil(host(), pred, wallSeconds);
    }
    void WaitForHttp() {
        RunUntil([] { return engine::HttpClient::Pending() == 0; }, 10);
        host().RunFrames(2);
    }
    static std::shared_ptr<TestCommand> Cmd(int32_t type = pb::PING_MSG) {
        auto c = std::make_shared<TestCommand>();
        c->type = type;
        return c;
    }
    // Gives the device a back-end account on the loopback server.
    void LogIn() {
        auto c = Cmd();
        tamrik::BackendCaller::Instance().Send(tamrik::CommandList{c});
        ASSERT_TRUE(RunUntil([&] { return c->ends() == 1; }));
        ASSERT_GT(tamrik::UserIdHelper::Instance().UserId(), 0);
    }
    bool Logged(const std::string& needle) const { return m_log->Contains(needle); }
    // Runs until a request after the first `seen` ones the server logged carries a message of
    // `type` (a batch that an earlier answer started may reach the server first).
    bool RunUntilRequestWith(int32_t type, size_t seen) {
        return RunUntil([&] {
            const std::vector<pb::BaseRequest> requests = server->Requests();
            for (size_t i = seen; i < requests.size(); ++i)
                for (const pb::GenericMessage& m : requests[i].messages())
                    if (m.type() == type) return true;
            return false;
        });
    }

    TestLinks links;
    // How SetUp starts the server (a test's constructor may change them).
    loopback::ServerOptions serverOptions;
    std::unique_ptr<loopback::LoopbackBackend> server;
};

}  // namespace backend_test
