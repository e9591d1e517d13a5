/*
 * Copies the level's four ice chances when play starts and rolls them for each new ball.
 * Initialize must run first, as without the copy no ball is iced.
 */
#include "level_features/WFrozen.h"

#include "core/RandomExtension.h"
#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

void WFrozen::Initialize() {
    freezePercents.reset();
    WMain* main = WMain::Instance();
    if (!main || !main->currentLevel.freezeAveragePercents) return;
    const auto& entries = *main->currentLevel.freezeAveragePercents;
    if (entries.size() != 4) return;
    freezePercents = std::array<float, 4>{entries[0], entries[1], entries[2], entries[3]};
}

bool WFrozen::AddFrozenSprite(WBall* ball) {
    if (!ball || !freezePercents || ToInt(ball->type) > 200) return false;
    std::array<float, 4>& p = *freezePercents;
    RandomSource& draws = SpecialBallScheduler::Draws(random);
    // Cumulative draws: each entry is its share of all eligible balls.
    float remaining = 100.0f;
    for (int i = 0; i < 4; ++i) {
        if (p[i] < 0.0f) {
            p[i] = 0.0f;
            continue;
        }
        if (p[i] == 0.0f) continue;
        // Drawing from what is left keeps each entry a share of all balls. With chances 10 and 20,
        // the first takes 10 in 100; the second draws from 0 to 90, and 20/90 of the remaining 90
        // percent is again 20 percent.
        const float r = RandomExtension::GetRandomNumber(draws, 0.0f, remaining);
        if (r < p[i]) {
            ball->frozen = i + 1;
            ball->SetFrozenSprite();
            // A certain level makes only the first ball certain.
            if (p[i] == 100.0f) p[i] = 10.0f;
            return true;
        }
        remaining -= p[i];
    }
    return false;
}

void WFrozen::ResetStatics() {
    freezePercents.reset();
    random.reset();
}

}  // namespace tamrik
