// A fresh engine, player data and shell per test: manual clocks, the analytics queue stopped
// and empty, no analytics facade, the desktop plugin's stand-in (or a scripted plugin) and
// recording links to the back end and the timed events.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/AnalyticsFacade.h"
#include "app/EventSender.h"
#include "app/HelperLocator.h"
#include "app/ShellLinks.h"
#include "app/SondryNativeTools.h"
#include "app/VyxAnalytics.h"
#include "core/LogManager.h"
#include "core/PropertyTable.h"
#include "core/SondryDateTime.h"
#include "data/DataLinks.h"
#include "data/DatabaseManager.h"
#include "data/PlayerData.h"
#include "engine/WallClock.h"
#include "platform/NativePlugin.h"
#include "platform/StandInViews.h"
#include "support/EngineTest.h"
#include "engine/StaticState.h"

namespace shell_test {

// What the shell asks of the back end.
struct RecordingBackend : tamrik::IShellBackend {
    bool connected = true;
    int focusInBatches = 0;
    std::vector<std::pair<std::string, std::string>> serverEvents;
    std::vector<std::function<void(const tamrik::JsonPingData&)>> pings;
    bool IsThereConnection() override { return connected; }
    void SendEventCommand(const std::string& name, const std::string& value) override { serverEvents.emplace_back(name, value); }
    void SendFocusInCommands() override { ++focusInBatches; }
    void RequestPing(std::function<void(const tamrik::JsonPingData&)> onResult) override { pings.push_back(std::move(onResult)); }
};

// The timed events as the test sets them.
struct ScriptedMeta : tamrik::IShellMeta {
    bool inLeague = false;
    int leagueLevel = 0, leagueLevelNo = 0, leagueId = 0;
    int eventPlans = 0;
    int savedDurations = 0, checkedDurations = 0, interruptedLevelRestores = 0;
    std::vector<std::pair<bool, int64_t>> vipUpdates;

    bool IsInChampionsLeague() override { return inLeague; }
    int ChampionsLeagueLevel() override { return leagueLevel; }
    int ChampionsLeagueLevelNo() override { return leagueLevelNo; }
    int ChampionsLeagueId() override { return leagueId; }
    void WeeklyVipSubsItemStateUpdate(bool active, int64_t time) override { vipUpdates.emplace_back(active, time); }
    void RestoreInterruptedLevel() override { ++interruptedLevelRestores; }
    void SaveEventDuration() override { ++savedDurations; }
    void CheckEventDuration() override { ++checkedDurations; }
    void PlanEventNotifications() override { ++eventPlans; }
};

// Every facade call, from any thread.
struct FacadeCalls {
    mutable std::mutex mutex;
    std::vector<tamrik::AnalyticsFacade::Call> calls;
    void Add(const tamrik::AnalyticsFacade::Call& c) {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(c);
    }
    std::vector<tamrik::AnalyticsFacade::Call> Of(const std::string& operation) const {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<tamrik::AnalyticsFacade::Call> out;
        for (const auto& c : calls)
            if (c.operation == operation) out.push_back(c);
        return out;
    }
    // The names of the events sent, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const auto& c : Of("SendEvent")) out.push_back(c.args[0].value_or("<null>"));
        return out;
    }
};

class ShellTest : public testing_support::EngineTest {
protected:
    // 2026-01-05T10:00:00Z, a Monday.
    static constexpr int64_t kStart = 1767607200LL * 1000000;

    void SetUp() override {
        EngineTest::SetUp();
        ResetShell();
        OpenDatabase();
        engine::WallClock::SetManual(kStart);
        engine::WallClock::SetManualLocalOffset(0);
        tamrik::SondryDateTime::GoOffline();
        tamrik::ShellLinks::SetBackend(&backend);
        tamrik::ShellLinks::SetMeta(&meta);
        tamrik::AnalyticsFacade::SetTestSink([this](const tamrik::AnalyticsFacade::Call& c) { facade.Add(c); });
    }
    void TearDown() override {
        ResetShell();
        tamrik::AnalyticsFacade::SetTestSink(nullptr);
        EngineTest::TearDown();
    }
    // A fresh start of the game; its log goes to the engine console, which the test records.
    void ResetShell() {
        engine::StaticState::ResetAll();
        platform::NativePlugin::SetFactory(nullptr);
        platform::StandInViews::Install(nullptr);
        tamrik::LogManager::SetLogToConsole(true);
    }
    // The database first, as at start-up: the property table is the database's from then on.
    static void OpenDatabase() { ASSERT_NE(tamrik::DatabaseManager::Instance(), nullptr); }
    void AdvanceClock(int64_t seconds) { engine::WallClock::Advance(seconds * 1000000); }
    // Waits (bounded) until the event thread has taken every queued event and finished its pass.
    static bool WaitForQueueEmpty() {
        for (int i = 0; i < 400; ++i) {
            if (tamrik::EventSender::QueuedCount() == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return tamrik::EventSender::QueuedCount() == 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    RecordingBackend backend;
    ScriptedMeta meta;
    FacadeCalls facade;
};

}  // namespace shell_test
