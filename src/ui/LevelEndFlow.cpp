/*
 * Turns the answer given on an end panel into a scene change or a level reset. A win and a give-up
 * both go through LevelExitConfirmed, which hands the result to the map scene in a context. A
 * retry resets the level in place, or waits on a dialog whose two callbacks lead back to these
 * same static methods.
 */
#include "ui/LevelEndFlow.h"

#include <memory>

#include "app/ApplicationContext.h"
#include "app/HelperLocator.h"
#include "app/SceneManager.h"
#include "core/LogManager.h"
#include "data/LifeStatusHelper.h"
#include "engine/GameObject.h"
#include "level/LevelLinks.h"
#include "level/LevelManager.h"
#include "ui/DialogManager.h"

namespace tamrik {

void LevelEndFlow::GameCompleted() {
    // Both conditions are needed: level 1 won without the session's jump flag goes to the map with
    // the win.
    if (LevelManager::LastPlayedLevel == 1 && HelperLocator::SessionDataHelper().JumpFromLevel1ToLevel2) {
        LevelLinks::Map().OpenSelectedLevel(2, true, "Automatic");
        return;
    }
    LevelExitConfirmed(true);
}

void LevelEndFlow::LevelExitConfirmed(bool isGameWon) {
    auto context = std::make_shared<ApplicationContext>();
    context->Set(ApplicationContextKeys::IsGameWon, isGameWon);
    context->Set(ApplicationContextKeys::SceneLoadingHintType, static_cast<int>(HintType::EndLevel));
    SceneManager::LoadLevel(SceneName::Map, context);
}

void LevelEndFlow::RetryLevel() {
    LevelManager* manager = engine::FindObjectOfType<LevelManager>();
    if (manager && LifeStatusHelper::Instance().CurrentLifeData().LivesCount >= 1) {
        manager->ResetScene();
        return;
    }
    DialogManager* dialogs = DialogManager::Instance();
    // With no level manager there is nothing to reset, even with lives left, so the map is the way
    // out, reported as not won.
    if (!manager || !dialogs) {
        LogManager::Debug(LogTags::LIFE, "No life left for a retry; back to the map");
        LevelExitConfirmed(false);
        return;
    }
    // Without a life the retry waits on the no-lives dialog: lives got there retry the level,
    // closing it goes back to the map.
    dialogs->ShowNoMoreLives([] { RetryLevel(); }, "", [] { LevelExitConfirmed(false); }, nullptr, false);
}

}  // namespace tamrik
