// The download registry.
#include "DataTestFixture.h"
#include <set>

#include "data/DownloadManager.h"

using namespace tamrik;
using data_test::DataTest;

// The same purpose and version again returns true but starts nothing new. Another version takes
// over the entry under the same key, so there is still one download, now with the 1b.png address.
// Being registered does not count as downloaded.
TEST_F(DataTest, APurposeIsRegisteredOnceAndReRegisteredForANewVersion) {
    auto& dm = DownloadManager::Instance();
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() + "/KtDownloads"));
    EXPECT_TRUE(dm.StartOrResumeDownload("pic_1", "https://example.invalid/1.png", "v1"));
    EXPECT_TRUE(dm.StartOrResumeDownload("pic_1", "https://example.invalid/1.png", "v1"));
    EXPECT_TRUE(m_log->Contains("Download already in progress for purpose 'pic_1'"));
    dm.StartOrResumeDownload("pic_1", "https://example.invalid/1b.png", "v2");
    EXPECT_TRUE(m_log->Contains("will be cancelled due to new version download."));
    ASSERT_EQ(dm.DownloadsInProgress().size(), 1u);
    EXPECT_EQ(dm.DownloadsInProgress().at("pic_1").UrlAndVersion.Url, "https://example.invalid/1b.png");
    EXPECT_FALSE(dm.HasDownloaded("pic_1"));
}

// The prefix is passed by pointer so that null can mean "everything". With "friend_" the entries
// friend_1 and friend_2 go and "me" stays.
TEST_F(DataTest, AbortAllRemovesByPrefixOrEverything) {
    auto& dm = DownloadManager::Instance();
    for (const char* p : {"friend_1", "friend_2", "me"}) dm.StartOrResumeDownload(p, "u", "1");
    std::string prefix = "friend_";
    dm.AbortAll(&prefix);
    ASSERT_EQ(dm.DownloadsInProgress().size(), 1u);
    EXPECT_EQ(dm.DownloadsInProgress().count("me"), 1u);
    dm.AbortAll(nullptr);
    EXPECT_TRUE(dm.DownloadsInProgress().empty());
}

TEST_F(DataTest, ProgressEndsDoneWithNothingLeftOnceEachPurposeHadItsFrame) {
    auto& dm = DownloadManager::Instance();
    std::vector<std::pair<int, int>> progress;
    std::vector<bool> done;
    auto purposes = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a", "b"});
    // Each purpose takes one step that yields, so two purposes give two true results and the third
    // step reports and ends. Progress is reported once, as 0 of 0, since nothing is being
    // downloaded.
    engine::Routine r = dm.ShowProgress([&](int d, int t) { progress.emplace_back(d, t); }, [&](bool ok) { done.push_back(ok); }, purposes);
    EXPECT_TRUE(r.MoveNext());
    EXPECT_TRUE(r.MoveNext());
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(r.MoveNext()) << "ends on its third step";
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(done, std::vector<bool>{true});

    // No purposes at all: done at once, on the first step.
    std::vector<bool> noneLeft;
    engine::Routine zero = dm.ShowProgress(nullptr, [&](bool ok) { noneLeft.push_back(ok); },
                                           std::make_shared<const std::vector<std::string>>());
    EXPECT_FALSE(zero.MoveNext());
    EXPECT_EQ(noneLeft, std::vector<bool>{true});

    std::vector<bool> none;
    // A null list is not an empty one: it ends at once with false, where the empty list above ends
    // with true.
    engine::Routine empty = dm.ShowProgress(nullptr, [&](bool ok) { none.push_back(ok); }, nullptr);
    EXPECT_FALSE(empty.MoveNext());
    EXPECT_EQ(none, std::vector<bool>{false});
}

TEST_F(DataTest, PathsOfPurposesStayInsideTheDownloadFolder) {
    auto& dm = DownloadManager::Instance();
    // The folder is resolved in the same way as the paths below, or a symbolic link above the data
    // folder would make equal places compare as different.
    std::string folder = std::filesystem::weakly_canonical(dataDir() + "/KtDownloads").string();
    std::set<std::string> seen;
    for (std::string purpose : {"pic_1", "pic_2", "../escape", "/etc/passwd", "a/b", "..", ".hidden", "", "a\\b", "x%2Fy"}) {
        std::string path = dm.GetPath(purpose);
        auto resolved = std::filesystem::weakly_canonical(path);
        EXPECT_EQ(resolved.parent_path().string(), folder) << purpose << " -> " << path;
        EXPECT_TRUE(seen.insert(path).second) << "two purposes share " << path;
    }
    DownloadMetaData meta(std::nullopt, "u", 0, "1", "pic_1", 0, 0, "");
    // The flag selects the unfinished file, which is the final path with ".temp" added, so both
    // lie in the same folder.
    EXPECT_EQ(DownloadManager::PathForDownload(meta, true), dm.GetPath("pic_1") + ".temp");
    EXPECT_EQ(DownloadManager::PathForDownload(meta, false), dm.GetPath("pic_1"));
}
