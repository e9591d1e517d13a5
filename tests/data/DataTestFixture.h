// A fresh engine and player-data layer per test, on a real database file in the test's own
// data folder, with hand-driven clocks and recording links to the other subsystems.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/LogManager.h"
#include "core/SondryDateTime.h"
#include "data/DataLinks.h"
#include "data/DatabaseManager.h"
#include "data/PlayerData.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "support/EngineTest.h"

namespace data_test {

// Records what player data asks of the back end and the meta features.
struct RecordingBackend : tamrik::IDataBackend {
    bool connected = true;
    bool waitHackCheck = false;
    bool completeAtOnce = false;
    std::vector<std::function<void()>> inFlight;
    int sent = 0;
    std::vector<std::string>* calls = nullptr;

    bool IsThereConnection() override { return connected; }
    bool WaitHackCheck() override { return waitHackCheck; }
    void SendSyncInventory(std::function<void()> onComplete) override {
        ++sent;
        if (completeAtOnce) onComplete();
        else inFlight.push_back(std::move(onComplete));
    }
    void CompleteAll() {
        auto pending = std::move(inFlight);
        inFlight.clear();
        for (auto& f : pending) f();
    }
    void RefreshUser() override { Note("RefreshUser"); }
    void SwitchCloudUsers() override { Note("SwitchCloudUsers"); }
    void ClearCloudData() override { Note("ClearCloudData"); }
    void ResetFacebookFriendsHelper() override { Note("FacebookFriendsHelper.Reset"); }
    void ResetFBFriendsManager() override { Note("FBFriendsManager.Reset"); }
    void Note(const std::string& s) {
        if (calls) calls->push_back(s);
    }
};

struct RecordingMeta : tamrik::IDataMeta {
    int leagueFloor = 0;
    std::vector<std::string>* calls = nullptr;
    void ResetChests() override { Note("ChestHelper.Reset"); }
    void ResetChampionsLeague() override { Note("ChampionsLeagueHelper.Reset"); }
    void ResetEvents() override { Note("GeneralEventManager.Reset"); }
    int ChampionsLeagueFloor() override { return leagueFloor; }
    void ResetDailyBonus() override { Note("DailyBonusHelper.Reset"); }
    void Note(const std::string& s) {
        if (calls) calls->push_back(s);
    }
};

struct RecordingShell : tamrik::IDataShell {
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<std::pair<std::string, int>> earned;
    std::vector<int> coinClaims;
    bool payUser = false, rateUs = false, rewarded = false, interstitial = false;
    int fx = -1, music = -1;
    double realtimeSinceMark = 0;
    int marks = 0;

    void EarnVirtualCurrency(const std::string& name, int amount) override { earned.emplace_back(name, amount); }
    void Event(const std::string& name, const std::string& value) override { events.emplace_back(name, value); }
    bool IsPayUser() override { return payUser; }
    bool IsRateUs() override { return rateUs; }
    bool IsRewardedVideoLoaded() override { return rewarded; }
    bool IsInterstitialLoaded() override { return interstitial; }
    void CoinClaimSucceed(int amount) override { coinClaims.push_back(amount); }
    void MarkTime() override {
        ++marks;
        realtimeSinceMark = 0;
    }
    float RealtimeSinceMark() override { return float(realtimeSinceMark); }
    void SetFxEnabled(bool on) override { fx = on; }
    void SetMusicEnabled(bool on) override { music = on; }
};

class DataTest : public testing_support::EngineTest {
protected:
    // 2026-01-05T10:00:00Z, a Monday.
    static constexpr int64_t kStart = 1767607200LL * 1000000;

    void SetUp() override {
        EngineTest::SetUp();
        // Log lines go to the engine console, which the test records.
        tamrik::LogManager::SetLogToConsole(true);
        // No server time is known at the start of a test.
        tamrik::SondryDateTime::GoOffline();
        engine::WallClock::SetManual(kStart);
        engine::WallClock::SetManualLocalOffset(0);
        tamrik::DataLinks::SetBackend(&backend);
        tamrik::DataLinks::SetMeta(&meta);
        tamrik::DataLinks::SetShell(&shell);
    }
    void TearDown() override {
        EngineTest::TearDown();
    }

    // A new run of the game on the same data folder.
    void RestartGame() {
        tamrik::PlayerData::ResetStatics();
        Restart();
        engine::WallClock::SetManual(m_now);
    }
    void AdvanceClock(int64_t seconds) {
        m_now += seconds * 1000000;
        engine::WallClock::SetManual(m_now);
    }
    void SetClock(int64_t utcMicros) {
        m_now = utcMicros;
        engine::WallClock::SetManual(m_now);
    }

    std::string DbPath() const { return dataDir() + "/Tolm3DataBase.db"; }

    // Reads through a connection of its own, as another program would see the file.
    std::vector<std::vector<std::string>> RawQuery(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            ADD_FAILURE() << "cannot open " << DbPath();
            return rows;
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
            sqlite3_close(db);
            return rows;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto* t = sqlite3_column_text(st, i);
                row.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }
    std::string RawValue(const std::string& sql) {
        auto rows = RawQuery(sql);
        return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0];
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    RecordingBackend backend;
    RecordingMeta meta;
    RecordingShell shell;
    int64_t m_now = kStart;
};

}  // namespace data_test
