// The account's cloud record: built for a plain and a linked account, read back on a new
// device, broken records, tokens holding ':' and tokens kept out of the log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ShellTestFixture.h"
#include "app/BackendServices.h"
#include "app/CloudService.h"
#include "app/ShellBackendLinks.h"
#include "app/SondryNativeTools.h"
#include "core/CoreLinks.h"
#include "data/ResetManager.h"
#include "data/UserIdHelper.h"
#include "platform/CloudStore.h"

using namespace tamrik;

namespace {

class CloudRecordTest : public shell_test::ShellTest {};

TEST_F(CloudRecordTest, APlainAndALinkedAccountWriteTheirRecordAndANewDeviceReadsItBack) {
    UserIdHelper& ids = UserIdHelper::Instance();
    ids.SetUserId(42);
    ids.SetToken(std::string("tok42"));
    CloudService service;
    ASSERT_EQ(service.BuildCloudRecord(), std::optional<std::string>(":42:tok42:0::"));

    // Linked: the device user 42 is kept as the old user, the account is now 77 with f9.
    ids.SetOldUserId(42);
    ids.SetOldUserToken(std::string("tok42"));
    ids.SetUserId(77);
    ids.SetToken(std::string("tok77"));
    ids.SetFacebookId(std::string("f9"));
    service.UpdateCloudData();
    const std::string linked = "fb:42:tok42:77:tok77:f9";
    EXPECT_EQ(platform::CloudStore::Read(CloudService::kCloudKey), std::optional<std::string>(linked));
    EXPECT_EQ(CoreLinks::Properties().FindValueByKey(CloudService::kCloudKey), std::optional<std::string>(linked));

    // A new device: the record makes the second user active and keeps the first as the old one.
    ids.SetOldUserId(0);
    ids.SetUserId(0);
    CloudService fresh;
    fresh.OnCloudDataReceived(linked);
    EXPECT_TRUE(fresh.IsReady());
    EXPECT_TRUE(fresh.SecondUserActive());
    EXPECT_EQ(fresh.ActiveCloudUser().UserId, 77);
    EXPECT_EQ(fresh.ActiveCloudUser().UserToken, "tok77");
    EXPECT_EQ(ids.OldUserId(), 42);
    fresh.SwitchCloudUsers();
    EXPECT_EQ(fresh.ActiveCloudUser().UserId, 42);

    // Clearing empties the platform's record only.
    fresh.ClearCloudData();
    EXPECT_EQ(platform::CloudStore::Read(CloudService::kCloudKey), std::optional<std::string>(""));
    EXPECT_EQ(CoreLinks::Properties().FindValueByKey(CloudService::kCloudKey), std::optional<std::string>(linked));
}

TEST_F(CloudRecordTest, RecordsAreReadFieldByFieldAndABrokenOneKeepsWhatWasRead) {
    struct Row {
        const char* record;
        bool secondActive;
        int64_t active;
        const char* activeToken;
        bool warning;
    };
    const Row rows[] = {
        {":42:tok:0::", false, 42, "tok", false},
        {"fb:42:tok42:77:tok77:f9", true, 77, "tok77", false},
        {"fb:5", true, 0, "", true},                 // too few fields
        {":abc:tok:0::", false, 0, "tok", false},    // an id that is not a number
        {":42:a%3Ab%25c:0::", false, 42, "a:b%c", false},
    };
    for (const Row& r : rows) {
        CloudService service;
        service.ParseCloudData(r.record);
        EXPECT_EQ(service.SecondUserActive(), r.secondActive) << r.record;
        EXPECT_EQ(service.ActiveCloudUser().UserId, r.active) << r.record;
        EXPECT_EQ(service.ActiveCloudUser().UserToken, r.activeToken) << r.record;
        EXPECT_EQ(m_log->Contains("Exception on parsing cloud data"), r.warning) << r.record;
        m_log->Clear();
    }
}

TEST_F(CloudRecordTest, ATokenHoldingAColonSurvivesAndNoTokenReachesTheLog) {
    UserIdHelper& ids = UserIdHelper::Instance();
    ids.SetUserId(9);
    ids.SetToken(std::string("se:cr%et"));
    CloudService service;
    service.UpdateCloudData();
    const std::optional<std::string> record = platform::CloudStore::Read(CloudService::kCloudKey);
    ASSERT_TRUE(record);
    ids.SetUserId(0);
    CloudService restored;
    restored.OnCloudDataReceived(*record);
    EXPECT_EQ(restored.ActiveCloudUser().UserId, 9);
    EXPECT_EQ(restored.ActiveCloudUser().UserToken, "se:cr%et");
    EXPECT_TRUE(m_log->Contains("Update cloud data on user change: :9:***:0::"));
    EXPECT_TRUE(m_log->Contains("Cloud data is received: :9:***:0::"));
    EXPECT_FALSE(m_log->Contains("se:cr")) << "a token in the log";
    struct stat st {};
    ASSERT_EQ(::stat(platform::CloudStore::FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the record's file holds tokens: its owner's only";
    EXPECT_FALSE(m_log->Contains("se%3Acr")) << "a token in the log";
}

TEST_F(CloudRecordTest, AWipeOfThePlayersDataLeavesNoAccountForTheNextLogin) {
    // As after a "deleted user" answer: the next login must not ask for the wiped account.
    BackendServices::Install();
    SondryNativeTools::Instance().StartCloudService();
    auto* service = dynamic_cast<CloudService*>(SondryNativeTools::Instance().CloudService());
    ASSERT_NE(service, nullptr);
    service->OnCloudDataReceived("fb:42:tok42:77:tok77:f9");
    ShellBackendLinks links;
    ASSERT_EQ(links.CloudUserId(), 77);
    ASSERT_TRUE(ResetManager::WipeAll());
    EXPECT_EQ(links.CloudUserId(), 0);
    EXPECT_FALSE(links.CloudUserToken());
    EXPECT_EQ(platform::CloudStore::Read(CloudService::kCloudKey), std::optional<std::string>(""));
    EXPECT_FALSE(CoreLinks::Properties().FindValueByKey(CloudService::kCloudKey));
}

}  // namespace
