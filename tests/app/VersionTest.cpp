// The app version bookkeeping at start-up and the comparisons of published versions.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/HelperLocator.h"
#include "app/VersionHelper.h"
#include "app/VersionUpgrade.h"
#include "data/DatabaseManager.h"
#include "data/SimpleDbPropertyDao.h"
#include "ShellTest.h"

namespace app_shell_test {
namespace {

using namespace tamrik;

// Runs the start-up version check and the version comparisons, then reads back their answers,
// flags, log lines and crash reports. The helpers seed and inspect two pieces of database state:
// the version row under KeyVersion and the TempInventory table. Both outlive ResetShell, so a test
// can simulate several starts in a row, and has to delete the version row itself when it wants a
// first start.
class VersionTest : public ShellTest {
protected:
    static std::optional<std::string> Stored() { return SimpleDbPropertyDao::Instance().FindValueByKey(VersionUpgrade::KeyVersion); }
    static void Store(const std::string& value) {
        SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(VersionUpgrade::KeyVersion, value);
    }
    static void MakeTempInventory() {
        // IF NOT EXISTS lets a test call this again while the table from an earlier step is still
        // there.
        DatabaseManager::Instance()->ExecuteUpdate("CREATE TABLE IF NOT EXISTS TempInventory (id INTEGER)");
    }
    static bool HasTempInventory() {
        auto rows = DatabaseManager::Instance()->ExecuteQuery(
            "SELECT name FROM sqlite_master WHERE type='table' AND name='TempInventory'");
        // A null result counts as no table, just like an empty one.
        return rows && !rows->Rows.empty();
    }
};

// Any difference between the stored and the running version counts as an upgrade, so 120 down to
// 110 sets IsUpgraded too. Stored text such as "1.0" is not a whole number and is handled like a
// first start.
TEST_F(VersionTest, StartsAreToldApartByTheStoredVersion) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        int version;
        // `steps` tells whether the check is expected to log its "OLD:" line.
        bool newInstall, upgraded, steps;
    };
    const Case cases[] = {
        {"first start", std::nullopt, 120, true, false, true},
        {"same version", "120", 120, false, false, false},
        {"stored text not a number", "1.0", 120, true, false, true},
        {"upgrade", "110", 120, false, true, true},
        {"going down", "120", 110, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetShell();
        // The log is emptied per row, so the "same version" row, which expects no "OLD:" line,
        // cannot find the one from the row before.
        m_log->Clear();
        if (c.stored) Store(*c.stored);
        VersionUpgrade& upgrade = VersionUpgrade::Instance();
        upgrade.CheckVersionUpgrade(c.version);
        EXPECT_EQ(upgrade.IsNewInstall, c.newInstall);
        EXPECT_EQ(upgrade.IsUpgraded, c.upgraded);
        EXPECT_EQ(Logged("OLD:"), c.steps);
        // The running version is stored in every row, even after going down: 120 to 110 leaves
        // "110".
        EXPECT_EQ(Stored(), std::optional<std::string>(std::to_string(c.version)));
        SimpleDbPropertyDao::Instance().DeleteByKey(VersionUpgrade::KeyVersion);
    }
}

// The table is dropped when the old version lies below 10000 and the new one above it. 120 to 110
// stays below, 0 to 10001 crosses, and 10001 to 10002 starts above.
TEST_F(VersionTest, TheOldInventoryTableGoesOnlyWhenCrossingVersionTenThousand) {
    MakeTempInventory();
    Store("120");
    VersionUpgrade::Instance().CheckVersionUpgrade(110);
    EXPECT_TRUE(HasTempInventory());

    ResetShell();
    MakeTempInventory();
    // Without this delete the check would start from the 110 stored by the first part, and the log
    // would not say "OLD:0".
    SimpleDbPropertyDao::Instance().DeleteByKey(VersionUpgrade::KeyVersion);
    VersionUpgrade::Instance().CheckVersionUpgrade(10001);  // first start, old counts as 0
    EXPECT_FALSE(HasTempInventory());
    EXPECT_TRUE(Logged("OLD:0 NEW:10001"));

    MakeTempInventory();
    ResetShell();
    VersionUpgrade::Instance().CheckVersionUpgrade(10002);  // 10001 to 10002: no crossing
    EXPECT_TRUE(HasTempInventory());
}

// The -1 is turned away before anything is written, so the row keeps "120" and the next valid
// start still compares against it.
TEST_F(VersionTest, AVersionThatIsNoNumberSkipsTheWholeCheck) {
    Store("120");
    VersionUpgrade::Instance().CheckVersionUpgrade(-1);
    EXPECT_EQ(Stored(), std::optional<std::string>("120"));
    EXPECT_FALSE(VersionUpgrade::Instance().IsNewInstall);
}

TEST_F(VersionTest, PublishedVersionsCompareByTheirNumbers) {
    struct Case {
        std::optional<std::string> a, b;
        bool newer;
    };
    // Parts compare as numbers, so 1.2 is older than 1.10 although text order says otherwise. A
    // missing part counts as zero, which makes "1" equal to "1.0" but older than "1.0.1". A null
    // on either side answers false.
    const Case cases[] = {
        {"1", "1.0", false},     {"1.2", "1.10", true},  {"1.10", "1.2", false}, {"2.0.1", "2.0.2", true},
        {std::nullopt, "1.0", false}, {"1.0", std::nullopt, false}, {"1.0", "1.0.1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionHelper::IsServerVersionNewer(c.a, c.b), c.newer) << c.a.value_or("null") << " vs " << c.b.value_or("null");
    // A null version is an ordinary case and must not produce a crash report.
    EXPECT_TRUE(HelperLocator::GetCrashReportHelper().exceptions().empty());

    // Here the first argument has to be the greater one for a true answer, the reverse of
    // IsServerVersionNewer.
    EXPECT_TRUE(VersionHelper::IsForceUpdateRequired(std::string("1.3"), std::string("1.2")));
    EXPECT_FALSE(VersionHelper::IsForceUpdateRequired(std::string("1.2"), std::string("1.3")));
    EXPECT_FALSE(VersionHelper::IsForceUpdateRequired(std::nullopt, std::string("1.3")));
}

TEST_F(VersionTest, AMalformedVersionIsReportedAndAnswersFalse) {
    EXPECT_FALSE(VersionHelper::IsServerVersionNewer(std::string("1.x"), std::string("1.2")));
    EXPECT_FALSE(VersionHelper::IsForceUpdateRequired(std::string("1.2.3.4.5"), std::string("1.2")));
    const auto& reports = HelperLocator::GetCrashReportHelper().exceptions();
    // Each failed call leaves exactly one report, in call order, and the caller sees only false.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].operation, "IsServerVersionNewer");
    EXPECT_EQ(reports[1].operation, "IsForceUpdateRequired");
}

TEST_F(VersionTest, AnUpdateIsDueOnlyForLevelsBeyondTheLastOne) {
    EXPECT_FALSE(VersionHelper::ShouldUpdate()) << "nothing published is known";
    VersionHelper::LatestAndroidVersion = "2.0";
    // The boundary is exclusive: level 2340 is not yet due, 2341 is the first that is.
    for (const auto& [level, due] : {std::pair<const char*, bool>{"2340", false}, {"2341", true}, {"3000", true}}) {
        VersionHelper::LatestAndroidLevel = level;
        EXPECT_EQ(VersionHelper::ShouldUpdate(), due) << level;
    }
    VersionHelper::LatestAndroidLevel = "abc";
    EXPECT_FALSE(VersionHelper::ShouldUpdate());
    // The single report belongs to "abc"; neither the unset values nor the three numeric levels
    // reported anything.
    ASSERT_EQ(HelperLocator::GetCrashReportHelper().exceptions().size(), 1u);
    EXPECT_EQ(HelperLocator::GetCrashReportHelper().exceptions()[0].operation, "ShouldUpdate");
    EXPECT_TRUE(Logged("VersionHelper > Can not check: "));

    EXPECT_FALSE(VersionHelper::ShouldForceUpdate());
    VersionHelper::LatestAndroidSuggestedMinLevel.emplace("x");
    EXPECT_FALSE(VersionHelper::IsUpdateSuggestedForAllUsers());
    // True needs both a false first argument and a second one of at least 2750, so 2749 just
    // misses.
    EXPECT_TRUE(VersionHelper::ShouldAskForVersion(false, 2750));
    EXPECT_FALSE(VersionHelper::ShouldAskForVersion(true, 2750));
    EXPECT_FALSE(VersionHelper::ShouldAskForVersion(false, 2749));
}

TEST_F(VersionTest, WithoutAStorePageTheUpdateActionOpensNothingAndSaysWhy) {
    VersionHelper::UpdateAction();
    EXPECT_TRUE(Logged("Directing user to Store for update!"));
    EXPECT_TRUE(Logged("The store page is not set"));
}

}  // namespace
}  // namespace app_shell_test
