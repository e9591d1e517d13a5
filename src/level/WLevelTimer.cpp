/*
 * Adds each frame's time to the clocks; a pause or a booster-blocking shooter stops them all,
 * SpecialBlock only the last.
 */
#include "level/WLevelTimer.h"

#include "engine/Time.h"
#include "level/WMain.h"
#include "level/WShooter.h"

namespace tamrik {

void WLevelTimer::ResetTimer() {
    m_time = m_timeForward = m_timeSlow = m_timeNoBoosterBlocking = 0.0f;
    SpecialBlock = false;
}

void WLevelTimer::Update() { Step(engine::Time::deltaTime()); }

void WLevelTimer::Step(float delta) {
    if (WMain::isGamePaused) return;
    if (WShooter* shooter = WShooter::instance(); shooter && shooter->boosterBlocking) return;
    m_time += delta;
    // A slow frame of 0.02 s adds 0.01 here but 0.02 to m_time.
    if (WMain::GF() == WMain::GameFlow::SLOW) m_timeSlow += delta * 0.5f;
    else if (WMain::GF() == WMain::GameFlow::FORWARD) m_timeForward += delta;
    if (!SpecialBlock) m_timeNoBoosterBlocking += delta;
}

}  // namespace tamrik
