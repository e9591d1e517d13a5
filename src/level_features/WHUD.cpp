/*
 * Registers the level's display, fills its parts in a fixed order in Start and then drives the
 * clock each frame; it also holds the timed pause and the settings click.
 */
#include "level_features/WHUD.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/LevelLinks.h"
#include "level/LevelSounds.h"
#include "level/WMain.h"

namespace tamrik {

WHUD* WHUD::instance() {
    // Covers a call made before Awake has run; the display found is kept, so later calls skip the
    // search.
    if (!s_instance) s_instance = engine::FindObjectOfType<WHUD>();
    return s_instance.get();
}

void WHUD::Awake() {
    if (!s_instance) s_instance = this;
}

void WHUD::Start() {
    LogManager::Debug(LogTags::Common, "WHUD>Start() ");
    clock.SetLevelProgressBar();
    LogManager::Debug(LogTags::Common, "WHUD>Start() after SetLevelProgressBar");
    score.SetUpScore();
    clock.SetLevelTypeImage();
    boosters.SetUpBoosters();
    clock.UpdateTimeInOfLevelInHud();
    clock.SetLevelHeader();
}

void WHUD::Update() { clock.Update(); }

void WHUD::ResetStatics() {
    s_instance = nullptr;
    isBoosterUnlockedTutorialActive = false;
    showBoostersRoot = showBooster1 = showBooster2 = showBooster3 = false;
    booster1FirstUse = booster2FirstUse = booster3FirstUse = false;
    barScore = 0;
}

engine::Routine WHUD::StopAllFor(float seconds) {
    WMain::isGamePaused = true;
    float left = seconds;
    while (true) {
        // The current frame's time comes off before the first wait, so zero or negative seconds
        // end the pause without yielding. With 0.05 s and frames of 0.02 s, left goes 0.03, 0.01,
        // -0.01: two waits.
        left -= engine::Time::deltaTime();
        if (!(left > 0.0f)) break;
        co_yield engine::WaitNextFrame();
    }
    WMain::isGamePaused = false;
}

void WHUD::OnSettingsClick() {
    LevelSounds::Play(AudioTag::UiClick, PlayMode::Multiple);
    LevelLinks::Dialogs().ShowPausedDialog();
}

}  // namespace tamrik
