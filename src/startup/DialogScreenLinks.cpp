/*
 * Connects the dialog layer to the map and meta screens through two interfaces, so that dialogs
 * can open those screens without including them. Install registers one object for each interface,
 * and a call from the dialogs is then forwarded to the matching job factory, celebration or dialog
 * opener. The objects hold no state: the running map is looked up at each call, and completions
 * are moved on to the screen that is opened.
 */
#include "startup/DialogScreenLinks.h"

#include "engine/Camera.h"
#include "map/MapJobList.h"
#include "map/MapManager.h"
#include "map/TournamentCelebration.h"
#include "meta/MetaDialogOpeners.h"
#include "meta/chests/ChestClaimPage.h"
#include "meta/chests/StarChestInfoDialog.h"
#include "meta/chests/TreasureChestPopup.h"
#include "meta/store/StorePageScript.h"
#include "meta/tournament/TournamentDialogs.h"
#include "ui/BasicJob.h"
#include "ui/DialogLinks.h"
#include "ui/DialogManager.h"

namespace tamrik {

namespace {

// The camera a celebration over the map draws with: the dialogs' UI camera, else the map's.
engine::Camera* CelebrationCamera(DialogManager& dialogs, MapManager* map) {
    // Null when the dialogs have no camera and there is no map, or the map has none either.
    return dialogs.UiCamera ? dialogs.UiCamera.get() : map ? map->UiCamera.get() : nullptr;
}

// The map side: builds jobs for the map's queue and starts celebrations. It asks for the current
// map each time because the link object outlives any one map.
class DialogMapLink : public IDialogMap {
public:
    // Translates the dialogs' job kind into the map's own. Kinds that depend on a reason or type
    // have a factory of their own, which gets the map-start or map-idle variant here; the others
    // go through Make with empty arguments.
    std::shared_ptr<BasicJob> MakeMapJob(MapQueuedJob kind) override {
        using Q = MapQueuedJob;
        switch (kind) {
            case Q::TournamentInfo: return MapJobList::Make(MapJobKind::TournamentInfoDialog, MapJobArgs{});
            case Q::TournamentListingOnMapStart:
                return MapJobList::MakeTournamentListingDialogJob(TournamentListingReason::MapStart);
            case Q::TreasureOnMapStart: return MapJobList::MakeTreasureDialogJob(TreasureDialogType::MapStart);
            case Q::DailyChallengeTutorialOnIdle:
                return MapJobList::MakeDailyChallengeTutorialJob(DailyChallengeTutorialType::MapIdle);
            // The crown's job is the step-up animation, although the kind asked for is called an
            // info.
            case Q::CrownInfo: return MapJobList::Make(MapJobKind::CrownStepUpAnimation, MapJobArgs{});
            case Q::FortuneWheelNews: return MapJobList::Make(MapJobKind::FortuneWheelNews, MapJobArgs{});
            case Q::DailyChallengeNews: return MapJobList::Make(MapJobKind::DailyChallengeNews, MapJobArgs{});
        }
        // The switch has no default, so a new kind without a case ends here with null instead of a
        // job.
        return nullptr;
    }
    // The map's dialog queue takes no job whose kind the running map's own lists already hold.
    bool MapJobQueueContains(const BasicJob& job) override {
        MapManager* map = MapManager::GetCurrentMapManager();
        // Without a running map nothing can be held twice, so the answer is false.
        return map && map->DoesCurrentJobQueueContains(job);
    }
    void CelebrateTournament(DialogManager& dialogs, int order, int balanceAfter, int rewardCoins,
                             Done done) override {
        MapManager* map = MapManager::GetCurrentMapManager();
        // The map may be null here, and so may the camera chosen from it; both are handed to Init
        // as they are.
        CelebrationScript::Create()->Init(CelebrationCamera(dialogs, map), map, order, balanceAfter, rewardCoins,
                                          std::move(done));
    }
    void CelebrateTournamentReward(DialogManager& dialogs, Done done) override {
        MapManager* map = MapManager::GetCurrentMapManager();
        TournamentBoosterRewardCelebration::Create()->Init(CelebrationCamera(dialogs, map), map, std::move(done));
    }
};

// The meta side: each method passes its arguments to one opener and keeps nothing, so an added
// dialog needs a method here and in the interface.
class DialogMetaLink : public IDialogMeta {
public:
    bool OpenStorePage(DialogManager& dialogs, Done onPurchase, Done onCancel, const std::string& trigger,
                       int requiredAmount) override {
        // The store's own answer is returned, so the caller learns from it and not from the
        // callbacks what Open reported.
        return StorePageScript::Open(dialogs, std::move(onPurchase), std::move(onCancel), trigger, requiredAmount);
    }
    void OpenTreasureChestPopup(DialogManager& dialogs, const std::string& mode, Done action) override {
        TreasureEventChestDetailDialogScript::Open(dialogs, mode, std::move(action));
    }
    void OpenLeagueInfo(DialogManager& dialogs, Done done) override {
        EventDialogs::OpenLeagueInfo(dialogs, std::move(done));
    }
    void OpenLeagueListing(DialogManager& dialogs, Done done, bool flag) override {
        EventDialogs::OpenLeagueListing(dialogs, std::move(done), flag);
    }
    void OpenTournamentListing(DialogManager& dialogs, Done done) override {
        EventDialogs::OpenTournamentListing(dialogs, std::move(done));
    }
    void OpenTournamentInfo(DialogManager& dialogs, Done ok, Done cancel) override {
        EventDialogs::OpenTournamentInfo(dialogs, std::move(ok), std::move(cancel));
    }
    void OpenCrownInfo(DialogManager& dialogs, Done ok, Done cancel) override {
        MetaDialogOpeners::OpenCrownInfo(dialogs, std::move(ok), std::move(cancel));
    }
    void OpenStarChestInfo(DialogManager& dialogs, Done ok, Done cancel) override {
        StarChestInfoDialog::Open(dialogs, std::move(ok), std::move(cancel));
    }
    void OpenFortuneWheel(DialogManager& dialogs) override { MetaDialogOpeners::OpenFortuneWheel(dialogs); }
    void OpenDailyChallenge(DialogManager& dialogs, const std::string& mode, Done ok, Done closed) override {
        MetaDialogOpeners::OpenDailyChallenge(dialogs, mode, std::move(ok), std::move(closed));
    }
    void OpenStarChestClaimPage(DialogManager& dialogs, Done closed) override {
        StarChestClaimPageScript::Open(dialogs, std::move(closed));
    }
    void OpenTreasureClaimPage(DialogManager& dialogs, Done closed) override {
        TreasureEventClaimPage::Open(dialogs, std::move(closed));
    }
};

}  // namespace

// The registered addresses must stay valid after this returns, hence the statics. Calling it again
// registers the same two objects.
void DialogScreenLinks::Install() {
    static DialogMapLink map;
    static DialogMetaLink meta;
    DialogLinks::SetMap(&map);
    DialogLinks::SetMeta(&meta);
}

}  // namespace tamrik
