// What the level layer (the level, its features and its dialogs) asks of the map and of the
// timed events above it. Each link has a plain implementation that answers as the game does
// without that layer (no map, no running events); the start-up installs the real ones.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/InventoryItemType.h"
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
};

class ILevelMeta {
public:
    virtual ~ILevelMeta() = default;
    // A level starts: the crown rush drops to stage 0 and keeps the stage as a backup (plain:
    // no crown rush runs).
    virtual void CrownRushLevelStarted() {}
    // The start items the crown stage grants (plain: none).
    virtual std::vector<InventoryItemType> CrownRushItems() { return {}; }
    // The league level while the player is in a league (plain: none).
    virtual std::optional<LeagueLevel> League() { return std::nullopt; }
    // A league level starts (plain: no league to count it).
    virtual void LeagueLevelStarted() {}
};

class LevelLinks {
public:
    static ILevelMap& Map();
    static ILevelMeta& Meta();
    // Installs a link (null puts the plain one back). The caller keeps ownership.
    static void SetMap(ILevelMap* link);
    static void SetMeta(ILevelMeta* link);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(LevelLinks);

}  // namespace tamrik
