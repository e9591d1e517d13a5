// The map scene played headless: the live pages, touches and scrolling, the touch block, the
// level stops' looks and the avatar's walk.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "app/SceneManager.h"
#include "app/StartUp.h"
#include "content/map/MapScene.h"
#include "data/LevelHelper.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/StaticState.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelManager.h"
#include "level/WMetaData.h"
#include "map/MapGeometry.h"
#include "map/MapLevelStop.h"
#include "map/MapManager.h"
#include "map/MapPage.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "map/MapTouch.h"
#include "app/HelperLocator.h"
#include "app/NotificationCenter.h"
#include "map/TutorialPanelFactory.h"
#include "core/WLocalization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/Text.h"
#include "level_features/TutorialManager.h"
#include "ui/BrizoTutorialPanelScript.h"
#include "MapFixture.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/GeneralEventManager.h"
#include "support/EventRows.h"
#include "support/EngineTest.h"
#include "ui/DialogManager.h"

namespace map_test {

using namespace tamrik;
using engine::Vector3;

// Tests the map scene by preparing progress in LevelHelper, loading the scene, stepping frames and
// reading the live objects back. Progress and the last-played record are written before the scene
// loads, because the first frames already place the window and the avatar from them. Touches go in
// as queued pointer events at screen points worked out from the camera, so the camera must stand
// still between taking a point and using it. The static accessors look the current MapManager up
// on each call, while pointers to pages, stops or the avatar belong to one loaded scene.
class MapSceneTest : public map_fixture::MapFixture {
protected:
    // Every level below `reached` won, so `reached` is the highest level the player may play.
    static void Reach(int reached) {
        // Reach(41) saves levels 1 to 40 with one star, and Reach(1) saves nothing. A failed
        // ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
        // the test as well.
        for (int level = 1; level < reached; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 1000, 1));
    }
    // The map as the game opens it, after a level was played (no start-up dialogs).
    void OpenMap() {
        // The flag must be set before the load. Without it the start-up list may run and put a
        // dialog over the map.
        MapManager::GamePlaySceneShown = true;
        host().LoadScene(MapScene::kName);
        host().RunFrames(2);
        ASSERT_NE(Map(), nullptr);
    }
    static MapManager* Map() { return MapManager::GetCurrentMapManager(); }
    // Dereferences the map and its page manager unchecked, so it is usable only once a map scene
    // has been loaded.
    static MapPageManager& Pages() { return *Map()->CurrentMapPageManager; }
    static engine::Transform* Camera() { return Map()->MapCamera()->transform(); }
    static void SetCameraY(float y) {
        // Only y changes. The camera keeps its x and its depth, so the map stays framed as the
        // scene set it up.
        Vector3 p = Camera()->position();
        Camera()->setPosition({p.x, y, p.z});
    }
    // The point holds only for the present camera position. After a scroll or a glide it has to be
    // taken again.
    static Vector3 ScreenOf(RouteStop* stop) { return Map()->MapCamera()->WorldToScreenPoint(stop->transform()->position()); }
    // This is a count of requests and not of open dialogs: a dialog that was closed still counts,
    // as the drag test relies on. The count starts from 0 again after a scene load.
    static int Asked(const std::string& record) { return DialogManager::Instance()->CountOf(record); }
    // Puts the camera on the stop and lets the live pages follow.
    RouteStop* ShowStop(int level) {
        // The camera jump alone does not change the live pages. They follow in the frames after
        // it, so the lookup must come last, and it gives null for a level outside the window.
        Pages().AdjustCameraPositionToPlayer(level);
        host().RunFrames(2);
        return Pages().GetLevelStopForLevel(level);
    }
    void Press(Vector3 at) {
        // One frame runs for each queued event, so a press, a move and a release reach the map in
        // separate frames. Drag distances and the last delta of a flick depend on that.
        engine::Input::QueuePointerDown({at.x, at.y});
        host().RunFrame();
    }
    void Move(Vector3 at) {
        engine::Input::QueuePointerMove({at.x, at.y});
        host().RunFrame();
    }
    void Release(Vector3 at) {
        engine::Input::QueuePointerUp({at.x, at.y});
        host().RunFrame();
    }
};

// Checks the sliding window of live pages. A page's index is one below its MapId, and a page holds
// twenty levels, so level 1150 lies on MapId 58 (levels 1141 to 1160) and the window of five
// starts one page below it.
TEST_F(MapSceneTest, TheLiveWindowFollowsTheCameraWithStopsOnTwoPages) {
    ASSERT_NO_FATAL_FAILURE(Reach(1150));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_EQ(Pages().createdPages().size(), 5u);
    EXPECT_EQ(Pages().createdPages().front()->MapId, 57) << "level 1150 is shown around chapter 58";
    // With the camera on page index 57 only pages 57 and 58 (ids 58, 59) show stops.
    SetCameraY(MapGeometry::GetPageY(57));
    host().RunFrames(2);
    std::vector<int> shown;
    // Created and shown are different things: five pages exist, but only those near the camera
    // show their stops.
    for (MapPage* p : Pages().createdPages())
        if (p->IsShown()) shown.push_back(p->Index());
    EXPECT_EQ(shown, (std::vector<int>{57, 58}));
    EXPECT_EQ(Pages().enabledPages().size(), 2u);
    // Scrolling far up shifts the window a page at a time and never holds more than five.
    for (int index = 58; index <= 64; ++index) {
        // Moves one page index at a time with frames in between, so the limit of five is checked
        // after each shift and not only at the end.
        SetCameraY(MapGeometry::GetPageY(index));
        host().RunFrames(2);
        EXPECT_LE(Pages().createdPages().size(), 5u);
    }
    const auto& pages = Pages().createdPages();
    // Neighbours must follow each other both by id and by link: the last stop of one page points
    // to the first stop of the next. A page recycled without relinking would break the route here.
    for (size_t k = 1; k < pages.size(); ++k) {
        EXPECT_EQ(pages[k]->MapId, pages[k - 1]->MapId + 1) << "the window is consecutive";
        EXPECT_EQ(pages[k - 1]->LastRouteStop()->Next.get(), pages[k]->FirstRouteStop()) << "the route runs on";
    }
    // Stop indexes count from 0, so 19 is the last of a page's twenty stops, here the highest
    // level the window holds.
    EXPECT_NE(Pages().GetLevelStopForLevel(MapGeometry::LevelOfStop(pages.back()->MapId, 19)), nullptr);
    EXPECT_EQ(Pages().GetLevelStopForLevel(1), nullptr) << "a level outside the window has no stop";
}

// The first part numbers the stops: page 2 starts at (2 - 1) * 20 + 1 = 21 and ends at 40. The
// second part starts over with the last page in reach, where the clouds exist.
TEST_F(MapSceneTest, APageNumbersItsStopsAndTheCloudsShowOnlyAtTheTop) {
    ASSERT_NO_FATAL_FAILURE(Reach(30));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    MapPage* page2 = Pages().createdPages()[1];
    ASSERT_EQ(page2->MapId, 2);
    EXPECT_EQ(page2->StartLevel(), 21);
    EXPECT_EQ(page2->EndLevel(), 40);
    EXPECT_EQ(page2->RouteStops[0]->gameObject()->name(), "RouteStop21");
    EXPECT_EQ(page2->RouteStops[19]->gameObject()->name(), "RouteStop40");
    EXPECT_NE(page2->BackgroundImageRenderer->sprite(), nullptr) << "each page carries its own picture";
    EXPECT_EQ(Pages().cloudPage(), nullptr) << "the clouds come with the last page";

    // The reset drops the static state, so the services and the scene must be set up again before
    // levels are saved and the map is loaded. Pointers from the first map, such as page2, are not
    // to be used after this.
    engine::StaticState::ResetAll();
    StartUp::InitServices();
    MapScene::Register();
    // 2340 is 117 pages of 20 levels, so this level is the last stop of the last page.
    ASSERT_NO_FATAL_FAILURE(Reach(2340));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NE(Pages().cloudPage(), nullptr);
    EXPECT_TRUE(Pages().cloudPage()->activeSelf());
    // The limit is for the camera's centre. Half the view, which is orthographicSize, lies above
    // the centre, so at this height the upper edge of the view just meets the top of the clouds.
    EXPECT_FLOAT_EQ(Map()->MaxScrollY, MapGeometry::kTopYWithCloud - Map()->MapCamera()->orthographicSize());
    // The page manager is called directly and no frame runs before the checks, so the camera's own
    // position cannot change the result. Index 113 is just too low for the clouds and 114 is the
    // first tried that shows them.
    Pages().EnablePagesAround(113);
    EXPECT_FALSE(Pages().cloudPage()->activeSelf());
    Pages().EnablePagesAround(114);
    EXPECT_TRUE(Pages().cloudPage()->activeSelf());
}

// A tap counts for a stop only when both ends hit the same one. The press stores the level, and
// the release compares and clears it, with -1 for no stop pressed.
TEST_F(MapSceneTest, AStopOpensItsDialogOnlyWhenPressAndReleaseHitIt) {
    ASSERT_NO_FATAL_FAILURE(Reach(20));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    RouteStop* s12 = ShowStop(12);
    // Found without moving the camera again, since 12 and 13 are on the same page. Another
    // ShowStop would spoil the points on screen.
    RouteStop* s13 = Pages().GetLevelStopForLevel(13);
    ASSERT_TRUE(s12 && s13);
    // Press on 12, release on 13: nothing, and the pressed stop is forgotten.
    Press(ScreenOf(s12));
    EXPECT_EQ(Map()->CurrentTouchManager->pressedLevel(), 12);
    Release(ScreenOf(s13));
    EXPECT_EQ(Map()->CurrentTouchManager->pressedLevel(), -1);
    EXPECT_EQ(Asked("Prelevel"), 0);
    // Press and release on 12 opens its pre-level dialog.
    Press(ScreenOf(s12));
    Release(ScreenOf(s12));
    EXPECT_EQ(Asked("Prelevel"), 1);
    // Opening the dialog also makes its level the current one, which the level start reads later.
    EXPECT_EQ(WMetaData::currentLevel, 12);
}

// A tap on an interface button that goes away on its press (a page's Claim, a dialog's Close)
// is the button's: its release over the map opens nothing under it (the avatar's tap opens the
// next level's dialog, and asks only for a release on it).
TEST_F(MapSceneTest, ATapTakenByAButtonThatGoesAwayOpensNothingOnTheMapUnderIt) {
    // With levels 1 to 19 won the avatar stands on 20, so showing that stop brings the avatar on
    // screen too.
    ASSERT_NO_FATAL_FAILURE(Reach(20));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ShowStop(20);
    MapPlayer* avatar = Pages().CurrentMapPlayer.get();
    ASSERT_NE(avatar, nullptr);
    // Taken once and used for both taps. The camera does not move between them, so the only
    // difference is the page lying over the map.
    const Vector3 at = Map()->MapCamera()->WorldToScreenPoint(avatar->transform()->position());
    // A page over the whole screen whose button closes it.
    engine::ui::Canvas* page = engine::ui::UiFactory::CreateCanvas("Page");
    engine::ui::Button* claim = engine::ui::UiFactory::CreateButton("Claim", page->transform(), "Claim", {0, 0}, {100, 100});
    // Stretched over its parent, the button covers the avatar's point wherever that falls on the
    // screen.
    claim->GetComponent<engine::ui::RectTransform>()->Stretch();
    int claimed = 0;
    engine::GameObject* pageObject = page->gameObject();
    claim->onClick.Add([&claimed, pageObject] {
        ++claimed;
        // The page is switched off inside the button's own handler, so by the time the map looks
        // at the release nothing covers it any more. The touch has to stay with the button that
        // took the press.
        pageObject->SetActive(false);
    });
    host().RunFrames(2);
    Press(at);
    Release(at);
    // The extra frames give a dialog asked for late the time to show up in the count.
    host().RunFrames(2);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(Asked("Prelevel"), 0) << "the button's tap went on to the map";
    // With nothing over it, the same tap on the avatar opens the next level's dialog.
    Press(at);
    Release(at);
    host().RunFrames(2);
    EXPECT_EQ(Asked("Prelevel"), 1);
}

// The threshold is measured in world units and lies between 0.3 and 0.8. Both drags return to
// their starting point, so what decides is the furthest distance reached and not where the finger
// ends.
TEST_F(MapSceneTest, ADragPastTheThresholdOpensNothingButASmallWobbleStillTaps) {
    ASSERT_NO_FATAL_FAILURE(Reach(20));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    RouteStop* stop = ShowStop(10);
    ASSERT_NE(stop, nullptr);
    // The screen height spans twice orthographicSize in world units. A screen 1200 pixels high
    // with a size of 6 would give 100 pixels a unit, making the wobble 30 pixels and the drag 80.
    const float pxPerUnit = float(engine::Screen::height()) / (2 * Map()->MapCamera()->orthographicSize());
    // 0.3 units away and back: below the threshold, the tap counts.
    Vector3 at = ScreenOf(stop);
    Press(at);
    Move({at.x, at.y + 0.3f * pxPerUnit, 0});
    Move(at);
    Release(at);
    EXPECT_EQ(Asked("Prelevel"), 1);
    // The first tap's dialog is closed and given time to go, so the second half starts on an
    // uncovered map. Its request stays in the count, which is why the count is still expected to
    // be 1 at the end.
    DialogManager::Instance()->ActiveDialog()->CancelClicked();
    ASSERT_TRUE(host().RunUntil([] { return !DialogManager::Instance()->ActiveDialog(); }, 300));
    host().RunFrames(30);
    // A drag of 0.8 units that comes back onto the stop: the map scrolled, so no dialog.
    at = ScreenOf(stop);
    Press(at);
    Move({at.x, at.y + 0.8f * pxPerUnit, 0});
    EXPECT_TRUE(Map()->IsTouchIgnoredDueToScroll());
    // Back at the start the total movement is zero, yet the scroll flag stays raised until the
    // release. Without it this release would pass for a tap.
    Move(at);
    Release(at);
    EXPECT_EQ(Asked("Prelevel"), 1) << "the release that ends a scroll opens nothing";
    EXPECT_FALSE(Map()->IsTouchIgnoredDueToScroll()) << "the release clears the scroll flag";
}

// Levels 1 to 4 are won, so 5 is open and 7 is locked. The second half asks for a level directly,
// without a touch, to reach the check against the last level.
TEST_F(MapSceneTest, ALockedStopTakesNoTapAndLevelsPastTheLastTellOfNewLevels) {
    ASSERT_NO_FATAL_FAILURE(Reach(5));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    RouteStop* locked = ShowStop(7);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->CurrentMapLevelStop->isUnlocked);
    Press(ScreenOf(locked));
    Release(ScreenOf(locked));
    EXPECT_EQ(Asked("Prelevel"), 0);
    // 2341 is one past the last level. Either of the two news dialogs is accepted, but exactly one
    // must come, so their counts are added.
    Map()->OpenPrelevelPopup(2341, "Map", nullptr);
    host().RunFrames(2);
    EXPECT_EQ(Asked("Prelevel"), 0);
    EXPECT_EQ(Asked("ComingSoon") + Asked("NewLevels"), 1);
}

// Hard blocks are counted so that two callers can block the touches independently. The count here
// runs 2, 1, 0, stays at 0 and then rises to 1.
TEST_F(MapSceneTest, TwoHardBlocksNeedTwoReleasesAndALoweringAtZeroStaysAtZero) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    MapManager* map = Map();
    map->HardCancelTouch();
    map->HardCancelTouch();
    EXPECT_FALSE(map->Scrollable);
    map->HardEnableTouch();
    EXPECT_TRUE(map->IsTouchesCancelled());
    EXPECT_FALSE(map->Scrollable) << "one block is still raised";
    // The ordinary enable must not override a hard block: with the count at 1 it leaves scrolling
    // off.
    map->EnableAllTouches();
    EXPECT_FALSE(map->Scrollable) << "nothing comes back while blocked";
    map->HardEnableTouch();
    EXPECT_FALSE(map->IsTouchesCancelled());
    EXPECT_TRUE(map->Scrollable);
    // A lowering with nothing raised. If the count fell to -1, the next raise would only bring it
    // to 0 and block nothing.
    map->HardEnableTouch();
    EXPECT_EQ(map->hardBlockCount(), 0);
    map->HardCancelTouch();
    EXPECT_EQ(map->hardBlockCount(), 1) << "one raise after a lowering at 0 blocks again";
}

// A release hands the last finger movement to a glide. The target is the dragged position plus 15
// times the last delta: 0.5 units of drag and 0.5 * 15 = 7.5 of glide make 8 units in all.
TEST_F(MapSceneTest, AReleasedDragGlidesOnAndAGlideIntoTheTopStopsThere) {
    ASSERT_NO_FATAL_FAILURE(Reach(1000));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    const float size = Map()->MapCamera()->orthographicSize();
    const float pxPerUnit = float(engine::Screen::height()) / (2 * size);
    const Vector3 at{360, 400, 0};
    const float before = Camera()->position().y;
    Press(at);
    Move({at.x, at.y - 0.5f * pxPerUnit, 0});  // finger down: the map moves up
    Release({at.x, at.y - 0.5f * pxPerUnit, 0});
    ASSERT_TRUE(Map()->IsGliding());
    EXPECT_NEAR(Map()->glideTarget(), before + 0.5f + 7.5f, 0.05f) << "last delta 0.5 travels 7.5 units";
    host().AdvanceSeconds(1.7);
    EXPECT_FALSE(Map()->IsGliding());
    EXPECT_NEAR(Camera()->position().y, before + 8.0f, 0.05f);

    // Near the top a fast flick stops on the limit.
    SetCameraY(Map()->MaxScrollY - 1.0f);
    host().RunFrame();
    Press(at);
    // The drag alone would pass the limit by one unit (1 below it, 2 up), and the glide would go
    // further still. Both must be held at MaxScrollY, and the glide must end there instead of
    // pushing on.
    Move({at.x, at.y - 2.0f * pxPerUnit, 0});
    Release({at.x, at.y - 2.0f * pxPerUnit, 0});
    host().AdvanceSeconds(2.5);
    EXPECT_FLOAT_EQ(Camera()->position().y, Map()->MaxScrollY);
    EXPECT_FALSE(Map()->IsGliding());
}

// The five star renderers hold three layouts: 0 to 2 for three stars, 3 and 4 for two, and 1 alone
// for one star. Lighting a wrong index would mix two layouts.
TEST_F(MapSceneTest, LevelStopsShowTheirLooksAndStars) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    // Reach gave these levels one star. The later save with more stars replaces that, while 39
    // keeps its single star and 41, not yet won, has none.
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(38, 1000, 3));
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(40, 1000, 2));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    MapLevelStop* s38 = ShowStop(38)->CurrentMapLevelStop.get();
    MapLevelStop* s40 = Pages().GetLevelStopForLevel(40)->CurrentMapLevelStop.get();
    MapLevelStop* s41 = Pages().GetLevelStopForLevel(41)->CurrentMapLevelStop.get();
    ASSERT_TRUE(s38 && s40 && s41);
    EXPECT_EQ(s40->ButtonRenderer->sprite(), s40->BossLevelUnlockedSprite) << "every twentieth level is a boss";
    EXPECT_EQ(s41->ButtonRenderer->sprite(), s41->LevelUnlockedSprite);
    auto shownStars = [](MapLevelStop* s) {
        std::vector<int> on;
        for (int i = 0; i < 5; ++i)
            if (s->Stars[size_t(i)]->enabled()) on.push_back(i);
        return on;
    };
    EXPECT_EQ(shownStars(s40), (std::vector<int>{3, 4})) << "two stars";
    EXPECT_EQ(shownStars(s38), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shownStars(Pages().GetLevelStopForLevel(39)->CurrentMapLevelStop.get()), (std::vector<int>{1}));
    EXPECT_TRUE(shownStars(s41).empty());
    // Asks for the last one of the lit stars. For level 40 the lit ones are 3 and 4, so the answer
    // is Stars[4].
    const auto last = s40->GetActiveStarRenderers(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0], s40->Stars[4].get());
    // The lock overlay before the unlock: made once, with the boss look for the stop of 40.
    s40->PrepareForLevelUnlock(39);
    s40->PrepareForLevelUnlock(39);
    ASSERT_NE(s40->lockOverlay(), nullptr);
    int overlays = 0;
    // The comparison adds 1 for a match and 0 otherwise. Preparing twice must still leave one
    // overlay, or a second one would stay behind after the unlock.
    for (engine::Transform* child : s40->transform()->children()) overlays += child->gameObject()->name() == "LevelDisabledGO";
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(s40->lockOverlay()->GetComponent<engine::SpriteRenderer>()->sprite(), s40->BossLevelLockedSprite);
}

// After a first win of level 40 the avatar stands on 40, walks to 41 in the after-level jobs,
// and the walk takes its distance over 1.8 units a second, then 0.1 s and the 0.5 s unlock.
TEST_F(MapSceneTest, TheAvatarWalksOnAfterAFirstWin) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));  // levels 1..40 won, 40 just now
    // This record is what makes the scene start the avatar on the won level and queue the walk. It
    // has to be complete before the scene loads.
    LevelManager::LastPlayedLevel = 40;
    LevelManager::LastPlayedLevelWon = true;
    LevelManager::LastPlayedLevelWonFirstTime = true;
    LevelManager::LastPlayedLevelType = LevelProgressType::Default;
    ASSERT_EQ(LevelHelper::Instance().GetMaxReachedCoreLevel(), 41);
    MapManager::GamePlaySceneShown = true;
    // Loaded by hand with a single frame, since OpenMap runs two and this test wants to see the
    // avatar before it sets off.
    host().LoadScene(MapScene::kName);
    host().RunFrame();
    MapPlayer* avatar = Pages().CurrentMapPlayer.get();
    RouteStop* s40 = Pages().GetLevelStopForLevel(40);
    RouteStop* s41 = Pages().GetLevelStopForLevel(41);
    ASSERT_TRUE(avatar && s40 && s41);
    EXPECT_EQ(avatar->CurrentLevelStop.get(), s40) << "first on the won level";
    const float distance = ((s41->transform()->position() - s40->transform()->position())).magnitude();
    // With a distance of 1.8 units this would be 1.0 + 0.1 + 0.5 = 1.6 seconds. The avatar counts
    // as Moving for the whole of it, not only while it changes place.
    const double expected = distance / 1.8 + 0.1 + 0.5;
    ASSERT_TRUE(host().RunUntil([avatar] { return avatar->State() == PlayerAvatarState::Moving; }, 120));
    EXPECT_TRUE(DialogManager::BackButtonDisabled);
    // The clock starts at the first frame that finds the avatar Moving and both ends are seen only
    // at whole frames, hence the tolerance on the result.
    const double start = engine::Time::timeAsDouble();
    ASSERT_TRUE(host().RunUntil([avatar] { return avatar->State() == PlayerAvatarState::Steady; }, 600));
    const double took = engine::Time::timeAsDouble() - start;
    EXPECT_NEAR(took, expected, 0.06) << "distance " << distance;
    EXPECT_EQ(avatar->CurrentLevelStop.get(), s41);
    EXPECT_NEAR(avatar->transform()->position().y, s41->transform()->position().y + MapPlayer::kAboveStop, 1e-3f);
    ASSERT_NE(s41->CurrentMapLevelStop->lockOverlay(), nullptr) << "41 looked locked until the unlock";
    // The last job opens the next level's pre-level dialog.
    ASSERT_TRUE(host().RunUntil([] { return DialogManager::Instance()->CountOf("Prelevel") == 1; }, 120));
    // The overlay is still there when the avatar becomes Steady, so the fade needs this time
    // before the overlay can be checked as gone.
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(s41->CurrentMapLevelStop->lockOverlay(), nullptr) << "the unlock fades the lock overlay away";
    EXPECT_FALSE(DialogManager::BackButtonDisabled);
    EXPECT_EQ(WMetaData::currentLevel, 41);
    EXPECT_EQ(LevelManager::LastPlayedLevel, 0) << "the last-played record is reset";
}

// Only a first win starts the avatar on the played level. A repeated win of 40 ignores the record
// and places it on 45, the highest level reached.
TEST_F(MapSceneTest, ARepeatedWinLeavesTheAvatarOnTheHighestReachedLevel) {
    ASSERT_NO_FATAL_FAILURE(Reach(45));
    LevelManager::LastPlayedLevel = 40;
    LevelManager::LastPlayedLevelWon = true;
    LevelManager::LastPlayedLevelWonFirstTime = false;
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    // Waits long enough for after-level jobs to start, so a walk or a dialog begun by mistake
    // would be noticed.
    host().RunFrames(30);
    MapPlayer* avatar = Pages().CurrentMapPlayer.get();
    ASSERT_NE(avatar->CurrentLevelStop.get(), nullptr);
    EXPECT_EQ(avatar->CurrentLevelStop->Level, 45);
    EXPECT_EQ(avatar->State(), PlayerAvatarState::Steady);
    EXPECT_EQ(DialogManager::Instance()->CountOf("Prelevel"), 0) << "a repeated win opens no pre-level dialog";
}

TEST_F(MapSceneTest, TheIndicatorShowsOnlyWhenTheAvatarIsWellOffScreen) {
    ASSERT_NO_FATAL_FAILURE(Reach(200));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    MapPlayer* avatar = Pages().CurrentMapPlayer.get();
    PlayerIndicator* indicator = avatar->Indicator.get();
    EXPECT_EQ(indicator->CurrentState(), PlayerIndicator::State::Hidden);
    const float size = Map()->MapCamera()->orthographicSize();
    const float pxPerUnit = float(engine::Screen::height()) / (2 * size);
    const float avatarY = avatar->transform()->position().y;
    // Just below the bottom edge, by less than the safe distance: still hidden.
    SetCameraY(avatarY + size + 0.5f * PlayerIndicator::kSafeDistance / pxPerUnit);
    host().RunFrames(2);
    EXPECT_EQ(indicator->CurrentState(), PlayerIndicator::State::Hidden);
    // kSafeDistance is in pixels, so it is divided by pxPerUnit to give world units. Half of it
    // past the edge keeps the indicator hidden and twice it brings the indicator out, pointing
    // down since the avatar is below the view.
    SetCameraY(avatarY + size + 2.0f * PlayerIndicator::kSafeDistance / pxPerUnit);
    host().RunFrames(2);
    EXPECT_NE(indicator->CurrentState(), PlayerIndicator::State::Hidden);
    EXPECT_EQ(indicator->direction(), PlayerIndicator::Direction::Bottom);
    // Its tap brings the map back to the avatar, and it goes.
    indicator->OnClicked();
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(indicator->CurrentState(), PlayerIndicator::State::Hidden);
    const float y = Map()->MapCamera()->WorldToScreenPoint(avatar->transform()->position()).y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, float(engine::Screen::height()));
}

// With every level won, the start-up list's news of more levels shows the first time only.
TEST_F(MapSceneTest, TheStartUpListRunsOnlyOnTheFirstShowingBeforeAnyLevel) {
    ASSERT_NO_FATAL_FAILURE(Reach(2341));
    // The scene is loaded directly because OpenMap would set GamePlaySceneShown, which keeps the
    // start-up list from running.
    host().LoadScene(MapScene::kName);
    host().RunFrames(5);
    EXPECT_EQ(Asked("ComingSoon") + Asked("NewLevels"), 1);
    EXPECT_TRUE(MapManager::MapSceneShown);
    DialogManager::Instance()->ActiveDialog()->OkClicked();
    // Lets the confirmed dialog close before the scene is loaded again.
    host().RunFrames(60);
    host().LoadScene(MapScene::kName);
    host().RunFrames(5);
    EXPECT_EQ(Asked("ComingSoon") + Asked("NewLevels"), 0) << "shown once per run";

    engine::StaticState::ResetAll();
    StartUp::InitServices();
    MapScene::Register();
    MapManager::GamePlaySceneShown = true;
    host().LoadScene(MapScene::kName);
    host().RunFrames(5);
    EXPECT_EQ(Asked("ComingSoon") + Asked("NewLevels"), 0) << "never after a level was played";
}

TEST_F(MapSceneTest, TheAvatarGlidesUpToTheLeagueAndWearsItsCrown) {
    // A crown rush running at its second stage.
    UserIdHelper::Instance().SetUserId(5);
    // The key ends in the user id and the value pairs the event id with the stage, so 5, 77 and 2
    // must agree with the user set above and the event row below.
    SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("CrownRush5", std::string("77:2"));
    EventDataHelper::Instance().UpdateEventsFromBackend({testing_support::EventRow(77, GeneralEventManager::CROWN_RUSH, 86400)});
    ASSERT_NO_FATAL_FAILURE(Reach(2340));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    MapPlayer* avatar = Pages().CurrentMapPlayer.get();
    ASSERT_EQ(avatar->CrownList.size(), 3u);
    EXPECT_FALSE(avatar->CrownList[0]->activeSelf());
    // Crowns are indexed by stage minus one, so stage 2 shows entry 1.
    EXPECT_TRUE(avatar->CrownList[1]->activeSelf()) << "the crown of stage 2";
    HelperLocator::GetNotificationCenter().TriggerCrownEventFinished();
    host().AdvanceSeconds(1.7);
    EXPECT_FALSE(avatar->CrownList[1]->activeSelf()) << "the crown fades away when the crown event ends";

    engine::GameObject* league = engine::GameObject::Create("LeaguePage");
    league->transform()->setPosition({0, MapGeometry::kLeaguePageY, 0});
    avatar->StartRoutine(avatar->MoveToLeague(league));
    // Checked with no frame in between: the routine runs up to its first wait as soon as it is
    // started, so state and back button are locked at once.
    EXPECT_EQ(avatar->State(), PlayerAvatarState::Moving);
    EXPECT_TRUE(DialogManager::BackButtonDisabled);
    host().AdvanceSeconds(1.0 + 1.2 + 0.1);
    EXPECT_EQ(avatar->State(), PlayerAvatarState::Steady);
    EXPECT_FALSE(DialogManager::BackButtonDisabled);
    EXPECT_NEAR(avatar->transform()->position().y, MapGeometry::kLeaguePageY - MapPlayer::kBelowLeague, 1e-3f);
}

// A prize flies to the avatar, or to the indicator while that shows, and lands after the
// flight and the receiver's shake.
TEST_F(MapSceneTest, AGiftLandsOnTheAvatarOrOnTheIndicatorWhileItShows) {
    ASSERT_NO_FATAL_FAILURE(Reach(200));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    MapPlayer* avatar = Pages().CurrentMapPlayer.get();
    for (bool indicatorShown : {false, true}) {
        if (indicatorShown) {
            // Moves the camera well above the avatar, so the second round has the indicator as the
            // receiver.
            SetCameraY(avatar->transform()->position().y + 20.0f);
            host().RunFrames(2);
            ASSERT_NE(avatar->Indicator->CurrentState(), PlayerIndicator::State::Hidden);
        }
        engine::GameObject* image = engine::GameObject::Create("Prize");
        image->transform()->setPosition({0, -3, 5});
        // The engine's reference turns false once the object is destroyed, which the raw pointer
        // could not tell.
        engine::Ref<engine::GameObject> flying = image;
        int landed = 0;
        avatar->ReceiveGiftFromUi(image, nullptr, [&] { ++landed; });
        // The checks fall at 0.5, 0.9 and 1.4 seconds: in flight, arrived with the receiver
        // shaking, and landed. The callback must wait for the shake and come once.
        host().AdvanceSeconds(0.5);
        EXPECT_TRUE(flying) << "still on its way";
        EXPECT_EQ(landed, 0);
        host().AdvanceSeconds(0.4);
        EXPECT_FALSE(flying) << "the prize goes when it arrives";
        EXPECT_EQ(landed, 0) << "the receiver shakes first";
        host().AdvanceSeconds(0.5);
        EXPECT_EQ(landed, 1);
        // The absolute value lets a receiver mirrored in x, with a scale of -1, pass as settled
        // too.
        const Vector3 s = indicatorShown ? avatar->Indicator->transform()->localScale() : avatar->transform()->localScale();
        EXPECT_NEAR(std::fabs(s.x), 1.0f, 1e-4f) << "the shake settles";
    }
}

// The map tutorials' panel: shown at once or popped in, its text, button and arrow arranged.
TEST_F(MapSceneTest, TheMapTutorialPanelShowsAtOnceOrPopsIn) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    TutorialManager* tutorials = Map()->CurrentTutorialManager.get();
    ASSERT_NE(tutorials, nullptr);
    struct Case {
        bool instant, showContinue, showArrow;
    };
    // The two cases set the three flags to opposite values, so a flag that is ignored fails in one
    // of them.
    for (Case c : {Case{true, true, false}, Case{false, false, true}}) {
        engine::GameObject* go = TutorialPanelFactory::CreateMapTutorialPanel(
            tutorials, "Continue", {0.5f, 1.0f, 0}, nullptr, c.showContinue, c.instant, 0, c.showArrow, {1, 2, 0}, 90, 0);
        ASSERT_NE(go, nullptr);
        auto* panel = go->GetComponent<BrizoTutorialPanelScript>();
        EXPECT_FLOAT_EQ(go->transform()->position().z, -9.0f);
        EXPECT_EQ(panel->MessageText->text(), WLocalization::Get("Continue"));
        EXPECT_EQ(panel->ButtonHolder->activeSelf(), c.showContinue);
        EXPECT_EQ(panel->Arrow->enabled(), c.showArrow);
        EXPECT_NEAR(panel->DialogCanvas->transform()->localScale().x, 1.1f, 1e-4f);
        EXPECT_EQ(panel->DialogCanvas->worldCamera(), Map()->UiCamera.get());
        if (c.instant) {
            EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.015f);
            EXPECT_TRUE(panel->DialogCanvas->gameObject()->activeSelf());
        } else {
            // The popped-in panel starts at scale 0.01 with its canvas off and grows to the 0.015
            // that the instant one has from the start.
            EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.01f);
            EXPECT_FALSE(panel->DialogCanvas->gameObject()->activeSelf()) << "it pops in from the next frame";
            EXPECT_NEAR(panel->Arrow->transform()->parent()->position().y, 2.0f, 1e-4f);
            host().AdvanceSeconds(0.4);
            EXPECT_NEAR(go->transform()->localScale().x, 0.015f, 1e-5f);
            EXPECT_TRUE(panel->DialogCanvas->gameObject()->activeSelf());
        }
        // Removes this case's panel so that it does not stay in the scene beside the next one.
        engine::Object::Destroy(go);
    }
}

}  // namespace map_test
