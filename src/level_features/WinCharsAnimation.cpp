/*
 * Plays the win stinger, shows the title for a fixed time and then runs the caller's action.
 * StartWinChars starts an outer routine that hands over to an inner one, and SkipAnimation can
 * stop either through its stored handle.
 */
#include "level_features/WinCharsAnimation.h"

#include "core/audio/AudioManager.h"
#include "engine/GameObject.h"

namespace tamrik {

void WinCharsAnimation::Start() {
    if (Particles) Particles->SetActive(false);
}

bool WinCharsAnimation::IsTitleShown() const { return LevelCompletedTitle && LevelCompletedTitle->activeSelf(); }

void WinCharsAnimation::StartWinChars(std::function<void()> onComplete, float delay) {
    m_onComplete = std::move(onComplete);
    m_outer = StartRoutine(WinCharsRoutine(delay));
}

engine::Routine WinCharsAnimation::WinCharsRoutine(float delay) {
    co_yield engine::WaitNextFrame();
    AudioManager::PlayStinger(Stingers::StingerCelebration, false);
    m_inner = StartRoutine(TitleRoutine(delay));
    // The inner routine has taken over, so a skip from here on has only that one to stop.
    m_outer = {};
}

engine::Routine WinCharsAnimation::TitleRoutine(float delay) {
    co_yield engine::WaitSeconds(delay);
    if (LevelCompletedTitle) LevelCompletedTitle->SetActive(true);
    co_yield engine::WaitSeconds(kTitleSeconds);
    if (LevelCompletedTitle) LevelCompletedTitle->SetActive(false);
    // The action may start the next step of the level's end, which may skip this one: this
    // routine is no longer skippable by then.
    auto action = std::move(m_onComplete);
    // Cleared before the action runs, since the action may store a new one through StartWinChars.
    m_onComplete = nullptr;
    m_inner = {};
    if (action) action();
    co_yield engine::WaitNextFrame();
}

void WinCharsAnimation::SkipAnimation() {
    // A skip drops the action without running it, so the caller must carry on by itself.
    m_onComplete = nullptr;
    if (m_outer) StopRoutine(m_outer);
    if (m_inner) StopRoutine(m_inner);
    m_outer = m_inner = {};
    if (LevelCompletedTitle) LevelCompletedTitle->SetActive(false);
    if (Particles) Particles->SetActive(false);
}

}  // namespace tamrik
