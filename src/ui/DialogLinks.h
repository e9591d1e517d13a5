// What the dialog manager asks of the layers above it: the map's overlays and jobs, and the
// popups and pages of the meta layer (timed events, chests, the coin store). The start-up
// installs both links; without one (a build or test of the dialog layer on its own) the dialog
// manager records each request, logs it and lets the flow go on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/StaticState.h"

namespace tamrik {

class BasicJob;
class DialogManager;

// The map's own jobs that code below the map puts on the map's dialog queue (the events' news
// while a map runs, the daily challenge tutorial when the map is idle).
enum class MapQueuedJob {
    TournamentInfo,
    TournamentListingOnMapStart,
    TreasureOnMapStart,
    DailyChallengeTutorialOnIdle,
    CrownInfo,
    FortuneWheelNews,
    DailyChallengeNews,
};

class IDialogMap {
public:
    virtual ~IDialogMap() = default;
    using Done = std::function<void()>;
    // The map's job of the kind, made by the map's layer.
    virtual std::shared_ptr<BasicJob> MakeMapJob(MapQueuedJob kind) = 0;
    // Whether the running map's own job lists hold a job of this one's type.
    virtual bool MapJobQueueContains(const BasicJob& job) = 0;
    // The tournament reward's celebration over the map: `balanceAfter` is the coin balance with
    // the reward, `rewardCoins` the reward; `done` runs once it is over.
    virtual void CelebrateTournament(DialogManager& dialogs, int order, int balanceAfter, int rewardCoins,
                                     Done done) = 0;
    // The booster reward's full-screen overlay over the map; `done` runs when it has ended.
    virtual void CelebrateTournamentReward(DialogManager& dialogs, Done done) = 0;
};

class IDialogMeta {
public:
    virtual ~IDialogMeta() = default;
    using Done = std::function<void()>;
    // The coin store page: false when there is nothing to sell. `onPurchase` runs after a
    // purchase's coins have landed and the page has closed, `onCancel` after it closed without one.
    virtual bool OpenStorePage(DialogManager& dialogs, Done onPurchase, Done onCancel, const std::string& trigger,
                               int requiredAmount) = 0;
    virtual void OpenTreasureChestPopup(DialogManager& dialogs, const std::string& mode, Done action) = 0;
    virtual void OpenLeagueInfo(DialogManager& dialogs, Done done) = 0;
    virtual void OpenLeagueListing(DialogManager& dialogs, Done done, bool flag) = 0;
    virtual void OpenTournamentListing(DialogManager& dialogs, Done done) = 0;
    virtual void OpenTournamentInfo(DialogManager& dialogs, Done ok, Done cancel) = 0;
    virtual void OpenCrownInfo(DialogManager& dialogs, Done ok, Done cancel) = 0;
    virtual void OpenStarChestInfo(DialogManager& dialogs, Done ok, Done cancel) = 0;
    virtual void OpenFortuneWheel(DialogManager& dialogs) = 0;
    virtual void OpenDailyChallenge(DialogManager& dialogs, const std::string& mode, Done ok, Done closed) = 0;
    // The full-screen chest claim pages.
    virtual void OpenStarChestClaimPage(DialogManager& dialogs, Done closed) = 0;
    virtual void OpenTreasureClaimPage(DialogManager& dialogs, Done closed) = 0;
};

class DialogLinks {
public:
    // The installed links; null when none is (the layer runs on its own).
    static IDialogMap* Map();
    static IDialogMeta* Meta();
    // Installs a link (null takes it away). The caller keeps ownership.
    static void SetMap(IDialogMap* link);
    static void SetMeta(IDialogMeta* link);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(DialogLinks);

}  // namespace tamrik
