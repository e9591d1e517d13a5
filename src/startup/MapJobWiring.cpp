#include "startup/MapJobWiring.h"

#include "app/HelperLocator.h"
#include "core/Task.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "map/MapJobLinks.h"
#include "map/MapManager.h"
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
#include "ui/DialogManager.h"
#include "ui/MapCanvas.h"

namespace tamrik {

namespace {

using Done = MapJobLinks::Done;

// A side-panel button of the map's canvas that can play: registered, alive and shown.
bool Present(const engine::Ref<engine::Component>& button) {
    return button && button->gameObject()->activeInHierarchy();
}

// Plays an animation or tutorial of a map button and hands `done` on once it has ended, or as
// soon as the button is destroyed or hidden before that (its own timers would never fire);
// with no such button on the map `done` runs at once. When the whole map goes, the watch ends
// with its scene, and with it the job list that waited.
void Watched(const engine::Ref<engine::Component>& button, const std::function<void(Done)>& play, Done done) {
    if (!Present(button)) {
        if (done) done();
        return;
    }
    auto ended = std::make_shared<bool>(false);
    play([ended] { *ended = true; });
    if (*ended) {
        if (done) done();
        return;
    }
    Task([](engine::Ref<engine::Component> button, std::shared_ptr<bool> ended, Done done) -> engine::Routine {
        while (!*ended && Present(button)) co_yield engine::WaitNextFrame();
        if (done) done();
    }(button, ended, std::move(done)));
}

engine::Camera* InterfaceCamera() {
    if (DialogManager* dialogs = DialogManager::Instance(); dialogs && dialogs->UiCamera) return dialogs->UiCamera.get();
    MapManager* map = MapManager::GetCurrentMapManager();
    return map ? map->UiCamera.get() : nullptr;
}

void InstallButtons(MapJobLinks& links) {
    links.SendStarsToStarChestButton = [](const std::vector<engine::SpriteRenderer*>& stars, Done done) {
        // With no star to fly the button still takes the stars into its count.
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas) {
            if (done) done();
            return;
        }
        std::vector<engine::Ref<engine::SpriteRenderer>> refs(stars.begin(), stars.end());
        Watched(canvas->StarChestMapButton,
                [canvas, &refs](Done ended) { canvas->SendStarsToStarChestButton(refs, std::move(ended)); },
                std::move(done));
    };
    links.SendStarsToTournamentButton = [](int stars, Done done) {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas || stars <= 0) {
            if (done) done();
            return;
        }
        Watched(canvas->TournamentButton,
                [canvas, stars](Done ended) { canvas->SendStarsToTournamentButton(stars, std::move(ended)); },
                std::move(done));
    };
    links.SendCollectToDailyChallengeButton = [](int type, int count, float seconds, Done done) {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas) {
            if (done) done();
            return;
        }
        Watched(canvas->DailyChallengeMapButton,
                [=](Done ended) { canvas->SendCollectToDailyChallengeButton(type, count, seconds, std::move(ended)); },
                std::move(done));
    };
    links.StopTreasureButtonAnimation = [] {
        if (MapCanvas* canvas = MapCanvas::Current()) canvas->StopTreasureButtonAnimation();
    };
    links.PlayLevelWinForTreasureButton = [](Done done) {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas) {
            if (done) done();
            return;
        }
        Watched(canvas->TreasureButton, [canvas](Done ended) { canvas->PlayLevelWinForTreasureButton(std::move(ended)); },
                std::move(done));
    };
    // A tutorial shows only on a button that stands on the map; `done` runs when it closes.
    links.ShowStarChestTutorial = [](Done done) {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas || !Present(canvas->StarChestMapButton)) return false;
        Watched(canvas->StarChestMapButton, [canvas](Done closed) { canvas->ShowStarChestTutorial(std::move(closed)); },
                std::move(done));
        return true;
    };
    links.ShowStarChestFirstTutorial = [](Done done) {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas || !Present(canvas->StarChestMapButton)) return false;
        Watched(canvas->StarChestMapButton,
                [canvas](Done closed) { canvas->ShowStarChestFirstTutorial(std::move(closed)); }, std::move(done));
        return true;
    };
    links.ShowDailyChallengeTutorial = [](Done done) {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas || !Present(canvas->DailyChallengeMapButton)) return false;
        Watched(canvas->DailyChallengeMapButton,
                [canvas](Done closed) { canvas->ShowDailyChallengeTutorial(InterfaceCamera(), std::move(closed)); },
                std::move(done));
        return true;
    };
    links.FortuneWheelTutorialDue = [] { return HelperLocator::FortuneWheelHelper().ShouldShowTutorial(); };
    links.ShowFortuneWheelTutorial = [] {
        if (MapCanvas* canvas = MapCanvas::Current()) canvas->ShowFortuneWheelTutorial();
    };
}

}  // namespace

void MapJobWiring::Install() {
    MapJobLinks& links = MapJobLinks::Get();
    links.StarChestRecord = [] {
        MapJobLinks::StarRecord record;
        if (StarChestHelper* chest = MetaHelpers::StarChest()) {
            record.stars = chest->Dto.StarCount;
            record.level = chest->Dto.LevelNo;
            record.type = chest->Dto.LevelType;
        }
        return record;
    };
    links.StarChestClaimable = [] {
        StarChestHelper* chest = MetaHelpers::StarChest();
        return chest && chest->IsStarChestClaimable();
    };
    links.StarChestAvailable = [] { return ChestHelper::Instance().StarChestAvailable(); };
    links.UserHasMirlChest = [] { return ChestHelper::Instance().UserHasMirlChest(); };
    links.ResetStarChestAnimation = [] {
        if (StarChestHelper* chest = MetaHelpers::StarChest()) chest->ResetAnimation();
    };
    links.StarChestDontShowAnim = [] {
        if (StarChestHelper* chest = MetaHelpers::StarChest()) chest->DontShowAnim = true;
    };

    links.TournamentState = [] {
        MapJobLinks::Tournament t;
        StarTournamentEventManager* manager = GeneralEventManager::Instance().StarTournament();
        if (!manager) return t;
        t.exists = true;
        TournamentHelper* helper = MetaHelpers::Tournament();
        t.running = helper && helper->IsTournamentRunning();
        t.claimButton = manager->ShouldShowClaimButton;
        t.infoPopup = manager->ShouldShowInfoPopup;
        t.duration = manager->Duration();
        t.status = manager->Status();
        t.minLevel = manager->MinLevel();
        t.infoDialogShowed = manager->IsInfoDialogShowed;
        t.hasLeaderboard = !manager->Leaderboard().empty();
        return t;
    };
    links.TournamentListingPlayed = [] {
        if (StarTournamentEventManager* manager = GeneralEventManager::Instance().StarTournament()) {
            manager->InfoPopupAnimationPlayed();
            manager->AnnouncementPopupAnimationPlayed();
        }
    };
    links.TournamentAnnouncementPlayed = [] {
        if (StarTournamentEventManager* manager = GeneralEventManager::Instance().StarTournament())
            manager->AnnouncementPopupAnimationPlayed();
    };

    links.DailyChallengeState = [] {
        MapJobLinks::DailyChallenge d;
        DailyChallengeHelper* helper = MetaHelpers::DailyChallenge();
        if (!helper) return d;
        d.type = static_cast<int>(helper->GetChallengeType());
        d.playCollect = helper->ShouldPlayMapButtonCollectAnimation;
        d.gainedUncapped = helper->LastGainedAmountUncapped;
        d.claimable = helper->IsClaimable();
        d.openDialogAfterLevel = helper->ShouldOpenDialogAfterLevel();
        d.tutorialDue = helper->ShouldShowTutorial();
        return d;
    };
    links.DailyChallengeCollectPlayed = [] {
        if (DailyChallengeHelper* helper = MetaHelpers::DailyChallenge()) helper->ShouldPlayMapButtonCollectAnimation = false;
    };
    links.DailyChallengeDialogShown = [] {
        if (DailyChallengeHelper* helper = MetaHelpers::DailyChallenge()) helper->SetDialogAsShownAfterLevel();
    };

    links.CrownInfoDue = [] {
        CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush();
        return crown && crown->ShouldShowInfoPopupAutomatically;
    };

    links.FortuneWheelNewsDue = [] { return EventNews::Due(GeneralEventManager::FORTUNE_WHEEL); };
    links.FortuneWheelNewsShown = [] { EventNews::Shown(GeneralEventManager::FORTUNE_WHEEL); };
    links.DailyChallengeNewsDue = [] { return EventNews::Due(GeneralEventManager::DAILY_CHALLENGE); };
    links.DailyChallengeNewsShown = [] { EventNews::Shown(GeneralEventManager::DAILY_CHALLENGE); };

    links.TreasureState = [] {
        MapJobLinks::Treasure t;
        TreasureEventHelper* helper = MetaHelpers::Treasure();
        if (!helper) return t;
        t.canProgress = helper->CanProgress();
        t.progress = helper->GetCurrentProgress();
        t.claimInArena = helper->WillPlayAutomaticClaimInLegendsArena();
        t.claimInLevel = helper->WillPlayAutomaticClaimInLevel();
        t.infoDialogDue = helper->ShouldShowInfoDialog();
        t.canClaim = helper->CanClaim();
        return t;
    };

    links.LeagueState = [] {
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
    };
    links.ClearLeagueLevelUnlock = [] {
        if (ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance()) league->SetShouldPlayLevelUnlock(false);
    };

    InstallButtons(links);
}

}  // namespace tamrik
