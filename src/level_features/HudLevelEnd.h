// The display at the level's three ends: a won level closes with a sequence by its type (the
// balls popped or drawn into the hole), shows the level-completed title and, after the end
// advert when one is due, hands over to the canvas manager's won flow; a lost level hands over
// to the failed flow after the same advert gate; the rewind offer opens the out-of-moves dialog.
#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace tamrik {

class WHUD;
class WinCharsAnimation;

class HudLevelEnd {
public:
    // Seconds the dragonfly level's balls take to the hole.
    static constexpr float kDragSeconds = 0.8f;

    explicit HudLevelEnd(WHUD& hud) : m_hud(hud) {}
    HudLevelEnd(const HudLevelEnd&) = delete;
    HudLevelEnd& operator=(const HudLevelEnd&) = delete;

    // The level-completed title; the scene's own when unset.
    engine::Ref<tamrik::WinCharsAnimation> WinCharsAnimation;

    void ShowWinDialog();
    void ShowLostDialog();
    void ShowRewindDialog();
    void OpenWinDialogWithAds();
    void OpenLostDialog();
    // Blocks input and shows the level-completed title after the delay.
    void PopGroundBalls(float delay);

private:
    engine::Routine DragAllBallsToTheHole();
    engine::Routine PopAllBallsInOrder();
    engine::Routine PopAllBallsOnScreen();

    WHUD& m_hud;
};

}  // namespace tamrik
