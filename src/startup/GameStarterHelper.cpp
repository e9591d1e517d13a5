/*
 * Every start gets a fresh starter, since one starter leaves the loading screen only once. The
 * initial start runs at once; the time-cheat restart waits out any running scene change, loads the
 * splash scene and starts from that load's completion.
 */
#include "startup/GameStarterHelper.h"

#include "app/SceneManager.h"
#include "core/LogManager.h"
#include "core/Task.h"

namespace tamrik {

namespace {
std::unique_ptr<GameStarterHelper>& Slot() {
    static std::unique_ptr<GameStarterHelper> slot;
    return slot;
}
}  // namespace

GameStarterHelper& GameStarterHelper::Instance() {
    if (!Slot()) Slot() = std::make_unique<GameStarterHelper>();
    return *Slot();
}

// References taken from Instance() dangle after this; the next Instance() call builds a new helper
// with no current start.
void GameStarterHelper::ResetStatics() { Slot().reset(); }

void GameStarterHelper::StartGameFromBeginning() {
    m_current = std::make_shared<GameStarter>(GameStarterType::Initial, RefreshingType::None);
    m_current->StartGame();
}

GameStarterType GameStarterHelper::GetGameStarterType() const {
    return m_current ? m_current->StarterType() : GameStarterType::Initial;
}

namespace {
// Waits, across scene changes, until no scene change runs.
engine::Routine WaitGameStarter(std::function<void()> onComplete) {
    LogManager::Debug(LogTags::GAME_PLATFORM, " WaitGameStarter");
    while (SceneManager::IsSceneLoading()) co_yield engine::WaitNextFrame();
    onComplete();
}
}  // namespace

void GameStarterHelper::StarGameFromTimeCheat() {
    if (SceneManager::CurrentSceneName() == SceneName::InitialLoading) return;
    LogManager::Debug(LogTags::GAME_PLATFORM, " StarGameFromTimeCheat Triggered");
    Task(WaitGameStarter([this] { RestartFromTimeCheat(); }), true, LifeTime::App);
}

void GameStarterHelper::RestartFromTimeCheat() {
    auto starter = std::make_shared<GameStarter>(GameStarterType::TimeCheat, RefreshingType::None);
    // Set before the load, so GetGameStarterType() already answers TimeCheat while the splash
    // scene loads.
    m_current = starter;
    // The callback's own shared pointer keeps this starter alive even if m_current is replaced
    // meanwhile.
    SceneManager::LoadLevel(SceneName::RefreshingProgress, nullptr, [starter] { starter->StartGameFromTimeCheat(); });
}

}  // namespace tamrik
