/*
 * Sends the shooter to this area on release, provided the area is active and the game is started
 * and unpaused.
 */
#include "level/WShooterReplaceArea.h"

#include "level/WMain.h"
#include "level/WShooter.h"

namespace tamrik {

void WShooterReplaceArea::MouseUp() {
    WMain* main = WMain::Instance();
    WShooter* target = shooter ? shooter : WShooter::instance();
    if (!isActive || !main || !main->gameIsStarted || WMain::isGamePaused || !target) return;
    target->ReplaceShooter(this);
}

}  // namespace tamrik
