#include "content/level/LevelHudView.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/SlowCheckTime.h"
#include "core/WLocalization.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/WEndLevel.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WSceneGame.h"
#include "level_features/WHUD.h"
#include "ui/DialogManager.h"

namespace tamrik {

void LevelHudView::StepLevelClock(float delta) {
    WMain* main = WMain::Instance();
    WHUD* hud = WHUD::instance();
    if (!main || !hud || !main->gameIsStarted || WMain::isGamePaused || WMain::rewindActive()) return;
    if (SlowCheckTime::ShouldPass()) return;
    if (main->TimerInstance()->SpecialBlock) return;
    const LevelType type = WMetaData::GetCurrentLevelType();
    const bool countsUp = (type == LevelType::DESTROY_ALL || type == LevelType::DRAGONFLY) &&
                          main->currentLevel.timeToCompleteLevel == 0.0f;
    if (countsUp) {
        hud->tempTimeInLevel += delta;
    } else if (hud->tempTimeInLevel > 0.0f) {
        hud->tempTimeInLevel = std::max(0.0f, hud->tempTimeInLevel - delta);
        if (hud->tempTimeInLevel == 0.0f) WEndLevel::TimeEqualZero = true;
    } else {
        WEndLevel::TimeEqualZero = true;
    }
}

void LevelHudView::Update() {
    StepLevelClock(engine::Time::deltaTime());
    WMain* main = WMain::Instance();
    WHUD* hud = WHUD::instance();
    if (!main || !hud) return;
    if (main->scoreInCurrentLevel != m_shownScore && score) {
        m_shownScore = main->scoreInCurrentLevel;
        score->setText(Format("{0}", m_shownScore));
    }
    const int starCount = WSceneGame::StarsForScore(main->scoreInCurrentLevel);
    if (starCount != m_shownStars) {
        m_shownStars = starCount;
        for (int i = 0; i < 3; ++i)
            if (stars[i]) stars[i]->setSprite(engine::Sprites::Load(i < starCount ? "UI/Star" : "UI/StarEmpty"));
    }
    if (clock) {
        const int seconds = static_cast<int>(std::ceil(hud->tempTimeInLevel));
        clock->setText(Format("{0}:{1:00}", seconds / 60, seconds % 60));
    }
    if (banner) {
        DialogManager* dialogs = DialogManager::Instance();
        std::string text;
        if (dialogs && dialogs->levelEnd == "LevelComplete") text = WLocalization::Get("level_complete");
        else if (dialogs && dialogs->levelEnd == "LevelFailed") text = WLocalization::Get("level_failed");
        else if (dialogs && dialogs->ActiveDialogCounter >= 0 && !main->gameIsStarted) text = levelName ? levelName->text() : "";
        banner->setText(text);
    }
}

}  // namespace tamrik
