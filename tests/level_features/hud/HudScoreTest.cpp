// The display's score: what a match, a special ball and a booster are worth, the counter
// climbing in ten steps, the bar filling toward the third star, stars lit in order, and the
// floating labels with their place, emphasis, sounds and lifetime.
#include "HudTest.h"

#include <algorithm>
#include <functional>

#include "content/level/ScoreLabelView.h"
#include "core/Format.h"
#include "core/WLocalization.h"
#include "engine/Application.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WShooter.h"
#include "level_features/WChakraNew.h"
#include "level_features/VyxScoreBarStar.h"

namespace hud_test {
namespace {

// Drives the display with score increases and checks what follows on the level score, the counter
// text, the bar, the stars, the queued labels and the recorded sounds. An increase changes the
// level score, the label queue and the first bar step within the call, so those are compared at
// once; the counter and the floating labels need frames, so tests call Wait before reading them.
// SetUp swaps in the scene's display, and the tests read its parts through hud->score. Score,
// labels and sound requests add up within a test, which is why several cases compare against a
// value taken before the call.
class HudScore : public HudTest {
protected:
    void SetUp() override {
        // The base builds the level with its bare display first, because UseSceneDisplay destroys
        // that display and puts the new one into the same level. It also runs a frame, so the
        // display has started before a test's first increase.
        HudTest::SetUp();
        UseSceneDisplay();
    }
    // Labels without the scene's motion (no rise, pop or swell), so their place and scale are
    // what the display gave them.
    void UsePlainLabels() {
        // The template keeps the parts the tests look up on a label: an Animator with the usual
        // controller on the root, so state names can still be read, and a Text child with an
        // Outline. Call this after SetUp and before raising a label, since it changes the template
        // of the current display.
        plainLabel = std::make_unique<engine::Template>("PlainLabel", [] {
            engine::ui::RectTransform* rt = engine::ui::UiFactory::CreateRect("ScoreLbl", nullptr, {0, 0}, {420, 120});
            rt->gameObject()->AddComponent<engine::Animator>()->setController(ScoreLabelView::kController);
            engine::ui::Text* text = engine::ui::UiFactory::CreateText("Text", rt->transform(), "", 34, {0, 0}, {420, 120});
            text->gameObject()->AddComponent<engine::ui::Outline>();
            return rt->gameObject();
        });
        hud->score.ScoreLbl = plainLabel.get();
    }
    // Owns the template that score.ScoreLbl is set to. As a fixture member it lasts until after
    // TearDown has run, so the display has it for the whole test.
    std::unique_ptr<engine::Template> plainLabel;

    // The display's floating labels now shown.
    std::vector<engine::GameObject*> ShownLabels() const {
        // Results come in child order, and a new label goes to the end of the display's children,
        // so back() is the newest one. Tests that read shown[0] rely on the oldest coming first.
        std::vector<engine::GameObject*> out;
        engine::Transform* root = hud->transform();
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject* child = root->GetChild(i)->gameObject();
            // rfind with position 0 is a starts-with test: a label object is named HUDlbl followed
            // by its text. The alive() check keeps a destroyed label that is still listed among
            // the children from being counted.
            if (child->name().rfind("HUDlbl", 0) == 0 && child->alive()) out.push_back(child);
        }
        return out;
    }
    // The fallback string makes a label without text fail its comparison with a readable message
    // instead of dereferencing null; StateOf does the same for a missing animator.
    static std::string TextOf(engine::GameObject* label) {
        auto* text = label->GetComponentInChildren<engine::ui::Text>(true);
        return text ? text->text() : "<no text>";
    }
    static std::string StateOf(engine::GameObject* label) {
        auto* animator = label->GetComponent<engine::Animator>();
        return animator ? animator->GetCurrentAnimatorStateInfo(0).name : "<no animator>";
    }
    // k runs from 1 to 3, as the stars are named, and the array is read at k - 1 with no range
    // check. Lit means that the full star's Image is enabled, not that its object is active.
    bool StarLit(int k) const {
        engine::Ref<engine::GameObject> full[] = {hud->score.ScoreStarFull1, hud->score.ScoreStarFull2, hud->score.ScoreStarFull3};
        return full[k - 1]->GetComponent<engine::ui::Image>()->enabled();
    }
    // Picks the star sounds out of the requests recorded so far, in request order, so other sounds
    // of the same increase do not disturb the comparison.
    std::vector<std::string> StarSounds() const {
        std::vector<std::string> out;
        for (const std::string& r : LevelSounds::Requests())
            if (r.rfind("play:UiGameplayStar", 0) == 0) out.push_back(r);
        return out;
    }
};

// The points are balls * 50 plus a bonus set by the combo: four balls at combo 2 give 200 + 1500 =
// 1700, and four at combo 9 give 200 + 12000 = 12200, the same bonus as combo 5.
TEST_F(HudScore, AMatchScoresFiftyABallPlusTheBonusOfItsComboWithItsLabel) {
    struct Case {
        int combo;
        int balls;
        int points;
        std::string label;
        int style;
    };
    const std::string combo = WLocalization::Get("combo");
    const Case cases[] = {
        {0, 3, 150, "", 0},
        {1, 3, 1150, combo + " x1", 1},
        {2, 4, 1700, combo + " x2", 2},
        {3, 3, 3150, WLocalization::Get("nice"), 3},
        {4, 5, 6250, WLocalization::Get("awesome"), 4},
        {5, 3, 12150, WLocalization::Get("fantastic"), 5},
        // A chain reaction past the table scores as its top row.
        {6, 3, 12150, WLocalization::Get("fantastic"), 5},
        {9, 4, 12200, WLocalization::Get("fantastic"), 5},
    };
    for (const Case& c : cases) {
        main->comboCounter = c.combo;
        // Score and label list carry over from case to case, so both are measured as a difference.
        const int before = main->scoreInCurrentLevel;
        const size_t labelsBefore = hud->score.labels.size();
        hud->IncreseScoreTask(c.balls, {1.0f, 2.0f, 0.0f});
        EXPECT_EQ(main->scoreInCurrentLevel - before, c.points) << "combo " << c.combo;
        // An ASSERT, because the next lines read labels.back() and need the new entry to exist.
        ASSERT_EQ(hud->score.labels.size(), labelsBefore + 1) << "combo " << c.combo;
        // The newline is there even without a combo word: three balls at combo 0 read "\n+150",
        // the form that BarePoints accepts.
        EXPECT_EQ(hud->score.labels.back().text, c.label + "\n+" + std::to_string(c.points)) << "combo " << c.combo;
        EXPECT_EQ(hud->score.labels.back().comboIndex, c.style) << "combo " << c.combo;
        EXPECT_EQ(hud->score.labels.back().color, 0u);
    }
}

// strikeCounter goes up by one for each match made at comboCounter 0. The third match, at combo 2,
// neither raises nor resets it, so it stays at 2.
TEST_F(HudScore, AMatchWithoutComboAdvancesTheStrikeBonusAndACombosDoesNot) {
    main->comboCounter = 0;
    hud->IncreseScoreTask(3, {0, 0, 0});
    hud->IncreseScoreTask(3, {0, 0, 0});
    EXPECT_EQ(main->strikeCounter, 2);
    main->comboCounter = 2;
    hud->IncreseScoreTask(3, {0, 0, 0});
    EXPECT_EQ(main->strikeCounter, 2);
}

// Four special balls give 4 * 50 = 200 with no combo bonus. The booster adds to the same level
// score, so its 1300 for three balls shows as 200 + 1300.
TEST_F(HudScore, SpecialBallsAndBoostersScoreTheirOwnRatesWithoutLabelOrStyle) {
    hud->IncreseScoreSpecial(4, {0, 0, 0});
    EXPECT_EQ(main->scoreInCurrentLevel, 200);
    EXPECT_EQ(hud->score.labels.back().text, "\n+200");
    EXPECT_EQ(hud->score.labels.back().comboIndex, WHUD::kStyleNone);
    hud->IncreseScoreBooster(3, {0, 0, 0});
    EXPECT_EQ(main->scoreInCurrentLevel, 200 + 1300);
    EXPECT_EQ(hud->score.labels.back().text, "\n+1300");
    EXPECT_EQ(hud->score.labels.back().comboIndex, WHUD::kStyleNone);
}

// The expected charge is chakraSpeedIncrease * balls / 100, so three balls at 10 add 0.3. Points
// play no part: the chain reaction at combo 8 earns a large bonus and still adds only 0.5 for its
// five balls.
TEST_F(HudScore, EveryScoredDestructionFeedsTheChakraMeterWithItsBallCount) {
    main->currentLevel.chakraSpeedIncrease = 10.0f;
    auto* meter = engine::GameObject::Create("Chakra")->AddComponent<WChakraNew>();
    // Gives the new meter a frame to start before anything is scored.
    host().RunFrame();
    struct Case {
        const char* what;
        std::function<void()> score;
        int balls;
    };
    const Case cases[] = {
        {"match", [&] { hud->IncreseScoreTask(3, {0, 0, 0}); }, 3},
        {"long chain reaction", [&] { main->comboCounter = 8; hud->IncreseScoreTask(5, {0, 0, 0}); }, 5},
        {"special", [&] { hud->IncreseScoreSpecial(4, {0, 0, 0}); }, 4},
        {"booster", [&] { hud->IncreseScoreBooster(6, {0, 0, 0}); }, 6},
    };
    for (const Case& c : cases) {
        // The charge is cleared and the static state put back before each case, so that nothing
        // one case added or changed carries into the next.
        meter->chargeLeft = 0.0f;
        WChakraNew::currentState = WChakraNew::ChakraStates::NOMOVING;
        c.score();
        EXPECT_NEAR(meter->chargeLeft, 10.0f * float(c.balls) / 100.0f, 1e-6f) << c.what;
    }
    // A bonus with its own points is no destruction.
    meter->chargeLeft = 0.0f;
    // IncreseScore takes finished points and no ball count, so there is nothing to charge the
    // meter with.
    hud->IncreseScore(500, {0, 0, 0}, "bonus", 0, "", WHUD::kStyleGapBonus);
    EXPECT_EQ(meter->chargeLeft, 0.0f);
}

TEST_F(HudScore, TheCounterClimbsInTenEvenStepsAndEndsOnTheLevelScore) {
    // Setting the level score directly leaves the text at 0. The increase then counts from 500 in
    // steps of 1000 / 10 = 100, so the first change seen is from 0 to 600.
    main->scoreInCurrentLevel = 500;
    hud->IncreseScore(1000, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    std::vector<int> shown;
    // Sixty frames of 0.02 s cover 1.2 s, longer than the count. Only changed values are kept, so
    // shown holds the sequence of steps, however many frames each one lasted.
    for (int frame = 0; frame < 60; ++frame) {
        host().RunFrame();
        const int value = std::stoi(hud->score.CurrentScoreText->text());
        if (shown.empty() || shown.back() != value) shown.push_back(value);
        // Frame 3 is the fourth frame, 0.08 s after the increase.
        if (frame == 3) {
            EXPECT_EQ(value, 0) << "no step before 0.1 s";
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500}));
    EXPECT_FLOAT_EQ(hud->score.tempTimeCounterForIncreasingScore, 0.5f);
    EXPECT_EQ(hud->score.displayedScore, 1500);

    // Raised behind the display's back, the level score still shows once the count ends.
    hud->IncreseScore(100, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    // The count was set up to end at 1500 + 100 = 1600. Ending on 1607 shows that the last text
    // comes from the level score and not from the planned end.
    main->scoreInCurrentLevel += 7;
    Wait(1.0);
    EXPECT_EQ(hud->score.CurrentScoreText->text(), "1607");
}

// The level score takes the first 1000 within the call, so the second count starts at 1000 even
// though the text was still below it. Its first step is 2000 / 10 = 200, which gives 1200, and it
// ends on 3000.
TEST_F(HudScore, ASecondIncreaseRestartsTheCountFromTheScoreBeforeIt) {
    hud->IncreseScore(1000, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    Wait(0.25);
    const int midway = std::stoi(hud->score.CurrentScoreText->text());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    hud->IncreseScore(2000, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    EXPECT_EQ(hud->score.tempStartScoreOnAdding, 1000);
    EXPECT_EQ(hud->score.tempDifferenceOfScoreOnAdding, 2000);
    EXPECT_EQ(hud->score.tempTimeCounterForIncreasingScore, 0.0f);
    // Just past 0.1 s: long enough for the first step and too short for the second.
    Wait(0.12);
    EXPECT_EQ(hud->score.CurrentScoreText->text(), "1200") << "the first step of the new count";
    Wait(1.0);
    EXPECT_EQ(hud->score.CurrentScoreText->text(), "3000");
}

// Twelve increases of 500 reach 6000, and each 0.04 s wait is too short for a step to come. The
// last count starts from 5500, so that is the text; a display that wrote only on steps would lag
// far behind. The first star, due at 1000, is lit because the stars follow the level score and not
// the text.
TEST_F(HudScore, AQuickRunOfIncreasesMovesTheTextAlongWithTheStars) {
    // Increases closer together than the count's first step: each shows the score before it.
    for (int i = 0; i < 12; ++i) {
        hud->IncreseScore(500, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
        Wait(0.04);
    }
    EXPECT_EQ(hud->score.CurrentScoreText->text(), "5500") << "the text waits for no pause in the increases";
    EXPECT_TRUE(hud->score.ScoreStarFull1->GetComponent<engine::ui::Image>()->enabled());
    Wait(1.0);
    EXPECT_EQ(hud->score.CurrentScoreText->text(), "6000");
}

// barScore moves by a tenth of the increase each frame. 1500 gives 150 within the call, 300 after
// one frame, and it stops at 1500; with the third star at 3000 the fill goes from 0.05 to 0.5.
TEST_F(HudScore, ABarRunsWithATenthOfTheIncreaseAFrameAndNeverShowsMoreThanFull) {
    hud->IncreseScore(1500, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    // The routine's first step runs at once.
    EXPECT_EQ(WHUD::barScore, 150);
    EXPECT_NEAR(hud->score.ScoreFillBar->fillAmount(), 150.0f / 3000.0f, 1e-6f);
    host().RunFrame();
    EXPECT_EQ(WHUD::barScore, 300);
    // Twenty-five frames, more than the ten steps the bar needs.
    Wait(0.5);
    EXPECT_EQ(WHUD::barScore, 1500);
    EXPECT_NEAR(hud->score.ScoreFillBar->fillAmount(), 0.5f, 1e-6f);

    hud->IncreseScore(40000, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    EXPECT_EQ(WHUD::barScore, 1500 + 4000) << "the bar starts again from the score before";
    Wait(0.5);
    // barScore follows the whole score past the third star. Only the fill is capped, so 41500 /
    // 3000 shows as 1.0.
    EXPECT_EQ(WHUD::barScore, 41500);
    EXPECT_FLOAT_EQ(hud->score.ScoreFillBar->fillAmount(), 1.0f);
}

TEST_F(HudScore, SmallAndZeroIncreasesStepTheBarByOneAndAZeroLabelHasNoPlusLine) {
    // Gives the bar a start other than 0. The first step then goes from 100 to 101, since a tenth
    // of 5 is less than one point and the step is raised to one.
    main->scoreInCurrentLevel = 100;
    hud->IncreseScore(5, {0, 0, 0}, "bonus", 0, "", WHUD::kStyleNone);
    EXPECT_EQ(WHUD::barScore, 101);
    host().RunFrame();
    EXPECT_EQ(WHUD::barScore, 102);
    Wait(0.2);
    EXPECT_EQ(WHUD::barScore, 105);

    // With zero points the label is only its text, without the "\n+" line, and the level score
    // stays at 105.
    hud->IncreseScore(0, {0, 0, 0}, "bonus", 0, "", WHUD::kStyleNone);
    EXPECT_EQ(hud->score.labels.back().text, "bonus");
    EXPECT_EQ(main->scoreInCurrentLevel, 105);
    EXPECT_EQ(WHUD::barScore, 105) << "one step past the score is held at the score";

    // A loss steps the bar down by a tenth.
    hud->IncreseScore(-50, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    // 105 - 50 = 55: the bar stands at the new level score as soon as the call returns.
    EXPECT_EQ(WHUD::barScore, 55);
}

TEST_F(HudScore, TheStarMarkersSitAlongTheBarByTheLevelsThresholds) {
    engine::GameObject* markers[] = {hud->score.ScoreStarEmpty1.get(), hud->score.ScoreStarEmpty2.get(), hud->score.ScoreStarEmpty3.get()};
    // Thresholds of 1000, 2000 and 3000 on a base length of 780 put the markers at 257.4, 520 and
    // 795.6. The first place carries a factor of 0.99 and the third lies 2% past the base length,
    // so neither is the plain share of the bar.
    const float xs[] = {780.0f * 0.99f / 3.0f, 780.0f * 2.0f / 3.0f, 795.6f};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(markers[i]);
        EXPECT_NEAR(markers[i]->transform()->localPosition().x, xs[i], 1e-3f) << "star " << i + 1;
        EXPECT_EQ(markers[i]->transform()->localPosition().y, 0.0f);
    }
    EXPECT_EQ(hud->score.scoreBarMax, 3000.0f);
    EXPECT_EQ(hud->score.CurrentScoreText->text(), "0");
    EXPECT_EQ(hud->score.ScoreFillBar->fillAmount(), 0.0f);
}

// The score runs 999, 1000, 990, 1000. A star sound is requested on each upward crossing of the
// threshold, so the return from 990 adds a second entry.
TEST_F(HudScore, StarsLightWhenTheScoreReachesTheirThresholdsInOrderAndStayLit) {
    hud->IncreseScore(999, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    EXPECT_FALSE(StarLit(1));
    hud->IncreseScore(1, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    EXPECT_TRUE(StarLit(1)) << "a score equal to the threshold wins the star";
    EXPECT_FALSE(StarLit(2));
    EXPECT_EQ(StarSounds(), (std::vector<std::string>{"play:UiGameplayStar1"}));
    // Passing it again does not light it again.
    hud->IncreseScore(-10, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    hud->IncreseScore(10, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    EXPECT_EQ(StarSounds().size(), 2u) << "crossing upward again replays the star";
    EXPECT_TRUE(StarLit(1));
}

// 5000 passes 1000, 2000 and 3000 in one call, and each crossing has to be handled, not just the
// highest. The log numbers the stars from 0 while the sounds number them from 1.
TEST_F(HudScore, OneLargeIncreaseLightsAllThreeStarsInOrder) {
    LogManager::SetLogToConsole(true);
    hud->IncreseScore(5000, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(StarLit(k)) << "star " << k;
    EXPECT_EQ(StarSounds(),
              (std::vector<std::string>{"play:UiGameplayStar1", "play:UiGameplayStar2", "play:UiGameplayStar3"}));
    std::vector<std::string> stars;
    // Cuts off whatever stands before the message in the log line, so only the message and its
    // star number are compared.
    for (const std::string& line : m_log->messages())
        if (line.find("Playing star") != std::string::npos) stars.push_back(line.substr(line.find("Playing star")));
    EXPECT_EQ(stars, (std::vector<std::string>{"Playing star 0", "Playing star 1", "Playing star 2"}));
    Wait(0.5);
    // WinStar is reached through the component on the empty star marker, not through the full
    // star.
    auto* win = hud->score.ScoreStarEmpty3->GetComponent<VyxScoreBarStar>()->WinStar.get();
    EXPECT_TRUE(win->activeSelf());
}

TEST_F(HudScore, ALevelWithoutStarsScoresWithAnEmptyBarAndNoStars) {
    // SetUpScore has to run again after the stars are removed, because SetUp has already laid out
    // the bar for the old thresholds.
    WMetaData::GetAllLevelsData().at(1).scoreStars = {};
    LogManager::SetLogToConsole(true);
    hud->score.SetUpScore();
    EXPECT_TRUE(m_log->Contains("level 1 has no star scores"));
    hud->IncreseScore(5000, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    Wait(0.5);
    EXPECT_EQ(main->scoreInCurrentLevel, 5000);
    // Without a third threshold the bar has nothing to measure against, so the fill stays at 0
    // while the level score still counts.
    EXPECT_EQ(hud->score.ScoreFillBar->fillAmount(), 0.0f);
    EXPECT_FALSE(StarLit(1));
    EXPECT_TRUE(StarSounds().empty());
}

TEST_F(HudScore, ALabelShowsAfterItsDelayUnderTheDisplayAndGoesThreeSecondsLater) {
    // The colour is read as red, green, blue, alpha: 0xFF000080 has full red and about half alpha,
    // and the outline takes the red but not the alpha.
    hud->IncreseScore(250, {1.0f, 2.0f, 0.0f}, "gap", 0xFF000080u, "", WHUD::kStyleNone);
    Wait(0.2);
    // The delay lies between the two waits: nothing at 0.2 s, one label at 0.32 s. Other tests
    // wait 0.32 s for a new label for the same reason.
    EXPECT_TRUE(ShownLabels().empty());
    Wait(0.12);
    auto shown = ShownLabels();
    ASSERT_EQ(shown.size(), 1u);
    engine::GameObject* label = shown[0];
    EXPECT_EQ(label->name(), "HUDlblgap\n+250");
    EXPECT_EQ(TextOf(label), "gap\n+250");
    EXPECT_EQ(label->transform()->GetSiblingIndex(), hud->transform()->childCount() - 1) << "drawn over the display";
    auto* outline = label->GetComponentInChildren<engine::ui::Outline>(true);
    ASSERT_TRUE(outline);
    EXPECT_FLOAT_EQ(outline->effectColor().r, 1.0f);
    EXPECT_FLOAT_EQ(outline->effectColor().g, 0.0f);
    EXPECT_FLOAT_EQ(outline->effectColor().a, 1.0f) << "the outline is always opaque";
    Wait(2.5);
    // The label is still there about 2.8 s after the increase and gone at about 3.4 s, which
    // brackets the delay plus the three seconds of life.
    EXPECT_EQ(ShownLabels().size(), 1u);
    Wait(0.6);
    EXPECT_TRUE(ShownLabels().empty());
}

TEST_F(HudScore, ALabelsPlaceScalesTheWorldPointToTheDisplayForTheScreensShape) {
    UsePlainLabels();
    struct Case {
        int w, h;
        float xScale, yScale;
    };
    // World units are multiplied by 100 and then by the factor for the screen's shape. The point
    // (1, 2) lands at about (93.7, 187.4) on 768x1024 and at about (83.3, 173.9) on 720x1440.
    const Case cases[] = {
        {768, 1024, 1280.0f / 1366.0f, 6.4f / 6.83f},  // wide: both by 1280 / 1366
        {720, 1440, 3.2f / 3.84f, 6.4f / 7.36f},       // tall (aspect 2)
    };
    // The screen size is global, so it is saved here and put back at the end; otherwise the tall
    // shape would stay set after this test.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.w, c.h, false);
        hud->IncreseScore(100, {1.0f, 2.0f, 0.0f}, Format("{0}", c.w), 0, "", WHUD::kStyleNone);
        Wait(0.32);
        engine::GameObject* label = ShownLabels().back();
        const engine::Vector3 p = label->transform()->localPosition();
        EXPECT_NEAR(p.x, 100.0f * c.xScale, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(p.y, 200.0f * c.yScale, 1e-3f) << c.w << "x" << c.h;
        EXPECT_EQ(p.z, -2.0f);
    }
    engine::Screen::SetSize(width, height);
}

TEST_F(HudScore, ANewLabelMakesTheOlderOnesInItsWayFadeSoTheyNeverBlurTogether) {
    // Two at one point, a third far off: the first fades at once, the others stay readable.
    hud->IncreseScore(150, {1.0f, 2.0f, 0.0f}, "Nice", 0, "", WHUD::kStyleNone);
    hud->IncreseScore(1000, {-3.0f, -4.0f, 0.0f}, "", 0, "", WHUD::kStyleNone);
    Wait(0.4);
    // Raised 0.4 s in, once the first two labels are showing. It appears after its own delay, and
    // the 0.6 s wait also leaves time for the older label to finish fading.
    hud->IncreseScore(1000, {1.0f, 2.0f, 0.0f}, "", 0, "", WHUD::kStyleNone);
    Wait(0.6);
    auto shown = ShownLabels();
    ASSERT_EQ(shown.size(), 3u);
    auto alpha = [](engine::GameObject* label) { return label->GetComponent<engine::ui::CanvasGroup>()->alpha(); };
    EXPECT_FLOAT_EQ(alpha(shown[0]), 0.0f) << "the older label at the same point made room";
    EXPECT_FLOAT_EQ(alpha(shown[1]), 1.0f) << "a label elsewhere is not in the way";
    EXPECT_FLOAT_EQ(alpha(shown[2]), 1.0f);
    EXPECT_EQ(TextOf(shown[2]), "\n+1000") << "bare points never join a label with words";
    struct Case {
        engine::Vector3 older, newer;
        bool inTheWay;
    };
    // An offset of 140 across and 40 up still counts as in the way, while 60 up or 200 across does
    // not, even with the other axis at 0. Labels must be close on both axes to clash.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true},
        {{140, 40, 0}, {0, 0, 0}, true},
        {{0, 60, 0}, {0, 0, 0}, false},
        {{-200, 0, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreLabelView::InTheWay(c.older, c.newer), c.inTheWay) << c.older.x << "," << c.older.y;
}

TEST_F(HudScore, BarePointsComingAtOnceInOnePlaceShowAsOneSum) {
    // Five catches at once round one point, one far off: the five read as one "+5000" and
    // nothing else is drawn in their place; the score takes every one of them.
    const engine::Vector3 near[] = {{0.0f, 0.0f, 0}, {0.3f, 0.1f, 0}, {-0.4f, -0.1f, 0}, {0.2f, 0.2f, 0}, {0.0f, -0.2f, 0}};
    for (const engine::Vector3& at : near) hud->IncreseScore(1000, at, "", 0, "", WHUD::kStyleNone);
    hud->IncreseScore(1000, {-3.0f, -4.0f, 0.0f}, "", 0, "", WHUD::kStyleNone);
    Wait(0.5);
    EXPECT_EQ(main->scoreInCurrentLevel, 6000);
    auto shown = ShownLabels();
    ASSERT_EQ(shown.size(), 2u);
    std::vector<std::string> texts{TextOf(shown[0]), TextOf(shown[1])};
    // Sorted, because the order of the two labels among the display's children is not what is
    // checked.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"\n+1000", "\n+5000"}));
    for (engine::GameObject* label : shown)
        EXPECT_FLOAT_EQ(label->GetComponent<engine::ui::CanvasGroup>()->alpha(), 1.0f);

    // Points coming later, once the sum has had its moment, show on their own and the older
    // sum makes room; no two visible labels ever overlap.
    Wait(0.5);
    hud->IncreseScore(100, {0.1f, 0.0f, 0.0f}, "", 0, "", WHUD::kStyleNone);
    Wait(0.5);
    std::vector<engine::GameObject*> visible;
    // A label that made room can still be among the children at alpha 0, so the visible ones are
    // picked by alpha. The "\n+5000" sum is the one that drops out here.
    for (engine::GameObject* label : ShownLabels())
        if (label->GetComponent<engine::ui::CanvasGroup>()->alpha() > 0.0f) visible.push_back(label);
    ASSERT_EQ(visible.size(), 2u);
    for (size_t i = 0; i < visible.size(); ++i)
        for (size_t j = i + 1; j < visible.size(); ++j)
            EXPECT_FALSE(ScoreLabelView::InTheWay(visible[i]->transform()->localPosition(),
                                                  visible[j]->transform()->localPosition()))
                << TextOf(visible[i]) << " over " << TextOf(visible[j]);
    std::vector<std::string> now{TextOf(visible[0]), TextOf(visible[1])};
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, (std::vector<std::string>{"\n+100", "\n+1000"}));
}

TEST_F(HudScore, OnlyALabelOfBarePointsCountsAsBarePoints) {
    // -1 marks text that is not bare points, which leaves 0 free as the real result for "\n+0".
    // The last entry would fit in a long long and is still refused, so the accepted range is
    // narrower than the type's.
    const std::pair<std::string, long long> cases[] = {
        {"\n+1000", 1000}, {"\n+0", 0},   {"Nice\n+150", -1}, {"\n+", -1},
        {"\n+12a", -1},    {"bonus", -1}, {"", -1},            {"\n+1234567890123456789", -1},
    };
    for (const auto& [text, points] : cases) EXPECT_EQ(ScoreLabelView::BarePoints(text), points) << text;
}

TEST_F(HudScore, EachStyleGivesItsLabelItsEmphasisAndSound) {
    struct Case {
        int style;
        std::string state;  // "" for the label's plain entry
        std::string sound;
    };
    // From style 2 to 5 the number in the sound's name is one below the style. A style outside the
    // known ones, such as -7, gets the default state and no sound, like kStyleNone.
    const Case cases[] = {
        {0, "", ""},
        {1, "", ""},
        {2, "", "Combo1"},
        {3, "Combo_nice", "Combo2"},
        {4, "Combo_awesome", "Combo3"},
        {5, "Combo_fantastic", "Combo4"},
        {WHUD::kStyleNone, "", ""},
        {WHUD::kStyleGapBonus, "GapBonus", ""},
        {WHUD::kStyleStrike, "Strike", "Strike"},
        {WHUD::kStyleCharm, "BonusCharm", "FlowerScore"},
        {-7, "", ""},
    };
    const std::string plain = ScoreLabelView::kDefaultState;
    for (const Case& c : cases) {
        // Requests are never cleared between cases, so this count marks where the current case's
        // own sounds begin.
        const size_t sounds = LevelSounds::Requests().size();
        hud->IncreseScore(10, {0, 0, 0}, Format("style{0}", c.style), 0, "", c.style);
        Wait(0.32);
        engine::GameObject* label = ShownLabels().back();
        EXPECT_EQ(TextOf(label), Format("style{0}\n+10", c.style));
        EXPECT_EQ(StateOf(label), c.state.empty() ? plain : c.state) << "style " << c.style;
        std::vector<std::string> played;
        for (size_t i = sounds; i < LevelSounds::Requests().size(); ++i)
            if (LevelSounds::Requests()[i].rfind("play:UiGameplayStar", 0) != 0) played.push_back(LevelSounds::Requests()[i]);
        EXPECT_EQ(played, c.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{"play:" + c.sound})
            << "style " << c.style;
    }
}

TEST_F(HudScore, APowerUpAnnouncementShowsBesideTheShooterTowardTheMiddle) {
    UsePlainLabels();
    // The label goes 2 units from the shooter toward x = 0: from -1 to 1 and from 3 to 1. A
    // shooter at exactly 0 counts as left, so its label goes to 2. The point (4, 4) handed in does
    // not decide the announcement's place.
    for (float shooterX : {-1.0f, 0.0f, 3.0f}) {
        level->shooter->transform()->setPosition({shooterX, -3.0f, 0.0f});
        hud->IncreseScore(0, {4.0f, 4.0f, 0.0f}, WLocalization::Get("slow_activated"), 0, "", WHUD::kStyleNone);
        Wait(0.32);
        engine::GameObject* label = ShownLabels().back();
        const engine::Vector3 p = label->transform()->position();
        EXPECT_NEAR(p.x, shooterX <= 0.0f ? shooterX + 2.0f : shooterX - 2.0f, 1e-4f) << "shooter at " << shooterX;
        EXPECT_NEAR(p.y, -3.0f, 1e-4f);
        EXPECT_EQ(StateOf(label), "Powerups_label_in");
    }
    // With points the text is no longer the announcement.
    hud->IncreseScore(5, {4.0f, 4.0f, 0.0f}, WLocalization::Get("slow_activated"), 0, "", WHUD::kStyleNone);
    Wait(0.32);
    EXPECT_NE(StateOf(ShownLabels().back()), "Powerups_label_in");
}

TEST_F(HudScore, TheFirstDragonflyCaughtShowsItsPointsLargeOnce) {
    UsePlainLabels();
    main->firstEverDragonfly = true;
    // Two increases of bare points at once in one place would otherwise join into one sum. Here
    // the first takes the flag and shows at scale 2.5, and the second keeps a label of its own.
    hud->IncreseScore(1000, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    hud->IncreseScore(1000, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    Wait(0.32);
    auto shown = ShownLabels();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FLOAT_EQ(shown[0]->transform()->localScale().x, 2.5f);
    EXPECT_FLOAT_EQ(shown[1]->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(main->firstEverDragonfly);

    // Another label while the flag is set leaves it for the dragonfly.
    main->firstEverDragonfly = true;
    // 500 bare points do not count as a dragonfly, so the flag is still set after this label has
    // shown.
    hud->IncreseScore(500, {0, 0, 0}, "", 0, "", WHUD::kStyleNone);
    Wait(0.32);
    EXPECT_TRUE(main->firstEverDragonfly);
}

}  // namespace
}  // namespace hud_test
