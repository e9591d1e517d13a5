#include "startup/MapPanelWiring.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "map/MapJobLinks.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "meta/league/LeaguePage.h"
#include "ui/MapPanels.h"

namespace tamrik {

namespace {

// The league page of the map on show; none without a map, without a page, or when what
// stands there carries no page.
LeaguePage* CurrentLeaguePage() {
    MapManager* map = MapManager::GetCurrentMapManager();
    if (!map || !map->CurrentMapPageManager || !map->CurrentMapPageManager->LeaguePage) return nullptr;
    return map->CurrentMapPageManager->LeaguePage->GetComponent<LeaguePage>();
}

}  // namespace

void MapPanelWiring::Install() {
    MapJobLinks& links = MapJobLinks::Get();

    // The coin panel as the tournament's celebration reaches it: its "+N" text keeps the
    // panel's own layer and comes above the celebration's coins.
    links.ShowCoinText = [](int amount, engine::Vector3 at) {
        if (TopCoinPanelScript* panel = TopCoinPanelScript::Current()) panel->ShowCoinText(at, amount, "Dialogs", 100);
    };
    links.CoinImagePosition = []() -> std::optional<engine::Vector3> {
        TopCoinPanelScript* panel = TopCoinPanelScript::Current();
        if (!panel || !panel->CoinImageGO) return std::nullopt;
        return panel->CoinImageGO->transform()->position();
    };
    links.PulseCoinImage = [] {
        if (TopCoinPanelScript* panel = TopCoinPanelScript::Current()) panel->PulseCoinImage();
    };
    links.AnimateBalanceFrom = [](int from, int to) {
        if (TopCoinPanelScript* panel = TopCoinPanelScript::Current()) panel->AnimateBalanceFrom(to, to - from);
    };
    links.EnableUpdatingBalance = [] {
        if (TopCoinPanelScript* panel = TopCoinPanelScript::Current()) panel->EnableUpdatingBalance();
    };

    links.PrepareLeagueLevelUp = [] {
        LeaguePage* page = CurrentLeaguePage();
        if (!page) return false;
        page->PrepareForLevelUp();
        return true;
    };
    links.PlayLeagueLevelUp = [](MapJobLinks::Done done) {
        if (LeaguePage* page = CurrentLeaguePage()) page->PlayLevelUpAnimation(std::move(done));
        else if (done) done();
    };
    links.LeaguePageStars = [](int count) {
        std::vector<engine::SpriteRenderer*> stars;
        if (LeaguePage* page = CurrentLeaguePage())
            for (const auto& star : page->GetTournamentStars(count))
                if (star) stars.push_back(star.get());
        return stars;
    };
    links.OpenLeaguePagePrelevel = [](MapJobLinks::Done onCancel) {
        LeaguePage* page = CurrentLeaguePage();
        if (!page) return false;
        page->OpenPrelevelPopup(std::move(onCancel));
        return true;
    };
}

}  // namespace tamrik
