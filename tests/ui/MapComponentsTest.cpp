// The small components a map or dialog template binds: side displays stacking in two columns,
// the tab container's pages, the item mover's easings and end, the sprite fades that switch
// their object, the delayed animation start, the background fit and the side-button heights.
#include <vector>

#include <gtest/gtest.h>

#include "app/MapUiOrientation.h"
#include "data/InventoryHelper.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/GameObject.h"
#include "engine/StaticState.h"
#include "engine/Transform.h"
#include "engine/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/MapCanvasManager.h"
#include "ui/MapDisplays.h"
#include "ui/ScreenFitting.h"
#include "ui/ScrollController.h"
#include "engine/render/Material.h"
#include "engine/Application.h"
#include "engine/Template.h"
#include "engine/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "core/pool/GenericObjectPool.h"
#include "ui/SmallAnimations.h"

namespace map_components_test {

using namespace tamrik;

// Static state outlives a single test, so it is reset on both sides: after the engine is set up,
// to start from nothing, and before the engine is torn down, to leave nothing to the next test.
class MapComponentsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::StaticState::ResetAll();
    }
    void TearDown() override {
        engine::StaticState::ResetAll();
        EngineTest::TearDown();
    }
};

// An empty component whose only job is to run routines. The fades below work on an object that may
// be switched off, so their routine is started on this separate object, which stays active.
class Runner : public engine::Component {};

// Answers yes to the controller's question whether a display may change sides; a plain MapDisplay
// stands for one that may not.
class SwappableDisplay : public MapDisplay {
public:
    bool CanBeSwapped() const override { return true; }
};

// Three displays stand on the left and one on the right. If display 1 can be swapped it moves over
// and leaves two on each side; if none can, the columns stay at three and one.
TEST_F(MapComponentsTest, ACrowdedLeftColumnHandsItsFirstSwappableDisplayToTheRight) {
    for (bool swappable : {true, false}) {
        SCOPED_TRACE(swappable ? "one can be swapped" : "none can be swapped");
        engine::GameObject* root = engine::GameObject::Create("Displays");
        auto* controller = root->AddComponent<MapDisplayController>();
        std::vector<MapDisplay*> displays;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Display" + std::to_string(i), root->transform());
            MapDisplay* d = (swappable && i == 1) ? go->AddComponent<SwappableDisplay>() : go->AddComponent<MapDisplay>();
            d->Side = i == 3 ? MapSide::Right : MapSide::Left;
            controller->MapDisplays.push_back(d);
            displays.push_back(d);
        }
        // Display 2 shows the rows closing up: with display 1 gone to the right it is second in
        // the left column at y = -1.8, otherwise it is third at -3.6.
        controller->OnMapDisplaysChange();
        if (swappable) {
            // The swapped index counts from 1, so display 1 is reported as 2 and 0 is left to mean
            // that nothing was swapped.
            EXPECT_EQ(controller->SwappedIndex(), 2);
            EXPECT_EQ(displays[1]->Side, MapSide::Right);
            EXPECT_EQ(controller->ActiveCount(MapSide::Left), 2);
            EXPECT_FLOAT_EQ(displays[1]->transform()->localPosition().x, 2.8f);
            // The next change flips it back first, and balances again.
            controller->OnMapDisplaysChange();
            // The result has to be the same after a second change. If the earlier swap were not
            // undone first, the columns would already look balanced with two on each side.
            EXPECT_EQ(controller->SwappedIndex(), 2);
        } else {
            EXPECT_EQ(controller->SwappedIndex(), 0);
            EXPECT_EQ(controller->ActiveCount(MapSide::Left), 3);
        }
        // Rows are 1.8 apart in each column.
        EXPECT_FLOAT_EQ(displays[2]->transform()->localPosition().y, swappable ? -1.8f : -3.6f);
        // The old displays are removed and a frame is run before the second round builds its own
        // under the same names.
        engine::Object::Destroy(root);
        host().RunFrame();
    }
}

TEST_F(MapComponentsTest, ADisabledDisplayLeavesNoRowInItsColumn) {
    engine::GameObject* root = engine::GameObject::Create("Displays");
    auto* controller = root->AddComponent<MapDisplayController>();
    std::vector<MapDisplay*> displays;
    for (int i = 0; i < 3; ++i) {
        auto* d = engine::GameObject::Create("D" + std::to_string(i), root->transform())->AddComponent<MapDisplay>();
        controller->MapDisplays.push_back(d);
        displays.push_back(d);
    }
    // Each display needs to know its controller, because the test never asks for a new layout
    // itself: switching off the first display is what makes the column close up.
    for (auto* d : displays) d->Controller = controller;
    displays[0]->gameObject()->SetActive(false);
    EXPECT_EQ(controller->ActiveCount(MapSide::Left), 2);
    EXPECT_FLOAT_EQ(displays[1]->transform()->localPosition().y, 0.0f) << "moved up into the free row";
    EXPECT_FLOAT_EQ(displays[2]->transform()->localPosition().y, -1.8f);
}

TEST_F(MapComponentsTest, TheTabContainerSlidesAndReportsItsPages) {
    engine::GameObject* go = engine::GameObject::Create("Tabs");
    engine::Transform* container = engine::GameObject::Create("Container")->transform();
    auto* tabs = go->AddComponent<ContainerManager>();
    tabs->Container = container;
    tabs->Width = 10;
    host().RunFrame();
    // Slides are numbered from -2 to 2 with the map at 0, which is where the container starts.
    EXPECT_EQ(tabs->GetActivePage(), ContainerManager::MapPage::Map);
    tabs->OnSwipe(0);
    EXPECT_EQ(tabs->CurrentSlideNo(), -1) << "a swipe with direction 0 goes toward the shop";
    // Direction -1 raises the slide number by one: from -1 the three swipes pass 0 and 1 and
    // arrive at 2.
    tabs->OnSwipe(-1);
    tabs->OnSwipe(-1);
    tabs->OnSwipe(-1);
    EXPECT_EQ(tabs->CurrentSlideNo(), 2) << "clamped at the leaderboard";
    EXPECT_EQ(ContainerManager::PageOf(-2), ContainerManager::MapPage::Shop);
    // Moves the container by hand, as a drag would leave it. At a width of 10, x = -6 is 0.6 of a
    // page, which is closer to slide 1 than to slide 0.
    container->setLocalPosition({-6, 0, 0});
    tabs->SlideToNearest();
    EXPECT_EQ(tabs->CurrentSlideNo(), 1) << "-0.6 W is nearest the social page";
    host().AdvanceSeconds(0.5);
    // The pages lie a little further apart than their width: 10 plus a gap of 0.23 puts slide 1 at
    // x = -10.23.
    EXPECT_NEAR(container->localPosition().x, -10.23f, 0.01f);
    // A number outside the slides falls back to the map page.
    EXPECT_EQ(ContainerManager::PageOf(7), ContainerManager::MapPage::Map);
}

TEST_F(MapComponentsTest, TheMoverShapesItsTimeAndEndsAtOnceWithNoDuration) {
    struct Case {
        WItemLerper::LerpStyle style;
        float t, shaped;
    };
    // SmoothEase is t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625. EaseOut at the full
    // time gives slightly less than 1 and EaseIn more than 1, so the shaped time must not be taken
    // to end at exactly 1.
    const Case cases[] = {{WItemLerper::LerpStyle::Linear, 0.5f, 0.5f},
                          {WItemLerper::LerpStyle::EaseOut, 1.0f, 0.98768836f},
                          {WItemLerper::LerpStyle::EaseIn, 1.0f, 1.1564345f},
                          {WItemLerper::LerpStyle::SmoothEase, 0.25f, 0.15625f},
                          {WItemLerper::LerpStyle::SmootherEase, 0.5f, 0.5f}};
    for (const Case& c : cases) EXPECT_NEAR(WItemLerper::Shape(c.style, c.t), c.shaped, 1e-5f) << int(c.style);

    engine::GameObject* go = engine::GameObject::Create("Item");
    engine::GameObject* end = engine::GameObject::Create("End");
    end->transform()->setPosition({4, 2, 0});
    auto* mover = go->AddComponent<WItemLerper>();
    mover->endPosition = end->transform();
    // With no duration the end is reported from within ItemLerp itself, before any frame runs, and
    // the item is left where it was instead of being put at the end position.
    mover->_time = 0;
    int ended = 0;
    mover->OnLerpEnd.Add([&ended] { ++ended; });
    mover->ItemLerp();
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 0) << "no move";

    // The same mover is used again with its listener still attached, so the count goes on to 2.
    // The end position is compared only to within 0.05.
    mover->_time = 0.5f;
    mover->lerpStyle = WItemLerper::LerpStyle::SmoothEase;
    mover->ItemLerp();
    host().AdvanceSeconds(1);
    EXPECT_EQ(ended, 2);
    EXPECT_NEAR(go->transform()->position().x, 4, 0.05f);
}

// The last argument of the fades says whether the sprite is being dismissed. With true the object
// or the renderer ends switched off; with false it is switched on at the start.
TEST_F(MapComponentsTest, FadesSwitchTheirObjectOnlyAsAsked) {
    engine::GameObject* go = engine::GameObject::Create("Sprite");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* runner = engine::GameObject::Create("Runner");
    runner->AddComponent<Runner>();
    go->SetActive(false);
    // Dismissing from an inactive object: it stays off while fading, and ends off.
    runner->GetComponent<Runner>()->StartRoutine(
        SpriteRendererExtentions::FadeToWithActivating(sprite, 1, 0, 0.3f, true));
    host().RunFrame();
    EXPECT_FALSE(go->activeSelf());
    host().AdvanceSeconds(0.5);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(SpriteRendererExtentions::GetAlpha(sprite), 0);

    runner->GetComponent<Runner>()->StartRoutine(
        SpriteRendererExtentions::FadeToWithActivating(sprite, 0, 0.8f, 0.3f, false));
    // No frame has run since the routine was started, so the object must be switched on at the
    // very start of the fade and not on its first later step.
    EXPECT_TRUE(go->activeSelf()) << "switched on to fade in";
    host().AdvanceSeconds(0.5);
    EXPECT_NEAR(SpriteRendererExtentions::GetAlpha(sprite), 0.8f, 1e-4f);

    // The enabling variant works on the renderer alone. The object stays active, so its other
    // components and its children are not affected by the fade.
    runner->GetComponent<Runner>()->StartRoutine(
        SpriteRendererExtentions::FadeToWithEnabling(sprite, 0.8f, 0, 0.3f, true));
    host().AdvanceSeconds(0.5);
    EXPECT_TRUE(go->activeSelf()) << "the object stays on";
    EXPECT_FALSE(sprite->enabled()) << "the renderer goes off";
}

TEST_F(MapComponentsTest, ADelayedAnimationStartsAfterItsDelay) {
    for (float delay : {0.0f, 2.0f}) {
        engine::GameObject* go = engine::GameObject::Create("Anim");
        // The object is built switched off so that the delay is already set when it is switched
        // on; added to an active object, the component could start with its default delay.
        go->SetActive(false);
        auto* anim = go->AddComponent<SimpleAnimationController>();
        anim->Delay = delay;
        go->SetActive(true);
        host().RunFrame();
        EXPECT_EQ(anim->Played(), delay == 0) << delay;
        // One frame and 1.9 s stay just short of the 2 s delay, and the 0.2 s further on go past
        // it. Without a delay the animation has played since the first frame.
        host().AdvanceSeconds(1.9);
        EXPECT_EQ(anim->Played(), delay == 0) << delay;
        host().AdvanceSeconds(0.2);
        EXPECT_TRUE(anim->Played()) << delay;
    }
}

TEST_F(MapComponentsTest, ABackgroundCoversTheViewsHeightOnlyWhenItsWidthFallsShort) {
    struct Case {
        float size, aspect, scale;
    };
    // s = size x aspect / 3.2; below 200 x size / 1024 it grows to that.
    const Case cases[] = {{5, 0.5625f, 0.9765625f}, {5, 1.7777778f, 2.7777779f}};
    // At size 5 the least scale is 200 * 5 / 1024 = 0.9765625. The portrait view gives 5 * 0.5625
    // / 3.2 = 0.879, which is below it and is raised; the wide view gives 2.778 and is kept.
    for (const Case& c : cases) {
        engine::GameObject* camGo = engine::GameObject::Create("BgCamera");
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->setOrthographicSize(c.size);
        cam->setAspect(c.aspect);
        engine::GameObject* image = engine::GameObject::Create("Background");
        auto* fit = engine::GameObject::Create("Fit")->AddComponent<BackgroundImageDisplayer>();
        fit->BackgroundCamera = cam;
        fit->BackgroundImage = image;
        fit->ScreenSizeChanged();
        EXPECT_NEAR(image->transform()->localScale().x, c.scale, 1e-4f) << c.aspect;
    }
}

TEST_F(MapComponentsTest, ASideButtonThatHidesTwiceGivesBackItsHeightOnce) {
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    auto* orientation = panel->AddComponent<MapUiOrientation>();
    engine::GameObject* button = engine::GameObject::Create("Button", panel->transform());
    // The button's height of 130 is what it adds to the panel's total, so the size is set before
    // the alignment is switched on.
    engine::ui::RectOf(button)->setSizeDelta({130, 130});
    auto* scaler = button->AddComponent<MapButtonScaler>();
    scaler->MapUiOrientation = orientation;
    auto* align = button->AddComponent<LeftPanelButtonAlignment>();
    align->Scaler = scaler;
    // Switched off and on once before measuring, so that the total is read after a complete cycle;
    // it must then hold the button exactly once, at 130.
    align->setEnabled(false);
    align->setEnabled(true);
    EXPECT_FLOAT_EQ(orientation->totalHeight, 130);
    align->setEnabled(false);
    // A second switch-off in a row must not subtract again, or the total would end at -130 and the
    // next switch-on would give 0 instead of 130.
    align->setEnabled(false);
    EXPECT_FLOAT_EQ(orientation->totalHeight, 0) << "removed once";
    align->setEnabled(true);
    EXPECT_FLOAT_EQ(orientation->totalHeight, 130);
}

}  // namespace map_components_test

namespace map_components_test {

// The coins figure leaves out the coins still flying in and counts each landing; the badges
// show only with something to count.
TEST_F(MapComponentsTest, TheCoinsFigureCountsFlyingCoinsInAsTheyLand) {
    InventoryHelper& inventory = InventoryHelper::Instance();
    // The coins are in the inventory from the start; the 120 marked as delayed are only held back
    // from the figure until they land.
    inventory.AddItemAmount(InventoryItemType::Coins, 300, false);
    inventory.SetDelayedCoins(120);
    engine::GameObject* go = engine::GameObject::Create("Coins");
    auto* display = go->AddComponent<MapCoinsDisplay>();
    display->CoinText = engine::ui::UiFactory::CreateText("Text", go->transform(), "", 20, {0, 0}, {100, 40});
    display->CoinTransform = display->CoinText->transform();
    host().RunFrame();
    const int cached = inventory.CachedCoin();
    EXPECT_EQ(display->CoinText->text(), std::to_string(cached - 120));
    // The two landings of 40 and 80 add up to the 120 held back. Both must be counted although
    // they share a frame, or the figure would stay short of the real amount.
    display->PlayHitAnimation(40);
    display->PlayHitAnimation(80);  // the same frame: counted, but one pulse
    host().RunFrame();
    EXPECT_EQ(inventory.DelayedCoins(), 0);
    EXPECT_EQ(display->CoinText->text(), std::to_string(cached));

    engine::GameObject* badge = engine::GameObject::Create("Badge");
    auto* icon = badge->AddComponent<AskLifeNotificationIcon>();
    engine::GameObject* back = engine::GameObject::Create("Back", badge->transform());
    icon->CountText = engine::ui::UiFactory::CreateText("Count", badge->transform(), "", 20, {0, 0}, {40, 40});
    icon->CountBackground = back;
    // The 5 comes after the counts that hide the badge, so the loop also checks that it comes back
    // on. A count of -1 is treated like 0.
    for (int n : {2, 0, -1, 5}) {
        icon->UpdateCount(n);
        EXPECT_EQ(back->activeSelf(), n > 0) << n;
        EXPECT_EQ(icon->CountText->gameObject()->activeSelf(), n > 0) << n;
    }
}

}  // namespace map_components_test

namespace map_components_test {

// The stars of a row start their shine half a second apart; a sweep runs from 1 down past
// -0.1, then the star rests a second before the next.
TEST_F(MapComponentsTest, StarsOfARowShineInTurn) {
    host().AdvanceSeconds(1.5);  // the shine waits for a time of at least 1 s
    std::vector<StarSlider*> stars;
    for (int i = 0; i < 2; ++i) {
        auto* go = engine::GameObject::Create("Star" + std::to_string(i));
        go->AddComponent<engine::SpriteRenderer>();
        auto* star = go->AddComponent<StarSlider>();
        // The order sets the wait: star 0 starts at once and star 1 half a second later.
        star->SetOrder(i);
        star->CanPlay = true;
        stars.push_back(star);
    }
    host().AdvanceSeconds(0.2);
    EXPECT_LT(stars[0]->ShineLocation(), 1.0f) << "the first star sweeps at once";
    EXPECT_FLOAT_EQ(stars[1]->ShineLocation(), 1.0f) << "the second waits half a second";
    // Now 0.7 s have passed since the stars were made, which is beyond the second star's half
    // second.
    host().AdvanceSeconds(0.5);
    EXPECT_LT(stars[1]->ShineLocation(), 1.0f);
    // Reads the value that the renderer's material really holds. It must not go below -0.1,
    // whatever point of the sweep or the rest the first star has reached.
    auto* material = stars[0]->Renderer->material().get();
    EXPECT_GE(material->GetFloat("_ShineLocation"), -0.1f);
}

}  // namespace map_components_test

namespace map_components_test {

// The chest shrinks while held and clicks only when let go inside; a collecting coin fades in
// from dark gold to full colour.
TEST_F(MapComponentsTest, TheChestButtonClicksOnReleaseAndTheCoinFadesIn) {
    auto* chest = engine::GameObject::Create("Chest")->AddComponent<MapChestButton>();
    int clicks = 0;
    // The listener holds a reference to the local counter, which lives as long as the test drives
    // the button.
    chest->m_OnClick.Add([&clicks] { ++clicks; });
    chest->ButtonDown();
    EXPECT_FLOAT_EQ(chest->transform()->localScale().x, 0.94f);
    chest->ButtonUp(false);
    EXPECT_FLOAT_EQ(chest->transform()->localScale().x, 1.0f);
    EXPECT_EQ(clicks, 0) << "released outside";
    chest->ButtonDown();
    chest->ButtonUp(true);
    EXPECT_EQ(clicks, 1);
    // Blocks both halves of the click: the press does not shrink the chest, and a release inside
    // does not reach the listeners.
    chest->CanBeClicked = false;
    chest->ButtonDown();
    EXPECT_FLOAT_EQ(chest->transform()->localScale().x, 1.0f) << "a chest that cannot be clicked does not shrink";
    chest->ButtonUp(true);
    EXPECT_EQ(clicks, 1);

    engine::GameObject* go = engine::GameObject::Create("Coin");
    // Kept off until the sprite is assigned, because switching the object on is what starts the
    // fade; the first values are checked before any frame has run.
    go->SetActive(false);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    auto* coin = go->AddComponent<CollectCoin>();
    coin->CoinSpriteRenderer = sprite;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(sprite->color().a, 0);
    EXPECT_NEAR(sprite->color().r, 101 / 255.0f, 1e-4f);
    host().AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(sprite->color().a, 1);
    EXPECT_FLOAT_EQ(sprite->color().r, 1);
}

}  // namespace map_components_test

namespace map_components_test {

// A sprite fades in to its target each time it comes into view; without a sprite nothing
// happens.
TEST_F(MapComponentsTest, ASpriteFadesInEachTimeItIsSeen) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<FadeIn>();
    // Without a sprite the call returns with the flag still false, so the object does not count as
    // seen.
    bare->OnBecameVisible();
    EXPECT_FALSE(bare->isVisible);

    engine::GameObject* go = engine::GameObject::Create("Seen");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    auto* fade = go->AddComponent<FadeIn>();
    fade->OnBecameVisible();
    // The alpha drops to 0 within the call itself, so the sprite does not flash at full strength
    // before its first fading frame.
    EXPECT_FLOAT_EQ(sprite->color().a, 0);
    host().AdvanceSeconds(1.1);
    EXPECT_NEAR(sprite->color().a, 0.72f, 1e-4f);
    fade->OnBecameVisible();
    EXPECT_NEAR(sprite->color().a, 0.72f, 1e-4f) << "already seen: no new fade";
    // Going out of view is what arms the fade again. Without this call the next OnBecameVisible
    // would be ignored, as the one before it was.
    fade->OnBecameInvisible();
    fade->OnBecameVisible();
    EXPECT_FLOAT_EQ(sprite->color().a, 0) << "seen again: it fades in again";
}

// Counts the display's updates instead of drawing anything, and lets the test trigger the stored
// click action directly, without a button.
class CountingChest : public MapChestDisplay {
public:
    int updates = 0;
    void UpdateDisplay() override { ++updates; }
    bool Click() { return RunClickOnceCallback(); }
};

TEST_F(MapComponentsTest, AChestDisplayLiftsItsPicturesAndCanvasesAndItsClickActionRunsOnce) {
    engine::GameObject* go = engine::GameObject::Create("Chest");
    auto* chest = go->AddComponent<CountingChest>();
    auto* a = engine::GameObject::Create("A", go->transform())->AddComponent<engine::SpriteRenderer>();
    auto* b = engine::GameObject::Create("B", go->transform())->AddComponent<engine::SpriteRenderer>();
    a->setSortingOrder(3);
    b->setSortingOrder(-2);
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Texts");
    canvas->setSortingOrder(10);
    // Empty slots are put between and after the real entries on purpose: the lift has to skip them
    // and still reach the entries behind them.
    chest->SpriteRenderers = {a, nullptr, b};
    chest->TextRenderers = {canvas, nullptr};
    chest->IncreaseSortingOrder(5);
    // The lifts are relative and add up: +5 and -1 make +4, so 3 becomes 7, -2 becomes 2 and the
    // canvas goes from 10 to 14.
    chest->IncreaseSortingOrder(-1);
    EXPECT_EQ(a->sortingOrder(), 7);
    EXPECT_EQ(b->sortingOrder(), 2);
    EXPECT_EQ(canvas->sortingOrder(), 14);

    // The button's depth moves only its z.
    chest->ChangeButtonDepth(-3);  // no button yet: nothing happens
    engine::GameObject* button = engine::GameObject::Create("OpenButton", go->transform());
    button->transform()->setLocalPosition({1, 2, 0});
    chest->OpenButton = button->AddComponent<MapChestButton>();
    chest->ChangeButtonDepth(-3);
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ(button->transform()->localPosition(), (engine::Vector3{1, 2, -3}));

    int clicks = 0;
    // The result tells whether an action was stored. It is used up by the call that runs it, so
    // the second click below returns false and the counter stays at 1.
    EXPECT_FALSE(chest->Click()) << "nothing stored yet";
    chest->SetClickOnceCallback([&clicks] { ++clicks; });
    EXPECT_TRUE(chest->Click());
    EXPECT_FALSE(chest->Click());
    EXPECT_EQ(clicks, 1);
    chest->SetClickOnceCallback([&clicks] { clicks += 10; });
    EXPECT_TRUE(chest->Click());
    EXPECT_EQ(clicks, 11) << "a new action runs once again";

    // Back from the background, the display shows its state again; going away does not.
    host().RunFrame();
    // Going to the background must leave the counter at 0 and coming back must raise it to 1, so a
    // display that updated on both changes would be caught.
    engine::Application::SimulatePause(true);
    host().RunFrames(2);
    EXPECT_EQ(chest->updates, 0);
    engine::Application::SimulatePause(false);
    host().RunFrames(2);
    EXPECT_EQ(chest->updates, 1);
}

TEST_F(MapComponentsTest, AChestDisplayBreathesWithoutEndOnceAsked) {
    engine::GameObject* go = engine::GameObject::Create("Chest");
    auto* chest = go->AddComponent<CountingChest>();
    chest->Pulse(false);
    host().AdvanceSeconds(0.3);
    EXPECT_FALSE(chest->Pulsing());
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    chest->Pulse(true);
    chest->Pulse(true);  // asked twice: still one pulse
    // One kPulseSeconds is half a breath: the scale goes from 1 to 0.9 in the first and back to 1
    // in the second. A second pulse from the repeated request would disturb these values.
    host().AdvanceSeconds(MapChestDisplay::kPulseSeconds + 0.02);
    EXPECT_NEAR(go->transform()->localScale().x, 0.9f, 0.02f);
    EXPECT_NEAR(go->transform()->localScale().y, 0.9f, 0.02f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().z, 1.0f);
    host().AdvanceSeconds(MapChestDisplay::kPulseSeconds);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 0.02f);
    // By now twelve half breaths and 0.32 s have passed. Twelve is even, so the chest is at full
    // size and shrinking again, which only an endless pulse would still be doing.
    host().AdvanceSeconds(10 * MapChestDisplay::kPulseSeconds + 0.3);
    EXPECT_TRUE(chest->Pulsing());
    EXPECT_LT(go->transform()->localScale().x, 0.99f);
}

TEST_F(MapComponentsTest, TheCoinsFigureSparklesAtEachPulseForASecond) {
    // A template made just for this test, so its pool counts are not mixed with those of the
    // game's own effects.
    engine::Template& sparkle = engine::Templates::Register("Test/CoinSparkle", [] {
        engine::GameObject* go = engine::GameObject::Create("CoinSparkle");
        go->AddComponent<engine::ParticleSystem>();
        return go;
    });
    engine::GameObject* go = engine::GameObject::Create("Coins");
    auto* display = go->AddComponent<MapCoinsDisplay>();
    display->CoinCollectParticle = &sparkle;
    display->CoinText = engine::ui::UiFactory::CreateText("Text", go->transform(), "", 20, {0, 0}, {100, 40});
    display->CoinTransform = display->CoinText->transform();
    host().RunFrame();
    // The pool is filled in advance, so it holds its full number after the first frame and before
    // any coin has landed.
    EXPECT_EQ(GenericObjectPool::CountPooled(&sparkle), MapCoinsDisplay::kParticlePool);
    display->PlayHitAnimation(0);
    display->PlayHitAnimation(0);  // the same frame: one pulse, one sparkle
    EXPECT_EQ(GenericObjectPool::CountSpawned(&sparkle), 1);
    // A few frames later a landing counts as a new pulse. The first sparkle is still out, so two
    // are in use.
    host().RunFrames(3);
    display->PlayHitAnimation(0);
    EXPECT_EQ(GenericObjectPool::CountSpawned(&sparkle), 2);
    host().AdvanceSeconds(MapCoinsDisplay::kParticleSeconds + 0.1);
    EXPECT_EQ(GenericObjectPool::CountSpawned(&sparkle), 0) << "each goes back to the pool a second later";
    // The pool is back at its starting size, so the sparkles were handed back and reused, neither
    // lost nor added to.
    EXPECT_EQ(GenericObjectPool::CountPooled(&sparkle), MapCoinsDisplay::kParticlePool);
}

TEST_F(MapComponentsTest, TheTabContainerLightsTheChosenTabAndLiftsTheSocialTabOnce) {
    engine::GameObject* go = engine::GameObject::Create("Tabs");
    auto* tabs = go->AddComponent<ContainerManager>();
    tabs->Container = engine::GameObject::Create("Container")->transform();
    tabs->Width = 6;
    tabs->HasNotch = true;
    std::vector<engine::GameObject*> passive, active;
    // Fills the lists that have to run in parallel, one entry per tab. BarItems alternates tabs
    // and separators, so tab i sits at index 2 * i and the separator after it at 2 * i + 1.
    for (int i = 0; i < 5; ++i) {
        passive.push_back(engine::GameObject::Create("Passive" + std::to_string(i)));
        active.push_back(engine::GameObject::Create("Active" + std::to_string(i)));
        tabs->PassiveTabs.push_back(passive.back());
        tabs->ActiveTabs.push_back(active.back());
        tabs->ActiveIcons.push_back(active.back()->transform());
        tabs->TabColliders.push_back(engine::GameObject::Create("Tab" + std::to_string(i))->AddComponent<engine::BoxCollider2D>());
        tabs->BarItems.push_back(engine::GameObject::Create("Bar" + std::to_string(2 * i))->transform());
        if (i < 4) tabs->BarItems.push_back(engine::GameObject::Create("Separator" + std::to_string(i))->transform());
    }
    // Index 6 is tab 3, the social tab. The sprite is attached as its child, so the lift has to
    // search below the tab to find it.
    engine::Transform* social = tabs->BarItems[6];
    auto* socialSprite = engine::GameObject::Create("Sprite", social)->AddComponent<engine::SpriteRenderer>();
    socialSprite->setSortingOrder(4);
    engine::Transform* shadow = engine::GameObject::Create("Shadow1")->transform();
    tabs->ShadowsRight = {engine::GameObject::Create("Shadow0")->transform(), shadow};
    tabs->ShadowsLeft = {engine::GameObject::Create("ShadowL")->transform()};
    tabs->BottomPanelBlocker = engine::GameObject::Create("Blocker");
    tabs->SocialButtonPinkBorder1 = engine::GameObject::Create("Border1");
    tabs->SocialButtonPinkBorder2 = engine::GameObject::Create("Border2");
    host().RunFrame();

    // Shadows at the pages' edges; a notched bar's separators stretch down.
    EXPECT_NEAR(shadow->localPosition().x, 3 + 0.12f + 6.23f, 1e-4f);
    // Half the width plus 0.12 puts the left shadow at -3.12. On the right, the shadow at index 1
    // lies one page and its gap further out: 3.12 + 6.23 = 9.35.
    EXPECT_NEAR(tabs->ShadowsLeft[0]->localPosition().x, -3.12f, 1e-4f);
    EXPECT_NEAR(tabs->BarItems[3]->localPosition().y, -0.34f, 1e-4f);
    EXPECT_NEAR(tabs->BarItems[3]->localScale().y, 1.17f, 1e-4f);
    // The map's tab is lit.
    for (int i = 0; i < 5; ++i) {
        // A tab's index is its slide number plus 2, so the map at slide 0 lights index 2 and the
        // slide to -2 below lights index 0.
        EXPECT_EQ(active[size_t(i)]->activeSelf(), i == 2) << i;
        EXPECT_EQ(passive[size_t(i)]->activeSelf(), i != 2) << i;
    }
    tabs->SlideToPosition(-2);
    // Looks shortly after the start, while the icon is still enlarged. The full second further
    // down lets the punch settle, so the repeated slide starts from a scale of 1.
    host().AdvanceSeconds(0.05);
    EXPECT_GT(active[0]->transform()->localScale().x, 1.01f) << "the new tab's icon is punched";
    EXPECT_TRUE(active[0]->activeSelf());
    EXPECT_FALSE(active[2]->activeSelf());
    host().AdvanceSeconds(1);
    tabs->SlideToPosition(-2);
    host().AdvanceSeconds(0.05);
    EXPECT_FLOAT_EQ(active[0]->transform()->localScale().x, 1.0f) << "the same tab again: no punch";

    tabs->FocusSocial(true);
    // Asking twice must lift only once: the sprite goes from 4 to 304 and not to 604.
    tabs->FocusSocial(true);
    EXPECT_TRUE(tabs->BottomPanelBlocker->activeSelf());
    EXPECT_EQ(tabs->SocialFocusShift(), 300);
    EXPECT_EQ(socialSprite->sortingOrder(), 304) << "lifted once";
    EXPECT_FALSE(tabs->SocialButtonPinkBorder1->activeSelf());
    for (auto& c : tabs->TabColliders) EXPECT_FALSE(c->enabled());
    tabs->FocusSocial(false);
    // The release is repeated as well. Taking the 300 away a second time would leave the sprite at
    // -296 instead of its original 4.
    tabs->FocusSocial(false);
    EXPECT_FALSE(tabs->BottomPanelBlocker->activeSelf());
    EXPECT_EQ(socialSprite->sortingOrder(), 4);
    EXPECT_TRUE(tabs->SocialButtonPinkBorder2->activeSelf());
    // The tabs take touches again once the focus has ended; left disabled, they would leave the
    // player unable to change the page from the bar.
    for (auto& c : tabs->TabColliders) EXPECT_TRUE(c->enabled());
}

}  // namespace map_components_test
