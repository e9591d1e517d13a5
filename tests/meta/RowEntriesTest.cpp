// The sprite-drawn rows of the league and the store: the league's rewards row and its amount
// label, the kick button, and the store's bundle and coin-pack entries with their booster
// cells.
#include <gtest/gtest.h>

#include "backend/SalesData.h"
#include "core/WLocalization.h"
#include "data/UserIdHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "meta/league/LeagueRewardParts.h"
#include "meta/store/BundleEntries.h"
#include "support/EngineTest.h"

using namespace tamrik;

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::TextRenderer;

// Rows are assembled from bare game objects, filled through their content calls and read back part
// by part. The small builders make a named child with a label, a picture or nothing on it, and the
// tests wire these into the row's public fields. Rows are refilled several times, because a reused
// row must not keep parts of its former content. Touches go through the main camera and the
// colliders, so those tests need the fixture's camera and a frame run before the first tap.
TextRenderer* Label(const std::string& name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go->AddComponent<TextRenderer>();
}
SpriteRenderer* Picture(const std::string& name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go->AddComponent<SpriteRenderer>();
}
GameObject* Child(const std::string& name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go;
}

class RowEntriesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The bundle test reads the sales tables directly, so they must be filled by then.
        SalesData::EnsureBuilt();
        camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->gameObject()->setTag("MainCamera");
        // The size is half the view's height, so the view spans 10 by 7.5 world units around the
        // origin, and the points tapped below, from x -3 to 2, lie inside it.
        camera->setOrthographicSize(5.0f);
        camera->setAspect(0.75f);
    }
    // Taps the screen over a world point.
    void TapAt(engine::Vector2 world) {
        // Taps are given in screen points, so the world point goes through the camera first. The
        // frames afterwards let the queued tap be handled before the caller checks its result.
        const engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        engine::Input::QueueTap({s.x, s.y});
        host().RunFrames(2);
    }
    engine::Camera* camera = nullptr;
};

// A rewards row shown entry after entry, as a scroll list reuses it: ranks 1 to 3 show their
// medal and coins, the others their rank and the item with its amount; each item's picture
// keeps its own size however often the row is reused.
TEST_F(RowEntriesTest, ARewardsRowShowsMedalAndCoinsForTheTopRanksAndTheItemForTheOthers) {
    // Entries with id 77 are the player's own and show the self background and nickname; the other
    // ids take the other pair.
    UserIdHelper::Instance().SetUserId(77);
    GameObject* go = GameObject::Create("CLRewardsEntry");
    engine::Transform* t = go->transform();
    auto* row = go->AddComponent<CLRewardsEntry>();
    row->BackgroundSelf = Child("BackgroundSelf", t);
    row->BackgroundOther = Child("BackgroundOther", t);
    row->NicknameSelfText = Label("NicknameSelfText", t);
    row->NicknameOtherText = Label("NicknameOtherText", t);
    row->ScoreText = Label("ScoreText", t);
    row->RankText = Label("RankText", t);
    row->InventoryItemContainer = Child("InventoryItemContainer", t);
    row->ItemAmount = Label("ItemAmount", row->InventoryItemContainer->transform());
    // The coin pictures are indexed by rank minus 1, so rank 3 shows the last one.
    for (int i = 0; i < 3; ++i) row->CoinsRewards.emplace_back(Child("CoinsRewards" + std::to_string(i), t));
    row->CoinRewardText = Child("CoinRewardText", t)->AddComponent<RewardText>();
    row->CoinRewardText->TextFields = {Label("Amount", row->CoinRewardText->transform())};
    row->MedalSpriteRenderer = Picture("Medal", t);
    row->InventoryItem = Picture("InventoryItem", row->InventoryItemContainer->transform());
    row->InventoryItemShadow = Picture("InventoryItemShadow", row->InventoryItemContainer->transform());
    // The picture's and the shadow's scales differ on purpose. They are the base sizes a reward's
    // own factor multiplies, and they must be set before the first content arrives. A twister
    // shows at 0.63, which is 0.5 times 1.26, and its shadow at 0.504, which is 0.4 times 1.26.
    row->InventoryItem->transform()->setLocalScale({0.5f, 0.5f, 1});
    row->InventoryItemShadow->transform()->setLocalScale({0.4f, 0.4f, 1});
    // The row is not handed this library and has to find it by itself, so it must exist before a
    // medal is shown.
    auto* library = GameObject::Create("SharedImageLibrary")->AddComponent<SharedImageLibrary>();
    const engine::TexturePtr white = engine::Sprites::White()->texture();
    // Separate sprites on one white texture: they look alike, but the pointer comparison below
    // still tells which medal was taken.
    for (int i = 0; i < 3; ++i) library->MedalImages.push_back(engine::Sprite::Create(white, engine::Sprites::White()->rect()));

    using IT = InventoryItemType;
    struct Case {
        ListingEntry entry;
        bool self;
        int coinsShown;        // which CoinsRewards shows (-1: none)
        const char* coinText;  // the coin reward's label, or null when it is hidden
        bool item;             // the item container shows
        float itemScale;       // the item picture's x scale when it shows
        const char* amount;    // the item amount's label, or null when it is off (inside the container)
    };
    // Rank decides before the reward type does: coins at rank 7 go into the item container, at the
    // base size and without an amount label. Type 0 hides the container, while a rocket with
    // amount 0 keeps its picture and loses only the label. The last case returns to a top rank, so
    // medal and coins must come back after five item or empty rows.
    const Case cases[] = {
        {{77, 1, 900, "Me", int(IT::Coins), 500}, true, 0, "500", false, 0, nullptr},
        {{12, 2, 800, "", int(IT::Coins), 12500}, false, 1, "12500", false, 0, nullptr},
        {{13, 5, 700, "Nia", int(IT::ZorbelTwister), 3}, false, -1, nullptr, true, 0.63f, "x3"},
        {{14, 6, 600, "Oto", int(IT::StartBomb), 2}, false, -1, nullptr, true, 0.45f, "x2"},
        {{15, 7, 500, "Pim", int(IT::Coins), 100}, false, -1, nullptr, true, 0.5f, nullptr},
        {{16, 8, 400, "Qua", 0, 0}, false, -1, nullptr, false, 0, nullptr},
        {{17, 9, 300, "Rho", int(IT::StartRocket), 0}, false, -1, nullptr, true, 0.48f, nullptr},
        {{77, 3, 200, "Me", int(IT::Coins), 50}, true, 2, "50", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.entry.Rank));
        // Content arrives through the scroll entry's base type in a std::any, which here holds a
        // ListingEntry.
        static_cast<VerticalScrollEntry*>(row)->SetContent(std::any(c.entry));
        EXPECT_EQ(row->BackgroundSelf->activeSelf(), c.self);
        EXPECT_EQ(row->NicknameSelfText->gameObject()->activeSelf(), c.self);
        EXPECT_EQ(row->BackgroundOther->activeSelf(), !c.self);
        EXPECT_EQ(row->NicknameOtherText->gameObject()->activeSelf(), !c.self);
        // The other-player label is filled for own rows too, where its object is hidden.
        EXPECT_EQ(row->NicknameOtherText->text(), c.entry.NickName);
        EXPECT_EQ(row->ScoreText->text(), std::to_string(c.entry.Score));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(row->CoinsRewards[size_t(i)]->activeSelf(), i == c.coinsShown) << i;
        const bool top = c.coinsShown >= 0;
        EXPECT_EQ(row->CoinRewardText->gameObject()->activeSelf(), c.coinText != nullptr);
        if (c.coinText) {
            EXPECT_EQ(row->CoinRewardText->TextFields[0]->text(), c.coinText);
        }
        // Rank number and medal exclude each other. They are switched by the renderer's enabled
        // flag, while the backgrounds and coin pictures switch whole objects.
        EXPECT_EQ(row->RankText->enabled(), !top);
        EXPECT_EQ(row->MedalSpriteRenderer->enabled(), top);
        // Below the top three the medal sprite must be cleared, or a reused row would still hold
        // the medal of an earlier entry.
        EXPECT_EQ(row->MedalSpriteRenderer->sprite(), top ? library->MedalImages[size_t(c.entry.Rank - 1)] : nullptr);
        EXPECT_EQ(row->InventoryItemContainer->activeSelf(), c.item);
        if (c.item) {
            EXPECT_EQ(row->ItemAmount->enabled(), c.amount != nullptr);
            EXPECT_NEAR(row->InventoryItem->transform()->localScale().x, c.itemScale, 1e-4f);
            // The shadow keeps its 0.4 to 0.5 ratio to the picture for every item, hence the
            // factor 0.8. Scaling the current size instead of the base would drift from row to row
            // and fail here.
            EXPECT_NEAR(row->InventoryItemShadow->transform()->localScale().x, c.itemScale * 0.8f, 1e-4f);
        }
        if (c.amount) {
            EXPECT_EQ(row->ItemAmount->text(), c.amount);
        }
    }
}

TEST_F(RowEntriesTest, ARewardTextWritesTheAmountIntoEveryFieldPlainOrGroupedByBlanks) {
    auto* label = GameObject::Create("RewardText")->AddComponent<RewardText>();
    label->TextFields = {Label("Shadow", label->transform()), Label("Face", label->transform())};
    // Hidden at first, so the loop also shows that writing an amount makes the label visible
    // again.
    label->Activate(false);
    struct Case {
        int amount;
        bool grouped;
        const char* shown;
    };
    // Grouping counts in threes from the right: 1234567 becomes 1 234 567, while 950 is too short
    // for a blank. Zero is written as 0 and does not blank the label.
    const Case cases[] = {{1234567, true, "1 234 567"}, {1234567, false, "1234567"}, {950, true, "950"}, {0, true, "0"}};
    for (const Case& c : cases) {
        label->SetRewardAmount(c.amount, c.grouped);
        EXPECT_TRUE(label->gameObject()->activeSelf());
        for (const auto& field : label->TextFields) EXPECT_EQ(field->text(), c.shown) << c.amount;
    }
    label->Activate(false);
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

// The kick button starts hidden, shows its up or down face, stays at a touch on itself and
// hides at a touch anywhere else, also on another collider.
TEST_F(RowEntriesTest, TheKickButtonHidesAtATouchAnywhereButOnItself) {
    GameObject* go = GameObject::Create(KickButton::kName);
    // The button's collider covers -0.5 to 0.5 on both axes, so the tap at (0.2, 0.1) hits it. The
    // other collider covers x 1.5 to 2.5, and the tap at (-3, 3) meets neither.
    go->AddComponent<engine::BoxCollider2D>()->setSize({1, 1});
    // The faces are not assigned to any field; the button looks them up among its children, so
    // they are made before the component is added.
    GameObject* up = Child("Up", go->transform());
    GameObject* down = Child("Down", go->transform());
    auto* kick = go->AddComponent<KickButton>();
    GameObject* other = GameObject::Create("Other");
    other->transform()->setPosition({2, 0, 0});
    other->AddComponent<engine::BoxCollider2D>()->setSize({1, 1});
    // A first frame lets the new components start, after which the button must be hidden without a
    // call to Hide.
    host().RunFrame();
    EXPECT_FALSE(kick->IsActive());

    kick->Show(true);
    EXPECT_TRUE(kick->IsActive());
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    TapAt({0.2f, 0.1f});
    EXPECT_TRUE(kick->IsActive()) << "a touch on the button";
    TapAt({2, 0});
    EXPECT_FALSE(kick->IsActive()) << "a touch on another collider";

    kick->Show(false);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    TapAt({-3, 3});
    EXPECT_FALSE(kick->IsActive()) << "a touch on nothing";
    // Shown again so that the direct Hide has something to do, this time without a touch.
    kick->Show(true);
    kick->Hide();
    EXPECT_FALSE(kick->IsActive());
}

// A bundle entry filled from the sales tables, bundle after bundle: title, coins with small
// blanks between thousands, price, badge, and the booster cells, which lead with the
// unlimited lives' hours when the bundle has any and leave the sixth cell empty otherwise.
TEST_F(RowEntriesTest, ABundleEntryShowsItsBoostersWithTheUnlimitedLivesFirstWhenItHasThem) {
    GameObject* go = GameObject::Create("BundleEntry");
    engine::Transform* t = go->transform();
    auto* entry = go->AddComponent<BundleEntry>();
    entry->TitleText = Label("TitleText", t);
    entry->CoinsText = Label("CoinsText", t);
    entry->PriceText = Label("PriceText", t);
    entry->BadgeText = Label("BadgeText", t);
    // The badge is the very object that carries its label. It is switched off here so that the
    // check in the loop proves that the content turned it on.
    entry->Badge = entry->BadgeText->gameObject();
    entry->Badge->SetActive(false);
    entry->CoinsSpriteRenderer = Picture("Coins", t);
    // There are six cells for five boosters, which leaves room for the unlimited lives in front.
    for (int i = 0; i < BundleEntry::kBoosterCells; ++i) {
        auto* cell = Child("Cell" + std::to_string(i), t)->AddComponent<BundleBoosterItem>();
        cell->CountText = Label("CountText", cell->transform());
        cell->CurrentSpriteRenderer = Picture("Icon", cell->transform());
        cell->BackgroundSpriteRenderer = Picture("Background", cell->transform());
        cell->ExtraImage = Child("Extra", cell->transform());
        entry->BoosterItems.emplace_back(cell);
    }
    std::vector<std::string> clicks;
    using IT = InventoryItemType;
    struct Case {
        size_t bundle;  // index in the sales tables' bundles
        const char* coins;
        const char* badge;
        int badgeSize;
        std::vector<IT> cells;  // the cells shown, in order; the rest are hidden
        float pictureX;
    };
    const std::vector<IT> boosters = {IT::ZorbelBall, IT::ZorbelFire, IT::ZorbelTwister, IT::StartBomb, IT::StartRocket};
    std::vector<IT> withLives = boosters;
    withLives.insert(withLives.begin(), IT::UnlimitedLife);
    // The order takes the entry from six cells to five and back to six, so the last cell has to be
    // hidden and then shown again. Thousands are parted by a blank in a smaller size: 13000
    // becomes 13 and 000 with the tagged blank between them, and 100 has none. The coin picture's
    // x position changes with the bundle as well.
    const Case cases[] = {
        {5, "13<size=-2> </size>000", "Badge_Best", 40, withLives, 1.38f},
        {0, "100", "Badge_Sale", 50, boosters, 1.8f},
        {2, "1<size=-2> </size>300", "Badge_MostPopular", 30, withLives, 1.7f},
    };
    for (const Case& c : cases) {
        const BundlePackage& bundle = SalesData::Bundles.at(c.bundle);
        SCOPED_TRACE(bundle.BundleId);
        // The price comes in as finished text and is shown unchanged; the handler is only stored
        // until a click.
        entry->SetContent(bundle, "$ 9.99", [&](const std::string& id) { clicks.push_back(id); });
        EXPECT_EQ(entry->BundleId, bundle.BundleId);
        EXPECT_EQ(entry->CoinAmount, bundle.Coins);
        EXPECT_EQ(entry->TitleText->text(), WLocalization::Get("Bundle_" + std::to_string(bundle.Order)));
        EXPECT_EQ(entry->CoinsText->text(), c.coins);
        EXPECT_EQ(entry->PriceText->text(), "$ 9.99");
        EXPECT_TRUE(entry->Badge->activeSelf());
        EXPECT_EQ(entry->BadgeText->text(), WLocalization::Get(c.badge));
        EXPECT_EQ(entry->BadgeText->fontSize(), c.badgeSize);
        EXPECT_NEAR(entry->CoinsSpriteRenderer->transform()->localPosition().x, c.pictureX, 1e-4f);
        for (size_t i = 0; i < entry->BoosterItems.size(); ++i) {
            SCOPED_TRACE("cell " + std::to_string(i));
            const BundleBoosterItem& cell = *entry->BoosterItems[i];
            const bool shown = i < c.cells.size();
            EXPECT_EQ(cell.CountText->enabled(), shown);
            EXPECT_EQ(cell.CurrentSpriteRenderer->enabled(), shown);
            EXPECT_EQ(cell.BackgroundSpriteRenderer->enabled(), shown);
            // For a hidden cell the three switched-off renderers are enough. Its old text and
            // sprite may remain, as nothing draws them.
            if (!shown) continue;
            const bool lives = c.cells[i] == IT::UnlimitedLife;
            // The lives cell puts the number first and the small word for hours after it, while a
            // booster has a small x before the count. One count applies to the bundle's booster
            // cells alike.
            EXPECT_EQ(cell.CountText->text(),
                      lives ? std::to_string(bundle.UnlimitedLivesDuration) + "<size=-0.6>" + WLocalization::Get("hoursStr") +
                                  "</size>"
                            : "<size=-0.6>x</size>" + std::to_string(bundle.BoosterCount));
            EXPECT_EQ(cell.ExtraImage->activeSelf(), lives);
            // The expected scale and position are read from the entry's own layout table, so this
            // checks that the cell applies them, not the numbers themselves.
            const auto layout = BundleBoosterItem::LayoutOf(c.cells[i]);
            ASSERT_TRUE(layout);
            EXPECT_NEAR(cell.CurrentSpriteRenderer->transform()->localScale().x, layout->scale.x, 1e-4f);
            EXPECT_NEAR(cell.CurrentSpriteRenderer->transform()->localPosition().x, layout->position.x, 1e-4f);
        }
    }
    // The click is called directly, without a touch. A single id, that of the bundle set last,
    // also proves that filling the entry did not call the handler and that earlier bundles left
    // nothing behind.
    entry->OnClick();
    EXPECT_EQ(clicks, std::vector<std::string>{SalesData::Bundles.at(2).BundleId});
}

// A coin-pack entry takes a touch on its collider and hands over its pack id; with its
// collider off, or without a pack id, a touch does nothing.
TEST_F(RowEntriesTest, ACoinsEntryHandsItsPackIdToTheHandlerWhenTouched) {
    GameObject* go = GameObject::Create("CoinsEntry");
    auto* collider = go->AddComponent<engine::BoxCollider2D>();
    // The collider covers x -1 to 1 and y -0.5 to 0.5, so the taps at (0.5, 0) land on it and only
    // the entry's state decides whether they count.
    collider->setSize({2, 1});
    auto* entry = go->AddComponent<CoinsEntry>();
    entry->Collider = collider;
    entry->CoinsText = Label("CoinsText", go->transform());
    entry->PriceText = Label("PriceText", go->transform());
    std::vector<std::string> clicks;
    const auto handler = [&](const std::string& id) { clicks.push_back(id); };
    // 2500 is shown with the same small blank as a bundle's coins, and the 2 before the handler is
    // the entry's order.
    entry->SetContent("quenthis.coins.499", 2500, "$ 4.99", 2, handler);
    EXPECT_EQ(entry->CoinsText->text(), "2<size=-2> </size>500");
    EXPECT_EQ(entry->PriceText->text(), "$ 4.99");
    EXPECT_EQ(entry->Order, 2);
    host().RunFrame();
    TapAt({0.5f, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"quenthis.coins.499"});
    // The list keeps its one id from the touch before, so a count that stays at 1 means this touch
    // was ignored.
    entry->DisableColliders();
    TapAt({0.5f, 0});
    EXPECT_EQ(clicks.size(), 1u) << "collider off";
    // The collider is turned on again first, so that in the last step the empty id alone can stop
    // the touch.
    entry->EnableColliders();
    entry->ChangeColliderTag("StoreRow");
    // The tag goes to the collider's object, which here is the entry's own.
    EXPECT_EQ(go->tag(), "StoreRow");
    entry->SetContent("", 100, "", 1, handler);
    TapAt({0.5f, 0});
    EXPECT_EQ(clicks.size(), 1u) << "no pack id";
}

}  // namespace
