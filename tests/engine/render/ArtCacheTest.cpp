// The art cache gives back exactly the picture kept under a key and size, nothing for another
// key, size, build or a spoiled file (which is refused with a logged error, drawn again and
// kept anew), keeps each build's pictures apart (and clears out other builds' stale folders),
// never shows a reader half of a file another process is writing, and drawn sprites read from
// it are the pictures their drawing makes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/render/ArtCache.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

Bitmap Pattern(int w, int h, uint32_t seed) {
    Bitmap img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y) = (seed * 2654435761u) ^ uint32_t(x * 7919 + y * 104729);
    return img;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + size_t(a.width()) * size_t(a.height()), b.data());
}

// The cache's files (not its temporaries) in a folder.
std::vector<fs::path> Entries(const std::string& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".px") out.push_back(e.path());
    return out;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

const std::string kBuildA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
const std::string kBuildB = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";

struct ArtCacheTest : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    void TearDown() override {
        ArtCache::Close();
        Sprites::ClearCache();
    }
};

TEST_F(ArtCacheTest, GivesBackWhatWasKeptAndNothingElse) {
    ASSERT_FALSE(ArtCache::BuildId().empty());
    EXPECT_FALSE(ArtCache::Find("a", 4, 4)) << "closed: nothing";
    ASSERT_TRUE(ArtCache::Open(dir.path()));
    EXPECT_EQ(ArtCache::folder(), (fs::path(dir.path()) / ArtCache::BuildId()).string());
    const Bitmap a = Pattern(13, 7, 1);
    ArtCache::Keep("drawn:A", a);
    auto back = ArtCache::Find("drawn:A", 13, 7);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(*back, a));
    EXPECT_FALSE(ArtCache::Find("drawn:B", 13, 7));
    EXPECT_FALSE(ArtCache::Find("drawn:A", 7, 13));
    // Keeping again under the key replaces the picture; one seen through a mapping taken
    // before stays the picture it was.
    auto mapped = ArtCache::Map("drawn:A", 13, 7);
    ASSERT_TRUE(mapped);
    const Bitmap b = Pattern(13, 7, 2);
    ArtCache::Keep("drawn:A", b);
    EXPECT_TRUE(SamePixels(*ArtCache::Find("drawn:A", 13, 7), b));
    EXPECT_TRUE(std::equal(a.data(), a.data() + 13 * 7, mapped->pixels()));
    EXPECT_TRUE(std::equal(b.data(), b.data() + 13 * 7, ArtCache::Map("drawn:A", 13, 7)->pixels()));
    EXPECT_EQ(Entries(ArtCache::folder()).size(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 0) << "a missing picture is no fault";
}

// Each way a file can be spoiled: the picture is refused with a logged error, drawn again,
// kept anew in the file's place (the next run reads it), and the other pictures stay.
TEST_F(ArtCacheTest, SpoiledFilesAreRefusedLoggedDrawnAgainAndReplaced) {
    struct Spoil {
        const char* what;
        std::function<void(std::string&)> change;
    };
    const Spoil spoils[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"head cut", [](std::string& b) { b.resize(10); }},
        {"one byte short", [](std::string& b) { b.pop_back(); }},
        {"bytes appended", [](std::string& b) { b += "xx"; }},
        {"one pixel bit flipped", [](std::string& b) { b[b.size() - 37] ^= 0x10; }},
        {"a byte of the key changed", [](std::string& b) { b[28 + 40 + 3] ^= 0x01; }},
        {"another magic word", [](std::string& b) { b[0] ^= 0x20; }},
        {"another layout", [](std::string& b) { b[4] ^= 0x40; }},
        {"another size in the head", [](std::string& b) { b[8] ^= 0x01; }},
        {"another file's bytes", [](std::string& b) { b.assign(b.size(), '\x5a'); }},
    };
    ASSERT_TRUE(ArtCache::Open(dir.path(), kBuildA));
    ArtCache::Keep("drawn:Other", Pattern(9, 9, 3));
    int n = 0;
    for (const Spoil& spoil : spoils) {
        SCOPED_TRACE(spoil.what);
        const std::string name = "Test/Spoiled" + std::to_string(n++);
        int draws = 0;
        Sprites::RegisterTexture(name, 40, 30, [&draws](Bitmap& img) {
            ++draws;
            img = Pattern(40, 30, 11);
        });
        const Bitmap drawn = Sprites::LoadTexture(name)->image();
        ASSERT_EQ(draws, 1);
        fs::path file;
        for (const auto& p : Entries(ArtCache::folder()))
            if (ReadAll(p).find(name) != std::string::npos) file = p;
        ASSERT_FALSE(file.empty());
        std::string bytes = ReadAll(file);
        spoil.change(bytes);
        WriteAll(file, bytes);

        log.Clear();
        Sprites::ClearCache();
        EXPECT_TRUE(SamePixels(Sprites::LoadTexture(name)->image(), drawn));
        EXPECT_EQ(draws, 2) << "drawn again";
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains("art cache file " + file.string() + " is refused"));

        log.Clear();
        Sprites::ClearCache();
        EXPECT_TRUE(SamePixels(Sprites::LoadTexture(name)->image(), drawn));
        EXPECT_EQ(draws, 2) << "kept anew in the spoiled file's place";
        EXPECT_EQ(log.Count(LogType::Error), 0);
    }
    auto other = ArtCache::Find("drawn:Other", 9, 9);
    ASSERT_TRUE(other) << "the other pictures are not lost";
    EXPECT_TRUE(SamePixels(*other, Pattern(9, 9, 3)));
}

TEST_F(ArtCacheTest, AnotherBuildNeverReadsThePictures) {
    ASSERT_TRUE(ArtCache::Open(dir.path(), kBuildA));
    ArtCache::Keep("drawn:A", Pattern(20, 10, 1));
    const fs::path fileA = Entries(ArtCache::folder()).at(0);
    ASSERT_TRUE(ArtCache::Open(dir.path(), kBuildB));
    EXPECT_EQ(ArtCache::folder(), (fs::path(dir.path()) / kBuildB).string());
    EXPECT_FALSE(ArtCache::Find("drawn:A", 20, 10)) << "a new build draws its art itself";
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // Even a file of the other build put in this build's folder is not read as its own.
    fs::copy_file(fileA, fs::path(ArtCache::folder()) / fileA.filename());
    EXPECT_FALSE(ArtCache::Find("drawn:A", 20, 10));
    EXPECT_TRUE(log.Contains("made by another build"));
    // The first build, opened again, still has its picture (its folder was written just now).
    ASSERT_TRUE(ArtCache::Open(dir.path(), kBuildA));
    auto back = ArtCache::Find("drawn:A", 20, 10);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(*back, Pattern(20, 10, 1)));
    EXPECT_FALSE(ArtCache::Open(dir.path(), "../escape")) << "a build id is hex digits, never a path";
    EXPECT_FALSE(ArtCache::Open(dir.path(), ""));
}

TEST_F(ArtCacheTest, OpeningRemovesOnlyOtherBuildsStaleFoldersAndOldTemporaries) {
    const fs::path old = fs::path(dir.path()) / "00000000deadbeef00000000";
    const fs::path recent = fs::path(dir.path()) / "11111111cafef00d11111111";
    const fs::path mine = fs::path(dir.path()) / "not-a-build";
    const fs::path own = fs::path(dir.path()) / kBuildA;
    for (const auto& p : {old, recent, mine, own}) fs::create_directories(p);
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    fs::last_write_time(old, longAgo);
    fs::last_write_time(mine, longAgo);
    const fs::path leftover = own / "0123-4x4.px.tmp-99999-1";
    const fs::path writing = own / "0123-4x4.px.tmp-99998-1";
    WriteAll(leftover, "half");
    WriteAll(writing, "half");
    fs::last_write_time(leftover, longAgo);
    ASSERT_TRUE(ArtCache::Open(dir.path(), kBuildA));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(recent)) << "a build just replaced may still be writing there";
    EXPECT_TRUE(fs::exists(mine)) << "not a build's folder";
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(writing)) << "another process may be writing it now";
}

// Processes keep the same pictures at once while this one reads them: a reader finds one of
// the pictures whole or nothing, never a file being written (which it would refuse, logged).
TEST_F(ArtCacheTest, ReadersNeverSeeAFileBeingWritten) {
    ASSERT_TRUE(ArtCache::Open(dir.path(), kBuildA));
    const int w = 400, h = 300;
    std::vector<Bitmap> pictures;
    for (uint32_t seed = 1; seed <= 4; ++seed) pictures.push_back(Pattern(w, h, seed));
    std::vector<pid_t> writers;
    for (int k = 0; k < 4; ++k) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int round = 0; round < 40; ++round) ArtCache::Keep("drawn:Shared", pictures[size_t((k + round) % 4)]);
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    int found = 0, reads = 0;
    bool wrong = false;
    for (bool running = true; running;) {
        running = false;
        for (pid_t pid : writers) running = running || ::waitpid(pid, nullptr, WNOHANG) == 0;
        ++reads;
        if (auto got = ArtCache::Find("drawn:Shared", w, h)) {
            ++found;
            bool any = false;
            for (const Bitmap& p : pictures) any = any || SamePixels(*got, p);
            wrong = wrong || !any;
        }
    }
    for (pid_t pid : writers) ::waitpid(pid, nullptr, 0);
    EXPECT_FALSE(wrong) << "a picture that none of the writers kept";
    EXPECT_EQ(log.Count(LogType::Error), 0) << "a reader saw a file being written";
    EXPECT_TRUE(ArtCache::Find("drawn:Shared", w, h)) << found << " found in " << reads << " reads";
    for (const auto& e : fs::directory_iterator(ArtCache::folder()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "left " << e.path();
}

TEST_F(ArtCacheTest, DrawnSpritesReadBackTheirOwnPictures) {
    int draws = 0;
    Sprites::RegisterTexture("Test/CachedArt", 24, 16, [&draws](Bitmap& img) {
        ++draws;
        img = Pattern(24, 16, 5);
    });
    ASSERT_TRUE(ArtCache::Open(dir.path()));
    const Bitmap first = Sprites::LoadTexture("Test/CachedArt")->image();
    EXPECT_EQ(draws, 1);
    Sprites::ClearCache();
    const Bitmap second = Sprites::LoadTexture("Test/CachedArt")->image();
    EXPECT_EQ(draws, 1) << "read from the cache, not drawn again";
    EXPECT_TRUE(SamePixels(first, second));
    EXPECT_FALSE(Sprites::LoadTexture("Test/CachedArt")->artKey().empty());
    // Another drawing registered under the name is not given the first one's picture.
    Sprites::RegisterTexture("Test/CachedArt", 24, 16, [](Bitmap& img) { img = Pattern(24, 16, 6); }, 2);
    Sprites::ClearCache();
    EXPECT_TRUE(SamePixels(Sprites::LoadTexture("Test/CachedArt")->image(), Pattern(24, 16, 6)));
}

}  // namespace
