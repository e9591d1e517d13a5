// Overlays and popups of the map scene: the tournament celebration's trophy and its ending on
// every path, the star chest's information popup, and the side columns that hold the event
// buttons. Set TAMRIK_MAP_SHOTS to a folder (and TAMRIK_MAP_SHOT_SIZE to WxH) to save what the
// tests see as pictures.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/OrientationManager.h"
#include "app/StartUp.h"
#include "content/map/MapScene.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/StaticState.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "map/MapJobLinks.h"
#include "support/MapJobLinksFake.h"
#include "map/MapManager.h"
#include "map/TournamentCelebration.h"
#include "data/InventoryHelper.h"
#include "meta/chests/StarChestInfoDialog.h"
#include "meta/EventMapButtons.h"
#include "startup/GameLinks.h"  // the game's wiring, put back by every reset
#include "MapFixture.h"
#include "support/EngineTest.h"
#include "ui/DialogManager.h"

namespace map_overlays_test {
using namespace tamrik;

// Fixture for overlays shown on top of an opened map. A test opens the map, asks the dialog
// manager for an overlay, moves game time forward through host(), and then reads the live objects.
// Nothing progresses between those calls, so a check right after a request sees the overlay before
// its first frame.
class MapOverlaysTest : public map_fixture::MapFixture {
protected:
    // The base fixture is set up first and the fake links are made last. TearDown goes the other
    // way and drops the fake before the base, so the fake exists only while the base fixture is
    // up.
    void SetUp() override {
        MapFixture::SetUp();
        engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        m_links = std::make_unique<testing_support::MapJobLinksFake>();
    }
    void TearDown() override {
        m_links.reset();
        MapFixture::TearDown();
    }
    void OpenMap() { OpenMapAndSettle(); }
    // Does nothing unless the folder variable is set, so an ordinary run writes no pictures and
    // tests can call it freely.
    static void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TAMRIK_MAP_SHOTS")) {
            if (std::getenv("TAMRIK_MAP_SHOT_ALL")) engine::Graphics::SetStillLayers(false);
            engine::Graphics::SaveScreenshot(std::string(dir) + "/" + name + ".png");
        }
    }
    static DialogManager* Dialogs() { return DialogManager::Instance(); }
    testing_support::MapJobLinksFake& Links() { return *m_links; }
    std::unique_ptr<testing_support::MapJobLinksFake> m_links;
    engine::ui::UiDriver ui() { return engine::ui::UiDriver(host()); }
    // A missing object, a missing DialogScript and a dialog not yet revealed all give false. This
    // lets RunUntil poll it from the moment a dialog is requested, before its object exists.
    static bool Revealed(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* d = go ? go->GetComponent<DialogScript>() : nullptr;
        return d && d->revealed();
    }
};

// ---- the tournament celebration ----

struct Fired {
    std::string name;
    // Seconds of game time since the test's start value, which is read before the celebration is
    // requested, not since the animation's own first frame.
    double at;
};

// Records the trophy timeline's events with the game time since the celebration began.
void Record(CelebrationScript* overlay, std::vector<Fired>& fired, double start) {
    // A failed ASSERT returns from this helper only, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(overlay->BodyScript && overlay->BodyScript->BodyAnimator);
    // Each handler keeps a reference to the caller's vector, so the vector must live as long as
    // events can fire. The name is copied as a pointer, which stays valid because it points to a
    // string literal.
    for (const char* name : {"TrophyAppear", "TrophyHit", "TrophyLeave", "FinishAnim"})
        overlay->BodyScript->BodyAnimator->AddEventHandler(
            name, std::function<void()>([&fired, name, start] { fired.push_back({name, engine::Time::time() - start}); }));
}

TEST_F(MapOverlaysTest, TheTrophyDropsInLandsAndLeavesWithItsEventsInOrderBeforeTheLastCoinLands) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    int done = 0;
    // Read before the overlay is requested, so the recorded times include the short delay until
    // the animation starts.
    const double start = engine::Time::time();
    Dialogs()->ShowTournamentCelebration(1, 350, 250, [&done] { ++done; });
    auto* overlay = engine::FindObjectOfType<CelebrationScript>();
    ASSERT_NE(overlay, nullptr);
    std::vector<Fired> fired;
    ASSERT_NO_FATAL_FAILURE(Record(overlay, fired, start));
    // Held as an engine reference rather than a raw pointer, so that it can still be tested after
    // the overlay is destroyed. The last check relies on it turning false.
    engine::Ref<engine::SpriteRenderer> trophy = overlay->BodyScript->TrophyRenderer;
    ASSERT_TRUE(trophy && trophy->sprite()) << "the trophy has its drawn picture";

    // Landed: the trophy shows at its full size, its glow behind it.
    host().AdvanceSeconds(CelebrationBodyScript::kHitAt + 0.4);
    EXPECT_FLOAT_EQ(trophy->color().a, 1.0f);
    // The scale gets a wide margin while the opacity must match fully, since landing squashes the
    // trophy's shape.
    EXPECT_NEAR(trophy->transform()->localScale().x, CelebrationBodyScript::kTrophySize, 0.15f);
    EXPECT_GT(overlay->BodyScript->GlowRenderer->color().a, 0.5f);
    // The extra 0.3 seconds pass only when pictures are wanted. The event checks are unaffected,
    // because handlers stamp each event with the time it fires.
    if (std::getenv("TAMRIK_MAP_SHOTS")) {
        host().AdvanceSeconds(0.3);
        Shot("celebration");
    }

    // The run stops as soon as the done action has been called, and no more frames pass before the
    // events are counted. If FinishAnim came after the done action, only three of the four events
    // would be in the list.
    ASSERT_TRUE(host().RunUntil([&done] { return done > 0; }, 300));
    EXPECT_EQ(done, 1);
    const std::vector<std::pair<const char*, double>> expected = {{"TrophyAppear", 0.0},
                                                                   {"TrophyHit", CelebrationBodyScript::kHitAt},
                                                                   {"TrophyLeave", CelebrationBodyScript::kLeaveAt},
                                                                   {"FinishAnim", CelebrationBodyScript::kLength}};
    ASSERT_EQ(fired.size(), expected.size()) << "every event fires once, before the overlay goes";
    // Comparing by index checks the order as well as the names. The margin of 2.5 / 60 is about
    // 0.042 seconds, or two and a half frames at 60 per second, enough for the late start and for
    // events landing on whole frames.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fired[i].name, expected[i].first);
        // The animation starts on the frame after the overlay is made.
        EXPECT_NEAR(fired[i].at, expected[i].second, 2.5 / 60.0) << fired[i].name;
    }
    EXPECT_FALSE(trophy) << "the trophy goes with the overlay";
}

// The pose never jumps where one part of the animation hands over to the next, and the
// trophy is gone at the end.
TEST(CelebrationPoseTest, ThePoseIsContinuousAcrossItsPartsAndEndsHidden) {
    using Body = CelebrationBodyScript;
    // Samples the pose 0.0001 seconds before each handover and exactly on it. Only height and
    // opacity are compared for both times; scale is left to the check at the leaving time.
    for (float at : {Body::kHitAt, Body::kLeaveAt}) {
        const Body::Pose before = Body::PoseAt(at - 1e-4f), after = Body::PoseAt(at);
        EXPECT_NEAR(before.y, after.y, 0.01f) << at;
        EXPECT_NEAR(before.alpha, after.alpha, 0.01f) << at;
    }
    // It lands with a squash (a jump in its shape on purpose), but leaves from its own size.
    const Body::Pose held = Body::PoseAt(Body::kLeaveAt - 1e-4f), leaving0 = Body::PoseAt(Body::kLeaveAt);
    EXPECT_NEAR(held.scale.x, leaving0.scale.x, 0.01f);
    EXPECT_NEAR(held.scale.y, leaving0.scale.y, 0.01f);
    // The second sample lies five seconds past the end, so times beyond the animation's length
    // must also give a hidden pose.
    const Body::Pose end = Body::PoseAt(Body::kLength), late = Body::PoseAt(Body::kLength + 5);
    for (const Body::Pose& p : {end, late}) {
        EXPECT_NEAR(p.alpha, 0.0f, 1e-4f);
        EXPECT_NEAR(p.glowAlpha, 0.0f, 1e-4f);
    }
    // Just before the end the opacity must already be within 0.01 of zero. A fade that stopped at
    // 0.2 and then switched off would pass the check at the end but fail here.
    const Body::Pose leaving = Body::PoseAt(Body::kLength - 1e-4f);
    EXPECT_NEAR(leaving.alpha, 0.0f, 0.01f) << "no pop at the very end";
}

// Turning counts as locked when at least one of the four directions is off, so a screen held to
// portrait only gives true, and false needs all four on.
bool RotationLocked() {
    const ScreenRotation& r = ScreenRotation::Current();
    return !(r.autorotateToPortrait && r.autorotateToPortraitUpsideDown && r.autorotateToLandscapeLeft &&
             r.autorotateToLandscapeRight);
}

// Taken away early, by a caller or by the scene leaving, the celebration still gives the map
// back and runs its done action exactly once.
TEST_F(MapOverlaysTest, ACelebrationTakenAwayEarlyStillEndsOnce) {
    // With 0.0 the overlay is destroyed before a single frame has run, so its ending cannot depend
    // on the animation having started. The later times interrupt it while running. Each pass opens
    // the map again and starts its counters from zero.
    for (const double after : {0.0, 0.2, 1.0}) {
        SCOPED_TRACE(after);
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        int done = 0, released = 0;
        // Counts calls to the fake's hook. Exactly one is expected for each celebration, just like
        // the done action.
        Links().EnableUpdatingBalance = [&released] { ++released; };
        MapManager* map = MapManager::GetCurrentMapManager();
        Dialogs()->ShowTournamentCelebration(1, 350, 250, [&done] { ++done; });
        auto* overlay = engine::FindObjectOfType<CelebrationScript>();
        ASSERT_NE(overlay, nullptr);
        if (after > 0) host().AdvanceSeconds(after);
        // The locked state is confirmed first, so the later checks prove that the ending changed
        // it rather than that it was never set.
        EXPECT_FALSE(map->Scrollable);
        EXPECT_TRUE(RotationLocked()) << "turning is locked";
        EXPECT_EQ(done, 0);
        engine::Object::Destroy(overlay->gameObject());
        // Two frames are enough for the whole ending. The done action and the map's scrolling must
        // not wait for the rest of the animation.
        host().RunFrames(2);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(released, 1);
        EXPECT_TRUE(map->Scrollable);
        host().AdvanceSeconds(2);
        EXPECT_EQ(done, 1) << "the coins still in the air do not end it again";
        // Rotation is checked only after the two extra seconds, whereas scrolling has to be back
        // within the first two frames.
        EXPECT_FALSE(RotationLocked());
    }
}

TEST_F(MapOverlaysTest, ACelebrationStillRunningWhenTheMapLeavesEndsWithIt) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    int coins = 0, boosters = 0;
    // Both overlays run at once with separate counters, so one ending cannot hide that the other
    // was missed.
    Dialogs()->ShowTournamentCelebration(1, 350, 250, [&coins] { ++coins; });
    Dialogs()->ShowTournamentRewardCelebration([&boosters] { ++boosters; });
    ASSERT_NE(engine::FindObjectOfType<TournamentBoosterRewardCelebration>(), nullptr);
    host().AdvanceSeconds(0.5);
    // The map scene is loaded over itself, so the old scene's overlays have to finish even though
    // a map follows.
    host().LoadScene(MapScene::kName);
    host().RunFrames(3);
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(boosters, 1) << "the booster reward's overlay ends with the map as well";
    EXPECT_EQ(engine::FindObjectOfType<CelebrationScript>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<TournamentBoosterRewardCelebration>(), nullptr);
    // Three more seconds give leftover timers of the booster overlay the chance to fire, and the
    // count must stay at one.
    host().AdvanceSeconds(3);
    EXPECT_EQ(boosters, 1);
}

// ---- the star chest's information popup ----

TEST_F(MapOverlaysTest, TheStarChestPopupShowsTheChestsStarsAndAnswersWithItsButtons) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    struct Case {
        int stars;
        const char* button;  // under the popup's panel; empty: the back key
        const char* count;
        float fill;
        // Expected calls of each action. Both are checked in every case, so a button that ran the
        // two together would fail.
        int ok, cancel;
    };
    // The goal is 20 stars and the fill is the capped count divided by it: 7 gives 7 / 20 = 0.35,
    // while 22 is held at 20 and gives a full bar reading 20/20. Closing and going back both count
    // as cancelling.
    for (const Case& c : {Case{7, "OkButton", "7/20", 0.35f, 1, 0}, Case{0, "CloseButton", "0/20", 0.0f, 0, 1},
                          Case{22, "", "20/20", 1.0f, 0, 1}}) {
        SCOPED_TRACE(c.stars);
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, c.stars, false, false);
        int ok = 0, cancel = 0;
        // The count is compared with its value before the popup is shown, because it carries over
        // from one case to the next.
        const int before = Dialogs()->CountOf("StarChestInfo");
        Dialogs()->ShowStarChestDialog([&ok] { ++ok; }, [&cancel] { ++cancel; });
        ASSERT_TRUE(host().RunUntil([] { return Revealed("StarChestInfoDialog"); }, 120));
        EXPECT_EQ(Dialogs()->CountOf("StarChestInfo"), before + 1);
        // The lookup cannot be null here, since the wait above succeeds only once an object of
        // this name exists and is revealed.
        auto* d = engine::GameObject::Find("StarChestInfoDialog")->GetComponent<StarChestInfoDialog>();
        ASSERT_NE(d, nullptr) << "the real popup, not the stand-in";
        EXPECT_EQ(d->ProgressText->text(), c.count);
        EXPECT_NEAR(d->ProgressFill->fillAmount(), c.fill, 1e-4f);
        if (c.stars == 7) Shot("starchest");
        if (*c.button) {
            ASSERT_TRUE(ui().Click(std::string("StarChestInfoDialog/TopSection/") + c.button));
        } else {
            d->BackButtonClicked();
        }
        // Waits for the popup's object to disappear and then runs two more frames, so the actions
        // are counted after closing is complete.
        ASSERT_TRUE(host().RunUntil([] { return engine::GameObject::Find("StarChestInfoDialog") == nullptr; }, 120));
        host().RunFrames(2);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(cancel, c.cancel);
        // No dialog may stay active, or the next case would open its popup on top of an old one.
        EXPECT_EQ(Dialogs()->ActiveDialog(), nullptr);
    }
}

// ---- the event buttons in the side columns ----

// Shows an event button for good (the test stands in for a running event).
void ShowForGood(const char* holder) {
    // The holder must exist, as the lookup is not checked; the test's first loop establishes that.
    // Pending timed calls are cancelled before the button is shown, so that none of them can hide
    // it again.
    auto* button = engine::GameObject::Find(holder)->GetComponent<EventMapButton>();
    button->CancelInvoke();
    button->SetButtonVisible(true);
}

std::optional<engine::Vector2> At(const std::string& path) { return engine::ui::UiDriver::ScreenPointOf(path); }

TEST_F(MapOverlaysTest, TheEventButtonsStackInTheSideColumnsUnderTheOtherSideButtons) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    host().RunFrames(2);
    const std::string left = "LeftPanel/", right = "RightPanel/";
    // All five holders are checked for their column, though only three of them are shown later.
    for (const char* holder : {"TournamentButtonHolder", "LeagueButtonHolder", "CrownButtonHolder", "TreasureButtonHolder",
                               "WheelButtonHolder"}) {
        engine::GameObject* go = engine::GameObject::Find(holder);
        ASSERT_NE(go, nullptr) << holder;
        const std::string column = go->transform()->parent()->name();
        EXPECT_TRUE(column == "LeftPanel" || column == "RightPanel") << holder << " sits in " << column;
    }
    // Nothing runs: no event button shows, and none takes room.
    const auto settings = At("SettingsButton");
    const auto leaderboard = At("LeaderboardButton");
    ASSERT_TRUE(settings && leaderboard);

    ShowForGood("TournamentButtonHolder");
    ShowForGood("LeagueButtonHolder");
    ShowForGood("WheelButtonHolder");
    // The columns get a few frames to lay themselves out again before positions are read.
    host().RunFrames(3);
    const auto tournament = At("TournamentButtonHolder/TournamentButton");
    const auto league = At("LeagueButtonHolder/LeagueButton");
    const auto wheel = At("WheelButtonHolder/WheelButton");
    const auto board = At("LeaderboardButton");
    ASSERT_TRUE(tournament && league && wheel && board);
    // One column with the same left edge; each button a slot below the one before.
    EXPECT_NEAR(tournament->x, settings->x, 1.0f);
    EXPECT_NEAR(league->x, settings->x, 1.0f);
    // The slot height is measured from two ordinary side buttons instead of being written as a
    // number, so the test follows the layout. Screen y grows upwards: if settings is at 900 and
    // inbox at 780, the slot is 120 and the league button must be about 120 below the tournament
    // button.
    const float step = At("SettingsButton")->y - At("InboxButton")->y;
    EXPECT_GT(step, 0);
    EXPECT_NEAR(tournament->y - league->y, step, 2.0f);
    EXPECT_LT(board->y, league->y) << "the leaderboard button moves down to make room";
    EXPECT_GT(wheel->x, tournament->x) << "the wheel goes to the right column";
    Shot("sidebuttons");

    // A button that hides again gives its slot back.
    auto* t = engine::GameObject::Find("TournamentButtonHolder")->GetComponent<EventMapButton>();
    t->SetButtonVisible(false);
    host().RunFrames(3);
    // The tournament position was stored before the button was hidden, so this compares the league
    // button's new height with the slot that was given up.
    EXPECT_NEAR(At("LeagueButtonHolder/LeagueButton")->y, tournament->y, 2.0f);
}

}  // namespace map_overlays_test
