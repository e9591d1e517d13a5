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
#include "engine/StaticState.h"

namespace tamrik {

std::string LevelRunResult::Line() const {
    char buf[256];
    std::snprintf(buf, sizeof buf, "level %d: %s, score %d, stars %d, ticks %d, balls shot %d, wall %.1f ms", level,
                  !finished ? "unfinished" : won ? "won" : "lost", score, stars, ticks, ballsShot, wallMs);
    std::string line = buf;
    if (trace != 0) {
        std::snprintf(buf, sizeof buf, ", trace %016llx", static_cast<unsigned long long>(trace));
        line += buf;
    }
    return line;
}

namespace {
// FNV-1a over the frame's figures.
void Fold(uint64_t& h, int64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
}
void FoldFrame(uint64_t& h, WMain* main) {
    if (h == 0) h = 14695981039346656037ull;
    Fold(h, engine::Time::frameCount());
    if (!main) return;
    Fold(h, main->scoreInCurrentLevel);
    for (WBall* ball : main->GetAllBallsOnScreen()) {
        Fold(h, static_cast<int64_t>(ball->type));
        const engine::Vector3 p = ball->transform()->position();
        Fold(h, static_cast<int64_t>(p.x * 1000.0f));
        Fold(h, static_cast<int64_t>(p.y * 1000.0f));
    }
    if (WShooter* shooter = WShooter::instance()) Fold(h, shooter->ballsShooted);
}
}  // namespace

void HeadlessLevel::RegisterScenes() { LevelScene::Register(); }

LevelRunResult HeadlessLevel::Play(const LevelRunOptions& options, const std::function<void()>& runFrame) {
    const auto t0 = std::chrono::steady_clock::now();
    WMetaData::currentLevel = options.level;
    int rewindsLeft = options.acceptRewinds;
    DialogManager::outOfMovesChoice = [&rewindsLeft] {
        if (rewindsLeft <= 0) return DialogManager::OfferChoice::Decline;
        --rewindsLeft;
        return DialogManager::OfferChoice::Accept;
    };
    SceneManager::LoadLevel(SceneName::GamePlay);
    ScriptedPlayer player;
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
        WMain* main = WMain::Instance();
        const bool playing = main && main->gameIsStarted && !WMain::isGamePaused;
        if (main && main->gameIsStarted) started = true;
        if (options.scriptedPlayer && started) player.Act();
        if (options.beforeFrame) options.beforeFrame();
        const double before = engine::Time::timeAsDouble();
        if (options.trace) FoldFrame(result.trace, main);
        runFrame();
        if (playing) playSeconds += engine::Time::timeAsDouble() - before;
    }
    DialogManager::outOfMovesChoice = nullptr;
    if (WMain* main = WMain::Instance()) {
        result.score = main->scoreInCurrentLevel;
        result.stars = result.won ? WSceneGame::StarsForScore(result.score) : 0;
    }
    result.ticks = static_cast<int>(playSeconds / engine::Time::fixedDeltaTime() + 0.5);
    if (WShooter* shooter = WShooter::instance()) result.ballsShot = shooter->ballsShooted;
    result.gameSeconds = engine::Time::timeAsDouble() - start;
    result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return result;
}

LevelRunResult RunLevel(const LevelRunOptions& options) {
    engine::StaticState::ResetAll();
    engine::EngineConfig config;
    config.headless = true;
    // Frames of 1/60 s, as the game runs in its window.
    config.frameMicros = 0;
    engine::HeadlessHost host(config);
    HeadlessLevel::RegisterScenes();
    LevelRunResult result = HeadlessLevel::Play(options, [&host] { host.RunFrame(); });
    engine::StaticState::ResetAll();
    return result;
}

}  // namespace tamrik
