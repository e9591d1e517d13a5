// The job lists the map runs when it is shown: the start-up list (first showing of a run) and
// the after-level list (a return from a level), as plain lists of job kinds, and the jobs the
// map itself carries out. A kind without a job here is skipped with a log line.
#pragma once

#include <memory>
#include <vector>

#include "app/LevelProgressType.h"

namespace tamrik {

class BasicJob;
class MapPageManager;

enum class MapJobKind {
    MapSceneLoading,
    TimeInterval,
    PushNotificationPrompt,
    StarChestCollect,
    TournamentStarCollect,
    DailyChallengeMapCollect,
    DailyChallengeDialog,
    DailyChallengeTutorial,
    CrownStepUpAnimation,
    RateUsDialog,
    TournamentListingDialog,
    TournamentInfoDialog,
    TreasureMapIcon,
    TreasureDialog,
    PlayerLevelUpAnimation,
    PreLevelDialog,
    LeagueInfoDialog,
    LeagueListingDialog,
    NewLevelsDialog,
    FacebookDialog,
};

const char* MapJobName(MapJobKind kind);

struct MapAfterLevel {
    bool won = false;
    bool lost = false;  // a level was played and not won
    std::vector<MapJobKind> jobs;
};

struct MapJobArgs {
    LevelProgressType type = LevelProgressType::Default;
    int level = 0;
    int stars = 0;
    MapPageManager* pages = nullptr;
};

class MapJobList {
public:
    static std::vector<MapJobKind> StartUp();
    static MapAfterLevel AfterLevel(int lastPlayedLevel, bool won, bool wonFirstTime);
    // The job of a kind, or none when the map has no job of that kind yet.
    static std::shared_ptr<BasicJob> Make(MapJobKind kind, const MapJobArgs& args);
};

}  // namespace tamrik
