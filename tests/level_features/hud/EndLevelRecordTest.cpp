// The end-of-level record handed to the level's listeners, the score bar's star pop and the
// level-completed title.
#include "HudTest.h"

#include <algorithm>

#include "app/EndLevelData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "level_features/VyxScoreBarStar.h"
#include "level_features/WinCharsAnimation.h"

namespace hud_test {
namespace {

// Reads come before, between and after the increments, because the record must treat a type it has
// never seen as zero without creating an entry for it.
TEST(EndLevelRecord, StartsEmptyCountsEachItemTypeOnItsOwnAndResetsToEmpty) {
    EndLevelData data;
    EXPECT_EQ(data.LevelType, LevelProgressType::Default);
    EXPECT_EQ(data.LevelNo, 0);
    EXPECT_EQ(data.LevelName, "");
    EXPECT_FALSE(data.IsLastLevel);
    EXPECT_FALSE(data.FirstTry);
    EXPECT_EQ(data.StarsWon, 0);
    EXPECT_EQ(data.ExtraMovesLeft, 0);
    // The loop casts the plain numbers 0 to 4 to the item type, so five types are read here before
    // anything is counted; the size check further down would catch an entry left behind by any of
    // them.
    for (int t = 0; t <= 4; ++t)
        EXPECT_EQ(data.GetGeneratedSpecialItemCount(GeneratedSpecialItemType(t)), 0) << "never counted: " << t;

    data.IncreaseGeneratedSpecialItemCount(GeneratedSpecialItemType::Tnt);
    data.IncreaseGeneratedSpecialItemCount(GeneratedSpecialItemType::Tnt);
    data.IncreaseGeneratedSpecialItemCount(GeneratedSpecialItemType::Rotor);
    EXPECT_EQ(data.GetGeneratedSpecialItemCount(GeneratedSpecialItemType::Tnt), 2);
    EXPECT_EQ(data.GetGeneratedSpecialItemCount(GeneratedSpecialItemType::Rotor), 1);
    EXPECT_EQ(data.GetGeneratedSpecialItemCount(GeneratedSpecialItemType::Puzzle), 0);
    // Reading a type does not add it to the tally.
    EXPECT_EQ(data.generatedSpecialItems.size(), 2u);

    // Every field gets a value other than its default first, otherwise the checks after Reset
    // would pass even if Reset did nothing.
    data.LevelType = LevelProgressType::League;
    data.LevelNo = 42;
    data.LevelName = "Forest";
    data.IsLastLevel = data.FirstTry = true;
    data.StarsWon = 3;
    data.ExtraMovesLeft = 5;
    data.Reset();
    EXPECT_EQ(data.LevelType, LevelProgressType::Default);
    EXPECT_EQ(data.LevelNo, 0);
    EXPECT_EQ(data.LevelName, "");
    EXPECT_FALSE(data.IsLastLevel);
    EXPECT_FALSE(data.FirstTry);
    EXPECT_EQ(data.StarsWon, 0);
    EXPECT_EQ(data.ExtraMovesLeft, 0);
    // The container itself must be empty, since a zero count alone could also come from an entry
    // kept with the value 0. The read of Tnt follows it so that the read cannot disturb this
    // check.
    EXPECT_TRUE(data.generatedSpecialItems.empty());
    EXPECT_EQ(data.GetGeneratedSpecialItemCount(GeneratedSpecialItemType::Tnt), 0);
}

// Works on the middle marker of the score bar and gives its star a particle system made by the
// test, so the sparkle can be observed directly.
class ScoreBarStar : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        UseSceneDisplay();
        marker = hud->score.ScoreStarEmpty2.get();
        star = marker->GetComponent<VyxScoreBarStar>();
        auto* sparkle = engine::GameObject::Create("Sparkle", marker->transform())->AddComponent<engine::ParticleSystem>();
        // The sparkle must be idle before a test begins; only then does isPlaying() show that the
        // pop started it.
        sparkle->main.playOnAwake = false;
        sparkle->Stop();
        star->Particle = sparkle;
    }
    engine::GameObject* Lit() const { return star->WinStar.get(); }
    float Alpha() const { return Lit()->GetComponent<engine::ui::Image>()->color().a; }
    float Scale() const { return Lit()->transform()->localScale().x; }

    engine::GameObject* marker = nullptr;
    VyxScoreBarStar* star = nullptr;
};

// Indexes count from zero, so star 1 asks for the sound numbered 2. The start values are checked
// before any frame runs, so PlayWinAnimation has to set them itself.
TEST_F(ScoreBarStar, TheLitStarIsHiddenUntilWonThenPopsToThreeTimesAndSettlesWithItsSparkle) {
    EXPECT_FALSE(Lit()->activeSelf());
    LogManager::SetLogToConsole(true);
    star->PlayWinAnimation(1);
    EXPECT_TRUE(m_log->Contains("Playing star 1"));
    EXPECT_EQ(Sounds("UiGameplayStar2"), 1);
    EXPECT_TRUE(Lit()->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    float peak = 0.0f;
    bool sparkledEarly = false;
    // 25 frames of 0.02 seconds cover half a second, the whole pop. The scale is sampled once per
    // frame and may step over its exact maximum, hence the range from 2.8 to 3 for the peak.
    for (int frame = 1; frame <= 25; ++frame) {
        host().RunFrame();
        peak = std::max(peak, Scale());
        // Frames 1 to 9 (0.02 to 0.18 seconds) must stay without sparkle; from frame 10 on, at 0.2
        // seconds, it may start.
        if (frame * 0.02 < 0.2 && star->Particle->isPlaying()) sparkledEarly = true;
        if (frame == 4) {
            EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "faded in well before the swell ends";
        }
    }
    EXPECT_FALSE(sparkledEarly);
    EXPECT_TRUE(star->Particle->isPlaying());
    EXPECT_GT(peak, 2.8f);
    EXPECT_LE(peak, 3.0f + 1e-4f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    star->ResetStar();
    EXPECT_FALSE(Lit()->activeSelf());
    EXPECT_FALSE(star->Particle->isPlaying());
}

TEST_F(ScoreBarStar, EachIndexHasItsSoundAndOtherIndexesShowTheStarSilently) {
    struct Case {
        int index;
        const char* sound;
    };
    const Case cases[] = {{0, "UiGameplayStar1"}, {1, "UiGameplayStar2"}, {2, "UiGameplayStar3"}, {3, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        // Hides the star left lit by the previous case, so the later activeSelf() check proves
        // that this index showed it.
        star->ResetStar();
        // The request list keeps growing through the test, so only the entries added after this
        // point belong to the current case.
        const size_t before = LevelSounds::Requests().size();
        star->PlayWinAnimation(c.index);
        const std::vector<std::string> played(LevelSounds::Requests().begin() + std::ptrdiff_t(before),
                                              LevelSounds::Requests().end());
        // Compares the whole slice, so an extra sound fails as well as a missing one; for 3 and -1
        // it must be empty.
        EXPECT_EQ(played, c.sound ? std::vector<std::string>{std::string("play:") + c.sound} : std::vector<std::string>{})
            << "index " << c.index;
        Wait(0.5);
        EXPECT_TRUE(Lit()->activeSelf()) << "index " << c.index;
        EXPECT_NEAR(Scale(), 1.0f, 1e-4f) << "index " << c.index;
    }
}

TEST_F(ScoreBarStar, ALitStarPlayedAgainStartsItsPopAfresh) {
    star->PlayWinAnimation(0);
    // Interrupts the first pop midway. The second call must put scale and alpha back to their
    // start at once, with no frame in between.
    Wait(0.1);
    star->PlayWinAnimation(0);
    EXPECT_FLOAT_EQ(Scale(), 0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Wait(0.5);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f) << "the first pop no longer pulls at the star";
}

// Title and particles are separate children of the animated object, so each can be shown or hidden
// without touching the component that drives them.
class LevelCompletedTitle : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("WinChars");
        title = engine::GameObject::Create("Title", go->transform());
        particles = engine::GameObject::Create("Particles", go->transform());
        chars = go->AddComponent<WinCharsAnimation>();
        chars->LevelCompletedTitle = title;
        chars->Particles = particles;
        title->SetActive(false);
        // The references are set before this frame, in which the component starts and hides the
        // particles; the first test relies on that.
        host().RunFrame();
    }
    engine::GameObject* title = nullptr;
    engine::GameObject* particles = nullptr;
    WinCharsAnimation* chars = nullptr;
};

// The waits add up to looks at 0.46, 0.56, 2.86 and 2.98 seconds: hidden, shown, still shown with
// no call, then hidden with one call.
TEST_F(LevelCompletedTitle, ShowsAfterItsDelayForTwoSecondsAndAHalfThenHandsOnOnce) {
    EXPECT_FALSE(particles->activeSelf()) << "hidden when the title starts";
    int calls = 0;
    chars->StartWinChars([&] { ++calls; }, 0.5f);
    Wait(0.46);
    EXPECT_FALSE(title->activeSelf());
    Wait(0.1);
    EXPECT_TRUE(title->activeSelf());
    EXPECT_TRUE(chars->IsTitleShown());
    Wait(2.3);
    EXPECT_TRUE(title->activeSelf());
    EXPECT_EQ(calls, 0);
    Wait(0.12);
    EXPECT_FALSE(title->activeSelf());
    EXPECT_EQ(calls, 1);
    // Longer than the title's showing time, so a repeated call would be noticed.
    Wait(3.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(LevelCompletedTitle, SkippingHidesTheTitleAndDropsTheAction) {
    // The three moments are before any frame has run, during the 0.5 second delay, and while the
    // title is on screen. Reusing the same component each time also shows that a skip leaves it
    // ready for another start.
    for (double skipAt : {0.0, 0.3, 1.5}) {
        int calls = 0;
        // Switched on by hand so that the skip has something to hide.
        particles->SetActive(true);
        chars->StartWinChars([&] { ++calls; }, 0.5f);
        if (skipAt > 0.0) Wait(skipAt);
        chars->SkipAnimation();
        EXPECT_FALSE(title->activeSelf()) << "skipped at " << skipAt;
        EXPECT_FALSE(particles->activeSelf()) << "skipped at " << skipAt;
        // Outlasts the delay and the showing time together, so an action that was only postponed
        // would still raise the count.
        Wait(4.0);
        EXPECT_FALSE(title->activeSelf()) << "skipped at " << skipAt;
        EXPECT_EQ(calls, 0) << "skipped at " << skipAt;
    }
}

TEST_F(LevelCompletedTitle, TheActionMayStartTheNextStepWhichSkipsTheTitle) {
    int calls = 0;
    chars->StartWinChars(
        [&] {
            ++calls;
            // Calls back into the component while it is still running the action. The count of 1
            // shows that this neither repeats the action nor upsets the end of the title.
            chars->SkipAnimation();
        },
        0.0f);
    Wait(3.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(title->activeSelf());
    // Without an action the title still runs its course.
    chars->StartWinChars(nullptr, 0.0f);
    Wait(0.1);
    EXPECT_TRUE(title->activeSelf());
    Wait(2.5);
    EXPECT_FALSE(title->activeSelf());
}

}  // namespace
}  // namespace hud_test
