// The collection effects: the flying coin's random look, the overlay's fit to its camera and
// the treasure reward item's texts.
#include "core/WLocalization.h"
#include "ui/DialogTest.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "map/TournamentCelebration.h"
#include "meta/tournament/RewardEffects.h"

using namespace tamrik;

namespace {

// Components are built by hand on bare game objects, given small stand-alone sprites, and read
// back after one call. The coin's look is random, so its test checks the bounds of every coin and
// the shares over many. The overlay's fit is a plain calculation from camera size and aspect, and
// the reward item is refilled several times to show what a new reward replaces and what it leaves.
class RewardEffectsTest : public dialogs_test::DialogTest {};

// A 2 by 2 white sprite on a texture of its own. The tests compare sprite pointers, so equal looks
// do not matter.
engine::SpritePtr Dot(const std::string& name) {
    auto tex = engine::Texture::Create(name, engine::Bitmap(2, 2, engine::Bitmap::Pack(engine::Color::white())));
    return engine::Sprite::Create(tex, {0, 0, 2, 2});
}

TEST_F(RewardEffectsTest, FlyingCoinsLookAsTheirSpriteSaysAndHalfAreMirrored) {
    auto one = Dot("one");
    auto two = Dot("two");
    int firsts = 0, mirrored = 0;
    // With 2000 coins the standard deviation of a share is about 0.01, so the tolerance of 0.05
    // below leaves more than four of them on either side.
    const int runs = 2000;
    for (int i = 0; i < runs; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Coin");
        auto* coin = go->AddComponent<TournamentFlyingCoinScript>();
        coin->CoinRenderer = go->AddComponent<engine::SpriteRenderer>();
        coin->CoinSprite1 = one;
        coin->CoinSprite2 = two;
        coin->Init(i % 7);
        const bool first = coin->CoinRenderer->sprite() == one;
        const float a = std::abs(coin->angle());
        // The angle's range depends on the sprite: 25 to 69 for the first, 40 to 149 for the
        // second. The size is compared without its sign because a mirrored coin has a negative
        // angle.
        if (first) EXPECT_TRUE(a >= 25 && a <= 69) << a;
        else EXPECT_TRUE(a >= 40 && a <= 149) << a;
        EXPECT_EQ(coin->mirrored(), coin->angle() < 0);
        EXPECT_EQ(coin->mirrored(), coin->CoinRenderer->transform()->localScale().x < 0);
        EXPECT_EQ(coin->CoinRenderer->sortingOrder(), i % 7);
        firsts += first;
        mirrored += coin->mirrored();
        engine::Object::Destroy(go);
    }
    EXPECT_NEAR(double(firsts) / runs, 0.3, 0.05);
    EXPECT_NEAR(double(mirrored) / runs, 0.5, 0.05);
}

TEST_F(RewardEffectsTest, TheOverlayShrinksToNarrowAndLowViews) {
    struct Case {
        float size, aspect, scale, w, h;
    };
    // The canvas is 20 times the camera size high, and that times the aspect wide: size 5 at
    // aspect 0.5 gives 100 and 50. Both views of aspect 0.5 shrink by size / 13.3, and the one of
    // size 5 also by 10 / 20, which makes about 0.188. Size 10 at aspect 1 stays at full scale.
    for (const Case& c : std::vector<Case>{{5, 0.5f, 5 / 13.3f * 10 / 20.0f, 50, 100},
                                           {10, 1.0f, 1.0f, 200, 200},
                                           {12, 0.5f, 12 / 13.3f, 120, 240}}) {
        const auto fit = TournamentBoosterRewardCelebration::FitToCamera(c.size, c.aspect);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4) << c.size;
        EXPECT_NEAR(fit.canvasSize.x, c.w, 1e-3);
        EXPECT_NEAR(fit.canvasSize.y, c.h, 1e-3);
    }
}

TEST_F(RewardEffectsTest, RewardItemsShowTheirAmountAndName) {
    engine::GameObject* go = engine::GameObject::Create("Item");
    auto* item = go->AddComponent<WTCRewardItem>();
    item->image = engine::ui::UiFactory::CreateImage("image", go->transform(), "", {0, 0}, {100, 100});
    item->amountText = engine::ui::UiFactory::CreateText("amount", go->transform(), "", 20, {0, 0}, {100, 40});
    item->nameText = engine::ui::UiFactory::CreateText("name", go->transform(), "old", 20, {0, 0}, {100, 40});
    item->potionSprite = Dot("potion");
    // Unlimited lives are an amount of time, so the label has the number and the word for minutes;
    // a counted item such as the potion gets an x in front.
    item->SetRewardItemData({WTCRewardItem::TCRewarType::infinity_lives, 30});
    EXPECT_EQ(item->amountText->text(), "30" + WLocalization::Get("minutes"));
    EXPECT_EQ(item->nameText->text(), WLocalization::Get("infinity_lives"));
    item->SetRewardItemData({WTCRewardItem::TCRewarType::potion, 2});
    EXPECT_EQ(item->amountText->text(), "x2");
    EXPECT_EQ(item->image->sprite(), item->potionSprite);
    // The potion's picture is also resized, from the 100 by 100 it was made with.
    EXPECT_EQ(engine::ui::RectOf(item->image->gameObject())->sizeDelta(), (engine::Vector2{340, 340}));
    item->SetRewardItemData({WTCRewardItem::TCRewarType::none, 1});
    EXPECT_EQ(item->nameText->text(), "");
    EXPECT_EQ(item->image->sprite(), item->potionSprite);  // none leaves the picture
}

}  // namespace
