// The map jobs' links of the test's own: every answer of the timed events and of the map's
// panels is a function the test may set. Each starts as the answer of the link installed when
// the fake was made (the game's, after a reset), so a test replaces only what it arranges.
// Installed for the fake's lifetime; a reset of the game's state takes it away.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "map/MapJobLinks.h"

namespace testing_support {

// Two small adapters, m_events and m_panels, are what callers of the links reach; their overrides
// call the function member of the same name here. A call goes from the link to the adapter, then
// to the function, and, if the test left that function alone, on to the link installed before.
// That earlier link is held by plain pointer and must outlive the fake.
class MapJobLinksFake {
public:
    using MapJobLinks = tamrik::MapJobLinks;
    using Done = MapJobLinks::Done;

    // The timed events.
    std::function<MapJobLinks::StarRecord()> StarChestRecord;
    // A test may assign this at any point in the fake's life: the adapter looks the member up on
    // each call, so the next call uses the new function. Assigning an empty function brings no
    // fallback; calling it throws std::bad_function_call.
    std::function<bool()> StarChestClaimable;
    std::function<bool()> StarChestAvailable;
    std::function<bool()> UserHasMirlChest;
    std::function<void()> ResetStarChestAnimation;
    // A replacement here takes the place of the earlier link's call. A test that wants to count
    // calls and keep the effect copies the old function first and calls it from the new one.
    std::function<void()> StarChestDontShowAnim;
    std::function<MapJobLinks::Tournament()> TournamentState;
    std::function<void()> TournamentListingPlayed;
    std::function<void()> TournamentAnnouncementPlayed;
    // The fake keeps no state of its own between calls, so a replacement that captures a test's
    // variable by reference can give a different answer the next time it is asked.
    std::function<MapJobLinks::DailyChallenge()> DailyChallengeState;
    std::function<void()> DailyChallengeCollectPlayed;
    std::function<void()> DailyChallengeDialogShown;
    std::function<bool()> CrownInfoDue;
    std::function<MapJobLinks::Treasure()> TreasureState;
    std::function<MapJobLinks::League()> LeagueState;
    std::function<void()> ClearLeagueLevelUnlock;
    std::function<bool()> FortuneWheelNewsDue;
    std::function<void()> FortuneWheelNewsShown;
    std::function<bool()> DailyChallengeNewsDue;
    std::function<void()> DailyChallengeNewsShown;
    std::function<bool()> FortuneWheelTutorialDue;

    // The map's panels and buttons.
    std::function<bool()> PrepareLeagueLevelUp;
    // The fake never runs a Done itself. A replacement receives it and decides when to run it: at
    // once, later from a stored copy, or not at all, in which case whatever the caller put in it
    // does not happen.
    std::function<void(Done)> PlayLeagueLevelUp;
    // The vector holds plain pointers, which the fake neither owns nor deletes; a replacement must
    // keep its renderers alive for as long as the caller uses them.
    std::function<std::vector<engine::SpriteRenderer*>(int)> LeaguePageStars;
    std::function<bool(Done)> OpenLeaguePagePrelevel;
    std::function<void(const std::vector<engine::SpriteRenderer*>&, Done)> SendStarsToStarChestButton;
    std::function<void(int, Done)> SendStarsToTournamentButton;
    // The arguments are type, count and seconds, in that order. The first two are both int, so a
    // replacement that swaps them still compiles.
    std::function<void(int, int, float, Done)> SendCollectToDailyChallengeButton;
    std::function<void()> StopTreasureButtonAnimation;
    std::function<void(Done)> PlayLevelWinForTreasureButton;
    std::function<void()> DailyChallengeButtonRefresh;
    // The bool and the callback are two separate answers: the adapter hands both through, and does
    // not run the callback when the result is false.
    std::function<bool(Done)> ShowStarChestTutorial;
    std::function<bool(Done)> ShowStarChestFirstTutorial;
    std::function<bool(Done)> ShowDailyChallengeTutorial;
    std::function<void()> ShowFortuneWheelTutorial;
    std::function<void(int, engine::Vector3)> ShowCoinText;
    // An empty optional is a possible answer too and reaches the caller as it is.
    std::function<std::optional<engine::Vector3>()> CoinImagePosition;
    std::function<void()> PulseCoinImage;
    // The start comes first and the end second: a call with 100 and 150 reaches a replacement as
    // from 100 to 150.
    std::function<void(int, int)> AnimateBalanceFrom;
    std::function<void()> EnableUpdatingBalance;

    // Both earlier links are read before the body installs the adapters. Read afterwards they
    // would be the fake's own, and the default functions would call themselves without end.
    MapJobLinksFake() : m_eventsBefore(&MapJobLinks::Events()), m_panelsBefore(&MapJobLinks::Panels()) {
        // The lambdas copy these pointers and do not ask MapJobLinks again when called, as that
        // would lead back to the adapters.
        tamrik::IMapEvents* e = m_eventsBefore;
        tamrik::IMapPanels* p = m_panelsBefore;
        StarChestRecord = [e]() { return e->StarChestRecord(); };
        StarChestClaimable = [e]() { return e->StarChestClaimable(); };
        StarChestAvailable = [e]() { return e->StarChestAvailable(); };
        UserHasMirlChest = [e]() { return e->UserHasMirlChest(); };
        ResetStarChestAnimation = [e]() { return e->ResetStarChestAnimation(); };
        StarChestDontShowAnim = [e]() { return e->StarChestDontShowAnim(); };
        TournamentState = [e]() { return e->TournamentState(); };
        TournamentListingPlayed = [e]() { return e->TournamentListingPlayed(); };
        TournamentAnnouncementPlayed = [e]() { return e->TournamentAnnouncementPlayed(); };
        DailyChallengeState = [e]() { return e->DailyChallengeState(); };
        DailyChallengeCollectPlayed = [e]() { return e->DailyChallengeCollectPlayed(); };
        DailyChallengeDialogShown = [e]() { return e->DailyChallengeDialogShown(); };
        CrownInfoDue = [e]() { return e->CrownInfoDue(); };
        TreasureState = [e]() { return e->TreasureState(); };
        LeagueState = [e]() { return e->LeagueState(); };
        ClearLeagueLevelUnlock = [e]() { return e->ClearLeagueLevelUnlock(); };
        FortuneWheelNewsDue = [e]() { return e->FortuneWheelNewsDue(); };
        FortuneWheelNewsShown = [e]() { return e->FortuneWheelNewsShown(); };
        DailyChallengeNewsDue = [e]() { return e->DailyChallengeNewsDue(); };
        DailyChallengeNewsShown = [e]() { return e->DailyChallengeNewsShown(); };
        FortuneWheelTutorialDue = [e]() { return e->FortuneWheelTutorialDue(); };
        PrepareLeagueLevelUp = [p]() { return p->PrepareLeagueLevelUp(); };
        // The callback arrives by value and is moved on, as it is not needed here again.
        PlayLeagueLevelUp = [p](Done done) { return p->PlayLeagueLevelUp(std::move(done)); };
        LeaguePageStars = [p](int count) { return p->LeaguePageStars(count); };
        OpenLeaguePagePrelevel = [p](Done onCancel) { return p->OpenLeaguePagePrelevel(std::move(onCancel)); };
        SendStarsToStarChestButton = [p](const std::vector<engine::SpriteRenderer*>& stars, Done done) {
            return p->SendStarsToStarChestButton(stars, std::move(done));
        };
        SendStarsToTournamentButton = [p](int stars, Done done) {
            return p->SendStarsToTournamentButton(stars, std::move(done));
        };
        SendCollectToDailyChallengeButton = [p](int type, int count, float seconds, Done done) {
            return p->SendCollectToDailyChallengeButton(type, count, seconds, std::move(done));
        };
        StopTreasureButtonAnimation = [p]() { return p->StopTreasureButtonAnimation(); };
        PlayLevelWinForTreasureButton = [p](Done done) { return p->PlayLevelWinForTreasureButton(std::move(done)); };
        DailyChallengeButtonRefresh = [p]() { return p->DailyChallengeButtonRefresh(); };
        ShowStarChestTutorial = [p](Done done) { return p->ShowStarChestTutorial(std::move(done)); };
        ShowStarChestFirstTutorial = [p](Done done) { return p->ShowStarChestFirstTutorial(std::move(done)); };
        ShowDailyChallengeTutorial = [p](Done done) { return p->ShowDailyChallengeTutorial(std::move(done)); };
        ShowFortuneWheelTutorial = [p]() { return p->ShowFortuneWheelTutorial(); };
        ShowCoinText = [p](int amount, engine::Vector3 at) { return p->ShowCoinText(amount, at); };
        CoinImagePosition = [p]() { return p->CoinImagePosition(); };
        PulseCoinImage = [p]() { return p->PulseCoinImage(); };
        AnimateBalanceFrom = [p](int from, int to) { return p->AnimateBalanceFrom(from, to); };
        EnableUpdatingBalance = [p]() { return p->EnableUpdatingBalance(); };
        // Installed last, when the functions above are filled: a call that came earlier would find
        // an empty one.
        MapJobLinks::SetEvents(&m_events);
        MapJobLinks::SetPanels(&m_panels);
    }
    // A member-by-member copy's adapters would still refer to the first object, and the links hold
    // the addresses of this object's adapters. Deleting the copy operations also leaves the class
    // without a move.
    MapJobLinksFake(const MapJobLinksFake&) = delete;
    MapJobLinksFake& operator=(const MapJobLinksFake&) = delete;
    ~MapJobLinksFake() {
        // The events and the panels are checked apart, so a link that something else has replaced
        // meanwhile stays as it is. With two fakes, the second one made holds pointers to the
        // first one's adapters; it must go first, and then puts those back.
        if (&MapJobLinks::Events() == &m_events) MapJobLinks::SetEvents(m_eventsBefore);
        if (&MapJobLinks::Panels() == &m_panels) MapJobLinks::SetPanels(m_panelsBefore);
    }

private:
    // The m_fake in front of the name matters in these overrides: without it the same name would
    // mean the override itself, which would call itself endlessly.
    struct Events : tamrik::IMapEvents {
        explicit Events(MapJobLinksFake& fake) : m_fake(fake) {}
        MapJobLinks::StarRecord StarChestRecord() override { return m_fake.StarChestRecord(); }
        bool StarChestClaimable() override { return m_fake.StarChestClaimable(); }
        bool StarChestAvailable() override { return m_fake.StarChestAvailable(); }
        bool UserHasMirlChest() override { return m_fake.UserHasMirlChest(); }
        void ResetStarChestAnimation() override { return m_fake.ResetStarChestAnimation(); }
        void StarChestDontShowAnim() override { return m_fake.StarChestDontShowAnim(); }
        MapJobLinks::Tournament TournamentState() override { return m_fake.TournamentState(); }
        void TournamentListingPlayed() override { return m_fake.TournamentListingPlayed(); }
        void TournamentAnnouncementPlayed() override { return m_fake.TournamentAnnouncementPlayed(); }
        MapJobLinks::DailyChallenge DailyChallengeState() override { return m_fake.DailyChallengeState(); }
        void DailyChallengeCollectPlayed() override { return m_fake.DailyChallengeCollectPlayed(); }
        void DailyChallengeDialogShown() override { return m_fake.DailyChallengeDialogShown(); }
        bool CrownInfoDue() override { return m_fake.CrownInfoDue(); }
        MapJobLinks::Treasure TreasureState() override { return m_fake.TreasureState(); }
        MapJobLinks::League LeagueState() override { return m_fake.LeagueState(); }
        void ClearLeagueLevelUnlock() override { return m_fake.ClearLeagueLevelUnlock(); }
        bool FortuneWheelNewsDue() override { return m_fake.FortuneWheelNewsDue(); }
        void FortuneWheelNewsShown() override { return m_fake.FortuneWheelNewsShown(); }
        bool DailyChallengeNewsDue() override { return m_fake.DailyChallengeNewsDue(); }
        void DailyChallengeNewsShown() override { return m_fake.DailyChallengeNewsShown(); }
        bool FortuneWheelTutorialDue() override { return m_fake.FortuneWheelTutorialDue(); }
        MapJobLinksFake& m_fake;
    };
    // Forwards as Events does, but with arguments: callbacks are moved through, and the star list
    // passes by reference, so a replacement that needs the list after it returns must copy it.
    struct Panels : tamrik::IMapPanels {
        explicit Panels(MapJobLinksFake& fake) : m_fake(fake) {}
        bool PrepareLeagueLevelUp() override { return m_fake.PrepareLeagueLevelUp(); }
        void PlayLeagueLevelUp(Done done) override { return m_fake.PlayLeagueLevelUp(std::move(done)); }
        std::vector<engine::SpriteRenderer*> LeaguePageStars(int count) override {
            return m_fake.LeaguePageStars(count);
        }
        bool OpenLeaguePagePrelevel(Done onCancel) override {
            return m_fake.OpenLeaguePagePrelevel(std::move(onCancel));
        }
        void SendStarsToStarChestButton(const std::vector<engine::SpriteRenderer*>& stars, Done done) override {
            return m_fake.SendStarsToStarChestButton(stars, std::move(done));
        }
        void SendStarsToTournamentButton(int stars, Done done) override {
            return m_fake.SendStarsToTournamentButton(stars, std::move(done));
        }
        void SendCollectToDailyChallengeButton(int type, int count, float seconds, Done done) override {
            return m_fake.SendCollectToDailyChallengeButton(type, count, seconds, std::move(done));
        }
        void StopTreasureButtonAnimation() override { return m_fake.StopTreasureButtonAnimation(); }
        void PlayLevelWinForTreasureButton(Done done) override {
            return m_fake.PlayLevelWinForTreasureButton(std::move(done));
        }
        void DailyChallengeButtonRefresh() override { return m_fake.DailyChallengeButtonRefresh(); }
        bool ShowStarChestTutorial(Done done) override { return m_fake.ShowStarChestTutorial(std::move(done)); }
        bool ShowStarChestFirstTutorial(Done done) override {
            return m_fake.ShowStarChestFirstTutorial(std::move(done));
        }
        bool ShowDailyChallengeTutorial(Done done) override {
            return m_fake.ShowDailyChallengeTutorial(std::move(done));
        }
        void ShowFortuneWheelTutorial() override { return m_fake.ShowFortuneWheelTutorial(); }
        void ShowCoinText(int amount, engine::Vector3 at) override { return m_fake.ShowCoinText(amount, at); }
        std::optional<engine::Vector3> CoinImagePosition() override { return m_fake.CoinImagePosition(); }
        void PulseCoinImage() override { return m_fake.PulseCoinImage(); }
        void AnimateBalanceFrom(int from, int to) override { return m_fake.AnimateBalanceFrom(from, to); }
        void EnableUpdatingBalance() override { return m_fake.EnableUpdatingBalance(); }
        MapJobLinksFake& m_fake;
    };
    tamrik::IMapEvents* m_eventsBefore;
    tamrik::IMapPanels* m_panelsBefore;
    // The adapters only store the reference while they are built, before the constructor's body
    // has filled the functions. Being declared after the functions, they are also destroyed before
    // them, once the destructor's body has dealt with the links.
    Events m_events{*this};
    Panels m_panels{*this};
};

}  // namespace testing_support
