#include "LevelRun.h"

#include <chrono>
#include <cstdio>

#include "ScriptedPlayer.h"
#include "app/HelperLocator.h"
#include "app/SceneLoading.h"
#include "app/SceneManager.h"
#include "data/PlayerData.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WGameSettings.h"
#include "level/WLevelBalanceSystem.h"
#include "level/WLevelPath.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/GeneralEventManager.h"
#include "content/level/LevelScene.h"
#include "core/Format.h"
#include "engine/HeadlessHost.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "level/LevelManager.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WSceneGame.h"
#include "level/WShooter.h"
#include "ui/DialogManager.h"
#include "ui/OutOfMovesDialogScript.h"
#include "engine/Input.h"
#include "engine/ui/UiDriver.h"

namespace tamrik {

std::string LevelRunResult::Line() const {
    char buf[256];
    std::snprintf(buf, sizeof buf, "level %d: %s, score %d, stars %d, ticks %d, balls shot %d, wall %.1f ms", level,
                  !finished ? "unfinished" : won ? "won" : "lost", score, stars, ticks, ballsShot, wallMs);
    return buf;
}

void HeadlessLevel::RegisterScenes() { LevelScene::Register(); }

void HeadlessLevel::ResetStatics() {
    WMain::ResetStatics();
    WChain::ballsEntered = false;
    WChainOfChains::ResetStatics();
    WRechainer::ResetStatics();
    WEndLevel::ResetStatics();
    WLevelPath::ResetStatics();
    WBallPool::DropPools();
    WBall::idCounter = 0;
    WTextureResources::ResetStatics();
    WShooter::ResetStatics();
    WHUD::ResetStatics();
    WChakraNew::ResetStatics();
    SpecialBallScheduler::ResetStatics();
    LevelSounds::ResetStatics();
    WGameSettings::ResetStatics();
    WMetaData::ResetStatics();
    WLevelBalanceSystem::ResetStatics();
    WSceneGame::ResetStatics();
    LevelManager::ResetStatics();
    DialogManager::ResetStatics();
    SceneManager::ResetStatics();
    SceneLoading::ResetStatics();
    HelperLocator::ResetStatics();
    GeneralEventManager::ResetStatics();
    ChampionsLeagueHelper::ResetStatics();
    PlayerData::ResetStatics();
}

LevelRunResult HeadlessLevel::Play(const LevelRunOptions& options, const std::function<void()>& runFrame) {
    const auto t0 = std::chrono::steady_clock::now();
    WMetaData::currentLevel = options.level;
    int rewindsLeft = options.acceptRewinds;
    if (options.previousFails > 0) {
        // Played as the next level of the map, with the failed tries before it.
        WLevelBalanceSystem::PlainProgress().highestLevelUserWon = options.level - 1;
        WLevelBalanceSystem::SetProgress(&WLevelBalanceSystem::PlainProgress());
        WLevelBalanceSystem::failsLoaded = true;
        WLevelBalanceSystem::levelFails[options.level] = options.previousFails;
    }
    SceneManager::LoadLevel(SceneName::GamePlay);
    ScriptedPlayer player = options.human ? ScriptedPlayer(*options.human) : ScriptedPlayer();
    LevelRunResult result;
    result.level = options.level;
    const double start = engine::Time::timeAsDouble();
    bool started = false;
    double playSeconds = 0.0;
    while (engine::Time::timeAsDouble() - start < options.maxSeconds) {
        DialogManager* dialogs = DialogManager::Instance();
        if (dialogs && !dialogs->levelEnd.empty()) {
            result.finished = true;
            result.won = dialogs->levelEnd == "LevelComplete";
            break;
        }
        // The rewind offer is answered as a player answers it: once it has shown, its play-on
        // button (while rewinds are to be taken) or its give-up button is pressed.
        if (PressRewindOfferButton(rewindsLeft > 0, runFrame)) {
            if (rewindsLeft > 0) --rewindsLeft;
            continue;
        }
        WMain* main = WMain::Instance();
        const bool playing = main && main->gameIsStarted && !WMain::isGamePaused;
        if (main && main->gameIsStarted) started = true;
        if (options.scriptedPlayer && started) player.Act();
        if (options.beforeFrame) options.beforeFrame();
        const double before = engine::Time::timeAsDouble();
        runFrame();
        if (playing) playSeconds += engine::Time::timeAsDouble() - before;
    }
    if (WMain* main = WMain::Instance()) {
        result.score = main->scoreInCurrentLevel;
        result.stars = result.won ? WSceneGame::StarsForScore(result.score) : 0;
    }
    switch (WMetaData::GetLevelType(options.level)) {
        case LevelType::TIMED: result.type = "timed"; break;
        case LevelType::DRAGONFLY: result.type = "dragonfly"; break;
        case LevelType::VADUVOR: result.type = "boss"; break;
        case LevelType::DESTROY_ALL: result.type = "destroy-all"; break;
        default: result.type = "none"; break;
    }
    result.ticks = static_cast<int>(playSeconds / engine::Time::fixedDeltaTime() + 0.5);
    result.playSeconds = playSeconds;
    if (WShooter* shooter = WShooter::instance()) result.ballsShot = shooter->ballsShooted;
    result.gameSeconds = engine::Time::timeAsDouble() - start;
    result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return result;
}

bool PressRewindOfferButton(bool accept, const std::function<void()>& runFrame) {
    auto* offer = engine::FindObjectOfType<OutOfMovesDialogScript>();
    if (!offer || !offer->isOpen() || !offer->revealed()) return false;
    const auto point = engine::ui::UiDriver::ScreenPointOf(accept ? "OutOfMovesDialog/TopSection/FreeButton"
                                                                  : "OutOfMovesDialog/TopSection/GiveUpButton");
    if (!point) return false;
    engine::Input::QueuePointerDown(*point);
    runFrame();
    engine::Input::QueuePointerUp(*point);
    runFrame();
    return true;
}

LevelRunResult RunLevel(const LevelRunOptions& options) {
    HeadlessLevel::ResetStatics();
    engine::EngineConfig config;
    config.headless = true;
    // Frames of 1/60 s, as the game runs in its window.
    config.frameMicros = 0;
    engine::HeadlessHost host(config);
    HeadlessLevel::RegisterScenes();
    LevelRunResult result = HeadlessLevel::Play(options, [&host] { host.RunFrame(); });
    HeadlessLevel::ResetStatics();
    return result;
}

}  // namespace tamrik
