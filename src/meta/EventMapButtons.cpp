/*
 * Builds the map's event buttons and keeps them current. AddTo uses or makes the two columns, and
 * AddButton gives each button a holder that carries the script and a face that is switched on and
 * off. Since only the face is hidden, the script goes on refreshing and can bring it back. From
 * Start on, Refresh runs once a second, reads the event's state afresh and sets visibility and
 * time text, while a tap opens the event's dialog. The tournament, league and treasure buttons
 * also sit in static slots, where OnMap and SetVisibleOnMap find them.
 */
#include "meta/EventMapButtons.h"

#include <algorithm>

#include "app/MapUiOrientation.h"
#include "backend/BackendCaller.h"
#include "backend/CommandManager.h"
#include "backend/LifeHackHelper.h"
#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/tween/Tweens.h"
#include "map/MapManager.h"
#include "map/MapPageManager.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"
#include "meta/league/LeaguePage.h"
#include "ui/DialogManager.h"
#include "ui/MapCanvasManager.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
std::string Pretty(int64_t seconds) {
    // A negative time is raised to 0 before the scaling, so an event that is just over never shows
    // a minus; 90 seconds become 900,000,000 units.
    return TimeHelper::GetPrettyTime(TimeSpan(std::max<int64_t>(0, seconds) * 10000000LL), false);
}

DialogManager* Dialogs() { return DialogManager::Instance(); }

void Click() { AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple); }

// Opens the league level's pre-level dialog on the league page, when the map has one.
bool OpenLeaguePrelevel() {
    MapManager* map = MapManager::GetCurrentMapManager();
    // Each link may be absent, depending on the map. False tells the caller that nothing was
    // opened, so it can fall back to the ordinary pre-level dialog.
    if (!map || !map->CurrentMapPageManager || !map->CurrentMapPageManager->LeaguePage) return false;
    LeaguePage* page = map->CurrentMapPageManager->LeaguePage->GetComponent<LeaguePage>();
    if (!page) return false;
    page->OpenPrelevelPopup(nullptr);
    return true;
}

Ref<LeagueButtonScript>& MapLeagueButton() {
    // One slot for the whole program, empty until AddButtons or the first league Refresh fills it.
    // Building the buttons again points it at the new one.
    static Ref<LeagueButtonScript> button;
    return button;
}

Ref<TournamentButtonScript>& MapTournamentButton() {
    static Ref<TournamentButtonScript> button;
    return button;
}

Ref<TreasureEventMapButtonScript>& MapTreasureButton() {
    static Ref<TreasureEventMapButtonScript> button;
    return button;
}
}  // namespace

// ---- Common -----------------------------------------------------------------------------

void EventMapButton::SetButtonVisible(bool visible) {
    // An unchanged state returns early, so the layout flag below is touched only on a real switch.
    // That relies on both starting out in agreement: AddButton makes the face inactive and the
    // slot ignored.
    if (!EventButton || EventButton->activeSelf() == visible) return;
    EventButton->SetActive(visible);
    // In a side column a hidden button leaves no gap.
    if (auto* slot = GetComponent<LayoutElement>()) slot->setIgnoreLayout(!visible);
}

bool EventMapButton::IsButtonVisible() const { return EventButton && EventButton->activeSelf(); }

void EventMapButton::SetTime(const std::string& text) {
    if (TimeLeftText) TimeLeftText->setText(text);
}

void EventMapButton::Start() {
    SetButtonVisible(false);
    // Refreshed at once as well, because the repeating call first fires after a full second.
    Refresh();
    InvokeRepeating("refresh", [this] { Refresh(); }, 1.0f, 1.0f);
}

// ---- Star tournament --------------------------------------------------------------------

bool TournamentButtonScript::ShouldShow(bool hacked, bool hasTournament, int nextLevel, int minLevel, int32_t status,
                                        int64_t duration) {
    // The level test uses the level to play next: with a minimum of 20, a player who has won 19
    // levels passes.
    if (hacked || !hasTournament || nextLevel < minLevel) return false;
    // Up to the open status the button goes away once less than AnnouncementTime is left, as it is
    // too late to join. Later statuses skip this test and keep the button to the end and beyond.
    if (status <= StatefulEventManager::StatusOpen && duration < StatefulEventManager::AnnouncementTime) return false;
    return true;
}

void TournamentButtonScript::Refresh() {
    StarTournamentEventManager* t = GeneralEventManager::Instance().StarTournament();
    const int next = LevelHelper::Instance().GetHighestLevelUserWon() + 1;
    // The null test comes first, so the calls on t run only when there is a tournament.
    const bool show = t && ShouldShow(LifeHackHelper::IsHacked(), true, next, t->MinLevel(), t->Status(), t->Duration());
    SetButtonVisible(show);
    if (!show) return;
    // The rank appears only from the joined status on. Empty text also hides the gold badge,
    // through BadgeFollowsText.
    if (OrderText) OrderText->setText(t->Status() < StatefulEventManager::StatusJoined ? "" : "#" + std::to_string(t->Rank()));
    const int64_t left = t->Duration();
    if (left > 0) {
        // Every refresh with time left arms the sync, so that the end of the tournament triggers
        // it once.
        syncPending = true;
        SetTime(Pretty(left));
        return;
    }
    const std::string finished = WLocalization::Get("CL_Finished");
    // The shown text doubles as the mark that the end was already handled. Without this test the
    // block would run again each second.
    if (TimeLeftText && TimeLeftText->text() != finished) {
        SetTime(finished);
        if (syncPending) {
            // Cleared before the routine starts, so later refreshes do not send a second sync for
            // the same end.
            syncPending = false;
            StartRoutine(SyncAfterEnd());
        }
    }
}

TournamentButtonScript* TournamentButtonScript::OnMap() { return MapTournamentButton().get(); }

void TournamentButtonScript::Awake() {
    // Hands the canvas a direct pointer to this button; a button built outside a MapCanvas skips
    // this.
    if (auto* canvas = GetComponentInParent<MapCanvas>()) canvas->TournamentButton = this;
}

void TournamentButtonScript::PlayTournamentCollectStarAnimation(int stars, std::function<void()> onComplete) {
    if (StarText) {
        StarText->gameObject()->SetActive(true);
        StarText->setText("+" + std::to_string(stars));
    }
    // Up to three stars drop into the button one after another; each landing knocks it.
    const int drops = std::clamp(stars, 0, 3);
    // The label shows the real number while the drops are capped: 5 stars give "+5" and three
    // falling stars, 0 stars give none.
    for (int i = 0; i < drops; ++i) StartRoutine(DropStar(i, drops));
    // The callback runs after a delay, so it holds a Ref and tests it before touching the label.
    // The caller's onComplete does not depend on that test.
    Ref<TournamentButtonScript> self = this;
    Invoke("collect", [self, onComplete] {
        if (self && self->StarText) self->StarText->gameObject()->SetActive(false);
        if (onComplete) onComplete();
    }, kCollectSeconds);
}

Routine TournamentButtonScript::DropStar(int i, int n) {
    // Staggers the stars: they start at 0, 0.2 and 0.4 seconds.
    co_yield WaitSeconds(0.2 * i);
    // Checked after the wait, since the button may be gone by then.
    if (!EventButton) co_return;
    // Centres the row of stars over the button, 36 apart: three stars start at x -36, 0 and 36,
    // two at -18 and 18, and a single one at 0.
    const float x = (float(i) - float(n - 1) * 0.5f) * 36.0f;
    Image* star = UiFactory::CreateImage("CollectStar", EventButton->transform(), "UI/Star", {x, 120}, {44, 44});
    star->setRaycastTarget(false);
    // The tween's getter and setter and the code after the wait all go through this Ref, so a star
    // destroyed in mid-fall is left alone.
    Ref<RectTransform> rect = star->rectTransform();
    AudioManager::Play(AudioTag::TournamentStarMoveCup, PlayMode::Frame);
    Tweens::To([rect] { return rect ? rect->anchoredPosition() : Vector2{}; },
               [rect](Vector2 v) {
                   if (rect) rect->setAnchoredPosition(v);
               },
               Vector2{0, 10}, 0.45f)
        ->SetEase(TweenEase::InBack)
        ->SetTarget(star);
    Tweens::Scale(star->transform(), 0.6f, 0.45f)->SetEase(TweenEase::InQuad);
    // The same length as both tweens, so the star is removed and the hit sound played just as it
    // lands.
    co_yield WaitSeconds(0.45);
    if (rect) Object::Destroy(rect->gameObject());
    AudioManager::Play(AudioTag::TournamentStarHitCup, PlayMode::Frame);
    if (EventButton) {
        Transform* t = EventButton->transform();
        // Landings come 0.2 seconds apart but a punch lasts 0.3, so the previous one is still
        // running. It is killed and the scale set back to 1 first; otherwise the punches would
        // build on a distorted size.
        Tweens::Kill(t);
        t->setLocalScale({1, 1, 1});
        Tweens::PunchScale(t, {0.15f, 0.15f, 0}, 0.3f, 6, 1.0f);
    }
}

Routine TournamentButtonScript::SyncAfterEnd() {
    // Leaves a second after the local countdown ends before the game start commands are sent.
    co_yield WaitSeconds(1.0);
    ++m_endSyncs;
    CommandManager::SendGameStartCommands();
}

void TournamentButtonScript::OnButtonClicked() {
    Click();
    DialogManager* dialogs = Dialogs();
    if (!dialogs) return;
    // Tested before the event itself, so an offline tap gets the connection dialog even when the
    // tournament is gone.
    if (!NetworkHelper::IsThereConnection()) {
        dialogs->ShowNoConnectionDialog([] {}, WLocalization::Get("TourNoConnection"));
        return;
    }
    StarTournamentEventManager* t = GeneralEventManager::Instance().StarTournament();
    if (!t) return;
    // Only a running tournament the player has not joined leads to the info dialog. A joined
    // player, or anyone after the end, falls through to the standings.
    if (t->Duration() > 0 && t->Status() < StatefulEventManager::StatusJoined) {
        // A throttled join attempt ends here, with the click sound as its only effect.
        if (t->IsThrottled()) return;
        dialogs->ShowTournamentInfoDialog(
            [] {
                if (MapManager* map = MapManager::GetCurrentMapManager()) map->OpenNextPreLevelDialog();
            },
            nullptr);
        return;
    }
    // After the standings, a player without a nickname is asked for one, then sees them again.
    std::function<void()> askName;
    // Captures nothing and looks everything up again, because it runs when the standings close and
    // the event, nickname or dialogs may have changed by then.
    askName = [] {
        StarTournamentEventManager* m = GeneralEventManager::Instance().StarTournament();
        const auto& nick = UserIdHelper::Instance().NickName();
        DialogManager* d = Dialogs();
        // Nobody is asked when the standings are empty or a nickname is already set.
        if (!m || m->Leaderboard().empty() || (nick && !nick->empty()) || !d) return;
        d->ShowTournamentNameDialog(
            [] {
                // Opened with no callback, so the chain ends here instead of asking for the name
                // again.
                if (DialogManager* again = Dialogs()) again->ShowTournamentListingDialog(nullptr);
            },
            nullptr, "Tournament", false, false, 0);
    };
    dialogs->ShowTournamentListingDialog(askName);
}

// ---- League rank ------------------------------------------------------------------------

void LeagueButtonScript::Awake() {
    if (auto* canvas = GetComponentInParent<MapCanvas>()) canvas->LeagueButton = this;
}

void LeagueButtonScript::SetVisibleOnMap(bool visible) {
    // Does nothing while no league button is registered.
    if (MapLeagueButton()) MapLeagueButton()->SetVisible(visible);
}

void LeagueButtonScript::Refresh() {
    // Lets a button that AddButtons did not make register itself, without pushing out one that is
    // already there.
    if (!MapLeagueButton()) MapLeagueButton() = this;
    // Fetched on each refresh and not kept, because a league reset drops the instance and the next
    // call makes another.
    ChampionsLeagueHelper& league = *ChampionsLeagueHelper::Instance();
    // Being allowed to see the league is not enough: the leaderboard must have arrived and hold at
    // least one member.
    const bool show = allowedVisible && league.CanSeeLeaderboard() && league.Leaderboard() && !league.Leaderboard()->empty();
    SetButtonVisible(show);
    if (!show) return;
    if (league.Rank() <= 0) m_headerHidden = true;
    if (HeaderText) {
        HeaderText->gameObject()->SetActive(!m_headerHidden);
        HeaderText->setText("#" + std::to_string(league.Rank()));
    }
    if (league.Duration() > 0) {
        SetTime(Pretty(league.Duration()));
        return;
    }
    const std::string finished = WLocalization::Get("Finished");
    // As in the tournament button, the text marks the end as handled, and the flag below limits it
    // to one status check.
    if (TimeLeftText && TimeLeftText->text() != finished) {
        SetTime(finished);
        if (statusCheckPending) {
            statusCheckPending = false;
            StartRoutine(CheckStatusAfterEnd());
        }
    }
}

Routine LeagueButtonScript::CheckStatusAfterEnd() {
    co_yield WaitSeconds(1.0);
    LogManager::Debug(LogTags::ChampionsLeague, "CLRank Display > CheckStatusCommand Called");
    ++m_checks;
    // The instance is looked up after the wait, so a league reset during that second does not
    // leave the routine with the old one.
    BackendCaller::Instance().Send({ChampionsLeagueHelper::Instance()->CheckStatusCommandOnTime()});
}

void LeagueButtonScript::OnButtonClicked() {
    Click();
    DialogManager* dialogs = Dialogs();
    if (!dialogs) return;
    if (NetworkHelper::IsThereConnection()) dialogs->ShowLeagueListingDialog(nullptr, false);
    else dialogs->ShowNoConnectionDialog([] {}, WLocalization::Get("LeagueNoConnection"));
}

// ---- Crown rush -------------------------------------------------------------------------

void CrownEventEnterButtonScript::Refresh() {
    CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush();
    // The event counts as over at 0 seconds left, so the button vanishes then and has no finished
    // text.
    const bool show = crown && crown->Duration() > 0;
    SetButtonVisible(show);
    if (show) SetTime(Pretty(crown->Duration()));
}

void CrownEventEnterButtonScript::OnButtonClicked() {
    Click();
    DialogManager* dialogs = Dialogs();
    if (!dialogs || !GeneralEventManager::Instance().CrownRush()) return;
    dialogs->ShowCrownInfoDialog(
        [] {
            // A player in the league goes on to the league level first. If the map has no league
            // page, the next map level's dialog opens instead.
            if (ChampionsLeagueHelper::Instance()->CanPlay() && OpenLeaguePrelevel()) return;
            if (MapManager* map = MapManager::GetCurrentMapManager()) map->OpenNextPreLevelDialog();
        },
        nullptr);
}

// ---- Treasure hunt ----------------------------------------------------------------------

void TreasureEventMapButtonScript::Refresh() {
    TreasureEventHelper* treasure = MetaHelpers::Treasure();
    const bool show = treasure && treasure->IsMapIconActive();
    // Read before the visibility changes, so that the block below can tell a button that has just
    // appeared from one that was there already.
    const bool wasShown = IsButtonVisible();
    SetButtonVisible(show);
    if (!show) return;
    if (!wasShown) {
        // A stop asked for while the button was hidden is carried out now and wins over the claim
        // animation.
        if (stopPending) StopAnimation();
        else if (treasure->CanClaim()) ClaimAnimation();
    }
    const int64_t left = treasure->LeftDuration();
    // With no time left the label is emptied while the button stays, since its visibility depends
    // on IsMapIconActive alone.
    SetTime(left > 0 ? Pretty(left) : "");
}

void TreasureEventMapButtonScript::Play(const char* state) {
    m_state = state;
    // The old tween goes before the scale is reset, or it would write its own scale again on its
    // next step.
    if (m_tween) m_tween->Kill();
    m_tween = nullptr;
    if (!EventButton) return;
    Transform* t = EventButton->transform();
    t->setLocalScale({1, 1, 1});
    if (m_state == kOpenIdle) {
        // Pulses without end, until the next Play call kills it.
        m_tween = Tweens::Scale(t, 1.08f, 0.6f)->SetEase(TweenEase::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    } else if (m_state == kCollect) {
        // Two yoyo loops of half the time each, up and back, so the button is at its normal size
        // again after kCollectSeconds.
        m_tween = Tweens::Scale(t, 1.2f, kCollectSeconds / 2)->SetEase(TweenEase::OutSine)->SetLoops(2, LoopType::Yoyo);
    }
}

TreasureEventMapButtonScript* TreasureEventMapButtonScript::OnMap() { return MapTreasureButton().get(); }

void TreasureEventMapButtonScript::Awake() {
    if (auto* canvas = GetComponentInParent<MapCanvas>()) canvas->TreasureButton = this;
}

void TreasureEventMapButtonScript::ClaimAnimation() { Play(kOpenIdle); }

void TreasureEventMapButtonScript::StopAnimation() {
    // A hidden button cannot be seen stopping, so the request is kept and Refresh replays it once
    // the button appears.
    if (IsButtonVisible()) {
        stopPending = false;
        Play(kStop);
    } else {
        stopPending = true;
    }
}

void TreasureEventMapButtonScript::PlayLevelWin(std::function<void()> onComplete) {
    TreasureEventHelper* treasure = MetaHelpers::Treasure();
    // With a chest ready to claim, the idle pulse starts and onComplete runs at once, before this
    // method returns. Otherwise it runs after the collect animation, so callers must cope with
    // both.
    if (treasure && treasure->CanClaim()) {
        ClaimAnimation();
        if (onComplete) onComplete();
        return;
    }
    Play(kCollect);
    Invoke("levelWin", [onComplete] {
        if (onComplete) onComplete();
    }, kCollectSeconds);
}

void TreasureEventMapButtonScript::OnButtonClicked() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    if (DialogManager* dialogs = Dialogs()) dialogs->ShowTreasureEventChestDetailDialog("mapbutton", nullptr);
}

// ---- Fortune wheel ----------------------------------------------------------------------

void FortuneWheelMapButton::Awake() {
    if (auto* canvas = GetComponentInParent<MapCanvas>()) canvas->FortuneWheelGO = this;
    // Existing components are reused and missing ones added, so the tutorial can raise the button
    // above the rest of the map.
    Canvas = gameObject()->GetComponent<engine::ui::Canvas>();
    if (!Canvas) Canvas = gameObject()->AddComponent<engine::ui::Canvas>();
    CanvasGroup = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (!CanvasGroup) CanvasGroup = gameObject()->AddComponent<engine::ui::CanvasGroup>();
    // Saved before any tutorial changes them; OnButtonClicked puts them back.
    m_savedLayer = Canvas->sortingLayerName();
    m_savedOrder = Canvas->sortingOrder();
    BuildTutorial();
}

void FortuneWheelMapButton::OnDestroy() {
    // A tutorial still up when the map goes gives the map's touches back.
    if (IsTutorialActive())
        if (MapManager* map = MapManager::GetCurrentMapManager()) map->EnableAllTouches();
}

// The overlay: a dark layer over the whole screen that takes the taps behind it, and a note
// beside the button. It is made before the button, so the button draws over it; it stays
// hidden until the tutorial shows.
void FortuneWheelMapButton::BuildTutorial() {
    RectTransform* root = UiFactory::CreateRect("WheelTutorial", transform(), {0, 0}, {0, 0});
    TutorialGO = root->gameObject();
    const float cover = UiFactory::kCoverAnyScreen;
    Image* dim = UiFactory::CreateImage("Dim", root->transform(), "", {0, 0}, {cover, cover}, Color(0, 0, 0, 0.72f));
    dim->setRaycastTarget(true);
    Image* panel = UiFactory::CreateImage("Panel", root->transform(), "UI/Panel", {-250, -40}, {330, 150});
    UiFactory::CreateText("Message", panel->transform(), WLocalization::Get("WheelTutorial"), 26, {0, 0}, {300, 130},
                          TextAnchor::MiddleCenter, UiFactory::DarkText());
    TutorialGO->SetActive(false);
}

void FortuneWheelMapButton::Refresh() {
    FortuneWheelHelper& wheel = FortuneWheelHelper::Instance();
    // Both must hold: at 0 seconds left the button hides even if the wheel would still show it.
    const bool show = wheel.ShouldShowMapButton() && wheel.LeftDuration() > 0;
    SetButtonVisible(show);
    if (show) SetTime(Pretty(wheel.LeftDuration()));
}

void FortuneWheelMapButton::StartOrStopAnimation() { Refresh(); }

void FortuneWheelMapButton::ShowTutorial() {
    FortuneWheelHelper& wheel = FortuneWheelHelper::Instance();
    // Needs a tutorial still due, a free spin to use, a button on the map and an overlay that has
    // not been destroyed. OpenTutorial itself asks only for the last.
    if (!wheel.ShouldShowTutorial() || !wheel.HasFreeSpin() || !wheel.ShouldShowMapButton() || !TutorialGO) return;
    OpenTutorial();
}

void FortuneWheelMapButton::OpenTutorial() {
    if (!TutorialGO) return;
    LogManager::Debug(LogTags::WHEEL, "ExtraButtonsPanel > Show Wheel Of Fortune Tutorial{0}",
                      IsButtonVisible() ? "True" : "False");
    // The map's touches stay off until the tap on the button, or OnDestroy, turns them on again. A
    // new way to close the tutorial must do the same.
    if (MapManager* map = MapManager::GetCurrentMapManager()) map->CancelAllTouches();
    TutorialGO->SetActive(true);
    if (EventButton)
        if (auto* button = EventButton->GetComponent<Button>()) button->setInteractable(true);
    if (Canvas) {
        // Overriding makes the button sort by its own layer and order instead of its parent's,
        // which lifts it to the front layer.
        Canvas->setOverrideSorting(true);
        Canvas->setSortingLayerName("VeryFront");
        Canvas->setSortingOrder(1);
    }
    // Keeps a parent group that is faded or not interactable from affecting the one button the
    // player has to tap.
    if (CanvasGroup) CanvasGroup->setIgnoreParentGroups(true);
}

bool FortuneWheelMapButton::IsTutorialActive() { return TutorialGO && TutorialGO->activeSelf(); }

void FortuneWheelMapButton::OnButtonClicked() {
    // Undoes what OpenTutorial did, before the wheel dialog opens: overlay, sorting, group and map
    // touches.
    if (IsTutorialActive()) {
        TutorialGO->SetActive(false);
        if (Canvas) {
            Canvas->setSortingLayerName(m_savedLayer);
            Canvas->setSortingOrder(m_savedOrder);
            Canvas->setOverrideSorting(false);
        }
        if (CanvasGroup) CanvasGroup->setIgnoreParentGroups(false);
        if (MapManager* map = MapManager::GetCurrentMapManager()) map->EnableAllTouches();
    }
    // The tutorial shows until the first tap, then never again on this map.
    if (TutorialGO) Object::Destroy(TutorialGO.get());
    // From here on IsTutorialActive answers false and OpenTutorial returns at its first test. A
    // tap made before the tutorial was ever shown has the same effect.
    TutorialGO = nullptr;
    Click();
    if (DialogManager* dialogs = Dialogs()) dialogs->ShowFortuneWheelDialog();
}

// ---- Layout -----------------------------------------------------------------------------

void EventButtonColumn::LateUpdate() {
    float y = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
        Transform* child = transform()->GetChild(i);
        auto* button = child->gameObject()->GetComponent<EventMapButton>();
        // A hidden button takes no place, so the ones below move up: with the second of three
        // hidden, the others sit at 0 and -spacing. A child without an EventMapButton keeps its
        // place while it is active.
        if (!child->gameObject()->activeSelf() || (button && !button->IsButtonVisible())) continue;
        if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) rect->setAnchoredPosition({0, y});
        y -= spacing;
    }
}

namespace {
struct ButtonLook {
    const char* disc;
    const char* icon;
};

// A round button as the map's other side buttons are: the event's disc and picture, and under
// it a dark strip with the time left, its text kept inside the strip.
template <class T>
T* AddButton(Transform* column, const std::string& name, ButtonLook look, bool sideColumn) {
    // In a side column the holder is sized as a layout slot; in the columns made here it is just
    // as large as the face.
    const Vector2 slot = sideColumn ? Vector2{EventMapButtons::kSlotWidth, EventMapButtons::kSlotHeight} : Vector2{130, 130};
    RectTransform* holder = UiFactory::CreateRect(name + "Holder", column, {0, 0}, slot);
    // Added before the face exists, so Awake must not use EventButton. The wheel's overlay, built
    // in its Awake, thereby comes before the face among the holder's children.
    auto* script = holder->gameObject()->AddComponent<T>();
    // Matches the hidden face: the slot joins the layout when SetButtonVisible first shows the
    // button.
    if (sideColumn) holder->gameObject()->AddComponent<LayoutElement>()->setIgnoreLayout(true);
    RectTransform* face = UiFactory::CreateRect(name, holder->transform(), {0, 0}, {130, 130});
    Image* disc = UiFactory::CreateImage("Disc", face->transform(), look.disc, {0, 14}, {104, 104});
    auto* b = face->gameObject()->AddComponent<Button>();
    // The disc is the part that takes taps and shows the button's states; icon, strip and text let
    // touches through to it.
    b->setTargetGraphic(disc);
    Image* icon = UiFactory::CreateImage("Icon", disc->transform(), look.icon, {0, 2}, {80, 80});
    icon->setRaycastTarget(false);
    Image* strip = UiFactory::CreateImage("TimeBack", face->transform(), EventMapButtons::kTimeStrip, {0, -46}, {126, 34});
    strip->setRaycastTarget(false);
    face->gameObject()->SetActive(false);
    script->EventButton = face->gameObject();
    script->TimeLeftText = UiFactory::CreateText("TimeLeftText", face->transform(), "", 20, {0, -46}, {118, 30});
    script->TimeLeftText->setFontStyle(FontStyle::Bold);
    script->TimeLeftText->setRaycastTarget(false);
    if (!WLocalization::font_main().empty()) script->TimeLeftText->setFont(WLocalization::font_main());
    // In the left column a shown button counts its slot into the column's height, so the column
    // gathers at the bottom in landscape when its buttons no longer fit.
    if (sideColumn && column->name() == "LeftPanel")
        if (auto* orientation = column->gameObject()->GetComponentInParent<MapUiOrientation>()) {
            // Placed under the face, so it is active only while the button is shown, and a hidden
            // button adds no height.
            RectTransform* size = UiFactory::CreateRect("SlotSize", face->transform(), {0, 0}, slot);
            auto* scaler = size->gameObject()->AddComponent<MapButtonScaler>();
            scaler->PreferredHeight = slot.y;
            scaler->MapUiOrientation = orientation;
            face->gameObject()->AddComponent<LeftPanelButtonAlignment>()->Scaler = scaler;
        }
    Ref<T> ref = script;
    // The handler holds a Ref and tests it, so a click that arrives after the script is gone does
    // nothing.
    b->onClick.Add([ref] {
        if (ref) ref->OnButtonClicked();
    });
    return script;
}

// A gold badge at the disc's upper right with a rank ("#3"); empty text hides nothing, the
// badge shows only while its text does.
Text* AddRankBadge(Transform* face) {
    Transform* disc = face->Find("Disc");
    // Hung on the disc so that it moves with it, or on the face if there is no disc.
    Image* badge = UiFactory::CreateImage("RankBadge", disc ? disc : face, EventMapButtons::kRankBadge, {36, 38}, {62, 34});
    badge->setRaycastTarget(false);
    Text* text = UiFactory::CreateText("OrderText", badge->transform(), "", 20, {0, 0}, {56, 30});
    text->setFontStyle(FontStyle::Bold);
    text->setRaycastTarget(false);
    badge->gameObject()->AddComponent<BadgeFollowsText>()->text = text;
    return text;
}
}  // namespace

void BadgeFollowsText::LateUpdate() {
    const bool on = text && !text->text().empty() && text->gameObject()->activeSelf();
    // Switches the image and not the whole object: an inactive object would get no more LateUpdate
    // calls and take its child text with it, so the badge could never come back.
    if (auto* image = GetComponent<Image>(); image && image->enabled() != on) image->setEnabled(on);
}

void EventMapButtons::AddTo(Transform* canvasRoot) {
    RectTransform* left = UiFactory::CreateRect("EventButtonsLeft", canvasRoot, {0, 0}, {130, 500});
    // Fixed to the top left corner, with the pivot at the top middle so that it hangs down. At 130
    // wide around x 76 it covers 11 to 141; the right column mirrors this.
    left->Set({0, 1}, {0, 1}, {76, -440}, {130, 500});
    left->setPivot({0.5f, 1});
    left->gameObject()->AddComponent<EventButtonColumn>();
    RectTransform* right = UiFactory::CreateRect("EventButtonsRight", canvasRoot, {0, 0}, {130, 500});
    right->Set({1, 1}, {1, 1}, {-76, -440}, {130, 500});
    right->setPivot({0.5f, 1});
    right->gameObject()->AddComponent<EventButtonColumn>();
    AddButtons(canvasRoot, left->transform(), right->transform(), false);
}

void EventMapButtons::AddTo(Transform* canvasRoot, Transform* leftColumn, Transform* rightColumn) {
    // Both columns are needed. If one is missing, the other is not used either and two new ones
    // are made.
    if (!leftColumn || !rightColumn) {
        AddTo(canvasRoot);
        return;
    }
    AddButtons(canvasRoot, leftColumn, rightColumn, true);
}

void EventMapButtons::AddButtons(Transform*, Transform* left, Transform* right, bool sideColumns) {
    LeaguePage::RegisterTemplate();
    // The order of these calls is the order in the columns: tournament above league on the left,
    // then crown, treasure and wheel from the top on the right.
    auto* tournament = AddButton<TournamentButtonScript>(left, "TournamentButton", {kDiscTournament, kIconTournament}, sideColumns);
    tournament->OrderText = AddRankBadge(tournament->EventButton->transform());
    tournament->StarText = UiFactory::CreateText("StarText", tournament->EventButton->transform(), "", 26, {0, 80}, {100, 34},
                                                 TextAnchor::MiddleCenter, Color::FromBytes(255, 214, 60));
    // Hidden until PlayTournamentCollectStarAnimation shows it for the length of the animation.
    tournament->StarText->gameObject()->SetActive(false);
    MapTournamentButton() = tournament;
    auto* league = AddButton<LeagueButtonScript>(left, "LeagueButton", {kDiscLeague, kIconLeague}, sideColumns);
    league->HeaderText = AddRankBadge(league->EventButton->transform());
    MapLeagueButton() = league;
    AddButton<CrownEventEnterButtonScript>(right, "CrownButton", {kDiscCrown, kIconCrown}, sideColumns);
    MapTreasureButton() = AddButton<TreasureEventMapButtonScript>(right, "TreasureButton", {kDiscTreasure, kIconTreasure},
                                                                  sideColumns);
    AddButton<FortuneWheelMapButton>(right, "WheelButton", {kDiscWheel, kIconWheel}, sideColumns);
}

}  // namespace tamrik
