// The display's level clock, time field, progress bar, badge and header, the short game pause
// and the tutorial overlays' opener, on the small level of the level-core tests.
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "core/SlowCheckTime.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/WEndLevel.h"
#include "level/WLevelTimer.h"
#include "level/TestLevel.h"
#include "level_features/WDragonfly.h"
#include "level_features/WHUD.h"
#include "meta/ChampionsLeagueHelper.h"
#include "support/EngineTest.h"

namespace hud_flow_test {

using namespace tamrik;
using level_test::TestLevel;

// The fraction is cut off unless it lies within a hair of the next second: 599.9 reads 9:59, but
// 59.9996 reads 1:00. Anything below zero, even by a thousandth, and anything not finite reads as
// a bare 0, which keeps "no time" apart from a real zero, 0:00.
TEST(HudTimeFormat, ShowsMinutesAndWholeSecondsAsATimeOfDay) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Hours are dropped and the minutes then take two digits: 3725 s is 1 h 2 min 5 s and reads
    // 02:05, while 59.5 s keeps the one-digit form 0:59.
    const Case cases[] = {
        {600.0f, "10:00"}, {601.0f, "10:01"}, {59.5f, "0:59"},  {3600.0f, "00:00"}, {3725.0f, "02:05"},
        {0.0f, "0:00"},    {-1.0f, "0"},      {59.9996f, "1:00"}, {599.9f, "9:59"}, {-0.001f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "0"}, {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(HudClock::FloatSecondsToTimeFormat(c.seconds), c.text) << c.seconds;
}

// The clock is written again only when its shown value changes: two times with the same value
// must read the same, across whole seconds, the wider form past ten minutes and the hour wrap.
TEST(HudTimeFormat, TimesWithTheSameShownValueReadTheSame) {
    // Holds the first text seen for each shown value; every later time with that value is compared
    // with it.
    std::map<int64_t, std::string> texts;
    // The step does not divide a second evenly, so the samples fall on ever different fractions.
    // The range starts below zero and runs past both 600 s and 3600 s, where the form of the text
    // changes.
    for (float t = -2.0f; t < 3700.0f; t += 0.0731f) {
        // Each sample brings its nearest float above and two points half a millisecond either side
        // of the half second. Those are the spots where two functions that round differently would
        // part.
        for (float s : {t, std::nextafter(t, 1e9f), std::floor(t) + 0.4995f, std::floor(t) + 0.5005f}) {
            // An emplace on a known key leaves the old text in place, so a false second result
            // means there is something to compare.
            const auto [it, fresh] = texts.emplace(HudClock::ClockShownValue(s), HudClock::FloatSecondsToTimeFormat(s));
            if (!fresh) {
                ASSERT_EQ(it->second, HudClock::FloatSecondsToTimeFormat(s)) << s;
            }
        }
    }
    // Seconds 0 to 3699 give 3700 values and the times below zero add one. The bound is a minimum
    // because a last sample close to 3700 may round up to one more.
    EXPECT_GE(texts.size(), 3701u) << "a value for each whole second, and one for no time";
}

// Builds a small level and hangs bare widgets on its display clock, so that the clock has fields
// to write to. SetUp makes a clear level without a time limit; a test that needs another type or
// limit calls Make again, and every pointer it took before that call is then stale.
class HudClockTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LogManager::SetLogToConsole(true);
        Make(LevelType::DESTROY_ALL);
    }
    void TearDown() override {
        // The level was built on the host, so it has to go before the base fixture takes the
        // engine down.
        level.reset();
        EngineTest::TearDown();
    }
    // A fresh engine with the small level of the type.
    void Make(LevelType type, float timeLimit = 0.0f) {
        // Skipped on the first call, from SetUp, when there is no level yet. On later calls the
        // order matters: the old level goes while its engine still stands, then the statics it
        // left are reset, and only then does the engine start afresh.
        if (level) {
            level.reset();
            TestLevel::ResetStatics();
            Restart();
        }
        level = std::make_unique<TestLevel>(&host(), type);
        // The level's set-up reset the statics: the log goes to the console again, which the
        // test records.
        LogManager::SetLogToConsole(true);
        // Borrowed from the level and read again on each Make, since the former level's objects
        // are gone.
        main = level->main;
        hud = level->hud;
        // The limit goes both into the level's data and into the running clock, so a timed level
        // starts full. Zero means no limit, and the clock then starts at zero.
        main->currentLevel.timeToCompleteLevel = timeLimit;
        hud->tempTimeInLevel = timeLimit;
        auto* canvas = engine::GameObject::Create("Widgets");
        hud->clock.CurrentTimeText = engine::GameObject::Create("Clock", canvas->transform())->AddComponent<engine::ui::Text>();
        hud->clock.LevelTitleText = engine::GameObject::Create("Title", canvas->transform())->AddComponent<engine::ui::Text>();
        hud->clock.CurrentLevelText = engine::GameObject::Create("Number", canvas->transform())->AddComponent<engine::ui::Text>();
        // The fill gets a parent of its own because the whole bar is shown or hidden through that
        // parent, not through the fill.
        engine::GameObject* bar = engine::GameObject::Create("ProgressBar", canvas->transform());
        hud->clock.GameProgressFillBar = engine::GameObject::Create("Fill", bar->transform())->AddComponent<engine::ui::Image>();
    }
    engine::GameObject* Bar() { return hud->clock.GameProgressFillBar->transform()->parent()->gameObject(); }

    std::unique_ptr<TestLevel> level;
    WMain* main = nullptr;
    WHUD* hud = nullptr;
};

TEST_F(HudClockTest, TheClockCountsUpOnlyOnClearAndDragonflyLevelsWithoutATimeLimit) {
    struct Case {
        LevelType type;
        float limit;
        float after;  // the clock after 1 s
    };
    // With a limit of 30 the clock reads 30 - 1 = 29 after a second; without one it reads 0 + 1 =
    // 1.
    const Case cases[] = {
        {LevelType::DESTROY_ALL, 0.0f, 1.0f},  {LevelType::DESTROY_ALL, 30.0f, 29.0f}, {LevelType::DRAGONFLY, 0.0f, 1.0f},
        {LevelType::DRAGONFLY, 30.0f, 29.0f},  {LevelType::TIMED, 30.0f, 29.0f},       {LevelType::VADUVOR, 30.0f, 29.0f},
    };
    for (const Case& c : cases) {
        Make(c.type, c.limit);
        host().AdvanceSeconds(1.0);
        // The tolerance is just over one frame of 0.02 s, so a frame more or less at the start
        // does not matter.
        EXPECT_NEAR(hud->tempTimeInLevel, c.after, 0.021f) << static_cast<int>(c.type) << " " << c.limit;
    }
}

TEST_F(HudClockTest, ACountdownStopsAtZeroAndRaisesTimeUp) {
    Make(LevelType::TIMED, 0.1f);
    // Four frames use up at most 0.08 s of the 0.1 s, so time is not up yet; two more carry the
    // clock past the end, where it must be held at exactly zero.
    host().RunFrames(4);
    EXPECT_FALSE(WEndLevel::TimeEqualZero);
    host().RunFrames(2);
    EXPECT_EQ(hud->tempTimeInLevel, 0.0f);
    EXPECT_TRUE(WEndLevel::TimeEqualZero);
    EXPECT_EQ(hud->clock.CurrentTimeText->text(), "0:00");
    host().RunFrames(3);
    EXPECT_EQ(hud->tempTimeInLevel, 0.0f) << "it never goes below zero";
}

TEST_F(HudClockTest, TheClockAndTheBarStandWhileABoosterIsArmedOrThePlayPauses) {
    Make(LevelType::TIMED, 30.0f);
    // The level timer starts free of holds on its first frame.
    main->TimerInstance();
    host().RunFrame();
    // The frame just run may already have moved the clock, so it is filled again before the bar is
    // set from it.
    hud->tempTimeInLevel = 30.0f;
    hud->clock.SetLevelProgressBar();
    // Three holds are tried in turn, each released before the next is set, so each is shown to
    // stop the clock by itself.
    main->TimerInstance()->SpecialBlock = true;
    host().AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(hud->tempTimeInLevel, 30.0f);
    EXPECT_FLOAT_EQ(hud->clock.levelProgress, 0.0f);
    main->TimerInstance()->SpecialBlock = false;
    WMain::isGamePaused = true;
    host().AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(hud->tempTimeInLevel, 30.0f);
    WMain::isGamePaused = false;
    main->gameIsStarted = false;
    host().AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(hud->tempTimeInLevel, 30.0f) << "not before the level loop runs";
    main->gameIsStarted = true;
    // With every hold gone 1.5 s pass: the clock falls to 28.5 while the progress rises to 1.5, a
    // fill of 1.5 / 30 = 0.05.
    host().AdvanceSeconds(1.5);
    EXPECT_NEAR(hud->tempTimeInLevel, 28.5f, 0.021f);
    EXPECT_NEAR(hud->clock.levelProgress, 1.5f, 0.021f);
    EXPECT_NEAR(hud->clock.GameProgressFillBar->fillAmount(), 1.5f / 30.0f, 0.001f);
}

TEST_F(HudClockTest, OverTwentyFramesTheClockAdvancesByNineteenFrameTimes) {
    SlowCheckTime::Init();
    host().RunFrame();
    // Zeroed after a first frame, so only the next twenty are measured. They give 19 * 0.02 = 0.38
    // s and not 0.40, as one of the twenty adds nothing.
    hud->tempTimeInLevel = 0.0f;
    host().RunFrames(20);
    EXPECT_NEAR(hud->tempTimeInLevel, 19 * 0.02f, 1e-4f);
}

TEST_F(HudClockTest, TheProgressBarFollowsTheLevelType) {
    // A clear level: the bar fills with the clock toward the insertion time.
    main->currentLevel.timeForInsertingBalls = 40;
    // Setting the bar takes the insertion time, 40, as its maximum; two seconds later the fill is
    // 2 / 40 = 0.05.
    hud->tempTimeInLevel = 0.0f;
    hud->clock.SetLevelProgressBar();
    EXPECT_TRUE(Bar()->activeSelf());
    EXPECT_FLOAT_EQ(hud->maxAmount, 40.0f);
    host().AdvanceSeconds(2.0);
    EXPECT_NEAR(hud->clock.levelProgress, hud->tempTimeInLevel, 1e-6f);
    EXPECT_NEAR(hud->clock.GameProgressFillBar->fillAmount(), 2.0f / 40.0f, 0.001f);
    // These types hide the bar even though a limit of 30 is given.
    for (LevelType type : {LevelType::DRAGONFLY, LevelType::VADUVOR}) {
        Make(type, 30.0f);
        hud->clock.SetLevelProgressBar();
        EXPECT_FALSE(Bar()->activeSelf()) << static_cast<int>(type);
    }
    Make(LevelType::TIMED, 45.0f);
    hud->clock.SetLevelProgressBar();
    EXPECT_FLOAT_EQ(hud->maxAmount, 45.0f);
}

TEST_F(HudClockTest, TheFieldShowsTheTimeTheDragonfliesLeftOrTheBossStands) {
    hud->tempTimeInLevel = 75.4f;
    hud->UpdateTimeInOfLevelInHud();
    EXPECT_EQ(hud->clock.CurrentTimeText->text(), "1:15");
    Make(LevelType::DRAGONFLY);
    main->dragonFlyLeftToCollect = 3;
    hud->UpdateTimeInOfLevelInHud();
    EXPECT_EQ(hud->clock.CurrentTimeText->text(), "x3");
    Make(LevelType::VADUVOR, 30.0f);
    hud->UpdateTimeInOfLevelInHud();
    EXPECT_EQ(hud->clock.CurrentTimeText->text(), "0") << "no boss in this level: no stands left";
}

TEST_F(HudClockTest, TheDragonflyCountFollowsEachChangeAndAnyOtherWriteOfTheField) {
    Make(LevelType::DRAGONFLY);
    // Taken after Make, which creates a new text widget.
    engine::ui::Text* field = hud->clock.CurrentTimeText.get();
    struct Step {
        int left;
        const char* written;  // what something else wrote in the field first, if anything
        const char* shown;
    };
    // The fourth step keeps the count at 2 but overwrites the field. A display that skipped the
    // write whenever the count was unchanged would leave 1:15 standing there; the last step tries
    // the same with an emptied field.
    for (const Step& step : {Step{3, nullptr, "x3"}, Step{3, nullptr, "x3"}, Step{2, nullptr, "x2"},
                             Step{2, "1:15", "x2"}, Step{0, nullptr, "x0"}, Step{0, "", "x0"}}) {
        main->dragonFlyLeftToCollect = step.left;
        if (step.written) field->setText(step.written);
        hud->UpdateTimeInOfLevelInHud();
        EXPECT_EQ(field->text(), step.shown) << step.left << " left, " << (step.written ? step.written : "(none)");
    }
}

TEST_F(HudClockTest, TheHeaderShowsTheLevelOrTheLeagueStage) {
    WMetaData::currentLevel = 1;
    hud->clock.SetLevelHeader();
    EXPECT_EQ(hud->clock.LevelTitleText->text(), "Level");
    EXPECT_EQ(hud->clock.CurrentLevelText->text(), "1");
    // A joined league six levels in: its seventh level is next.
    auto league = std::make_unique<ChampionsLeagueHelper>();
    league->JoinChampionsLeague(nullptr);
    // Six steps from the start leave index 6, and the header counts from one, so it shows 7.
    for (int i = 0; i < 6; ++i) league->IncreaseLevelIndex(3);
    ChampionsLeagueHelper::SetInstance(std::move(league));
    WMetaData::levelProgressType = LevelProgressType::League;
    hud->clock.SetLevelHeader();
    EXPECT_EQ(hud->clock.LevelTitleText->text(), "Stage");
    EXPECT_EQ(hud->clock.CurrentLevelText->text(), "7");
    // Without a league the stage keeps the level's number, with a logged error.
    ChampionsLeagueHelper::Instance()->Reset();
    // Cleared so that the message found below can only come from the next call.
    m_log->Clear();
    hud->clock.SetLevelHeader();
    EXPECT_EQ(hud->clock.CurrentLevelText->text(), "1");
    EXPECT_TRUE(m_log->Contains("A league stage without the league"));
}

TEST_F(HudClockTest, TheBadgeShowsOnlyForTheLevelsThatHaveOne) {
    struct Case {
        LevelType type;
        float limit;
        float dragonflies;
        float scale;  // 0: no badge
    };
    // A timed level without a limit and a dragonfly level without dragonflies get no badge; the
    // others are told apart by their scale.
    const Case cases[] = {{LevelType::DESTROY_ALL, 0, 0, 0.2f}, {LevelType::TIMED, 30, 0, 0.3f}, {LevelType::TIMED, 0, 0, 0},
                          {LevelType::DRAGONFLY, 0, 2, 0.25f},  {LevelType::DRAGONFLY, 0, 0, 0}, {LevelType::VADUVOR, 30, 0, 0.2f}};
    for (const Case& c : cases) {
        // Each level is a fresh start of the engine: the badge is made in it.
        Make(c.type, c.limit);
        auto* badge = engine::GameObject::Create("Badge")->AddComponent<engine::ui::Image>();
        hud->clock.LevelTypeImage = badge;
        // All four badges share one picture, so the scale alone shows which case was taken.
        for (auto* name : {&hud->clock.LevelTypeClear, &hud->clock.LevelTypeTimed, &hud->clock.LevelTypeRelease, &hud->clock.LevelTypeVaduvor})
            *name = "UI/Star";
        WDragonfly::dragonflyAverageShow = c.dragonflies;
        // Starting from zero, a scale still at zero afterwards proves that no badge was set.
        badge->transform()->setLocalScale({0, 0, 0});
        hud->clock.SetLevelTypeImage();
        EXPECT_FLOAT_EQ(badge->transform()->localScale().x, c.scale) << static_cast<int>(c.type) << " " << c.limit;
    }
}

TEST_F(HudClockTest, StopAllForPausesThePlayForItsSeconds) {
    // The pause must hold as soon as the routine starts, before any frame. Its 0.1 s are five
    // frames: still paused after three, over after five.
    hud->StartRoutine(hud->StopAllFor(0.1f));
    EXPECT_TRUE(WMain::isGamePaused);
    host().RunFrames(3);
    EXPECT_TRUE(WMain::isGamePaused);
    host().RunFrames(2);
    EXPECT_FALSE(WMain::isGamePaused);
}

TEST_F(HudClockTest, AnOverlayCoversTheWholeDisplayAndStopsTheSwapGestures) {
    engine::Template overlay("Overlay", [] {
        auto* rt = engine::GameObject::Create("Overlay")->AddComponent<engine::ui::RectTransform>();
        // The template deliberately has centred anchors, an offset, a size and a doubled scale, so
        // none of the values checked below could be right unless the opener had written them.
        rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, {100, 100});
        rt->transform()->setLocalScale({2, 2, 2});
        return rt->gameObject();
    });
    // The table is given the address of this local template, so the template must outlive every
    // opening.
    hud->overlays.tutorialOverlays[static_cast<size_t>(HudOverlay::ColorBomb)] = &overlay;
    hud->HUDInGame = engine::GameObject::Create("HUDInGame");
    hud->CreateColorBombTutorialRoot();
    EXPECT_TRUE(WHUD::isBoosterUnlockedTutorialActive);
    EXPECT_TRUE(WMetaData::tutorialON);
    engine::GameObject* copy = engine::GameObject::Find("Overlay(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), hud->HUDInGame->transform());
    auto* rt = copy->GetComponent<engine::ui::RectTransform>();
    // Anchors from (0, 0) to (1, 1) with no size difference and no offset make the copy exactly as
    // large as its parent.
    EXPECT_EQ(rt->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rt->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rt->sizeDelta(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(copy->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(hud->overlays.overlaysOpened, (std::vector<std::string>{"ColorBomb"}));

    // An overlay without its template is reported and the level goes on.
    WHUD::isBoosterUnlockedTutorialActive = false;
    // The first opening raised both flags; unless they are lowered here, the checks below could
    // not show that a failed opening leaves them alone.
    WMetaData::tutorialON = false;
    EXPECT_EQ(hud->OpenTutorialOverlay(HudOverlay::LavaBall), nullptr);
    EXPECT_FALSE(WHUD::isBoosterUnlockedTutorialActive);
    EXPECT_FALSE(WMetaData::tutorialON);
    EXPECT_TRUE(m_log->Contains("no LavaBall tutorial overlay"));
}

}  // namespace hud_flow_test
