// One start of the game: applies the engine settings (on the initial start only), brings up
// the helpers in their order, records the first launch and leaves the loading screen for the
// map, or straight into the next level for a player who has won at most one level.
#pragma once

#include <memory>
#include "engine/StaticState.h"

namespace tamrik {

enum class GameStarterType : int { Initial = 0, RefreshingProgress = 1, TimeCheat = 2 };
enum class RefreshingType : int { None = 0, Device = 1, Cloud = 2, GamePlatform = 3 };

class GameStarter : public std::enable_shared_from_this<GameStarter> {
public:
    // The property that holds the first launch (UTC Unix milliseconds).
    static constexpr const char* FirstPlayFlagKey = "FirstPlayFlag";

    GameStarter(GameStarterType starterType, tamrik::RefreshingType refreshingType)
        : m_starterType(starterType), m_refreshingType(refreshingType) {}

    GameStarterType StarterType() const { return m_starterType; }
    tamrik::RefreshingType RefreshingType() const { return m_refreshingType; }
    bool IsRefreshingProgress() const { return m_starterType == GameStarterType::RefreshingProgress; }

    void StartGame();
    // After a restart for a moved clock: the map skips its start-up dialogs and the player
    // counts as known.
    void StartGameFromTimeCheat();
    // At most once per starter: the map, or the next level for a new player.
    void LeaveLoadingScreen();
    bool hasLeft() const { return m_hasLeft; }

    // Logs whether the player is new and sets the session's new-player flags to it.
    static void SetUserProgressFlags(bool isNewUser);
    static bool IsOldUser() { return false; }
    void RemoveCurrentUserData() {}
    // The starter observes no login, so there is nothing to stop.
    void StopGracefully();

    // A level asked for on the command line: opens in place of the map or the next level
    // (0: none).
    static inline int RequestedLevel = 0;
    static void ResetStatics() { RequestedLevel = 0; }

private:
    void ApplyEngineSettings();
    void InitHelpers();
    void RecordFirstLaunch();

    GameStarterType m_starterType;
    tamrik::RefreshingType m_refreshingType;
    bool m_hasLeft = false;
};

TAMRIK_RESET_STATICS(GameStarter);

}  // namespace tamrik
