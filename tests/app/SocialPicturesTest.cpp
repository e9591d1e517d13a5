// Profile pictures through the social network's stand-in: the file and sprite cache, the
// fetch queue's limits, the picture checks; and the circular friend pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>

#include "ShellTestFixture.h"
#include "app/FacebookCircularImages.h"
#include "app/FacebookImageHelper.h"
#include "app/HelperLocator.h"
#include "data/DownloadManager.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "platform/SocialSdk.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;
using tamrik::FacebookImageHelper;

// Puts a scripted social SDK under the shell fixture, with the network reachable and a user logged
// in. Tests shape the answers through the SDK's script before a request and read its counters
// afterwards, which tells a picture that was fetched from one served out of memory or a file.
class SocialPicturesTest : public ShellTest {
protected:
    void SetUp() override {
        // The base resets the shell's process-wide state, so everything this class installs has to
        // come after it.
        ShellTest::SetUp();
        engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        sdk.SetLoggedIn(3600);
        platform::SocialSdk::Install(&sdk);
        // An empty scene, there only so that a test can change to it.
        engine::SceneManager::RegisterScene("Other", [] {});
    }
    void TearDown() override {
        // The installed pointer leads to a member of this test object, so it is taken back before
        // the object is destroyed.
        platform::SocialSdk::Install(nullptr);
        ShellTest::TearDown();
    }
    // Requests the picture and runs frames until the callback has run `calls` times.
    int Request(FacebookImageHelper& helper, const std::string& id, bool force, int frames = 10) {
        // The callback holds this counter by reference, so frames has to be large enough for the
        // answer to arrive before the function returns.
        int calls = 0;
        helper.SetFacebookImage(id, "/friends/img/", [&](engine::SpritePtr s, const std::string&) {
            ++calls;
            lastSprite = std::move(s);
        }, force);
        host().RunFrames(frames);
        return calls;
    }
    // Mirrors the folder that Request passes to the helper; a change to one needs the same change
    // in the other.
    std::string PictureFile(const std::string& id) const {
        return engine::Application::persistentDataPath() + "/friends/img/" + id + ".png";
    }

    platform::DesktopSocialSdk sdk;
    engine::SpritePtr lastSprite;
};

TEST_F(SocialPicturesTest, TheFirstRequestFetchesAndStoresTheSecondComesFromMemory) {
    FacebookImageHelper helper;
    EXPECT_EQ(Request(helper, "123", false), 1);
    EXPECT_TRUE(fs::exists(PictureFile("123")));
    ASSERT_TRUE(lastSprite);
    EXPECT_EQ(sdk.graphQueries.at(0), "123/picture?type=normal&width=100&height=100");
    const int fetches = sdk.graphRequests;
    lastSprite.reset();
    int calls = 0;
    // Called directly and not through Request, which runs frames before it returns the count and
    // so could not show that the callback ran inside the call. Callers must have their state ready
    // before they ask.
    helper.SetFacebookImage("123", "/friends/img/", [&](engine::SpritePtr s, const std::string&) {
        ++calls;
        lastSprite = s;
    }, false);
    EXPECT_EQ(calls, 1) << "answered inside the call";
    EXPECT_TRUE(lastSprite);
    // A fetch that had been queued would start within these frames, so the unchanged request count
    // shows that none was.
    host().RunFrames(5);
    EXPECT_EQ(sdk.graphRequests, fetches);
    // A forced update answers from memory and again with the fresh picture.
    EXPECT_EQ(Request(helper, "123", true), 2);
    EXPECT_EQ(sdk.graphRequests, fetches + 1);
}

TEST_F(SocialPicturesTest, AStoredFileServesANewRunWithoutAFetch) {
    {
        FacebookImageHelper first;
        ASSERT_EQ(Request(first, "77", false), 1);
    }
    FacebookImageHelper fresh;
    // Without this a sprite still in memory could answer, and the test would not show that the
    // stored file is enough.
    fresh.ClearCache();
    const int fetches = sdk.graphRequests;
    EXPECT_EQ(Request(fresh, "77", false), 1);
    EXPECT_EQ(sdk.graphRequests, fetches);
}

TEST_F(SocialPicturesTest, PictureShapesDecideWhatIsKept) {
    struct Case {
        int w, h;
        bool kept;
        int storedSide;
    };
    // Height over width decides: 160/100 = 1.6 is refused and 120/100 = 1.2 is kept, while a
    // picture as much wider than tall, 160 by 100, is kept too. What is kept is stored 100 pixels
    // wide, also when it came as 200 by 200.
    const Case cases[] = {{100, 160, false, 0}, {100, 120, true, 100}, {200, 200, true, 100}, {160, 100, true, 100}};
    int id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        FacebookImageHelper helper;
        sdk.script.pictureWidth = c.w;
        sdk.script.pictureHeight = c.h;
        // Each case gets its own id, 501 to 504, so that no file or sprite of an earlier case can
        // answer for it.
        const std::string sid = std::to_string(++id);
        // A refused picture brings no callback at all, rather than one with an empty sprite, so
        // silence is an outcome callers must expect.
        EXPECT_EQ(Request(helper, sid, false), c.kept ? 1 : 0);
        EXPECT_EQ(fs::exists(PictureFile(sid)), c.kept);
        if (!c.kept) continue;
        auto stored = engine::Bitmap::LoadFile(PictureFile(sid));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->width(), c.storedSide);
    }
}

TEST_F(SocialPicturesTest, AnIdThatIsNotDigitsIsRefused) {
    FacebookImageHelper helper;
    // The id becomes part of both the query path and the file name, where dots and slashes would
    // lead elsewhere. The update is forced so that the zero request count below is due to the id
    // and not to a cached picture.
    for (const char* id : {"../evil", "..", "1/2", "a"}) {
        EXPECT_EQ(Request(helper, id, true), 0) << id;
    }
    EXPECT_EQ(sdk.graphRequests, 0);
    // The first id, joined to /friends/img/, would climb one folder up and end here.
    EXPECT_FALSE(fs::exists(engine::Application::persistentDataPath() + "/friends/evil.png"));
    // The circular pictures refuse it too, and say so to their caller.
    std::optional<bool> ok;
    // The answer is expected inside the call, as no frame runs before ok is read. SetFacebookImage
    // differs: it drops such an id without running its callback.
    tamrik::FacebookImageUtils::SaveCircularImage("../x", [&](const std::string&, bool s) { ok = s; }, false);
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
}

TEST_F(SocialPicturesTest, NoConnectionAsksNothing) {
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    FacebookImageHelper helper;
    EXPECT_EQ(Request(helper, "9", false), 0);
    EXPECT_EQ(sdk.graphRequests, 0);
    // A request made offline takes none of the limited fetch places, so it cannot hold back later
    // ones.
    EXPECT_EQ(helper.runningFetches(), 0);
}

TEST_F(SocialPicturesTest, FetchesStartOnePerFrameAndNeverMoreThanTwentyAtOnce) {
    sdk.script.graphAnswerFrames = 40;
    FacebookImageHelper helper;
    for (int i = 0; i < 25; ++i)
        helper.SetFacebookImage(std::to_string(1000 + i), "/friends/img/", nullptr, false);
    // Answers take 40 frames and the loop runs 30, so no fetch ends while it runs. With one start
    // per frame the count climbs to 20 and stays there, leaving 5 of the 25 requests queued.
    int most = 0, previous = 0;
    for (int f = 0; f < 30; ++f) {
        host().RunFrame();
        most = std::max(most, helper.runningFetches());
        EXPECT_LE(sdk.graphRequests - previous, 1) << "one start per frame";
        previous = sdk.graphRequests;
    }
    EXPECT_EQ(most, FacebookImageHelper::maxConcurrentFetches);
    EXPECT_EQ(sdk.graphRequests, 20);
    // The first answers free places after about 40 frames, the last five then start and need 40
    // more, so 200 frames are enough for the queue to empty and its runner to stop.
    host().RunFrames(200);
    EXPECT_EQ(sdk.graphRequests, 25);
    EXPECT_EQ(helper.runningFetches(), 0);
    EXPECT_FALSE(helper.queueRunnerActive());
}

TEST_F(SocialPicturesTest, AFetchGivesItsPlaceUpAfterFiveSecondsAndALateAnswerIsStillUsed) {
    sdk.script.graphAnswerFrames = 60 * 7;  // 7 s at 60 frames a second
    FacebookImageHelper helper;
    int calls = 0;
    helper.SetFacebookImage("42", "/friends/img/", [&](engine::SpritePtr, const std::string&) { ++calls; }, false);
    // Six seconds lie between the five-second limit and the answer at seven: the place is already
    // free but the callback has not run. The two seconds added below pass the answer, which is
    // still stored and handed over because giving up the place does not cancel the request.
    host().RunFrames(60 * 6);
    EXPECT_EQ(helper.runningFetches(), 0);
    EXPECT_EQ(calls, 0);
    host().RunFrames(60 * 2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fs::exists(PictureFile("42")));
}

TEST_F(SocialPicturesTest, ASceneChangeThatStopsFetchesFreesTheirPlaces) {
    // The test runs only 12 frames, far short of this answer and of the five-second limit, so the
    // places can be freed by nothing but the scene change.
    sdk.script.graphAnswerFrames = 1000;
    FacebookImageHelper helper;
    for (int i = 0; i < 5; ++i) helper.SetFacebookImage(std::to_string(2000 + i), "/friends/img/", nullptr, false);
    // One start per frame means that ten frames are enough for all five fetches to be running.
    host().RunFrames(10);
    ASSERT_EQ(helper.runningFetches(), 5);
    engine::SceneManager::LoadScene("Other");
    host().RunFrames(2);
    EXPECT_EQ(helper.runningFetches(), 0);
}

// ---- circular pictures ----

TEST(CircularPictures, TheCutKeepsOnlyTheInsideOfTheCircle) {
    // A 200 by 100 picture keeps its size (the shorter side is 100); the circle is cut around
    // (100, 50).
    engine::Bitmap source(200, 100, 0x80123456u);
    // The rest of the picture is half transparent, so a kept pixel shows that its alpha was
    // raised: 0x80123456 must come out as 0xFF123456. The red column at x = 100 lands at x = 50,
    // because the square that is copied begins at x = 50 of the source.
    for (int y = 0; y < 100; ++y) source.at(100, y) = 0xFFFF0000u;  // the middle column
    const engine::Bitmap cut = tamrik::FacebookImageUtils::CutCircle(source);
    ASSERT_EQ(cut.width(), 100);
    ASSERT_EQ(cut.height(), 100);
    EXPECT_EQ(cut.at(50, 50), 0xFFFF0000u) << "the centre column, made opaque";
    EXPECT_EQ(cut.at(49, 50), 0xFF123456u);
    struct Px {
        int x, y;
        bool inside;
    };
    // A pixel is kept when its squared distance from (50, 50) is below 50² = 2500; exactly 2500 is
    // already outside. This is why row 0 and column 0 lose even their middle pixel.
    const Px pixels[] = {
        {50, 0, false},  // distance exactly 50, on the first copied row
        {50, 1, true},   // 49
        {0, 50, false},  // distance 50 to the left
        {1, 50, true},
        {0, 0, false},   // corners
        {99, 99, false},
        {85, 85, true},   // 35² + 35² = 2450 is inside ...
        {86, 86, false},  // ... 36² + 36² = 2592 is not
    };
    for (const Px& p : pixels) {
        const uint32_t px = cut.at(p.x, p.y);
        // Pixels outside must match whole, transparent with white colour channels rather than
        // black. Inside, only the alpha is compared, as the red column differs in colour from the
        // rest.
        if (p.inside) EXPECT_EQ(px >> 24, 0xFFu) << p.x << "," << p.y;
        else EXPECT_EQ(px, 0x00FFFFFFu) << p.x << "," << p.y;
    }
}

TEST(CircularPictures, LargerPicturesAreScaledToAShorterSideOf100) {
    // The shorter side goes from 300 to 100, a third. One plain colour keeps the expected centre
    // pixel independent of how the scaling blends neighbours.
    engine::Bitmap source(300, 600, 0xFF00FF00u);
    const engine::Bitmap cut = tamrik::FacebookImageUtils::CutCircle(source);
    EXPECT_EQ(cut.width(), 100);
    EXPECT_EQ(cut.at(50, 50), 0xFF00FF00u);
    EXPECT_EQ(cut.at(0, 0), 0x00FFFFFFu);
}

TEST_F(SocialPicturesTest, SaveCircularImageCutsDownloadsAndEveryCallerHearsOfIt) {
    auto& downloads = tamrik::DownloadManager::Instance();
    // Two downloaded pictures (one of them not a picture at all) and one never downloaded.
    fs::create_directories(tamrik::DownloadManager::DownloadsFolder());
    // Downloads are stored under the id with FB_ in front and no extension, while callers pass the
    // bare id.
    ASSERT_TRUE(engine::Bitmap(120, 120, 0xFF0000FFu).SavePNG(downloads.GetPath("FB_11")));
    { std::ofstream(downloads.GetPath("FB_12")) << "not a picture"; }
    std::map<std::string, bool> results;
    auto record = [&](const std::string& id, bool ok) { results[id] = ok; };
    // One call for each outcome: 11 can be read and cut, 12 cannot be decoded, 13 has no file.
    // Both failures still reach the callback, with false, and results is complete without a frame
    // being run.
    tamrik::FacebookImageUtils::SaveCircularImage("11", record, false);
    tamrik::FacebookImageUtils::SaveCircularImage("12", record, false);
    tamrik::FacebookImageUtils::SaveCircularImage("13", record, true);
    EXPECT_EQ(results, (std::map<std::string, bool>{{"11", true}, {"12", false}, {"13", false}}));
    EXPECT_TRUE(tamrik::FacebookImageUtils::IsImageProcessed("FB_11"));

    // The processed file becomes a sprite in the cache.
    tamrik::FacebookCircularImageProcessor processor;
    engine::SpritePtr got;
    bool completed = false;
    processor.OnSuccess = [&](engine::SpritePtr s, const std::string&) { got = s; };
    processor.OnComplete = [&] { completed = true; };
    // This step takes the bare id and relies on the processed file that the call for 11 made
    // above.
    processor.OnDownloadComplete("11", true);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name(), "DynamicFBSprite11");
    EXPECT_TRUE(completed);
    // The cache holds the very sprite given to OnSuccess, under the prefixed key, whereas the
    // sprite's name ends in the bare id.
    EXPECT_EQ(tamrik::FacebookImageCache::GetUserImage("FB_11"), got);

    tamrik::FacebookImageUtils::ClearFacebookImages();
    EXPECT_FALSE(tamrik::FacebookImageUtils::IsImageProcessed("FB_11"));
}

TEST_F(SocialPicturesTest, AnAlreadyProcessedPictureAnswersAtOnce) {
    fs::create_directories(tamrik::FacebookImageUtils::CircularImagesFolder());
    // The processed file is written by hand and nothing was downloaded, so success can come only
    // from finding this file.
    ASSERT_TRUE(engine::Bitmap(100, 100, 0xFF000000u)
                    .SavePNG((fs::path(tamrik::FacebookImageUtils::CircularImagesFolder()) / "FB_31").string()));
    std::optional<bool> ok;
    tamrik::FBImagesManager::Instance().DownloadUserImage("31", std::nullopt, [&](const std::string&, bool s) { ok = s; }, true,
                                                          false);
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
}

TEST_F(SocialPicturesTest, FriendPicturesAreFetchedOnlyOverHttpsAndNeverCarryAToken) {
    // An empty optional stands for a refused endpoint. Plain http passes only for the loopback
    // address, and an empty setting counts as no endpoint.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", std::nullopt},
        {"https://graph.example/", "https://graph.example/55/picture?type=large"},
        {"http://graph.example/", std::nullopt},
        {"ftp://graph.example/", std::nullopt},
        {"http://127.0.0.1:9000/", "http://127.0.0.1:9000/55/picture?type=large"},
    };
    for (const auto& [endpoint, address] : cases) {
        setenv("TAMRIK_GRAPH_ENDPOINT", endpoint, 1);
        // The whole address is compared, so anything added to the query, a token included, would
        // fail the test.
        EXPECT_EQ(tamrik::FBImagesManager::PictureAddress("55"), address) << endpoint;
    }
    // The variable belongs to the whole process and would reach later tests. The download below
    // also needs it gone, since without an endpoint there is no address to fetch from.
    unsetenv("TAMRIK_GRAPH_ENDPOINT");
    // A download that cannot be made reports its failure.
    std::optional<bool> ok;
    tamrik::FBImagesManager::Instance().DownloadUserImage("55", std::nullopt, [&](const std::string&, bool s) { ok = s; }, true,
                                                          false);
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
}

}  // namespace
}  // namespace shell_test
