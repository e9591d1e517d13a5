// Pictures under resources/ that replace drawn art: which file a name finds as files come and go.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct SpriteFilesTest : ::testing::Test {
    testing_support::TempDir dir;
    std::string oldRoot = Resources::Root();
    void SetUp() override {
        Resources::SetRoot(dir.path());
        Sprites::ClearCache();
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        Sprites::ClearCache();
    }
    void Picture(const std::string& rel, uint32_t colour) { Bitmap(4, 4, colour).SavePNG(dir.path() + "/" + rel); }
    uint32_t ColourOf(const std::string& name) {
        SpritePtr s = Sprites::TryLoad(name);
        return s && s->texture() ? s->texture()->image().at(1, 1) : 0u;
    }
};

// A folder missing at the first look-up and made later is looked in again once the loaded sprites are dropped.
TEST_F(SpriteFilesTest, FolderMadeAfterALookUpIsFoundAfterTheCacheIsCleared) {
    EXPECT_FALSE(Sprites::Exists("Late/Thing"));
    fs::create_directories(dir.path() + "/Late");
    Picture("Late/Thing.png", 0xFF0000FFu);
    Sprites::ClearCache();
    EXPECT_TRUE(Sprites::Exists("Late/Thing"));
    EXPECT_EQ(ColourOf("Late/Thing"), 0xFF0000FFu);
}

// Folders whose listing is kept (unchanged for some seconds) answer as the files themselves would,
// and a change to one is seen after the cache is cleared.
TEST_F(SpriteFilesTest, SettledFoldersAnswerAsTheFilesDo) {
    fs::create_directories(dir.path() + "/Art/Deep");
    Picture("Art/Plain.png", 0xFF000001u);
    Picture("Art/Upper.PNG", 0xFF000002u);
    Picture("Art/Both.PNG", 0xFF000003u);
    Picture("Art/Both.jpg", 0xFF000004u);
    Picture("Art/Deep/Inner.png", 0xFF000005u);
    fs::create_directories(dir.path() + "/Art/Folder.png");
    fs::create_symlink(dir.path() + "/Art/Plain.png", dir.path() + "/Art/Linked.png");
    fs::create_symlink(dir.path() + "/Art/Folder.png", dir.path() + "/Art/LinkedFolder.png");
    fs::create_symlink(dir.path() + "/Art/Gone.png", dir.path() + "/Art/Dangling.png");
    // Listings of folders changed within the last seconds are not kept; let these settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    const struct {
        const char* name;
        uint32_t colour;  // 0: no picture
    } cases[] = {
        {"Art/Plain", 0xFF000001u},  {"Art/Upper", 0xFF000002u},  {"Art/Both", 0xFF000003u},
        {"Art/Deep/Inner", 0xFF000005u}, {"Art/Linked", 0xFF000001u}, {"Art/Folder", 0},
        {"Art/LinkedFolder", 0},     {"Art/Dangling", 0},         {"Art/plain", 0},
        {"Art/Missing", 0},          {"Art/Deep", 0},             {"Nowhere/Plain", 0},
    };
    for (int round = 0; round < 2; ++round) {  // the first look-up and the remembered one
        for (const auto& c : cases) {
            EXPECT_EQ(Sprites::Exists(c.name), c.colour != 0) << c.name << " round " << round;
            EXPECT_EQ(ColourOf(c.name), c.colour) << c.name << " round " << round;
        }
        Sprites::ClearCache();
    }
    Picture("Art/Added.png", 0xFF000006u);
    fs::remove(dir.path() + "/Art/Plain.png");
    fs::remove(dir.path() + "/Art/Deep/Inner.png");
    Sprites::ClearCache();
    EXPECT_EQ(ColourOf("Art/Added"), 0xFF000006u);
    EXPECT_FALSE(Sprites::Exists("Art/Plain"));
    EXPECT_FALSE(Sprites::Exists("Art/Linked"));
    EXPECT_FALSE(Sprites::Exists("Art/Deep/Inner"));
}

}  // namespace
