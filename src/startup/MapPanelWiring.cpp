#include "startup/MapPanelWiring.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Task.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "map/MapJobLinks.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "meta/league/LeaguePage.h"
#include "ui/DialogManager.h"
#include "ui/MapCanvas.h"
#include "ui/MapPanels.h"

namespace tamrik {

namespace {

using Done = MapJobLinks::Done;

// The league page of the map on show; none without a map, without a page, or when what
// stands there carries no page.
LeaguePage* CurrentLeaguePage() {
    MapManager* map = MapManager::GetCurrentMapManager();
    if (!map || !map->CurrentMapPageManager || !map->CurrentMapPageManager->LeaguePage) return nullptr;
    return map->CurrentMapPageManager->LeaguePage->GetComponent<LeaguePage>();
}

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

class MapPanelsLink : public IMapPanels {
public:
    bool PrepareLeagueLevelUp() override {
        LeaguePage* page = CurrentLeaguePage();
        if (!page) return false;
        page->PrepareForLevelUp();
        return true;
    }
    void PlayLeagueLevelUp(Done done) override {
        if (LeaguePage* page = CurrentLeaguePage()) page->PlayLevelUpAnimation(std::move(done));
        else if (done) done();
    }
    std::vector<engine::SpriteRenderer*> LeaguePageStars(int count) override {
        std::vector<engine::SpriteRenderer*> stars;
        if (LeaguePage* page = CurrentLeaguePage())
            for (const auto& star : page->GetTournamentStars(count))
                if (star) stars.push_back(star.get());
        return stars;
    }
    bool OpenLeaguePagePrelevel(Done onCancel) override {
        LeaguePage* page = CurrentLeaguePage();
        if (!page) return false;
        page->OpenPrelevelPopup(std::move(onCancel));
        return true;
    }

    void SendStarsToStarChestButton(const std::vector<engine::SpriteRenderer*>& stars, Done done) override {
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
    }
    void SendStarsToTournamentButton(int stars, Done done) override {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas || stars <= 0) {
            if (done) done();
            return;
        }
        Watched(canvas->TournamentButton,
                [canvas, stars](Done ended) { canvas->SendStarsToTournamentButton(stars, std::move(ended)); },
                std::move(done));
    }
    void SendCollectToDailyChallengeButton(int type, int count, float seconds, Done done) override {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas) {
            if (done) done();
            return;
        }
        Watched(canvas->DailyChallengeMapButton,
                [=](Done ended) { canvas->SendCollectToDailyChallengeButton(type, count, seconds, std::move(ended)); },
                std::move(done));
    }
    void StopTreasureButtonAnimation() override {
        if (MapCanvas* canvas = MapCanvas::Current()) canvas->StopTreasureButtonAnimation();
    }
    void PlayLevelWinForTreasureButton(Done done) override {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas) {
            if (done) done();
            return;
        }
        Watched(canvas->TreasureButton, [canvas](Done ended) { canvas->PlayLevelWinForTreasureButton(std::move(ended)); },
                std::move(done));
    }
    void DailyChallengeButtonRefresh() override {
        if (MapCanvas* canvas = MapCanvas::Current()) canvas->RefreshDailyChallengeButton();
    }
    // A tutorial shows only on a button that stands on the map; `done` runs when it closes.
    bool ShowStarChestTutorial(Done done) override {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas || !Present(canvas->StarChestMapButton)) return false;
        Watched(canvas->StarChestMapButton, [canvas](Done closed) { canvas->ShowStarChestTutorial(std::move(closed)); },
                std::move(done));
        return true;
    }
    bool ShowStarChestFirstTutorial(Done done) override {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas || !Present(canvas->StarChestMapButton)) return false;
        Watched(canvas->StarChestMapButton,
                [canvas](Done closed) { canvas->ShowStarChestFirstTutorial(std::move(closed)); }, std::move(done));
        return true;
    }
    bool ShowDailyChallengeTutorial(Done done) override {
        MapCanvas* canvas = MapCanvas::Current();
        if (!canvas || !Present(canvas->DailyChallengeMapButton)) return false;
        Watched(canvas->DailyChallengeMapButton,
                [canvas](Done closed) { canvas->ShowDailyChallengeTutorial(InterfaceCamera(), std::move(closed)); },
                std::move(done));
        return true;
    }
    void ShowFortuneWheelTutorial() override {
        if (MapCanvas* canvas = MapCanvas::Current()) canvas->ShowFortuneWheelTutorial();
    }

    // The coin panel as the tournament's celebration reaches it: its "+N" text keeps the
    // panel's own layer and comes above the celebration's coins.
    void ShowCoinText(int amount, engine::Vector3 at) override {
        if (TopCoinPanelScript* panel = TopCoinPanelScript::Current()) panel->ShowCoinText(at, amount, "Dialogs", 100);
    }
    std::optional<engine::Vector3> CoinImagePosition() override {
        TopCoinPanelScript* panel = TopCoinPanelScript::Current();
        if (!panel || !panel->CoinImageGO) return std::nullopt;
        return panel->CoinImageGO->transform()->position();
    }
    void PulseCoinImage() override {
        if (TopCoinPanelScript* panel = TopCoinPanelScript::Current()) panel->PulseCoinImage();
    }
    void AnimateBalanceFrom(int from, int to) override {
        if (TopCoinPanelScript* panel = TopCoinPanelScript::Current()) panel->AnimateBalanceFrom(to, to - from);
    }
    void EnableUpdatingBalance() override {
        if (TopCoinPanelScript* panel = TopCoinPanelScript::Current()) panel->EnableUpdatingBalance();
    }
};

}  // namespace

void MapPanelWiring::Install() {
    static MapPanelsLink panels;
    MapJobLinks::SetPanels(&panels);
}

}  // namespace tamrik
