// The plugin bridge's fixture: a plugin the test drives, which records the calls and answers
// from a thread of its own, installed as the native plugin of a fresh shell.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ShellTestFixture.h"
#include "app/PindleGame.h"
#include "platform/NativePlugin.h"

namespace shell_test {

using platform::IPluginCallback;
using platform::PluginArgs;
using tamrik::PindleGame;

// A plugin the test drives: it records the calls and answers from a thread of its own.
struct ScriptedPlugin : platform::INativePlugin {
    struct Shared {
        std::mutex mutex;
        std::vector<std::pair<std::string, PluginArgs>> calls;
        IPluginCallback* callback = nullptr;
        bool reportInit = true;
        bool payUser = true;
    };
    std::shared_ptr<Shared> shared;
    explicit ScriptedPlugin(std::shared_ptr<Shared> s) : shared(std::move(s)) {}

    void Call(const std::string& method, const PluginArgs& args) override {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->calls.emplace_back(method, args);
        if (method == "InitGame") {
            shared->callback = std::get<IPluginCallback*>(args.at(7));
            if (shared->reportInit) {
                IPluginCallback* cb = shared->callback;
                std::thread([cb] { cb->onInitOver(); }).detach();
            }
        }
    }
    std::optional<std::string> CallText(const std::string& method, const PluginArgs& args) override {
        Call(method, args);
        return std::string("token");
    }
    bool CallBool(const std::string& method, const PluginArgs& args) override {
        Call(method, args);
        return shared->payUser;
    }
    int32_t VersionCode() override { return 42; }
};

class BridgeTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        plugin = std::make_shared<ScriptedPlugin::Shared>();
        platform::NativePlugin::SetFactory([p = plugin] { return std::make_unique<ScriptedPlugin>(p); });
    }
    PindleGame& Bridge() { return PindleGame::instance(); }
    // Runs a callback of the plugin on another thread, as the plugin does.
    void FromPlugin(const std::function<void(IPluginCallback&)>& fn) {
        IPluginCallback* cb;
        {
            std::lock_guard<std::mutex> lock(plugin->mutex);
            cb = plugin->callback;
        }
        ASSERT_NE(cb, nullptr);
        std::thread t([&] { fn(*cb); });
        t.join();
    }
    std::vector<std::string> CallNames() {
        std::lock_guard<std::mutex> lock(plugin->mutex);
        std::vector<std::string> out;
        for (const auto& c : plugin->calls) out.push_back(c.first);
        return out;
    }
    PluginArgs ArgsOf(const std::string& method) {
        std::lock_guard<std::mutex> lock(plugin->mutex);
        for (auto it = plugin->calls.rbegin(); it != plugin->calls.rend(); ++it)
            if (it->first == method) return it->second;
        return {};
    }
    std::shared_ptr<ScriptedPlugin::Shared> plugin;
};

}  // namespace shell_test
