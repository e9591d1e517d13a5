/*
 * Marks some new path balls as swapping and, whenever the level clock passes nextCreationTime,
 * starts the swap on all marked balls. SwapColor hands each ball to its overlay, which calls
 * SwapBallColour at its own moment, or calls that directly when there is no overlay. InitSwapColor
 * has to run before the ticks begin, because a nextCreationTime of 0 counts as due.
 */
#include "level_features/WSwapColor.h"

#include <algorithm>

#include "core/RandomExtension.h"
#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WSwapColorFromAnimation.h"
#include "level/PathBalls.h"

namespace tamrik {

namespace {
float LevelTime() {
    WMain* main = WMain::Instance();
    WLevelTimer* timer = main ? main->TimerInstance() : nullptr;
    return timer ? timer->Time() : 0.0f;
}

bool IsLevelColour(const WLevel& level, WBallType type) {
    if (!level.typeOfballs) return false;
    const auto& colours = *level.typeOfballs;
    return std::find(colours.begin(), colours.end(), type) != colours.end();
}
}  // namespace

const std::map<WBallType, WBallType>& WSwapColor::swapMatrix() {
    static const std::map<WBallType, WBallType> matrix = [] {
        std::map<WBallType, WBallType> m;
        // With v = 100 the pair {3, 5} gives 103 to 105 and 105 to 103. As both directions are
        // entered, two swaps bring a ball back to its first type.
        for (int v : {0, 10, 100, 120, 140, 180})
            for (auto [a, b] : {std::pair{1, 2}, std::pair{3, 5}, std::pair{4, 6}}) {
                m[ToBallType(a + v)] = ToBallType(b + v);
                m[ToBallType(b + v)] = ToBallType(a + v);
            }
        return m;
    }();
    return matrix;
}

bool WSwapColor::IsSwapColorLevel() {
    WMain* main = WMain::Instance();
    return main && main->currentLevel.SwapColorAverageChange != 0.0f && main->currentLevel.SwapColorBallPercentage != 0.0f;
}

void WSwapColor::InitSwapColor() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const float average = main->currentLevel.SwapColorAverageChange;
    // With an average of 8 the first swap falls 0 to 16 seconds from now.
    nextCreationTime =
        LevelTime() + RandomExtension::GetRandomNumber(SpecialBallScheduler::Draws(random), 0.0f, 2.0f * average);
}

void WSwapColor::SwapColor() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const float now = LevelTime();
    if (nextCreationTime > now) return;
    ForEachPathBall(*main, [](WBall* ball) {
        if (!ball->isSwapColor) return;
        auto* overlay = ball->swapColorRoot ? ball->swapColorRoot->GetComponent<WSwapColorFromAnimation>() : nullptr;
        // Without its overlay the ball still swaps, at once.
        if (overlay) overlay->PlaySwap(ball);
        else SwapBallColour(ball);
    });
    const float average = main->currentLevel.SwapColorAverageChange;
    // Counted from now and not from the time that was due, so a late tick does not bring several
    // swaps in a row. An average of 4 gives 1 to 9 seconds; the 1 keeps two swaps from falling on
    // neighbouring ticks.
    nextCreationTime =
        now + RandomExtension::GetRandomNumber(SpecialBallScheduler::Draws(random), 1.0f, 2.0f * average + 1.0f);
}

bool WSwapColor::SetSwapThisNewBall(WBall* ball) {
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    // A ball already marked stays marked without using a draw.
    if (ball->isSwapColor) return true;
    const WLevel& level = main->currentLevel;
    if (level.SwapColorBallPercentage == 0.0f || ToInt(ball->type) > 200) return false;
    const auto& matrix = swapMatrix();
    const auto partner = matrix.find(ball->type);
    if (partner == matrix.end()) return false;
    // The draw comes before the colour test, so a ball whose colours the level lacks still uses
    // one up.
    if (!SpecialBallScheduler::DrawBelow(SpecialBallScheduler::Draws(random), level.SwapColorBallPercentage))
        return false;
    // Without the test on the partner, a swap could bring in a colour that the level does not
    // list.
    if (!IsLevelColour(level, WBall::UnspecialType(ball->type)) || !IsLevelColour(level, WBall::UnspecialType(partner->second)))
        return false;
    ball->isSwapColor = true;
    return true;
}

void WSwapColor::SwapBallColour(WBall* ball) {
    if (!ball) return;
    const auto& matrix = swapMatrix();
    const auto partner = matrix.find(ball->type);
    // A ball no longer of a swapping kind keeps what it is.
    if (partner == matrix.end()) return;
    // Only the type and the material change; isSwapColor stays set, so the ball takes part in the
    // next swap too.
    ball->type = partner->second;
    const WTextureResources& res = WTextureResources::Current();
    ball->material.mainTexture = res.GetTextureByBallType(WTextureResources::GetBallNameFromIndex(ball->type));
    ball->material.mask = res.maskRegular;
    ball->material.shadow = res.GetShadowBall(ball->type);
}

void WSwapColor::ResetStatics() {
    random.reset();
    nextCreationTime = 0.0f;
}

}  // namespace tamrik
