/*
 * Runs the league's page on the map and its big button, both reading the season's state from the
 * shared ChampionsLeagueHelper. The button refreshes its text about once a second, while
 * ButtonState and HoldText keep that refresh from overwriting an animation's starting look. Each
 * animation takes two calls: a Prepare call sets ButtonState and the first picture, then the
 * page's matching Play call checks that state and starts a timed routine, or finishes at once if
 * nothing was prepared. A click leads to the pre-level popup or the listing dialog. Build
 * assembles the object in code for the template that RegisterTemplate registers.
 */
#include "meta/league/LeaguePage.h"

#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "app/OrientationManager.h"
#include "level/WMetaData.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/EventMapButtons.h"
#include "ui/DialogManager.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// The instance is dereferenced unchecked, so the helper must exist before the button's first
// refresh or click.
ChampionsLeagueHelper& League() { return *ChampionsLeagueHelper::Instance(); }

bool MapHasLeaguePage() {
    MapManager* map = MapManager::GetCurrentMapManager();
    return map && map->CurrentMapPageManager && map->CurrentMapPageManager->LeaguePage;
}

void EnableMapTouches() {
    if (MapManager* map = MapManager::GetCurrentMapManager()) map->EnableAllTouches();
}
}  // namespace

// ---- The button -------------------------------------------------------------------------

void LeaguePageButton::Awake() { CheckOrientation(true); }

// Without force, only a change of orientation gets past the comparison. m_portrait starts out
// true, so an unforced first check in portrait would return before setting a scale. With no main
// camera, portrait is assumed.
void LeaguePageButton::CheckOrientation(bool force) {
    Camera* camera = Camera::main();
    const bool portrait = camera ? OrientationManager::IsPortrait(camera) : true;
    if (!force && portrait == m_portrait) return;
    m_portrait = portrait;
    if (ScaledParent) {
        const float s = portrait ? kPortraitScale : kLandscapeScale;
        ScaledParent->transform()->setLocalScale({s, s, 1});
    }
}

void LeaguePageButton::Update() {
    CheckOrientation(false);
    const double now = Time::realtimeSinceStartupAsDouble();
    // A negative m_lastTextUpdate means no refresh has run yet, so the first Update writes the
    // text at once. After a refresh at 10.0 the next comes on the first frame past 11.0, unless
    // HoldText blocks it.
    if (!HoldText && (m_lastTextUpdate < 0 || now - m_lastTextUpdate > 1.0)) {
        m_lastTextUpdate = now;
        UpdateButtonText();
    }
}

void LeaguePageButton::StageMode(int levelNo) {
    m_mode = Mode::Stage;
    if (LeagueButtonText) {
        LeagueButtonText->setText(WLocalization::Get("Stage"));
        // The word moves aside to leave room for the number; ResultsMode empties the number and
        // uses its own offset for the word, so each mode must set both texts to undo the other.
        LeagueButtonText->rectTransform()->setAnchoredPosition(stageTextOffset);
    }
    if (LeagueButtonLevelText) LeagueButtonLevelText->setText(std::to_string(levelNo));
}

void LeaguePageButton::ResultsMode() {
    m_mode = Mode::Results;
    if (LeagueButtonText) {
        LeagueButtonText->setText(WLocalization::Get("Results"));
        LeagueButtonText->rectTransform()->setAnchoredPosition(resultsTextOffset);
    }
    if (LeagueButtonLevelText) LeagueButtonLevelText->setText("");
}

void LeaguePageButton::UpdateButtonText() {
    ChampionsLeagueHelper& league = League();
    if (league.CanSeeButton()) {
        // The live number is written only in the Default state. While an appear or level-up is
        // prepared, LevelNo() may already be ahead of what the button should show.
        if (league.CanPlay() && ButtonState == LeagueButtonState::Default) {
            StageMode(league.LevelNo());
            return;
        }
        // A playable league with a prepared animation also gets here; with no results to see and
        // nothing to claim, the prepared text and visibility stay as they are.
        if (!league.CanSeeResults() && !league.CanClaim()) return;
        ResultsMode();
        return;
    }
    // A page left from a season that has closed shows the results; otherwise the button hides.
    const bool closedWithPage = MapHasLeaguePage() && league.Status() == ClStatusType::CLOSED;
    if (ButtonObject) ButtonObject->SetActive(closedWithPage);
    if (closedWithPage) ResultsMode();
}

void LeaguePageButton::PrepareForAppear() {
    // Leaving ButtonState at Default here makes a later PlayButtonAppearAnimation skip the routine
    // and run its callback directly.
    if (!League().CanPlay()) return;
    // Hidden until PlayButtonAppearAnimation, by its shortcut or at the end of its routine, makes
    // it visible again.
    LeagueButtonScript::SetVisibleOnMap(false);
    ButtonState = LeagueButtonState::Appear;
    if (ButtonObject) ButtonObject->SetActive(false);
    StageMode(League().LevelNo());
}

void LeaguePageButton::PrepareForLevelUp() {
    if (!League().CanPlay()) return;
    ButtonState = LeagueButtonState::LevelUp;
    if (ButtonObject) ButtonObject->SetActive(true);
    const int levelNo = League().LevelNo();
    // The helper already reports the new level, so the button goes back one for the start of the
    // animation. With LevelNo() at 8 the visible text reads 7 and the animation text holds 8 until
    // SetLevelToNew copies it over.
    StageMode(levelNo - 1);
    if (LeagueButtonLevelAnimText) LeagueButtonLevelAnimText->setText(std::to_string(levelNo));
}

void LeaguePageButton::PlayAppear() {
    ButtonState = LeagueButtonState::Default;
    if (ButtonObject) ButtonObject->SetActive(true);
}

void LeaguePageButton::PlayLevelUp() {
    ButtonState = LeagueButtonState::Default;
    if (ButtonObject) ButtonObject->SetActive(true);
}

void LeaguePageButton::SetLevelToNew() {
    if (LeagueButtonLevelText && LeagueButtonLevelAnimText) LeagueButtonLevelText->setText(LeagueButtonLevelAnimText->text());
}

// ---- The page ---------------------------------------------------------------------------

void LeaguePage::OpenPrelevelPopup(std::function<void()> onCancel) {
    // Level() is the level that gets opened, while the button's label shows LevelNo(); the two
    // must not be swapped.
    const int level = League().Level();
    if (MapManager* map = MapManager::GetCurrentMapManager()) {
        map->OpenPrelevelPopup(level, "league", std::move(onCancel));
        return;
    }
    // With no map manager to do it, the current level and the league progress type are set here,
    // before the dialog opens and its callback starts the level.
    WMetaData::currentLevel = level;
    WMetaData::levelProgressType = LevelProgressType::League;
    DialogManager* dialogs = CurrentDialogManager ? CurrentDialogManager.get() : DialogManager::Instance();
    if (dialogs)
        dialogs->ShowPrelevelDialog(level, [level] { MapManager::OpenSelectedLevel(level, false, "league"); },
                                    std::move(onCancel), {}, false, false, false, false, false);
}

void LeaguePage::OnButtonClicked() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    ChampionsLeagueHelper& league = League();
    // Joining, claiming and seeing results take precedence over playing, so a playable league
    // opens its level only when none of the three is possible.
    if (!league.CanJoin() && !league.CanClaim() && !league.CanSeeResults()) {
        if (league.CanPlay()) {
            OpenPrelevelPopup(nullptr);
            return;
        }
        // With nothing to do in the league, a click still goes on to the listing if the map has a
        // league page, as for a season that closed while its page stayed.
        if (!MapHasLeaguePage()) return;
    }
    DialogManager* dialogs = CurrentDialogManager ? CurrentDialogManager.get() : DialogManager::Instance();
    if (!dialogs) return;
    if (NetworkHelper::IsThereConnection()) dialogs->ShowLeagueListingDialog(nullptr, false);
    else dialogs->ShowNoConnectionDialog(nullptr, WLocalization::Get("LeagueNoConnection"));
}

void LeaguePage::PrepareForAppear() {
    if (LeagueButton) LeagueButton->PrepareForAppear();
}

void LeaguePage::PlayButtonAppearAnimation(std::function<void()> onCancel) {
    // Callers need not know whether an appear was prepared: without one, touches and the map
    // button are restored and the callback runs immediately.
    if (!LeagueButton || LeagueButton->ButtonState != LeagueButtonState::Appear) {
        EnableMapTouches();
        LeagueButtonScript::SetVisibleOnMap(true);
        if (onCancel) onCancel();
        return;
    }
    StartRoutine(AppearRoutine(std::move(onCancel)));
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle by the time the waits are over.
Routine LeaguePage::AppearRoutine(std::function<void()> onCancel) {
    co_yield WaitSeconds(0.3);
    // ButtonState is still Appear here, so this refresh does not switch to the live stage number,
    // but it can still change to results or hide the button if the season moved on during the
    // wait.
    UpdateButtonText();
    if (League().CanSeeButton() && LeagueButton) {
        LeagueButton->PlayAppear();
        co_yield WaitSeconds(0.2);
        AudioManager::Play(AudioTag::LeagueUnlock, PlayMode::Frame);
        co_yield WaitSeconds(0.8);
        // On this branch the callback goes to the popup as its cancel handler; on the other it
        // runs directly, because no popup opens.
        OpenPrelevelPopup(onCancel);
        co_yield WaitSeconds(0.5);
    } else if (onCancel) {
        onCancel();
    }
    EnableMapTouches();
    LeagueButtonScript::SetVisibleOnMap(true);
}

void LeaguePage::PrepareForLevelUp() {
    if (LeagueButton) LeagueButton->PrepareForLevelUp();
}

void LeaguePage::PlayLevelUpAnimation(std::function<void()> onComplete) {
    if (!LeagueButton || LeagueButton->ButtonState != LeagueButtonState::LevelUp) {
        if (onComplete) onComplete();
        return;
    }
    StartRoutine(LevelUpRoutine(std::move(onComplete)));
}

Routine LeaguePage::LevelUpRoutine(std::function<void()> onComplete) {
    // Cleared before the first wait, so the flag is already down if the routine does not reach its
    // end.
    League().SetShouldPlayLevelUnlock(false);
    if (MapManager* map = MapManager::GetCurrentMapManager()) map->CancelAllTouches();
    if (League().CanSeeButton() && LeagueButton) {
        // This must come before PlayLevelUp: ButtonState is still LevelUp, so the old number
        // survives the refresh.
        UpdateButtonText();
        // PlayLevelUp returns ButtonState to Default, which would let the next timed refresh write
        // the new number. HoldText takes over the guard until SetLevelToNew has run.
        LeagueButton->HoldText = true;
        LeagueButton->PlayLevelUp();
        co_yield WaitSeconds(0.2);
        AudioManager::Play(AudioTag::LeagueLevelComplete, PlayMode::Frame);
        // The number switches as the animation reaches its middle.
        if (LeagueButton) {
            LeagueButton->SetLevelToNew();
            LeagueButton->HoldText = false;
        }
        co_yield WaitSeconds(0.8);
        if (onComplete) onComplete();
    } else if (onComplete) {
        onComplete();
    }
    // Both branches pass through here, so the touches cancelled at the start are enabled again
    // half a second after the callback.
    co_yield WaitSeconds(0.5);
    EnableMapTouches();
}

void LeaguePage::RunAppear(Ref<MapPlayer> player, Ref<GameObject> pageObject, std::function<void()> then) {
    StartRoutine(WalkRoutine(std::move(player), std::move(pageObject), std::move(then)));
}

Routine LeaguePage::WalkRoutine(Ref<MapPlayer> player, Ref<GameObject> pageObject, std::function<void()> then) {
    co_yield WaitNextFrame();
    // Both references are tested after the frame's wait. If either is missing the walk is skipped,
    // but the follow-up still runs so that the caller's sequence goes on.
    if (player && pageObject) co_yield WaitFor(player->MoveToLeague(pageObject.get()));
    if (then) then();
}

void LeaguePage::UpdateButtonText() {
    if (LeagueButton) LeagueButton->UpdateButtonText();
}

float LeaguePage::ButtonPositionY() const {
    return LeagueButton ? LeagueButton->transform()->position().y : transform()->position().y;
}

std::vector<Ref<SpriteRenderer>> LeaguePage::GetTournamentStars(int count) const {
    std::vector<Ref<SpriteRenderer>> out;
    // Takes stars from the front of the list: a count above the number present returns them all,
    // and zero or less returns none.
    for (const auto& r : TournamentStarRenderers)
        if (int(out.size()) < count) out.push_back(r);
    return out;
}

Vector3 LeaguePage::GetLeagueCenterPosition() const {
    Camera* camera = Camera::main();
    const bool portrait = camera ? OrientationManager::IsPortrait(camera) : true;
    // In portrait, or without a button, the point lies 1.6 units above the page's origin; in
    // landscape it lies 1.2 above the button.
    if (portrait || !LeagueButton) return transform()->position() + Vector3{0, 1.6f, 0};
    return LeagueButton->transform()->position() + Vector3{0, 1.2f, 0};
}

void LeaguePage::SetButtonsInteractable(bool interactable) {
    for (Button* b : gameObject()->GetComponentsInChildren<Button>(true)) b->setInteractable(interactable);
}

void LeaguePage::DestroyMap() { Object::Destroy(gameObject()); }

// ---- The page object --------------------------------------------------------------------

GameObject* LeaguePage::Build() {
    GameObject* root = GameObject::Create("LeaguePage");
    auto* page = root->AddComponent<LeaguePage>();
    // The arena's ground and its three stars, in world units.
    GameObject* ground = GameObject::Create("Arena", root->transform());
    auto* groundRenderer = ground->AddComponent<SpriteRenderer>();
    groundRenderer->setSprite(Sprites::Load("UI/PanelDark"));
    groundRenderer->setColor(Color::FromBytes(120, 96, 200));
    groundRenderer->setSortingLayerName("Background");
    groundRenderer->setSortingOrder(2);
    ground->transform()->setLocalScale({6.0f, 4.2f, 1});
    for (int i = 0; i < 3; ++i) {
        GameObject* star = GameObject::Create("Star" + std::to_string(i + 1), root->transform());
        // The stars stand at x -1.2, 0 and 1.2, with the middle one raised from 2.6 to 2.9.
        star->transform()->setLocalPosition({-1.2f + 1.2f * float(i), 2.6f + (i == 1 ? 0.3f : 0.0f), 0});
        star->transform()->setLocalScale({0.6f, 0.6f, 1});
        auto* r = star->AddComponent<SpriteRenderer>();
        r->setSprite(Sprites::Load("UI/Star"));
        r->setSortingLayerName("Default");
        r->setSortingOrder(12);
        page->TournamentStarRenderers.push_back(r);
    }
    // The big button on a world canvas (a hundredth of a unit per canvas unit).
    GameObject* scaled = GameObject::Create("ButtonScale", root->transform());
    // The canvas sits under its own scaling parent because CheckOrientation overwrites that
    // parent's scale, which would wipe out the canvas's 0.01. The 360 by 200 canvas is 3.6 by 2
    // units, or 2.88 by 1.6 at the portrait scale of 0.8.
    GameObject* holder = GameObject::Create("LeagueButtonCanvas", scaled->transform());
    RectOf(holder)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 200});
    auto* canvas = holder->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::WorldSpace);
    canvas->setSortingLayerName("Default");
    canvas->setSortingOrder(20);
    holder->AddComponent<GraphicRaycaster>();
    holder->transform()->setLocalScale({0.01f, 0.01f, 1});
    Button* big = UiFactory::CreateButton("LeagueButton", holder->transform(), "", {0, 0}, {340, 180}, "UI/ButtonOrange");
    auto* button = big->gameObject()->AddComponent<LeaguePageButton>();
    button->CurrentLeaguePage = page;
    button->ButtonObject = big->gameObject();
    button->ScaledParent = scaled;
    // The factory button's own label is switched off, since the separate word and number texts
    // take its place.
    if (Transform* t = big->transform()->Find("Text")) t->gameObject()->SetActive(false);
    button->LeagueButtonText = UiFactory::CreateText("LeagueButtonText", big->transform(), "", 44, {-37.5f, 0}, {220, 90});
    button->LeagueButtonLevelText = UiFactory::CreateText("LeagueButtonLevelText", big->transform(), "", 52, {95, 0}, {100, 90});
    button->LeagueButtonLevelAnimText = UiFactory::CreateText("LeagueButtonLevelAnimText", big->transform(), "", 52, {95, 0}, {100, 90});
    button->LeagueButtonLevelAnimText->gameObject()->SetActive(false);
    Ref<LeaguePage> self = page;
    big->onClick.Add([self] {
        if (self) self->OnButtonClicked();
    });
    page->LeagueButton = button;
    return root;
}

void LeaguePage::RegisterTemplate() {
    // A repeated call leaves the registered template alone. What is registered is the builder, so
    // no page object is created here.
    if (Templates::TryFind(MapPageManager::kLeagueTemplate)) return;
    Templates::Register(MapPageManager::kLeagueTemplate, [] { return Build(); });
}

}  // namespace tamrik
