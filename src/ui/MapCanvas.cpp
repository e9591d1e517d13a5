/*
 * Forwards the map's jobs to the components held in the button fields, each looked up with a
 * dynamic cast to its interface, so an unset field and a component of another class both end as
 * null. Calls that carry a callback also check that the button is active in the hierarchy, and
 * then either hand the callback over or run it themselves, never both. Calls without a callback
 * skip that check and reach a hidden button too.
 */
#include "ui/MapCanvas.h"

#include "core/audio/AudioManager.h"
#include "engine/GameObject.h"

namespace tamrik {

namespace {
// A button that can act: set, alive and shown.
bool Shown(const engine::Ref<engine::Component>& c) { return c && c->gameObject()->activeInHierarchy(); }
// Calling an empty std::function throws, so the test lets callers pass no callback at all.
void Run(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

void MapCanvas::Awake() { s_current = this; }

void MapCanvas::OnDestroy() {
    // Only the canvas still registered clears the slot. If a second canvas woke before this one is
    // destroyed, the newer registration stays.
    if (s_current.get() == this) s_current = nullptr;
}

void MapCanvas::ShowFortuneWheelTutorial() {
    if (auto* b = As<IFortuneWheelMapButton>(FortuneWheelGO)) b->ShowTutorial();
}

bool MapCanvas::IsFortuneWheelTutorialActive() {
    auto* b = As<IFortuneWheelMapButton>(FortuneWheelGO);
    // A missing button counts as an inactive tutorial.
    return b && b->IsTutorialActive();
}

void MapCanvas::StartOrStopFortuneWheelAnimation() {
    if (auto* b = As<IFortuneWheelMapButton>(FortuneWheelGO)) b->StartOrStopAnimation();
}

void MapCanvas::ShowStarChestTutorial(std::function<void()> onClose) {
    auto* b = As<IStarChestMapButton>(StarChestMapButton);
    // The callback is moved only in the branch that gives it to the button, so the other branch
    // still holds it whole. There it runs before this method returns, so a caller must be ready
    // for its callback during the call itself.
    if (b && Shown(StarChestMapButton)) b->ShowTutorial(std::move(onClose));
    else Run(onClose);
}

void MapCanvas::ShowStarChestFirstTutorial(std::function<void()> onClose) {
    auto* b = As<IStarChestMapButton>(StarChestMapButton);
    if (b && Shown(StarChestMapButton)) b->ShowFirstTutorial(std::move(onClose));
    else Run(onClose);
}

void MapCanvas::SendStarsToStarChestButton(const std::vector<engine::Ref<engine::SpriteRenderer>>& stars,
                                           std::function<void()> onComplete) {
    auto* b = As<IStarChestMapButton>(StarChestMapButton);
    if (b && Shown(StarChestMapButton)) b->PlayCollectStarAnimation(stars, std::move(onComplete));
    else Run(onComplete);
}

void MapCanvas::SendStarsToTournamentButton(int starCount, std::function<void()> onComplete) {
    auto* b = As<ITournamentMapButton>(TournamentButton);
    // The count is passed on unchecked, zero included.
    if (b && Shown(TournamentButton)) b->PlayTournamentCollectStarAnimation(starCount, std::move(onComplete));
    else Run(onComplete);
}

void MapCanvas::StopTreasureButtonAnimation() {
    // The button keeps a stop asked while it is hidden and plays it when it shows.
    if (auto* b = As<ITreasureMapButton>(TreasureButton)) b->StopAnimation();
}

void MapCanvas::PlayLevelWinForTreasureButton(std::function<void()> onComplete) {
    auto* b = As<ITreasureMapButton>(TreasureButton);
    if (b && Shown(TreasureButton)) b->PlayLevelWin(std::move(onComplete));
    else Run(onComplete);
}

void MapCanvas::SendCollectToDailyChallengeButton(int type, int count, float duration, std::function<void()> onComplete) {
    auto* b = As<IDailyChallengeMapButton>(DailyChallengeMapButton);
    if (b && Shown(DailyChallengeMapButton)) b->PlayChallengeCollectAnimation(type, count, duration, std::move(onComplete));
    else Run(onComplete);
}

void MapCanvas::ShowDailyChallengeTutorial(engine::Camera* camera, std::function<void()> onClose) {
    auto* b = As<IDailyChallengeMapButton>(DailyChallengeMapButton);
    if (b && Shown(DailyChallengeMapButton)) b->ShowTutorial(camera, std::move(onClose));
    else Run(onClose);
}

void MapCanvas::RefreshDailyChallengeButton() {
    // Also while hidden: the button's next refresh shows the state without the collect.
    if (auto* b = As<IDailyChallengeMapButton>(DailyChallengeMapButton)) b->UpdateAfterDialogClose();
}

void MapCanvas::SetLeagueButtonVisible(bool visible) {
    // The league button's own refresh applies the flag, also while it is hidden.
    if (auto* b = As<ILeagueMapButton>(LeagueButton)) b->SetVisible(visible);
}

void MapCanvas::OnPlayClickSound() { AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple); }

}  // namespace tamrik
