// What the level layer (the level and its features) asks of the dialogs, the map and the timed
// events above it. Each link has a plain implementation that answers as the game does
// without that layer (no map, no running events); the start-up installs the real ones.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/SalesData.h"
#include "data/InventoryItemType.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

namespace tamrik {

class ILevelMap {
public:
    virtual ~ILevelMap() = default;
    // The level scene has been shown (plain: no map to tell).
    virtual void GamePlaySceneShown() {}
    // Opens a level from the map with its context (plain: no map, so the level scene opens
    // directly with the level in play).
    virtual void OpenSelectedLevel(int level, bool replay, const std::string& source);
};

// The champions league's current level as the level plays it.
struct LeagueLevel {
    int MoveCount = 1;
    int BallCount = 1;
    int StageNumber = -1;
    int LevelNo = 1;
    int LeagueId = 0;
};

class ILevelMeta {
public:
    virtual ~ILevelMeta() = default;
    // A level has been set up and starts: the timed events that follow the player's levels
    // hear of it (plain: none runs).
    virtual void LevelStarted() {}
    // A level's result reaches the timed events: a win once the result is saved, a loss when
    // the level-failed dialog opens (plain: none runs).
    virtual void LevelWon(int level, bool league) { (void)level, (void)league; }
    virtual void LevelLost(int level, bool league) { (void)level, (void)league; }
    // A level lost for the third time or more may make a special offer, when none runs and the
    // offers' cooldowns allow (plain: no offers in this build).
    virtual void OfferSpecialPackage() {}
    // The start items the running timed events add to a level (plain: none).
    virtual std::vector<InventoryItemType> StartItems() { return {}; }
    // The league level while the player is in a league (plain: none).
    virtual std::optional<LeagueLevel> League() { return std::nullopt; }
    // A league level starts (plain: no league to count it).
    virtual void LeagueLevelStarted() {}
    // The event stage a level's result is reported with (plain: 0, none runs).
    virtual int ResultStage() { return 0; }
};

// The dialogs of the level's flow: the goal banner, pause, banners, tutorial pages, the end
// dialogs and booster purchases, and the back key's lock. Without dialogs nothing opens: the
// banner's end action runs at once and the end dialogs answer false so the caller goes on.
class ILevelDialogs {
public:
    virtual ~ILevelDialogs() = default;
    // Whether the scene has its dialogs.
    virtual bool Present() { return false; }
    // Open dialogs, -1 when none (the level plays only then).
    virtual int ActiveDialogCounter() { return -1; }
    virtual void SetBackButtonDisabled(bool) {}
    virtual engine::Routine ShowGoalBanner(int level, std::function<void()> endAction);
    virtual void ShowPausedDialog() {}
    virtual void ShowTimeIsUpDialog() {}
    virtual void ShowDragonflyLevelCleared() {}
    virtual void ShowLevelTutorialPage(const std::string&) {}
    virtual void ShowBlockDialog() {}
    // Cancels the dialog on top, if any (the block dialog once its wait is over).
    virtual void CancelCurrentDialog() {}
    virtual void ShowAlert(const std::string&, engine::Vector3) {}
    // In a level: hides the dim layer when it shows and gives its alpha; -1 when it did not show.
    virtual float ShutDownActiveHider() { return -1; }
    virtual bool ShowPrelevelDialogForReplay(int, std::function<void()>, std::function<void()>) { return false; }
    virtual void ShowBuyBoosterDialog(std::function<void(const Package&)>, std::function<void()>, const Package&) {}
    virtual void ShowBuyCoinsDialog(std::function<void()>, std::function<void()>, const std::string&, int) {}
    virtual void ShowOutOfMovesDialog() {}
    virtual bool ShowLevelCompletedDialog(std::function<void()>, std::function<void()>, bool) { return false; }
    virtual bool ShowLevelFailedDialog(std::function<void()>, std::function<void()>, bool) { return false; }
    // The level's end actions of the dialog flow.
    virtual void RetryLevel() {}
    virtual void GameCompleted() {}
    virtual void LevelExitConfirmed(bool) {}
};

// What the level's canvas asks of the dialog layer: its animation queue and the quit-level
// confirmation.
class ILevelCanvas {
public:
    virtual ~ILevelCanvas() = default;
    // Named animation tasks still running in the level scene (plain: none run).
    virtual int TasksCountInAction() { return 0; }
    // The pause dialog's quit-level confirmation: it runs confirm or cancel as the player
    // answers. False when there is none to ask (plain: none), and the exit is cancelled.
    virtual bool ShowQuitLevelDialog(std::function<void()> confirm, std::function<void()> cancel) {
        (void)confirm, (void)cancel;
        return false;
    }
};

class LevelLinks {
public:
    static ILevelCanvas& Canvas();
    static ILevelDialogs& Dialogs();
    static ILevelMap& Map();
    static ILevelMeta& Meta();
    // Installs a link (null puts the plain one back). The caller keeps ownership.
    static void SetCanvas(ILevelCanvas* link);
    static void SetDialogs(ILevelDialogs* link);
    static void SetMap(ILevelMap* link);
    static void SetMeta(ILevelMeta* link);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(LevelLinks);

}  // namespace tamrik
