// A fresh player-data layer per test on a real database file, with the hand-driven wall
// clock, the timed events' hub, and helpers to define events as the back end would.
#pragma once

#include <string>

#include "support/EventRows.h"
#include "app/HelperLocator.h"
#include "data/DataTestFixture.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "level/WGameSettings.h"
#include "meta/MetaHelpers.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/GeneralEventManager.h"

namespace meta_test {

namespace pb = zorbel::protobuf::message;
using tamrik::GeneralEventManager;

inline pb::EventData Event(int64_t id, int32_t type, int64_t duration, int32_t filter = 15, int32_t version = 1) {
    return testing_support::EventRow(id, type, duration, filter, version);
}

class MetaTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The real event helpers, as the start-up installs them.
        static tamrik::MetaHelperMaker helpers;
        tamrik::HelperFactory::SetEventHelperMaker(&helpers);
        tamrik::UserIdHelper::Instance().SetUserId(4242);
        tamrik::WGameSettings::isMainland = false;
        tamrik::WGameSettings::maxCanRewardLifeInboxCount = 6;
    }
    void TearDown() override {
        tamrik::WGameSettings::isMainland = false;
        DataTest::TearDown();
    }
    static GeneralEventManager& Hub() { return GeneralEventManager::Instance(); }
    static tamrik::EventDataHelper& Events() { return tamrik::EventDataHelper::Instance(); }
    // The player has won every level up to `level`.
    static void SetHighestWon(int level) {
        if (level > 0) {
            ASSERT_TRUE(tamrik::LevelHelper::Instance().SaveOrUpdateLevel(level, 1000, 1));
        }
    }
    static std::optional<std::string> Stored(const std::string& key) { return tamrik::SimpleDbPropertyDao::Instance().FindValueByKey(key); }
    int CountLog(const std::string& needle) const {
        int n = 0;
        for (const std::string& line : m_log->messages())
            if (line.find(needle) != std::string::npos) ++n;
        return n;
    }
    static int64_t NowSeconds() { return engine::WallClock::UtcNowMicros() / 1000000; }
};

}  // namespace meta_test
