// What the map's jobs ask of the timed events (star chest, tournament, daily challenge, crown
// rush, treasure hunt, champions league) and of the map's panels and buttons, without knowing
// them: two links the start-up installs. The plain answers are those of a game where none of
// these runs and no such button stands on the map: nothing is due and every animation is over
// at once, so a job completes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelProgressType.h"
#include "engine/Math.h"
#include "engine/StaticState.h"

namespace engine {
class SpriteRenderer;
}

namespace tamrik {

class IMapEvents;
class IMapPanels;

// The states the jobs read and the links that answer them: what the timed events hold, and the
// map's panels and buttons. The plain links are installed until the start-up installs its own.
class MapJobLinks {
public:
    using Done = std::function<void()>;

    // The star chest's record of the last level's newly won stars.
    struct StarRecord {
        int stars = 0;
        int level = 0;
        LevelProgressType type = LevelProgressType::Default;
    };
    // The star tournament as the jobs read it; `exists` is false when none is held.
    struct Tournament {
        bool exists = false;
        bool running = false;
        bool claimButton = false;
        bool infoPopup = false;
        int64_t duration = 0;
        int status = 0;
        int minLevel = 0;
        bool infoDialogShowed = false;
        bool hasLeaderboard = false;
    };
    struct DailyChallenge {
        int type = 0;
        bool playCollect = false;
        int gainedUncapped = 0;
        bool claimable = false;
        bool openDialogAfterLevel = false;
        bool tutorialDue = false;
    };
    struct Treasure {
        bool canProgress = false;
        int progress = 0;
        bool claimInArena = false;
        bool claimInLevel = false;
        bool infoDialogDue = false;
        bool canClaim = false;
        // The level whose stop the hunt's chest stands on; 0 when it targets no stop.
        int targetLevel = 0;
    };
    struct League {
        bool canSee = false;
        bool canJoin = false;
        bool canClaim = false;
        bool canPlay = false;
        bool closed = true;
        bool shouldPlayLevelUnlock = false;
        int level = 0;
    };

    // The installed links; the plain ones when none is.
    static IMapEvents& Events();
    static IMapPanels& Panels();
    // Installs a link (null puts the plain one back). The caller keeps ownership.
    static void SetEvents(IMapEvents* events);
    static void SetPanels(IMapPanels* panels);
    static void ResetStatics();
};

// What the map's jobs ask of the timed events, and what they tell them once shown. The plain
// answers: nothing is due and nothing is held.
class IMapEvents {
public:
    using Done = MapJobLinks::Done;
    virtual ~IMapEvents() = default;

    virtual MapJobLinks::StarRecord StarChestRecord() { return {}; }
    virtual bool StarChestClaimable() { return false; }
    virtual bool StarChestAvailable() { return false; }
    virtual bool UserHasMirlChest() { return false; }
    virtual void ResetStarChestAnimation() {}
    virtual void StarChestDontShowAnim() {}

    virtual MapJobLinks::Tournament TournamentState() { return {}; }
    // The listing was shown: its info and announcement popups count as played.
    virtual void TournamentListingPlayed() {}
    // The information dialog was shown: its announcement counts as played.
    virtual void TournamentAnnouncementPlayed() {}

    virtual MapJobLinks::DailyChallenge DailyChallengeState() { return {}; }
    virtual void DailyChallengeCollectPlayed() {}
    virtual void DailyChallengeDialogShown() {}

    virtual bool CrownInfoDue() { return false; }
    virtual MapJobLinks::Treasure TreasureState() { return {}; }
    virtual MapJobLinks::League LeagueState() { return {}; }
    virtual void ClearLeagueLevelUnlock() {}

    // A wheel or a daily challenge of the back end not yet announced, and its popup shown.
    virtual bool FortuneWheelNewsDue() { return false; }
    virtual void FortuneWheelNewsShown() {}
    virtual bool DailyChallengeNewsDue() { return false; }
    virtual void DailyChallengeNewsShown() {}

    virtual bool FortuneWheelTutorialDue() { return false; }
};

// The map's panels and buttons as the jobs play them. The plain answers are those of a map with
// none of them: every animation has ended at once (`done` runs), no tutorial is shown.
class IMapPanels {
public:
    using Done = MapJobLinks::Done;
    virtual ~IMapPanels() = default;

    // The league page, when the map shows one (false without it): it prepares and plays its
    // level-up, hands out its tournament stars, and opens its own pre-level dialog.
    virtual bool PrepareLeagueLevelUp() { return false; }
    virtual void PlayLeagueLevelUp(Done done) {
        if (done) done();
    }
    virtual std::vector<engine::SpriteRenderer*> LeaguePageStars(int) { return {}; }
    virtual bool OpenLeaguePagePrelevel(Done) { return false; }

    // The side-panel buttons' animations. Each runs `done` when it has ended.
    virtual void SendStarsToStarChestButton(const std::vector<engine::SpriteRenderer*>&, Done done) {
        if (done) done();
    }
    virtual void SendStarsToTournamentButton(int, Done done) {
        if (done) done();
    }
    virtual void SendCollectToDailyChallengeButton(int, int, float, Done done) {
        if (done) done();
    }
    virtual void StopTreasureButtonAnimation() {}
    virtual void PlayLevelWinForTreasureButton(Done done) {
        if (done) done();
    }
    // The daily challenge's button drops its held collect state and refreshes next frame.
    virtual void DailyChallengeButtonRefresh() {}
    // The buttons' tutorials: true when one is shown, and `done` runs when it closes; false
    // (and no `done`) when no such button stands on the map to show it.
    virtual bool ShowStarChestTutorial(Done) { return false; }
    virtual bool ShowStarChestFirstTutorial(Done) { return false; }
    virtual bool ShowDailyChallengeTutorial(Done) { return false; }
    virtual void ShowFortuneWheelTutorial() {}

    // The map's coin panel, as the tournament celebration reaches it: the reward shown as a text
    // at a point, where its coin image stands (world units of the interface camera), a pulse of
    // that image, the balance counted up from one value to another, and its balance updates let
    // run again. With no panel there is nothing to show.
    virtual void ShowCoinText(int, engine::Vector3) {}
    virtual std::optional<engine::Vector3> CoinImagePosition() { return std::nullopt; }
    virtual void PulseCoinImage() {}
    virtual void AnimateBalanceFrom(int, int) {}
    virtual void EnableUpdatingBalance() {}
};

TAMRIK_RESET_STATICS(MapJobLinks);

}  // namespace tamrik
