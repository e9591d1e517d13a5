// What the map's jobs ask of the timed events (star chest, tournament, daily challenge, crown
// rush, treasure hunt, champions league) and of the side-panel buttons, without knowing them.
// The plain answers are those of a game where none of these runs and no such button stands on
// the map: nothing is due and every animation is over at once, so a job completes. The
// start-up installs the real answers.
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

struct MapJobLinks {
    using Done = std::function<void()>;

    // The star chest's record of the last level's newly won stars.
    struct StarRecord {
        int stars = 0;
        int level = 0;
        LevelProgressType type = LevelProgressType::Default;
    };
    std::function<StarRecord()> StarChestRecord = [] { return StarRecord{}; };
    std::function<bool()> StarChestClaimable = [] { return false; };
    std::function<bool()> StarChestAvailable = [] { return false; };
    std::function<bool()> UserHasMirlChest = [] { return false; };
    std::function<void()> ResetStarChestAnimation = [] {};
    std::function<void()> StarChestDontShowAnim = [] {};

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
    std::function<Tournament()> TournamentState = [] { return Tournament{}; };
    // The listing was shown: its info and announcement popups count as played.
    std::function<void()> TournamentListingPlayed = [] {};
    // The information dialog was shown: its announcement counts as played.
    std::function<void()> TournamentAnnouncementPlayed = [] {};

    struct DailyChallenge {
        int type = 0;
        bool playCollect = false;
        int gainedUncapped = 0;
        bool claimable = false;
        bool openDialogAfterLevel = false;
        bool tutorialDue = false;
    };
    std::function<DailyChallenge()> DailyChallengeState = [] { return DailyChallenge{}; };
    std::function<void()> DailyChallengeCollectPlayed = [] {};
    std::function<void()> DailyChallengeDialogShown = [] {};
    // The challenge's map button drops its held collect state and refreshes next frame.
    std::function<void()> DailyChallengeButtonRefresh = [] {};

    std::function<bool()> CrownInfoDue = [] { return false; };

    struct Treasure {
        bool canProgress = false;
        int progress = 0;
        bool claimInArena = false;
        bool claimInLevel = false;
        bool infoDialogDue = false;
        bool canClaim = false;
    };
    std::function<Treasure()> TreasureState = [] { return Treasure{}; };

    struct League {
        bool canSee = false;
        bool canJoin = false;
        bool canClaim = false;
        bool canPlay = false;
        bool closed = true;
        bool shouldPlayLevelUnlock = false;
        int level = 0;
    };
    std::function<League()> LeagueState = [] { return League{}; };
    std::function<void()> ClearLeagueLevelUnlock = [] {};
    // The league page, when the map shows one (false without it): it prepares and plays its
    // level-up, hands out its tournament stars, and opens its own pre-level dialog.
    std::function<bool()> PrepareLeagueLevelUp = [] { return false; };
    std::function<void(Done)> PlayLeagueLevelUp = [](Done done) {
        if (done) done();
    };
    std::function<std::vector<engine::SpriteRenderer*>(int)> LeaguePageStars = [](int) {
        return std::vector<engine::SpriteRenderer*>{};
    };
    std::function<bool(Done)> OpenLeaguePagePrelevel = [](Done) { return false; };

    // The map canvas: the side-panel buttons' animations and tutorials. Each runs `done` when
    // it has ended; with no such button on the map it has ended at once.
    std::function<void(const std::vector<engine::SpriteRenderer*>&, Done)> SendStarsToStarChestButton =
        [](const std::vector<engine::SpriteRenderer*>&, Done done) {
            if (done) done();
        };
    std::function<void(int, Done)> SendStarsToTournamentButton = [](int, Done done) {
        if (done) done();
    };
    std::function<void(int, int, float, Done)> SendCollectToDailyChallengeButton = [](int, int, float, Done done) {
        if (done) done();
    };
    std::function<void()> StopTreasureButtonAnimation = [] {};
    std::function<void(Done)> PlayLevelWinForTreasureButton = [](Done done) {
        if (done) done();
    };
    // The buttons' tutorials: true when one is shown, and `done` runs when it closes; false
    // (and no `done`) when no such button stands on the map to show it.
    std::function<bool(Done)> ShowStarChestTutorial = [](Done) { return false; };
    std::function<bool(Done)> ShowStarChestFirstTutorial = [](Done) { return false; };
    std::function<bool(Done)> ShowDailyChallengeTutorial = [](Done) { return false; };
    // The map's coin panel, as the tournament celebration reaches it: the reward shown as a text
    // at a point, where its coin image stands (world units of the interface camera), a pulse of
    // that image, the balance counted up from one value to another, and its balance updates let
    // run again. With no panel there is nothing to show.
    std::function<void(int, engine::Vector3)> ShowCoinText = [](int, engine::Vector3) {};
    std::function<std::optional<engine::Vector3>()> CoinImagePosition = [] { return std::optional<engine::Vector3>{}; };
    std::function<void()> PulseCoinImage = [] {};
    std::function<void(int, int)> AnimateBalanceFrom = [](int, int) {};
    std::function<void()> EnableUpdatingBalance = [] {};

    // A wheel or a daily challenge of the back end not yet announced, and its popup shown.
    std::function<bool()> FortuneWheelNewsDue = [] { return false; };
    std::function<void()> FortuneWheelNewsShown = [] {};
    std::function<bool()> DailyChallengeNewsDue = [] { return false; };
    std::function<void()> DailyChallengeNewsShown = [] {};

    std::function<bool()> FortuneWheelTutorialDue = [] { return false; };
    std::function<void()> ShowFortuneWheelTutorial = [] {};

    static MapJobLinks& Get() {
        static MapJobLinks links;
        return links;
    }
    static void ResetStatics() { Get() = MapJobLinks{}; }
};

TAMRIK_RESET_STATICS(MapJobLinks);

}  // namespace tamrik
