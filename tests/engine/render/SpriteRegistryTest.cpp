// Registered art across resets: a reset forgets every registration (every kind of look-up
// answers as if the name was never registered), and art registered again after it is what
// the new registration says, whatever kind it was before.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct SpriteRegistryTest : ::testing::Test {
    testing_support::TempDir dir;  // an empty resources/: no picture replaces the drawn art
    std::string oldRoot = Resources::Root();
    void SetUp() override {
        Resources::SetRoot(dir.path());
        Sprites::ResetStatics();
    }
    void TearDown() override {
        Sprites::ResetStatics();
        Resources::SetRoot(oldRoot);
    }
    static Sprites::Draw Fill(uint32_t colour) {
        return [colour](Bitmap& img) {
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) img.at(x, y) = colour;
        };
    }
    static uint32_t ColourOf(const SpritePtr& s) {
        return s && s->texture() ? s->texture()->image().at(int(s->rect().x) + 1, int(s->rect().y) + 1) : 0u;
    }
    static bool Listed(const std::string& name) {
        const std::vector<std::string> names = Sprites::Names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(SpriteRegistryTest, AResetForgetsEveryKindOfRegistration) {
    Sprites::RegisterSprite("Reg/Own", 8, 8, Fill(0xFF0000FFu));
    Sprites::RegisterTexture("Reg/Sheet", 16, 8, Fill(0xFF00FF00u));
    Sprites::RegisterSubSprite("Reg/Cell", "Reg/Sheet", Rect{8, 0, 8, 8});
    for (const char* name : {"Reg/Own", "Reg/Cell"}) {
        ASSERT_TRUE(Sprites::IsRegistered(name)) << name;
        ASSERT_TRUE(Sprites::TryLoad(name)) << name;
    }
    Sprites::ResetStatics();
    for (const char* name : {"Reg/Own", "Reg/Cell", "Reg/Sheet"}) {
        EXPECT_FALSE(Sprites::IsRegistered(name)) << name;
        EXPECT_FALSE(Sprites::Exists(name)) << name;
        EXPECT_FALSE(Listed(name)) << name;
        EXPECT_EQ(Sprites::TryLoad(name), nullptr) << name;
    }
}

TEST_F(SpriteRegistryTest, ArtRegisteredAgainIsWhatTheNewRegistrationSays) {
    Sprites::RegisterSprite("Reg/A", 8, 8, Fill(0xFF0000FFu), {0.5f, 0.5f}, 100.0f);
    Sprites::RegisterTexture("Reg/Sheet", 16, 8, Fill(0xFF00FF00u));
    Sprites::RegisterSubSprite("Reg/B", "Reg/Sheet", Rect{8, 0, 8, 8});
    ASSERT_TRUE(Sprites::TryLoad("Reg/A"));
    ASSERT_TRUE(Sprites::TryLoad("Reg/B"));
    Sprites::ResetStatics();

    // Each name comes back as the other kind: A from the sheet, B drawn on its own.
    Sprites::RegisterTexture("Reg/Sheet", 4, 4, Fill(0xFFFF0000u));
    Sprites::RegisterSubSprite("Reg/A", "Reg/Sheet", Rect{0, 0, 4, 4}, {0.0f, 0.0f}, 50.0f);
    Sprites::RegisterSprite("Reg/B", 6, 2, Fill(0xFF123456u));
    SpritePtr a = Sprites::TryLoad("Reg/A");
    SpritePtr b = Sprites::TryLoad("Reg/B");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->texture()->width(), 4);
    EXPECT_EQ(ColourOf(a), 0xFFFF0000u);
    EXPECT_FLOAT_EQ(a->pixelsPerUnit(), 50.0f);
    EXPECT_EQ(b->texture()->width(), 6);
    EXPECT_EQ(b->texture()->height(), 2);
    EXPECT_EQ(ColourOf(b), 0xFF123456u);
    EXPECT_EQ(Sprites::Names(), (std::vector<std::string>{"Reg/A", "Reg/B"})) << "sorted, and only this round's";
}

}  // namespace
