// The display's score through a whole level played by the scripted player in the level scene:
// the stars stay in step with the score, the bar with the third star, and the counter settles
// on the level score.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/WMain.h"
#include "level_features/WHUD.h"
#include "support/EngineTest.h"

namespace hud_test {
namespace {

using namespace tamrik;

class HudInPlay : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host().SetFrameSeconds(0.02);
        HeadlessLevel::RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
    }
};

TEST_F(HudInPlay, AWonLevelShowsItsScoreStarsAndBarInStepWithTheLevel) {
    struct Seen {
        int frames = 0;
        int increases = 0;
        int starMismatches = 0;
        int settledMismatches = 0;
        int settledChecks = 0;
        float maxFill = 0.0f;
    } seen;
    int lastScore = -1;
    int quietFrames = 0;
    LevelRunOptions options;
    options.level = 2;
    options.beforeFrame = [&] {
        WMain* main = WMain::Instance();
        WHUD* hud = WHUD::instance();
        if (!main || !hud || !hud->score.CurrentScoreText || !hud->score.ScoreFillBar) return;
        const std::vector<int> stars = HudScore::StarThresholds();
        if (stars.size() < 3) return;
        ++seen.frames;
        const int score = main->scoreInCurrentLevel;
        if (score != lastScore) {
            if (lastScore >= 0) ++seen.increases;
            lastScore = score;
            quietFrames = 0;
        } else {
            ++quietFrames;
        }
        engine::GameObject* full[] = {hud->score.ScoreStarFull1.get(), hud->score.ScoreStarFull2.get(), hud->score.ScoreStarFull3.get()};
        for (int k = 0; k < 3; ++k) {
            const bool lit = full[k] && full[k]->GetComponent<engine::ui::Image>()->enabled();
            if (lit != (score >= stars[size_t(k)])) ++seen.starMismatches;
        }
        seen.maxFill = std::max(seen.maxFill, hud->score.ScoreFillBar->fillAmount());
        // Once the score has stood for a second, the counter and the bar show it exactly.
        if (quietFrames >= 50) {
            ++seen.settledChecks;
            const float fill = std::min(float(score) / float(stars[2]), 1.0f);
            if (hud->score.CurrentScoreText->text() != std::to_string(score) || std::abs(hud->score.ScoreFillBar->fillAmount() - fill) > 1e-5f)
                ++seen.settledMismatches;
        }
    };
    const LevelRunResult result = HeadlessLevel::Play(options, [this] { host().RunFrame(); });
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.won) << result.Line();
    EXPECT_GT(seen.frames, 100);
    EXPECT_GT(seen.increases, 5) << "matches scored during play";
    EXPECT_EQ(seen.starMismatches, 0);
    EXPECT_GT(seen.settledChecks, 0);
    EXPECT_EQ(seen.settledMismatches, 0);
    EXPECT_LE(seen.maxFill, 1.0f);
    EXPECT_GE(result.stars, 1);
}

}  // namespace
}  // namespace hud_test
