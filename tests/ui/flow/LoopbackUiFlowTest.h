// The whole game against the loopback back end: the server starts before each test (after
// `Configure` has scripted it), the game points at it and starts its cloud record as the
// loading screen does, and `WallUntil` runs frames on real time while the HTTP worker answers.
#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "LoopbackBackend.h"
#include "UiFlowTest.h"
#include "app/SondryNativeTools.h"
#include "backend/BackendCaller.h"
#include "engine/net/HttpClient.h"

namespace ui_flow_test {

class LoopbackUiFlowTest : public UiFlowTest {
protected:
    void SetUp() override {
        UiFlowTest::SetUp();
        engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server = std::make_unique<loopback::LoopbackBackend>(":memory:");
        Configure(*server);
        ASSERT_GT(server->Start(), 0);
        BackendCaller::SetRootPoint(server->RootPoint());
        // The cloud record, which every batch waits for (the loading screen starts it in a
        // test that runs the loading screen).
        if (StartsCloudService()) SondryNativeTools::Instance().StartCloudService();
    }
    virtual bool StartsCloudService() const { return true; }
    void TearDown() override {
        WallUntil([] { return engine::HttpClient::Pending() == 0; });
        engine::HttpClient::Shutdown();
        server->Stop();
        UiFlowTest::TearDown();
    }
    // What the server holds before it starts.
    virtual void Configure(loopback::LoopbackBackend&) {}
    template <typename Pred>
    bool WallUntil(Pred pred, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (pred()) return true;
            host().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    std::unique_ptr<loopback::LoopbackBackend> server;
};

}  // namespace ui_flow_test
