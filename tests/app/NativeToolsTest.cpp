// The native tools: the private folder, the forced-update bookkeeping, the cloud record read
// through the platform's message and the cloud service started on it.
#include <filesystem>
#include <fstream>

#include "ShellTestFixture.h"
#include "app/AndroidSondryNativeTools.h"
#include "app/CloudService.h"
#include "data/UserIdHelper.h"
#include "platform/CloudStore.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformMessages.h"

using namespace tamrik;

namespace {
// Exercises the platform tools: the data folder they report, the shown-before flag of the forced
// update, and the cloud record with the service built on it. A cloud read is answered by a
// platform message on a later frame, so a test asks, runs a frame and then checks. The service
// passes on what it finds as an analytics event, which adds a wait for the event queue.
class NativeToolsTest : public shell_test::ShellTest {};
}  // namespace

TEST_F(NativeToolsTest, ThePrivateFolderIsTheDataFolderOnEveryCall) {
    ISondryNativeTools& tools = SondryNativeTools::Instance();
    EXPECT_EQ(&SondryNativeTools::Instance(), &tools);
    EXPECT_EQ(tools.GetPrivateFolder(), dataDir());
    EXPECT_EQ(tools.GetPrivateFolder(), tools.GetPrivateFolder());
    EXPECT_NE(engine::GameObject::Find(NativeToolsSupport::kProxyObjectName), nullptr);
    EXPECT_TRUE(m_log->Contains("Internal storage path is: " + dataDir()));
}

TEST_F(NativeToolsTest, CancellingAForcedUpdateMessageNeedsOneShownBefore) {
    auto& tools = static_cast<NativeToolsSupport&>(SondryNativeTools::Instance());
    // A cancel with nothing shown leaves the state at 0; the same call after a show clears the
    // flag.
    tools.CancelForceUpdateMessage();
    EXPECT_FALSE(tools.ForceUpdateMessageWasDisplayingBefore());
    EXPECT_EQ(tools.forceUpdateState(), 0);
    tools.ShowForceUpdateMessage();
    EXPECT_TRUE(tools.ForceUpdateMessageWasDisplayingBefore());
    tools.CancelForceUpdateMessage();
    EXPECT_FALSE(tools.ForceUpdateMessageWasDisplayingBefore());
    EXPECT_FALSE(tools.CanShowNativeReviewPopup());
    EXPECT_FALSE(tools.ShowNativeReviewPopup());
}

TEST_F(NativeToolsTest, TheCloudRecordReachesOnlyTheLatestReader) {
    ISondryNativeTools& tools = SondryNativeTools::Instance();
    // A record the platform sends before anyone asked reaches no one.
    platform::PlatformMessages::Send(platform::CloudStore::kProxyObject, platform::CloudStore::kRestoreMessage, "early");
    host().RunFrames(1);

    tools.WriteDataToCloud("CloudUser", "{\"id\":5}");
    std::vector<std::string> first, second;
    tools.ReadDataFromCloud("CloudUser", [&](const std::string& t) { first.push_back(t); });
    // The second read takes the place of the first, whose callback is then not run. Both vectors
    // are captured by reference and so must outlive the frame that delivers the answer.
    tools.ReadDataFromCloud("CloudUser", [&](const std::string& t) { second.push_back(t); });
    EXPECT_TRUE(second.empty());  // the answer comes as a platform message, on a later frame
    host().RunFrames(1);
    EXPECT_TRUE(first.empty());
    ASSERT_FALSE(second.empty());
    // Two reads were made, so the callback may run more than once; the last text is the one
    // compared.
    EXPECT_EQ(second.back(), "{\"id\":5}");
}

TEST_F(NativeToolsTest, AnUnreadableCloudFileIsNeverOverwritten) {
    {
        // The inner block closes the stream, so the text is on disk before the write is tried.
        std::ofstream out(platform::CloudStore::FilePath());
        out << "not json";
    }
    SondryNativeTools::Instance().WriteDataToCloud("CloudUser", "x");
    EXPECT_EQ(platform::PlatformFiles::ReadAll(platform::CloudStore::FilePath()), "not json");
    EXPECT_EQ(platform::CloudStore::Read("CloudUser"), std::nullopt);
    EXPECT_TRUE(m_log->Contains("is not a JSON object"));
}

TEST_F(NativeToolsTest, TheCloudServiceReportsABackupFoundForAPlayerWithAnId) {
    UserIdHelper::Instance().SetUserId(8812);
    VyxAnalytics::Init();
    platform::CloudStore::Write(CloudService::kCloudKey, "{\"user\":8812}");
    ISondryNativeTools& tools = SondryNativeTools::Instance();
    EXPECT_EQ(tools.CloudService(), nullptr);
    tools.StartCloudService();
    ICloudService* service = tools.CloudService();
    ASSERT_NE(service, nullptr);
    tools.StartCloudService();
    EXPECT_EQ(tools.CloudService(), service);  // made once
    // The order matters: the frame delivers the record to the service, which queues the event, and
    // only then is there something in the queue to wait for.
    host().RunFrames(1);
    ASSERT_TRUE(WaitForQueueEmpty());
    ASSERT_EQ(facade.EventNames(), std::vector<std::string>{"CloudBackup"});
    EXPECT_EQ(facade.Of("SendEvent")[0].args[3], "8812");

    // Cleared, the record reads as empty and raises nothing more.
    service->ClearCloudData();
    EXPECT_EQ(platform::CloudStore::Read(CloudService::kCloudKey), "");
}
