/*
 * Starts the same delayed swap as the right mouse button when the left button goes up or the first
 * touch ends, unless the game is paused or a tutorial is on.
 */
#include "level/WShooterTouchReplace.h"

#include "engine/Input.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level/WShooterInput.h"

namespace tamrik {

void WShooterTouchReplace::MouseUp() {
    if (WMain::isGamePaused || WMetaData::tutorialON) return;
    // The mouse counts as the first touch.
    const bool ended = engine::Input::GetMouseButtonUp(0) ||
                       (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended);
    if (!ended) return;
    WShooterInput::StartSwap(shooter ? shooter : WShooter::instance());
}

}  // namespace tamrik
