// The job lists the map runs when it is shown: the start-up list (first showing of a run) and
// the after-level list (a return from a level), as plain lists of job kinds, and the jobs
// themselves. Each job shows one dialog or animation and completes when that ends, or
// completes at once when it has nothing to show; it completes exactly once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LevelProgressType.h"

namespace tamrik {

class BasicJob;
class DialogManager;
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
    FortuneWheelNews,
    DailyChallengeNews,
};

enum class FacebookDialogJobType : int { SuggestConnect = 0, Connected = 1, Disconnected = 2, Failed = 3 };
enum class TreasureDialogType : int { AfterLevel = 0, MapStart = 1 };
enum class TournamentListingReason : int { AfterLevelWin = 0, MapStart = 1 };
enum class DailyChallengeTutorialType : int { AfterLevel = 0, MapStart = 1, MapIdle = 2 };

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
    // The start-up list's variants of the treasure, tournament listing and daily challenge
    // tutorial jobs; the after-level ones otherwise.
    bool mapStart = false;
    // The dialog manager the job's dialogs open on; the scene's when none is given.
    DialogManager* dialogs = nullptr;
};

class MapJobList {
public:
    static std::vector<MapJobKind> StartUp();
    static MapAfterLevel AfterLevel(int lastPlayedLevel, bool won, bool wonFirstTime);
    // The job of a kind. The social-network job made here suggests connecting, which shows
    // nothing; the other types come from MakeFacebookDialogJob.
    static std::shared_ptr<BasicJob> Make(MapJobKind kind, const MapJobArgs& args);

    static std::shared_ptr<BasicJob> MakeTimeIntervalJob(float seconds);
    static std::shared_ptr<BasicJob> MakeFacebookDialogJob(FacebookDialogJobType type, const std::string& failureText,
                                                           std::function<void()> ok, std::function<void()> cancel,
                                                           DialogManager* dialogs = nullptr);
    static std::shared_ptr<BasicJob> MakeTreasureDialogJob(TreasureDialogType type, DialogManager* dialogs = nullptr);
    static std::shared_ptr<BasicJob> MakeTournamentListingDialogJob(TournamentListingReason reason,
                                                                    DialogManager* dialogs = nullptr);
    static std::shared_ptr<BasicJob> MakeDailyChallengeTutorialJob(DailyChallengeTutorialType type,
                                                                   DialogManager* dialogs = nullptr);
};

}  // namespace tamrik
