// Difficulty balancing: a player who keeps failing the next level of the map gets an easier
// version of it, in steps that grow with the failures and depend on the level's difficulty
// class; a player on a run of five or more passes gets a slightly harder one. Failed tries
// per level live in the settings store ("userLevelFail"), the run of passes in the property
// table ("ConsecutivePassCounter"); each easing is reported to analytics.
#pragma once

#include <map>
#include <string>

#include "level/WLevel.h"
#include "engine/StaticState.h"

namespace tamrik {

// What the balancing needs to know of the player's progress and of the league.
class IBalanceProgress {
public:
    virtual ~IBalanceProgress() = default;
    virtual int GetHighestLevelUserWon() = 0;
    // The level in play belongs to the champions league.
    virtual bool IsLeagueLevel() = 0;
    virtual int LeagueId() = 0;
    virtual int LeagueLevelNo() = 0;
};

// Holds the values it is given (tools and tests install it whole).
class PlainBalanceProgress : public IBalanceProgress {
public:
    int highestLevelUserWon = 0;
    bool leagueLevel = false;
    int leagueId = 0;
    int leagueLevelNo = 0;

    int GetHighestLevelUserWon() override { return highestLevelUserWon; }
    bool IsLeagueLevel() override { return leagueLevel; }
    int LeagueId() override { return leagueId; }
    int LeagueLevelNo() override { return leagueLevelNo; }
};

// The player's stored progress: the highest won level from the level table; the level in
// play is a league level when it was opened as one, and the league's id and level number
// come from the league itself.
class PlayerBalanceProgress : public IBalanceProgress {
public:
    int GetHighestLevelUserWon() override;
    bool IsLeagueLevel() override;
    int LeagueId() override;
    int LeagueLevelNo() override;
};

class WLevelBalanceSystem {
public:
    // Failed tries per level key, and whether they were read from the settings store this run.
    static inline std::map<int, int> levelFails;
    static inline bool failsLoaded = false;

    static constexpr const char* kFailsKey = "userLevelFail";
    static constexpr const char* kPassCounterKey = "ConsecutivePassCounter";

    // The progress source (null puts the player's stored progress back).
    static void SetProgress(IBalanceProgress* progress);
    static IBalanceProgress& Progress();
    static PlainBalanceProgress& PlainProgress();
    static void ResetStatics();

    // Adjusts the freshly read level in place for the player's history and returns it. Only
    // the next level of the map (or a league level) is ever adjusted.
    static WLevel& GetBalancedLevel(WLevel& level);
    // Records a try of the next level: a failure counts one more; a pass keeps the count (0
    // when the level had none), which marks the level as won.
    // False when the counts could not be stored.
    static bool SetLevelFail(int level, bool failed);
    // Failed tries of a level, or -1 when it has no count (never tried as the next level).
    static int GetNUmberOfFailsForLevel(int level);
    static int GetNUmberOfAllFails();
    static void LoadLevelFail();
    static void AddConsecutivePassCount();
    static void ResetConsecutivePassCounter();
    static std::string FailsToText();
    static std::string PowerUpsToText(const PowerUpMap& map);
    static float ScaleChakraIncrease(float value, bool firstStep);
    static int DecrementIfSet(int value, bool flag);

    // One easing step; further steps only thin the single-ball runs and shorten power-up waits.
    static void EaseLevel(WLevel& level, bool firstStep);
    static void HardenLevel(WLevel& level, int consecutivePasses);
    // Without the first and the sixth run of length 1 on a further step.
    static std::vector<int> ThinSingleRuns(const std::vector<int>& runs, bool firstStep);
    static void EasePowerUps(PowerUpMap& powerUps, bool firstStep);

private:
    static int LevelKey(int level);
    static int ConsecutivePasses();
    static bool SaveFails();
};

TAMRIK_RESET_STATICS(WLevelBalanceSystem);

}  // namespace tamrik
