/*
 * Builds the panel shown before a level, arranges it for one request and carries the player's
 * booster choices to the play action. The choices live in WMetaData's static fields, not in the
 * dialog: ArrangePopup copies them in from the request, the booster buttons change them, and
 * CurrentRequest copies them out so that another dialog can open in between and bring this one
 * back unchanged. Create builds and wires the widgets, ArrangePopup fills them, and Reset clears
 * them for the next use. A press on Play checks the lives, the replay warning and the advert, in
 * that order, before ConfirmPlay runs the OK actions.
 */
#include "ui/PrelevelDialogScript.h"

#include <algorithm>

#include "app/PindleGame.h"
#include "app/ShellLinks.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/OnceDataHelper.h"
#include "engine/tween/Tweens.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/LevelLinks.h"
#include "level/WGameSettings.h"
#include "level/WMetaData.h"
#include "level_features/AdvertBridge.h"
#include "level_features/WHUD.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/SharedImageLibrary.h"

namespace tamrik {

using namespace engine;
using engine::ui::UiFactory;

namespace {
// Does nothing for a null object or one already in the wanted state, so SetActive is called just
// for a change. It looks at the object's own flag, not at whether its parents are active.
void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
// Shows or hides the object that a component sits on; an empty reference is ignored, so callers
// need not test their optional widgets.
template <typename T>
void Show(const Ref<T>& c, bool on) {
    if (c) Show(c->gameObject(), on);
}
// A plain function wins over the template for a Ref<GameObject>, which is passed on as the object
// itself.
void Show(const Ref<GameObject>& go, bool on) { Show(go.get(), on); }

// A booster's count on its button: "+" for none.
std::string CountText(int count) { return count > 0 ? std::to_string(count) : "+"; }

// Picks the goal picture in steps: the shared library's sprite for the type, then the library's
// clear-all picture for a level without a type, then the picture named by the HUD's clock. The
// result is null when there is neither a library sprite nor a HUD, and callers must allow for
// that.
SpritePtr LevelTypeSprite(LevelType type) {
    if (SharedImageLibrary* library = SharedImageLibrary::Instance()) {
        if (SpritePtr s = library->GetSpriteByLevelType(type)) return s;
        // A level without a type of its own is cleared like a clear-all level, as its header shows.
        if (type == LevelType::NONE && library->DestoryAllType) return library->DestoryAllType;
    }
    const WHUD* hud = WHUD::instance();
    if (!hud) return nullptr;
    switch (type) {
        case LevelType::TIMED: return Sprites::TryLoad(hud->clock.LevelTypeTimed);
        case LevelType::DRAGONFLY: return Sprites::TryLoad(hud->clock.LevelTypeRelease);
        case LevelType::VADUVOR: return Sprites::TryLoad(hud->clock.LevelTypeVaduvor);
        default: return Sprites::TryLoad(hud->clock.LevelTypeClear);
    }
}
}  // namespace

namespace {
constexpr float kPanelHeight = 800.0f;
// The start boosters, the advert booster and the mainland group share this height, so whichever of
// them the edition shows stand on one line.
constexpr float kBoosterY = -50.0f;

// The level's number, its stars, the goal (the level type's picture and what the level asks
// for) and the crown stage.
void AddTitleAndGoal(PrelevelDialogScript& script, GameObject* dialog) {
    script.LevelNoText = DialogPanel::AddText(dialog, "LevelNoText", "", 56, {0, 322}, {560, 80}, true);
    // The stars stand at x -78, 0 and 78, the middle one 10 higher than its neighbours.
    for (int i = 0; i < 3; ++i)
        script.StarImages[size_t(i)] =
            DialogPanel::AddImage(dialog, "Star" + std::to_string(i + 1), "UI/StarEmpty", {float(i - 1) * 78.0f, i == 1 ? 250.0f : 240.0f}, {70, 70});
    // The goal: the level type's picture, and beside it what the level asks for.
    script.LevelType = DialogPanel::AddImage(dialog, "LevelType", "UI/LevelTypeClear", {-215, 148}, {88, 88});
    script.GoalText = DialogPanel::AddText(dialog, "GoalText", "", 30, {50, 148}, {400, 96});
    script.GoalText->setAlignment(engine::TextAnchor::MiddleLeft);
    // The goal's wording varies in length: it is set at 30 and may shrink to 20 to fit its box.
    script.GoalText->setResizeTextForBestFit(true);
    script.GoalText->setResizeTextMinSize(20);
    // The crown stage: one crown (of the stage's metal) beside the event's name.
    script.CrownText = DialogPanel::AddText(dialog, "CrownText", "", 30, {50, 66}, {400, 50});
    script.CrownText->setAlignment(engine::TextAnchor::MiddleLeft);
    for (int i = 0; i < 3; ++i) {
        // The crowns of the three stages, in bronze, silver and gold (drawn with the map's art).
        const std::string art = "Map/Crown" + std::to_string(i + 1);
        // All three crowns lie on the same spot, so no more than one may show at a time;
        // ShowCrownStage sees to that. Where the crown art is not found, a star takes its place.
        script.CrownSprites[size_t(i)] = DialogPanel::AddImage(dialog, "Crown" + std::to_string(i + 1),
                                                               Sprites::Exists(art) ? art : "UI/Star", {-215, 66}, {72, 48});
    }
}

// The parts of one start booster's slot, as the script keeps them.
struct StartBoosterSlot {
    // The members are references to the script's own fields, so AddStartBooster fills the script
    // directly. A slot is meant for the length of that call and must not be kept beyond the
    // script's life.
    Ref<ui::Button>& button;
    Ref<ui::Text>& count;
    Ref<GameObject>& selected;
    Ref<GameObject>& locked;
};

// A start booster's button: its picture, its count on a badge, the chosen mark and the locked
// look.
void AddStartBooster(GameObject* dialog, const std::string& name, InventoryItemType type, float x, StartBoosterSlot slot) {
    slot.button = DialogPanel::AddButton(dialog, name, "", {x, kBoosterY}, {150, 150}, "UI/Button");
    // Everything made below hangs under the button itself. ArrangeBoosterBar counts on this: it
    // hides or shows a booster's parts by walking the button's children.
    Transform* t = slot.button->transform();
    ui::Image* icon = UiFactory::CreateImage("Icon", t, "", {0, 10}, {100, 100});
    icon->setSprite(SharedImageLibrary::ItemPicture(type));
    // The count (or "+") on a small red badge at the button's corner, where it reads at once.
    ui::Image* badge = UiFactory::CreateImage("CountBadge", t, "UI/ButtonRed", {50, -50}, {64, 48});
    slot.count = UiFactory::CreateText("Count", badge->transform(), "+", 30, {0, 1}, {56, 42}, engine::TextAnchor::MiddleCenter,
                                       Color::white());
    slot.count->setFontStyle(engine::FontStyle::Bold);
    slot.count->setResizeTextForBestFit(true);
    slot.count->setResizeTextMinSize(16);
    slot.selected = UiFactory::CreateImage("Selected", t, "UI/Star", {50, 50}, {48, 48})->gameObject();
    slot.selected->SetActive(false);
    // The locked look: the booster's picture dimmed under a padlock, and the level that opens it.
    GameObject* lock = UiFactory::CreateRect("Locked", t, {0, 0}, {150, 150})->gameObject();
    ui::Image* dim = UiFactory::CreateImage("Icon", lock->transform(), "", {0, 14}, {92, 92}, Color(1, 1, 1, 0.45f));
    dim->setSprite(SharedImageLibrary::ItemPicture(type));
    UiFactory::CreateImage("Padlock", lock->transform(), "UI/Lock", {34, 38}, {58, 58});
    // ArrangeBoosterBar finds this text by the name "UnlockLevel" and writes the level into it; a
    // new name here must be changed there too, or the label stays empty.
    ui::Text* level = UiFactory::CreateText("UnlockLevel", lock->transform(), "", 26, {0, -46}, {128, 36},
                                            engine::TextAnchor::MiddleCenter, Color::white());
    level->setFontStyle(engine::FontStyle::Bold);
    level->setResizeTextForBestFit(true);
    level->setResizeTextMinSize(16);
    level->gameObject()->AddComponent<ui::Shadow>()->setEffectDistance({0, -2});
    lock->SetActive(false);
    slot.locked = lock;
}

// The advert booster's slot beside the start boosters, the mainland edition's three advert
// boosters and its booster information button; the edition decides which of them show.
void AddAdvertBoosters(PrelevelDialogScript& script, GameObject* dialog) {
    constexpr float kPitch = PrelevelDialogScript::kBoosterPitch;
    // This is the third place of a full row; CentreBoosterSlots moves the row when ArrangePopup
    // knows whether the advert booster shows.
    script.WatchAdsButton = DialogPanel::AddButton(dialog, "WatchAdsButton", "", {kPitch, kBoosterY}, {150, 150}, "UI/Button");
    script.WatchAdsElement = script.WatchAdsButton->gameObject();
    script.WatchAdsBoosterImage =
        UiFactory::CreateImage("WatchAdsBoosterImage", script.WatchAdsButton->transform(), "", {0, 10}, {100, 100});
    // The mark's visibility is settled by RefreshBoosterSelection, from
    // WMetaData::HasWatchAdsBooster.
    script.WatchAdsSelected =
        UiFactory::CreateImage("WatchAdsSelected", script.WatchAdsButton->transform(), "UI/Star", {50, 50}, {48, 48})
            ->gameObject();
    // The mainland edition's advert boosters stand where the start boosters stand elsewhere.
    script.WatchAdsBoosterGroup = UiFactory::CreateRect("WatchAdsBoosterGroup", DialogPanel::TopSection(dialog), {0, kBoosterY},
                                                        {520, 160})
                                      ->gameObject();
    const char* advertIcons[3] = {"Level/Chakra/SpeedUp", "Level/Booster/SlowMarker", "Level/Booster/Revive"};
    PrelevelDialogScript* self = &script;
    for (int k = 0; k < 3; ++k) {
        ui::Button* b = UiFactory::CreateButton("WatchAdsBooster" + std::to_string(k + 1), script.WatchAdsBoosterGroup->transform(),
                                                "", {float(k - 1) * 170.0f, 0}, {150, 150}, "UI/Button");
        UiFactory::CreateImage("Icon", b->transform(), advertIcons[k], {0, 10}, {90, 90});
        script.WatchAdsBoosterTexts[size_t(k)] =
            UiFactory::CreateText("Text", b->transform(), WLocalization::Get("FreeBooster"), 26, {0, -52}, {140, 40},
                                  engine::TextAnchor::MiddleCenter, UiFactory::DarkText());
        script.WatchAdsBoosterMarks[size_t(k)] = UiFactory::CreateImage("Selected", b->transform(), "UI/Star", {50, 50}, {48, 48})->gameObject();
        script.WatchAdsBoosterMarks[size_t(k)]->SetActive(false);
        script.WatchAdsBoosterButtons[size_t(k)] = b;
        // k is captured by value, as the loop has ended long before a press comes. The handler
        // passes k + 1 because WatchAdsAddBooster numbers the boosters from 1 to 3, while the
        // arrays count from 0.
        PrelevelDialogScript::Wire(b, [self, k] { self->WatchAdsButtonTapped(k + 1); });
    }
    script.BoosterInfoButton = DialogPanel::AddButton(dialog, "BoosterInfoButton", "?", {250, kBoosterY + 100}, {64, 64}, "UI/ButtonBlue");
    // The edition decides the booster area.
    for (const Ref<ui::Button>& b : {script.TntButton, script.RotorButton})
        Show(b, !WGameSettings::isMainland);
    // The group covers the same row as the start boosters, so it shows exactly when they are
    // hidden.
    Show(script.WatchAdsBoosterGroup.get(), WGameSettings::isMainland);
    Show(script.BoosterInfoButton, WGameSettings::isMainland);
}

void AddPlayAndClose(PrelevelDialogScript& script, GameObject* dialog) {
    script.PlayButton = DialogPanel::AddButton(dialog, "PlayButton", WLocalization::Get("Play"), {-130, -280},
                                               {250, 110}, "UI/Button");
    // This icon tells the player that an advert comes before the level; RefreshBoosterSelection
    // shows it while the advert booster is chosen.
    script.PlayButtonAdsIcon =
        UiFactory::CreateImage("AdsIcon", script.PlayButton->transform(), "UI/Star", {100, 40}, {40, 40})->gameObject();
    script.CloseButton = DialogPanel::AddButton(dialog, "CloseButton", WLocalization::Get("Close"), {130, -280},
                                                {250, 110}, "UI/ButtonOrange");
}

// The replay warning lies over the panel and closes on its own button, which is returned.
ui::Button* AddReplayWarning(PrelevelDialogScript& script, GameObject* dialog) {
    ui::Image* warning = DialogPanel::AddImage(dialog, "WarningPanel", "UI/Panel", {0, 0}, {580, 420});
    script.WarningPanel = warning->gameObject();
    script.WarningMessage = UiFactory::CreateText("WarningMessage", warning->transform(), "", 32, {0, 60}, {520, 240},
                                                  engine::TextAnchor::MiddleCenter, UiFactory::DarkText());
    ui::Button* warningClose = UiFactory::CreateButton("WarningCloseButton", warning->transform(),
                                                       WLocalization::Get("Ok"), {0, -130}, {220, 96}, "UI/Button");
    script.WarningPanel->SetActive(false);
    // The button is handed back because the script has no field for it; Create wires it to
    // TournamentWarningCloseButtonClicked.
    return warningClose;
}

// The booster tutorial: the mask darkens the screen; the start boosters are brought above it
// while it shows. Its message closes on an OK, which is returned.
ui::Button* AddBoosterTutorial(PrelevelDialogScript& script, GameObject* dialog) {
    // The mask is far larger than the panel so that it darkens what lies around it too. It starts
    // inactive and fully transparent, ready for ArrangeForBoosterTutorial to fade it in.
    script.TutorMask = UiFactory::CreateImage("TutorMask", DialogPanel::TopSection(dialog), "", {0, 0}, {4000, 4000});
    script.TutorMask->setColor(Color(0.02f, 0.02f, 0.06f, 0.0f));
    script.TutorMask->gameObject()->SetActive(false);
    ui::Image* message = DialogPanel::AddImage(dialog, "TutorialBoosterMessagePanel", "UI/Panel", {0, 8}, {560, 200});
    // Both fields name the same object: one is used to show and hide the tutorial, the other gives
    // WatchAdsButtonTapped a place for its alert.
    script.TutorialBoosterPanel = message->gameObject();
    script.TutorialBoosterMessagePanel = message->gameObject();
    message->rectTransform()->setAnchoredPosition({0, 250});
    UiFactory::CreateText("Message", message->transform(), WLocalization::Get("tutorial_prelevel_booster"), 30, {0, 30},
                          {520, 110}, engine::TextAnchor::MiddleCenter, UiFactory::DarkText());
    ui::Button* tutorialOk = UiFactory::CreateButton("TutorialOkButton", message->transform(),
                                                     WLocalization::Get("tutorial_ok"), {0, -55}, {200, 80}, "UI/Button");
    script.TutorialBoosterPanel->SetActive(false);
    return tutorialOk;
}
}  // namespace

// The handlers wired here hold the raw script pointer and must not outlive the dialog. The level,
// the stars and the choices are not known yet, so the panel is not ready to show until
// ArrangePopup has run.
PrelevelDialogScript* PrelevelDialogScript::Create() {
    GameObject* dialog = DialogPanel::Create("PrelevelDialog", {620, kPanelHeight});
    auto* script = dialog->AddComponent<PrelevelDialogScript>();
    AddTitleAndGoal(*script, dialog);
    AddStartBooster(dialog, "TntButton", InventoryItemType::StartBomb, -kBoosterPitch,
                    {script->TntButton, script->TntCountText, script->TntSelected, script->TntLocked});
    AddStartBooster(dialog, "RotorButton", InventoryItemType::StartRocket, 0,
                    {script->RotorButton, script->RotorCountText, script->RotorSelected, script->RotorLocked});
    // This must follow both AddStartBooster calls: it shows or hides their buttons by edition, and
    // on references still empty that would silently do nothing.
    AddAdvertBoosters(*script, dialog);
    AddPlayAndClose(*script, dialog);
    ui::Button* warningClose = AddReplayWarning(*script, dialog);
    ui::Button* tutorialOk = AddBoosterTutorial(*script, dialog);

    Wire(script->TntButton.get(), [script] { script->TntBoosterButtonTapped(); });
    Wire(script->RotorButton.get(), [script] { script->RotorBoosterButtonTapped(); });
    Wire(script->WatchAdsButton.get(), [script] { script->WatchAdsButtonTapped(); });
    Wire(script->BoosterInfoButton.get(), [script] { script->BoosterInfoButtonTapped(); });
    Wire(script->PlayButton.get(), [script] { script->PlayButtonClicked(); });
    Wire(script->CloseButton.get(), [script] { script->CancelClicked(); });
    Wire(warningClose, [script] { script->TournamentWarningCloseButtonClicked(); });
    Wire(tutorialOk, [script] { script->ArrangeForBoosterTutorial(false); });
    // The resting position and scale are noted while the panel is untouched, because Reset puts
    // them back after a tween that may have been stopped halfway.
    if (Transform* top = DialogPanel::TopSection(dialog)) {
        script->m_topSectionHome = top->localPosition();
        script->m_topSectionScale = top->localScale();
    }
    return script;
}

void PrelevelDialogScript::ExecuteBeforeDestory() {
    LogManager::Debug(LogTags::DIALOG, "PrelevelDialogScript > Execute Before Destroy");
}

// Brings a used panel back to its state before ArrangePopup. The tutorial's wait is stopped first,
// since it could otherwise end later and put the tutorial over the next level's panel.
// m_cycleStarted is left alone on purpose of the running picture loop, which goes on with the same
// image and must not be started twice.
void PrelevelDialogScript::Reset() {
    StopRoutine(m_tutorialWait);
    m_tutorialWait = {};
    ReopenForReuse();
    m_request = PrelevelRequest{};
    m_manager = nullptr;
    m_onMap = false;
    m_stars = 0;
    // The choices are static and outlive the dialog. They are cleared before
    // ArrangeForBoosterTutorial below, which redraws the marks from them.
    WMetaData::SelectedInGameBoosters.clear();
    WMetaData::HasWatchAdsBooster = false;
    WMetaData::HasWatchAdsBooster1 = WMetaData::HasWatchAdsBooster2 = WMetaData::HasWatchAdsBooster3 = false;
    if (auto* canvas = gameObject()->GetComponent<ui::Canvas>()) canvas->setEnabled(true);
    if (Transform* top = DialogPanel::TopSection(gameObject())) {
        // The tween has to be stopped before the values are set, or its next step would move the
        // section away again.
        Tweens::Kill(top);
        top->setLocalPosition(m_topSectionHome);
        top->setLocalScale(m_topSectionScale);
    }
    // The booster tutorial's wait and the replay warning switch presses off; both are closed.
    for (const Ref<ui::Button>& b : {PlayButton, CloseButton, TntButton, RotorButton, WatchAdsButton})
        if (b) b->setInteractable(true);
    // RefreshBoosterSelection switches off an advert booster once it is earned; a new use of the
    // panel needs it pressable again.
    for (const Ref<ui::Button>& b : WatchAdsBoosterButtons)
        if (b) b->setInteractable(true);
    // This has to come after the buttons are switched on above: it runs ArrangeBoosterBar, which
    // switches off the start boosters that are still locked. The other way round, a locked booster
    // would take presses.
    ArrangeForBoosterTutorial(false);
    ShowWarning(false);
    if (WarningMessage) WarningMessage->setText("");
    // The marks are hidden directly because RefreshBoosterSelection skips a button that takes no
    // presses and would leave its mark as it was.
    Show(TntSelected, false);
    Show(RotorSelected, false);
    Show(WatchAdsSelected, false);
    Show(PlayButtonAdsIcon, false);
    for (const Ref<GameObject>& mark : WatchAdsBoosterMarks) Show(mark, false);
}

// Chooses the text key of the warning before a replay; an empty key means that there is none.
// While a tournament runs the stars decide, and the digit in the key is 3 minus the stars: 2 stars
// with the old-level warning give "OldLevelChallengeTour1". No stars give no key then, even with
// the old-level warning.
std::string PrelevelDialogScript::ReplayWarningKey(bool tournamentRunning, bool oldLevelWarning, int stars) {
    if (!tournamentRunning) return oldLevelWarning ? "OldLevelChallenge" : "";
    switch (stars) {
        case 1: return oldLevelWarning ? "OldLevelChallengeTour2" : "TourTutor2";
        case 2: return oldLevelWarning ? "OldLevelChallengeTour1" : "TourTutor1";
        case 3: return oldLevelWarning ? "OldLevelChallengeTourAny" : "TourTutorAny";
        default: return "";
    }
}

// A booster opens as soon as the level before its own is won. With an unlock level of 9, a highest
// win of 7 is below 8 and keeps it locked; a win of 8 opens it.
bool PrelevelDialogScript::IsBoosterLocked(int unlockLevel, int highestWon) { return highestWon < unlockLevel - 1; }

// The level must be both the rocket's unlock level and the next one to win, so IsBoosterLocked is
// already false for the rocket when the tutorial points at it. The mainland edition is left out,
// as it hides the start boosters.
bool PrelevelDialogScript::ShowsBoosterTutorial(int level, int highestWon, bool onMap, bool alreadyShown, bool mainland) {
    return level == WGameSettings::BoosterStartRocketUnlockLevel && level == highestWon + 1 && onMap && !alreadyShown &&
           !mainland;
}

// Holds the panel still for the delay and then shows the tutorial, which sets anew which buttons
// take presses. If the routine is stopped during the wait nothing here switches the buttons on
// again; Reset does that.
Routine PrelevelDialogScript::WaitAndShowBoosterTutorial() {
    // Nothing on the panel takes a press until the tutorial is up.
    for (const Ref<ui::Button>& b : {PlayButton, CloseButton, TntButton, RotorButton, WatchAdsButton})
        if (b) b->setInteractable(false);
    co_yield engine::WaitSeconds(kBoosterTutorialDelay);
    ArrangeForBoosterTutorial(true);
}

// Puts the tutorial up or takes it away. Reset calls it with false even when no tutorial was
// shown, so the hiding side must work from any state.
void PrelevelDialogScript::ArrangeForBoosterTutorial(bool shown) {
    m_boosterTutorialShown = shown;
    // Under the tutorial only the start boosters and the tutorial's own OK take presses.
    for (const Ref<ui::Button>& b : {PlayButton, CloseButton, WatchAdsButton})
        if (b) b->setInteractable(!shown);
    // The start boosters take presses as their locks allow, their marks as chosen.
    ArrangeBoosterBar();
    // This has to follow ArrangeBoosterBar, which shows all children of an unlocked button, the
    // chosen mark and the count badge alike; the refresh then hides the one that does not apply.
    RefreshBoosterSelection();
    if (TutorMask) {
        TutorMask->gameObject()->SetActive(shown);
        if (shown) {
            // Drawn in tree order: the mask over the panel, the boosters and the message over it.
            TutorMask->transform()->SetAsLastSibling();
            for (const Ref<ui::Button>& b : {TntButton, RotorButton})
                if (b) b->transform()->SetAsLastSibling();
            // The tween runs on over later frames, so its functions hold their own reference and
            // test it at each step; once the mask is gone they do nothing.
            Ref<ui::Image> mask = TutorMask;
            Tweens::To([mask] { return mask ? mask->color().a : 0.0f; },
                       [mask](float a) {
                           if (!mask) return;
                           Color c = mask->color();
                           c.a = a;
                           mask->setColor(c);
                       },
                       0.8f, kBoosterTutorialFade)
                ->SetTarget(mask->transform());
        } else {
            // The mask goes back to fully transparent, so the next tutorial fades in from nothing
            // instead of starting dark.
            Color c = TutorMask->color();
            c.a = 0.0f;
            TutorMask->setColor(c);
        }
    }
    if (TutorialBoosterPanel) {
        TutorialBoosterPanel->SetActive(shown);
        if (shown) {
            TutorialBoosterPanel->transform()->SetAsLastSibling();
            // The message starts at a fifth of its size and grows to full size in the same time as
            // the mask's fade.
            TutorialBoosterPanel->transform()->setLocalScale({0.2f, 0.2f, 1.0f});
            Tweens::Scale(TutorialBoosterPanel->transform(), 1.0f, kBoosterTutorialFade)->SetTarget(TutorialBoosterPanel->transform());
        }
    }
    // The replay warning stays above everything when it shows later.
    if (!shown && WarningPanel) WarningPanel->transform()->SetAsLastSibling();
}

// Fills the panel for one request. The choices must be in WMetaData before the booster bar and the
// marks are drawn, since both are followed by reads of those fields, and the tutorial is decided
// last, when the rest stands.
void PrelevelDialogScript::ArrangePopup(DialogManager* manager, PrelevelRequest request, bool onMap) {
    m_manager = manager;
    m_onMap = onMap;
    const int level = request.level;
    // The count is held to 0 to 3, the range that the three star images and ReplayWarningKey work
    // with.
    m_stars = std::clamp(LevelHelper::Instance().GetLevelEntity(level).Stars, 0, 3);
    LogManager::Debug(LogTags::DIALOG, "PrelevelDialogScript > Arrange Popup: Current Level:{0} | Star No:{1} | Level No:{2} ",
                      level, m_stars, level);
    // The parameter is moved from here, so the code below must use m_request or the level copied
    // above.
    m_request = std::move(request);
    AddOkAction(m_request.play);
    AddCancelAction(m_request.cancel);
    ShowLevelTitle();
    ShowStars();
    ShowCrownStage();
    // A dialog that comes back from the shop, the booster information or the lives dialog gets its
    // earlier choices from the request; a fresh request brings its own starting choices.
    WMetaData::SelectedInGameBoosters = m_request.boosters;
    WMetaData::HasWatchAdsBooster = m_request.watchAdsBooster;
    WMetaData::HasWatchAdsBooster1 = m_request.watchAdsBoosters[0];
    WMetaData::HasWatchAdsBooster2 = m_request.watchAdsBoosters[1];
    WMetaData::HasWatchAdsBooster3 = m_request.watchAdsBoosters[2];
    ArrangeBoosterBar();
    RefreshBoosterSelection();
    ShowWarning(false);
    // Levels below 30 have no advert booster.
    const bool advert = level >= kAdvertBoosterLevel && !WGameSettings::isMainland;
    Show(WatchAdsElement, advert);
    // A request may carry the advert booster as chosen. Without its slot the player could not take
    // it back, and Play would still ask for an advert, so the choice is dropped.
    if (!advert) WMetaData::HasWatchAdsBooster = false;
    CentreBoosterSlots(advert);
    // The picture loop is started once for the dialog object; a second loop on the same image
    // would change the pictures out of step.
    if (advert && !m_cycleStarted) {
        m_cycleStarted = true;
        Task(AdvertImageCycle(WatchAdsBoosterImage));
    }
    // The marks are drawn again because the advert choice may just have been dropped, which also
    // takes the icon off the Play button.
    RefreshBoosterSelection();
    OnceDataHelper& once = OnceDataHelper::Instance();
    if (ShowsBoosterTutorial(level, LevelHelper::Instance().GetHighestLevelUserWon(), m_onMap,
                             once.IsCompleted(OnceDataHelper::KeyTutorialPrelevel), WGameSettings::isMainland)) {
        LogManager::Debug(LogTags::TUTORIAL, "Prelevel Booster Tutorial Showed");
        // The wait starts after ShowWarning(false), which switches Play and Close on; in the
        // opposite order the presses that the wait holds back would be let through.
        m_tutorialWait = StartRoutine(WaitAndShowBoosterTutorial());
        // The tutorial counts as seen when its wait begins, not when its OK is pressed, so closing
        // the dialog early does not bring it back.
        once.CompleteKey(OnceDataHelper::KeyTutorialPrelevel);
    }
}

// The start boosters and, when it shows, the advert booster stand in one row centred on the
// panel, a slot's pitch apart.
void PrelevelDialogScript::CentreBoosterSlots(bool advert) {
    std::vector<ui::Button*> slots;
    for (const Ref<ui::Button>& b : {TntButton, RotorButton, advert ? WatchAdsButton : Ref<ui::Button>()})
        if (b) slots.push_back(b.get());
    // The first slot lies half the row's width left of the middle: three slots stand at -1, 0 and
    // 1 pitch, two at -0.5 and 0.5. The height of each slot is kept as it is.
    const float first = -kBoosterPitch * float(slots.size() - 1) * 0.5f;
    for (size_t i = 0; i < slots.size(); ++i)
        if (auto* rect = slots[i]->GetComponent<ui::RectTransform>())
            rect->setAnchoredPosition({first + kBoosterPitch * float(i), rect->anchoredPosition().y});
}

void PrelevelDialogScript::ShowLevelTitle() {
    const bool league = WMetaData::levelProgressType == LevelProgressType::League;
    if (LevelNoText) {
        if (league) {
            // In the league the title carries the stage instead of the level; without league data
            // it shows stage 0.
            const std::optional<LeagueLevel> stage = LevelLinks::Meta().League();
            LevelNoText->setText(WLocalization::Get("Stage") + " " + std::to_string(stage ? stage->StageNumber : 0));
        } else {
            std::string title = WLocalization::Get("Level");
            // Some translations may end in a space of their own; one is added just when it is
            // missing, and the test for an empty word keeps back() valid.
            if (!title.empty() && title.back() != ' ') title += ' ';
            LevelNoText->setText(title + std::to_string(m_request.level));
        }
    }
    // The type is written with its namespace because the script's image field LevelType hides the
    // enum's name inside the class.
    const tamrik::LevelType type = WMetaData::GetLevelType(m_request.level);
    if (LevelType) {
        const SpritePtr sprite = LevelTypeSprite(type);
        if (sprite) LevelType->setSprite(sprite);
        // Without a sprite the picture is hidden rather than left with the one of an earlier
        // level.
        Show(LevelType, sprite != nullptr);
    }
    if (GoalText) GoalText->setText(DialogManager::GoalDescription(type));
}

void PrelevelDialogScript::ShowStars() {
    // With 2 stars, images 0 and 1 get the full star and image 2 the empty one.
    for (size_t i = 0; i < StarImages.size(); ++i)
        if (StarImages[i]) StarImages[i]->setSprite(Sprites::TryLoad(int(i) < m_stars ? "UI/Star" : "UI/StarEmpty"));
}

void PrelevelDialogScript::ShowCrownStage() {
    // No running event counts as stage 0, which hides the crowns and the name. Stage 2 shows the
    // crown at index 1, as the sprites count from 0.
    const std::optional<CrownRushState> crown = ShellLinks::Meta().CrownRush();
    const int stage = crown ? crown->stage : 0;
    for (size_t i = 0; i < CrownSprites.size(); ++i) Show(CrownSprites[i], stage > 0 && int(i) == stage - 1);
    Show(CrownText, stage > 0);
    if (CrownText && stage > 0) CrownText->setText(WLocalization::Get("CrownRush"));
}

// Draws counts and locks from the inventory and the highest level won. It shows an unlocked button
// in its unchosen look, so RefreshBoosterSelection must run after it to bring the chosen marks
// back.
void PrelevelDialogScript::ArrangeBoosterBar() {
    InventoryHelper& inventory = InventoryHelper::Instance();
    const int bombs = inventory.GetItemAmount(InventoryItemType::StartBomb);
    const int rockets = inventory.GetItemAmount(InventoryItemType::StartRocket);
    if (TntCountText) TntCountText->setText(CountText(bombs));
    if (RotorCountText) RotorCountText->setText(CountText(rockets));
    const int highestWon = LevelHelper::Instance().GetHighestLevelUserWon();
    // The locked look is optional: the mainland advert boosters pass none and appear as a bare
    // grey button while locked.
    auto lock = [highestWon](const Ref<ui::Button>& button, const std::string& name, int unlockLevel,
                             const Ref<GameObject>& lockedLook = nullptr) {
        if (!button) return;
        const bool locked = IsBoosterLocked(unlockLevel, highestWon);
        LogManager::Debug(LogTags::BOOSTER, "Booster Manager > Booster:{0} is Locked {1}", name, locked);
        // The press state doubles as the sign of a lock: RefreshBoosterSelection reads it and
        // leaves a button that takes no presses untouched.
        button->setInteractable(!locked);
        Transform* t = button->transform();
        // The locked look is itself one of these children and gets the wrong state here, so it is
        // set again after the loop. Moving that call above the loop would show it on open boosters
        // and hide it on locked ones.
        for (int i = 0; i < t->childCount(); ++i) Show(t->GetChild(i)->gameObject(), !locked);
        if (ui::Image* image = button->gameObject()->GetComponent<ui::Image>())
            image->setSprite(Sprites::TryLoad(locked ? "UI/ButtonGrey" : "UI/Button"));
        // A locked booster says when it opens: the level that unlocks it.
        Show(lockedLook, locked);
        if (locked && lockedLook)
            if (Transform* text = lockedLook->transform()->Find("UnlockLevel"))
                if (auto* label = text->gameObject()->GetComponent<ui::Text>()) {
                    std::string title = WLocalization::Get("Level");
                    if (!title.empty() && title.back() != ' ') title += ' ';
                    label->setText(title + std::to_string(unlockLevel));
                }
    };
    if (WGameSettings::isMainland) {
        // The advert boosters all open with the bomb's level, and so does their information.
        for (size_t k = 0; k < 3; ++k)
            lock(WatchAdsBoosterButtons[k], "WatchAdsBooster" + std::to_string(k + 1), WGameSettings::BoosterStartBombUnlockLevel);
        Show(BoosterInfoButton, !IsBoosterLocked(WGameSettings::BoosterStartBombUnlockLevel, highestWon));
        // The start boosters are hidden in this edition, so their locks need no drawing.
        return;
    }
    lock(TntButton, InventoryItemTypeName(InventoryItemType::StartBomb), WGameSettings::BoosterStartBombUnlockLevel,
         TntLocked);
    lock(RotorButton, InventoryItemTypeName(InventoryItemType::StartRocket), WGameSettings::BoosterStartRocketUnlockLevel,
         RotorLocked);
}

bool PrelevelDialogScript::Chosen(InventoryItemType type) const {
    const auto& list = WMetaData::SelectedInGameBoosters;
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Redraws the marks, badges and button pictures from WMetaData and changes no choice itself. Each
// handler that changes a choice and keeps the panel open calls it afterwards.
void PrelevelDialogScript::RefreshBoosterSelection() {
    const bool tnt = Chosen(InventoryItemType::StartBomb), rotor = Chosen(InventoryItemType::StartRocket);
    auto mark = [](const Ref<ui::Button>& button, const Ref<GameObject>& selected, const Ref<ui::Text>& count,
                   bool chosen) {
        // A locked booster is skipped: ArrangeBoosterBar has hidden its parts, and showing the
        // count badge here would lay it over the padlock.
        if (!button || !button->interactable()) return;
        Show(selected, chosen);
        if (count) Show(count->transform()->parent()->gameObject(), !chosen);  // the count's badge
        if (ui::Image* image = button->gameObject()->GetComponent<ui::Image>())
            image->setSprite(Sprites::TryLoad(chosen ? "UI/ButtonBlue" : "UI/Button"));
    };
    mark(TntButton, TntSelected, TntCountText, tnt);
    mark(RotorButton, RotorSelected, RotorCountText, rotor);
    Show(WatchAdsSelected, WMetaData::HasWatchAdsBooster);
    Show(PlayButtonAdsIcon, WMetaData::HasWatchAdsBooster);
    const bool earned[3] = {WMetaData::HasWatchAdsBooster1, WMetaData::HasWatchAdsBooster2, WMetaData::HasWatchAdsBooster3};
    for (size_t k = 0; k < 3 && WGameSettings::isMainland; ++k) {
        const ui::Button* b = WatchAdsBoosterButtons[k].get();
        // An earned booster takes no presses either, so a disabled button alone does not mean a
        // lock; testing earned first keeps its mark shown.
        if (!b || (!earned[k] && !b->interactable())) continue;  // locked: its children stay hidden
        Show(WatchAdsBoosterMarks[k], earned[k]);
        Show(WatchAdsBoosterTexts[k], !earned[k]);
        // The press is switched off so that no second advert is watched for a booster the player
        // already has.
        if (earned[k]) WatchAdsBoosterButtons[k]->setInteractable(false);
    }
    LogManager::Debug(LogTags::DIALOG, "PrelevelDialogScript > Tnt Selected:{0} | Rotor Selected:{1} | Watch Ads Selected:{2} ",
                      tnt, rotor, WMetaData::HasWatchAdsBooster);
}

// A press takes a chosen booster back, chooses one that is in stock, or, with none in stock,
// leaves for the offer to buy it. Choosing just notes the type; the inventory is not reduced here.
void PrelevelDialogScript::HandleBoosterButton(InventoryItemType type) {
    LogManager::Debug(LogTags::DIALOG, "PrelevelDialogScript > Handle Booster Button Action: {0}", InventoryItemTypeName(type));
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    auto& list = WMetaData::SelectedInGameBoosters;
    if (Chosen(type)) {
        list.erase(std::remove(list.begin(), list.end(), type), list.end());
    } else if (InventoryHelper::Instance().GetItemAmount(type) > 0) {
        list.push_back(type);
    } else {
        SalesData::EnsureBuilt();
        const Package package = SalesData::GetBoosterPackage(type);
        // This dialog closes before the offer opens, so the callbacks carry copies of the manager
        // and the request and do not touch the script.
        Ref<DialogManager> manager = m_manager;
        PrelevelRequest request = CurrentRequest();
        request.boosters = list;
        CloseAndExecute([manager, request, package] {
            if (!manager) return;
            // Both ways out of the offer keep the request: a purchase goes through
            // BuyPrelevelBooster with it, and a refusal opens this panel again with the same
            // choices.
            manager->ShowBuyBoosterDialog(
                [manager, request](const Package& p) {
                    if (manager) manager->BuyPrelevelBooster(request, p);
                },
                [manager, request] {
                    if (manager) manager->ShowPrelevelDialog(request);
                },
                package);
        });
        // The panel is closing, so the marks are not redrawn.
        return;
    }
    RefreshBoosterSelection();
}

void PrelevelDialogScript::BuyBoosterPackage(const Package& package) {
    if (m_manager) m_manager->BuyPrelevelBooster(m_request, package);
}

void PrelevelDialogScript::WatchAdsButtonTapped() {
    LogManager::Debug(LogTags::DIALOG, "PrelevelDialogScript > Watch Ads Booster Button Tapped");
    // This only notes the wish, and a second press takes it back; the advert itself is shown by
    // PlayButtonClicked.
    WMetaData::HasWatchAdsBooster = !WMetaData::HasWatchAdsBooster;
    RefreshBoosterSelection();
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
}

// Notes a mainland advert booster as earned; an index outside 1 to 3 changes nothing.
void PrelevelDialogScript::WatchAdsAddBooster(int index) {
    switch (index) {
        case 1: WMetaData::HasWatchAdsBooster1 = true; break;
        case 2: WMetaData::HasWatchAdsBooster2 = true; break;
        case 3: WMetaData::HasWatchAdsBooster3 = true; break;
        default: break;
    }
}

// Unlike the single advert booster, a mainland booster shows its advert at once and is earned when
// that ends well.
void PrelevelDialogScript::WatchAdsButtonTapped(int index) {
    LogManager::Debug(LogTags::DIALOG, "PrelevelDialogScript > Watch Ads Booster Button Tapped {0} ", index);
    IAdvertBridge& adverts = IAdvertBridge::Current();
    const bool video = adverts.IsRewardedVideoLoaded();
    // One loaded advert of either kind is enough. With neither, loading is requested for a later
    // try, the player is told, and nothing is earned.
    if (!video && !adverts.IsInterstitialLoaded()) {
        adverts.LoadAllAds();
        const Vector3 at = TutorialBoosterMessagePanel ? TutorialBoosterMessagePanel->transform()->position() : transform()->position();
        if (m_manager) m_manager->ShowAlert(WLocalization::Get("NoAds"), at + Vector3{0, -2, 0});
        return;
    }
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    // The advert ends at some later time. The callback holds a reference and tests it, so when the
    // dialog is gone by then no booster is noted.
    Ref<PrelevelDialogScript> self = this;
    auto closed = [self, video, index](bool success) {
        if (!success || !self) return;
        PindleGame::instance().Event(video ? "WatchVideoAds" : "WatchInterstitialAds", "PreLevelBooster" + std::to_string(index));
        WatchAdsAddBooster(index);
        self->RefreshBoosterSelection();
    };
    // A rewarded video is preferred; the interstitial is the fallback, and the choice made at the
    // press also decides which event is reported.
    if (video) adverts.ShowRewardedVideo("PreLevel", closed);
    else adverts.ShowInterstitial("PreLevel", closed);
}

void PrelevelDialogScript::BoosterInfoButtonTapped() {
    Ref<PrelevelDialogScript> self = this;
    Ref<DialogManager> manager = m_manager;
    PrelevelRequest request = CurrentRequest();
    // The information replaces this panel, and its callback opens the panel again from the request
    // taken before closing, so no choice is lost.
    CloseAndExecute([manager, request] {
        if (!manager) return;
        manager->ShowBoosterInfoDialog([manager, request] {
            if (manager) manager->ShowPrelevelDialog(request);
        });
    });
}

// Play and Close take no presses while the warning lies over them, which leaves its own button as
// the way on. Calling it with false switches both on, whatever had switched them off.
void PrelevelDialogScript::ShowWarning(bool shown) {
    m_warningShown = shown;
    Show(WarningPanel, shown);
    if (PlayButton) PlayButton->setInteractable(!shown);
    if (CloseButton) CloseButton->setInteractable(!shown);
}

void PrelevelDialogScript::TournamentWarningCloseButtonClicked() {
    AudioManager::Play(AudioTag::ButtonCloseClip, PlayMode::Multiple);
    ShowWarning(false);
}

void PrelevelDialogScript::PlayButtonClicked() {
    if (AlreadyCloseAndExecute()) return;
    LogManager::Debug(LogTags::DIALOG, "PreLevelDialogScript > Play Button Clicked");
    // Lives are checked before anything else, so a player who cannot start the level is not made
    // to watch an advert first.
    if (LifeStatusHelper::Instance().CurrentLifeData().LivesCount <= 0) {
        ShowNoLives();
        return;
    }
    const bool league = WMetaData::levelProgressType == LevelProgressType::League;
    // The warning concerns a level already won and opened from the map: with a highest win of 12,
    // level 12 is a replay and level 13 is not. League stages are left out.
    if (!m_warningShown && !league && m_onMap &&
        LevelHelper::Instance().GetHighestLevelUserWon() >= m_request.level) {
        const std::string key = ShellLinks::Meta().ReplayWarningKey(m_stars);
        if (!key.empty()) {
            // The colour prefix opens a rich-text tag that the closing tag here ends, so the two
            // must stay together.
            if (WarningMessage) WarningMessage->setText(std::string(kWarningColour) + WLocalization::Get(key) + "</color>");
            ShowWarning(true);
            return;
        }
    }
    // Without the advert booster there is nothing to watch and the level starts directly.
    if (!WMetaData::HasWatchAdsBooster) {
        ConfirmPlay();
        return;
    }
    IAdvertBridge& adverts = IAdvertBridge::Current();
    const bool video = adverts.IsRewardedVideoLoaded();
    if (!video && !adverts.IsInterstitialLoaded()) {
        adverts.LoadAllAds();
        if (m_manager) m_manager->ShowAlert(WLocalization::Get("NoAds"), transform()->position() + Vector3{0, -2, 0});
        return;
    }
    Ref<PrelevelDialogScript> self = this;
    auto closed = [self, video](bool success) {
        // The closing state is tested again because the dialog may have begun to close while the
        // advert ran. An advert that fails or is broken off leaves the panel open with the choice
        // kept, so the player can try again or take the booster back.
        if (!success || !self || self->AlreadyCloseAndExecute()) return;
        PindleGame::instance().Event(video ? "WatchVideoAds" : "WatchInterstitialAds", "StartGame");
        self->ConfirmPlay();
    };
    if (video) adverts.ShowRewardedVideo("LuckyWheel", closed);
    else adverts.ShowInterstitial("LuckyWheel", closed);
}

// The request decides whether the dialog closes as play begins or stays open while the OK actions
// run.
void PrelevelDialogScript::ConfirmPlay() {
    if (m_request.closeOnPlay) {
        OkClicked();
        return;
    }
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    OkClickedWithoutClosing();
}

void PrelevelDialogScript::ShowNoLives() {
    Ref<DialogManager> manager = m_manager;
    // The request and its cancel action are copied before closing, because the callback runs once
    // this dialog is on its way out.
    PrelevelRequest request = CurrentRequest();
    std::function<void()> cancel = m_request.cancel;
    CloseAndExecute([manager, request, cancel] {
        if (!manager) return;
        auto reopen = [manager, request] {
            if (manager) manager->ShowPrelevelDialog(request);
        };
        // The same function goes in twice, so both of those outcomes lead back to this panel with
        // its choices; the request's own cancel action is passed for the remaining one.
        manager->ShowNoMoreLives(reopen, WLocalization::Get("OutOfLives"), reopen, cancel, true);
    });
}

void PrelevelDialogScript::ReopenPrelevelDialog() {
    if (m_manager) m_manager->ShowPrelevelDialog(CurrentRequest());
}

// Takes the level, the actions and the other settings from the stored request and replaces the
// choices with those now in WMetaData. Passing m_request on instead would bring back the choices
// as they were when the panel opened.
PrelevelRequest PrelevelDialogScript::CurrentRequest() const {
    PrelevelRequest request = m_request;
    request.boosters = WMetaData::SelectedInGameBoosters;
    request.watchAdsBooster = WMetaData::HasWatchAdsBooster;
    request.watchAdsBoosters = {WMetaData::HasWatchAdsBooster1, WMetaData::HasWatchAdsBooster2,
                                WMetaData::HasWatchAdsBooster3};
    return request;
}

// Changes the advert booster's picture for as long as the image exists. The reference is a
// by-value parameter, so the coroutine keeps its own copy between steps.
Routine PrelevelDialogScript::AdvertImageCycle(Ref<ui::Image> image) {
    static constexpr InventoryItemType kCycle[] = {InventoryItemType::ZorbelBall, InventoryItemType::ZorbelFire,
                                                   InventoryItemType::ZorbelTwister};
    for (size_t i = 0;; i = (i + 1) % 3) {
        // Tested after each wait, since the image may have gone in the meantime; this is the
        // loop's one way out.
        if (!image) co_return;
        // A picture that is not found leaves the one before it on show for another turn; the index
        // still moves on 0, 1, 2 and back to 0.
        if (SpritePtr s = SharedImageLibrary::ItemPicture(kCycle[i])) image->setSprite(s);
        co_yield WaitSeconds(kAdvertImageSeconds);
    }
}

}  // namespace tamrik
