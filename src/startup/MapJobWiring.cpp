/*
 * Answers the map jobs' questions about the timed events and takes back their notices that an
 * animation, popup or news item has been shown. Helpers and managers are looked up at the time of
 * the call, so the link itself holds no state and a feature that comes or goes later is picked up.
 * State is returned by value in MapJobLinks records: a job holds a snapshot and must ask again to
 * see a change. Where a lookup can give null, a question gets the record's defaults or false and a
 * notice is dropped. Jobs reach this link through MapJobLinks once Install has run.
 */
#include "startup/MapJobWiring.h"

#include "map/MapJobLinks.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/EventManagers.h"
#include "meta/events/EventNews.h"
#include "meta/events/GeneralEventManager.h"
#include "meta/tournament/TournamentHelper.h"

namespace tamrik {

namespace {

// Reading a state here clears none of the flags it reports. A flag such as the daily challenge's
// collect animation goes down through its own notice call, so a job that plays something has to
// report it or it may be offered again.
class MapEventsLink : public IMapEvents {
public:
    MapJobLinks::StarRecord StarChestRecord() override {
        MapJobLinks::StarRecord record;
        if (StarChestHelper* chest = MetaHelpers::StarChest()) {
            record.stars = chest->Dto.StarCount;
            record.level = chest->Dto.LevelNo;
            record.type = chest->Dto.LevelType;
        }
        return record;
    }
    // A missing chest helper counts as nothing to claim. The two questions that follow go to
    // ChestHelper, which is used without a null check, unlike the helpers from MetaHelpers.
    bool StarChestClaimable() override {
        StarChestHelper* chest = MetaHelpers::StarChest();
        return chest && chest->IsStarChestClaimable();
    }
    bool StarChestAvailable() override { return ChestHelper::Instance().StarChestAvailable(); }
    bool UserHasMirlChest() override { return ChestHelper::Instance().UserHasMirlChest(); }
    void ResetStarChestAnimation() override {
        if (StarChestHelper* chest = MetaHelpers::StarChest()) chest->ResetAnimation();
    }
    void StarChestDontShowAnim() override {
        if (StarChestHelper* chest = MetaHelpers::StarChest()) chest->DontShowAnim = true;
    }

    MapJobLinks::Tournament TournamentState() override {
        MapJobLinks::Tournament t;
        StarTournamentEventManager* manager = GeneralEventManager::Instance().StarTournament();
        if (!manager) return t;
        // Set as soon as the manager is there, so a caller can tell "no tournament manager" from a
        // tournament whose other fields happen to equal the defaults.
        t.exists = true;
        TournamentHelper* helper = MetaHelpers::Tournament();
        // The running state comes from a second object, which may be missing on its own: then
        // exists is true while running is false.
        t.running = helper && helper->IsTournamentRunning();
        t.claimButton = manager->ShouldShowClaimButton;
        t.infoPopup = manager->ShouldShowInfoPopup;
        t.duration = manager->Duration();
        t.status = manager->Status();
        t.minLevel = manager->MinLevel();
        t.infoDialogShowed = manager->IsInfoDialogShowed;
        t.hasLeaderboard = !manager->Leaderboard().empty();
        return t;
    }
    // The listing settles the announcement as well as the info popup, while the announcement
    // notice below settles just its own.
    void TournamentListingPlayed() override {
        if (StarTournamentEventManager* manager = GeneralEventManager::Instance().StarTournament()) {
            manager->InfoPopupAnimationPlayed();
            manager->AnnouncementPopupAnimationPlayed();
        }
    }
    void TournamentAnnouncementPlayed() override {
        if (StarTournamentEventManager* manager = GeneralEventManager::Instance().StarTournament())
            manager->AnnouncementPopupAnimationPlayed();
    }

    MapJobLinks::DailyChallenge DailyChallengeState() override {
        MapJobLinks::DailyChallenge d;
        DailyChallengeHelper* helper = MetaHelpers::DailyChallenge();
        if (!helper) return d;
        // The enum leaves as its number, so renumbering the challenge types changes what the map
        // side receives.
        d.type = static_cast<int>(helper->GetChallengeType());
        // This stays set until DailyChallengeCollectPlayed lowers it, so two reads before that
        // notice both ask for the animation.
        d.playCollect = helper->ShouldPlayMapButtonCollectAnimation;
        d.gainedUncapped = helper->LastGainedAmountUncapped;
        d.claimable = helper->IsClaimable();
        d.openDialogAfterLevel = helper->ShouldOpenDialogAfterLevel();
        d.tutorialDue = helper->ShouldShowTutorial();
        return d;
    }
    void DailyChallengeCollectPlayed() override {
        if (DailyChallengeHelper* helper = MetaHelpers::DailyChallenge()) helper->ShouldPlayMapButtonCollectAnimation = false;
    }
    void DailyChallengeDialogShown() override {
        if (DailyChallengeHelper* helper = MetaHelpers::DailyChallenge()) helper->SetDialogAsShownAfterLevel();
    }

    // Crown rush is asked for a single flag, so it has no record; without its manager the answer
    // is false.
    bool CrownInfoDue() override {
        CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush();
        return crown && crown->ShouldShowInfoPopupAutomatically;
    }

    MapJobLinks::Treasure TreasureState() override {
        MapJobLinks::Treasure t;
        TreasureEventHelper* helper = MetaHelpers::Treasure();
        if (!helper) return t;
        t.canProgress = helper->CanProgress();
        t.progress = helper->GetCurrentProgress();
        t.claimInArena = helper->WillPlayAutomaticClaimInLegendsArena();
        t.claimInLevel = helper->WillPlayAutomaticClaimInLevel();
        t.infoDialogDue = helper->ShouldShowInfoDialog();
        t.canClaim = helper->CanClaim();
        t.targetLevel = helper->GetTargetLevel();
        return t;
    }

    // The league comes from its own Instance, which may be null, and then the default record goes
    // back. The closed field is true for the CLOSED status alone; other statuses are not told
    // apart here.
    MapJobLinks::League LeagueState() override {
        MapJobLinks::League l;
        ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
        if (!league) return l;
        l.canSee = league->CanSee();
        l.canJoin = league->CanJoin();
        l.canClaim = league->CanClaim();
        l.canPlay = league->CanPlay();
        l.closed = league->Status() == ClStatusType::CLOSED;
        l.shouldPlayLevelUnlock = league->ShouldPlayLevelUnlock();
        l.level = league->LevelNo();
        return l;
    }
    void ClearLeagueLevelUnlock() override {
        if (ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance()) league->SetShouldPlayLevelUnlock(false);
    }

    // Due and Shown have to name the same event, because the notice is filed under the identifier
    // the question asks about. The daily challenge pair below follows the same rule.
    bool FortuneWheelNewsDue() override { return EventNews::Due(GeneralEventManager::FORTUNE_WHEEL); }
    void FortuneWheelNewsShown() override { EventNews::Shown(GeneralEventManager::FORTUNE_WHEEL); }
    bool DailyChallengeNewsDue() override { return EventNews::Due(GeneralEventManager::DAILY_CHALLENGE); }
    void DailyChallengeNewsShown() override { EventNews::Shown(GeneralEventManager::DAILY_CHALLENGE); }

    bool FortuneWheelTutorialDue() override { return FortuneWheelHelper::Instance().ShouldShowTutorial(); }
};

}  // namespace

// MapJobLinks is handed a bare pointer, so the link is a function static: it is built on the first
// call and outlives this function. A repeated call hands over the same object.
void MapJobWiring::Install() {
    static MapEventsLink events;
    MapJobLinks::SetEvents(&events);
}

}  // namespace tamrik
