#include "level_features/WFirefly.h"

#include "level/WBall.h"
#include "level/WMain.h"

namespace tamrik {

bool WFirefly::AddFireifySprite(WBall* ball, bool forced) {
    WMain* main = WMain::Instance();
    if (!ball || !main || main->currentLevel.fireflyAverageShow == 0.0f || ball->IsSpecialEffectAttached) return false;
    if (!forced) return false;
    ball->IsSpecialEffectAttached = true;
    return true;
}

void WFirefly::DestroyingBall(WBall*) {}

}  // namespace tamrik
