#include "ui/DialogManager.h"
#include "ui/BannerDragonfly.h"

#include <algorithm>

#include "app/PurchaseDialogTriggerType.h"
#include "app/HelperLocator.h"
#include "engine/render/Sprite.h"
#include "level_features/WVaduvor.h"
#include "app/PindleGame.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "app/OrientationManager.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "core/Format.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "core/motion/Auto.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WEndLevel.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WSceneGame.h"
#include "level_features/CanvasManager.h"
#include "level_features/TutorialManager.h"
#include "level_features/WHUD.h"
#include "ui/AlertViewManager.h"
#include "ui/BuyBoosterDialogScript.h"
#include "ui/AnimationQueueManager.h"
#include "ui/DialogPanel.h"
#include "ui/TextLooks.h"
#include "ui/LevelTutorialDialog.h"
#include "ui/DialogQueue.h"
#include "ui/LevelCompletedDialog.h"
#include "ui/LevelEndFlow.h"
#include "ui/LevelFailedDialogScript.h"
#include "ui/OutOfMovesDialogScript.h"
#include "ui/PausedDialog.h"
#include "ui/QuitLevelDialogScript.h"
#include "ui/LevelDialogsLink.h"
#include "ui/SettingsDialogScript.h"
#include "ui/MapCanvasManager.h"
#include "ui/ScreenFitting.h"

namespace tamrik {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
// Where a queued dialog waits for its reveal and where a hidden one goes, in world units.
constexpr Vector3 kPark{1000.0f, 1000.0f, 1000.0f};
constexpr float kReferencePortraitAspect = 720.0f / 1280.0f;

// Runs an action of a dialog; a failure is reported and the dialog machinery goes on.
void RunGuarded(const std::function<void()>& action, const char* what) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("DialogManager", e.what(), what);
        LogManager::Error(LogTags::DIALOG, "DialogManager > {0}: {1}", what, e.what());
    }
}
}  // namespace

DialogManager::DialogManager() = default;
DialogManager::~DialogManager() = default;

// ---- Scene singleton and statics ----------------------------------------------------------

DialogManager* DialogManager::Instance() {
    if (!s_instance) s_instance = engine::FindObjectOfType<DialogManager>();
    return s_instance.get();
}

void DialogManager::ResetStatics() {
    BackButtonDisabled = false;
    DidShowNewVersionPopup = false;
    s_backLock = 0;
    s_instance = nullptr;
    s_mapInstance = nullptr;
    mapJobQueueContains = nullptr;
}

void DialogManager::Awake() {
    s_instance = this;
    if (IsMapScene) {
        s_mapInstance = this;
        m_dialogQueue = std::make_unique<DialogQueue>(this);
        StartRoutine(m_dialogQueue->DialogQueueLoop());
    } else {
        // The level's pause menu asks for the quit-level confirmation through the canvas.
        Ref<DialogManager> self = this;
        CanvasManager::ShowQuitLevelDialog = [self](std::function<void()> confirm, std::function<void()> cancel) {
            if (self) self->ShowQuitLevelDialog(std::move(confirm), std::move(cancel), false);
        };
    }
    ArrangeDialogManager();
}

void DialogManager::OnDestroy() {
    if (s_mapInstance.get() == this) s_mapInstance = nullptr;
    if (m_dimTween) m_dimTween->Kill();
}

int DialogManager::CountOf(const std::string& name) const {
    return static_cast<int>(std::count(asked.begin(), asked.end(), name));
}

DialogScript* DialogManager::ActiveDialog() {
    std::erase_if(m_open, [](const Ref<DialogScript>& d) { return !d; });
    return m_open.empty() ? nullptr : m_open.back().get();
}

int DialogManager::OpenDialogCount() const {
    return static_cast<int>(std::count_if(m_open.begin(), m_open.end(), [](const Ref<DialogScript>& d) {
        return static_cast<bool>(d);
    }));
}

bool DialogManager::AnyDialogUpOrQueued() const { return OpenDialogCount() > 0 || m_pendingReveals > 0 || m_banner; }

// ---- Scaling ------------------------------------------------------------------------------

float DialogManager::PortraitAspect() const {
    if (UiCamera) return OrientationManager::GetPortraitAspect(UiCamera.get());
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return kReferencePortraitAspect;
    return w <= h ? w / h : h / w;
}

float DialogManager::TopSectionScale(float a) { return a > kReferenceAspect ? kReferenceAspect / a : 1.0f; }

float DialogManager::WorldScale(PopupKind kind, bool mapScene, float a) {
    const float k = a / kReferenceAspect;
    const float f = TopSectionScale(a);
    switch (kind) {
    case PopupKind::LevelFlow:
        // The root scales by k on the map (0.76190484 in the level), the top section by f.
        return (mapScene ? k : kLevelFlowLevelScale) * f;
    case PopupKind::Banner:
        return 0.016f;
    case PopupKind::Other:
    default:
        return mapScene ? f * k * 0.021f : f * 0.016f;
    }
}

float DialogManager::CanvasUnitsPerWorld(GameObject* popup) const {
    const float ortho = UiCamera ? UiCamera->orthographicSize() : 6.8266664f;
    const float pixelsPerWorld = static_cast<float>(engine::Screen::height()) / (2.0f * ortho);
    engine::ui::Canvas* canvas = popup ? popup->GetComponentInParent<engine::ui::Canvas>() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return pixelsPerWorld / (scale > 0 ? scale : 1.0f);
}

GameObject* DialogManager::CreatePopup(const std::function<GameObject*()>& build, PopupKind kind) {
    GameObject* dialog = build ? build() : nullptr;
    if (!dialog) return nullptr;
    const float a = PortraitAspect();
    // Dialogs are interface canvases drawn over the scene's own interface; their size follows
    // the dialog's world scale as the UI camera would show it, relative to the reference
    // screen, where a dialog shows at its designed size.
    const float relative = WorldScale(kind, IsMapScene, a) / WorldScale(kind, IsMapScene, kReferencePortraitAspect);
    const float screen = static_cast<float>(engine::Screen::height()) / kReferenceHeight;
    if (auto* scaler = dialog->GetComponent<engine::ui::CanvasScaler>()) {
        scaler->setUiScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
        scaler->setScaleFactor(relative * screen);
        scaler->Apply();
    }
    if (auto* canvas = dialog->GetComponent<engine::ui::Canvas>()) {
        canvas->setSortingOrder(m_nextSortingOrder++);
        if (kind == PopupKind::LevelFlow)
            if (engine::Transform* top = DialogPanel::TopSection(dialog)) {
                // The top section stands half a world unit above the middle.
                top->setLocalPosition({top->localPosition().x, 0.5f * CanvasUnitsPerWorld(top->gameObject()), 0});
            }
    }
    return dialog;
}

// ---- Reveal and hide ----------------------------------------------------------------------

engine::Routine DialogManager::PopupScalePop(Ref<GameObject> popup) {
    if (!popup) co_return;
    engine::Transform* t = popup->transform();
    const float s = t->localScale().x;
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Scale(t, 1.02f * s, 0.12f));
    sequence->Append(engine::Tweens::Scale(t, 0.99f * s, 0.09f));
    sequence->Append(engine::Tweens::Scale(t, s, 0.06f));
    sequence->SetTarget(t);
    while (popup && sequence->IsActive() && !sequence->IsComplete()) co_yield engine::WaitNextFrame();
}

void DialogManager::QueuePopupReveal(const std::string& itemName, GameObject* popup, GameObject* bottomPart,
                                     std::function<void()> onStarted, bool, GameObject*, GameObject* landscapeStrip,
                                     std::function<void()> beforeStrip, std::function<void()> afterReveal) {
    if (!popup || !CurrentAnimationQueueManager) {
        LogManager::Error(LogTags::DIALOG, "DialogManager > No popup or animation queue for {0}", itemName);
        return;
    }
    Ref<GameObject> popupRef = popup;
    const Vector3 remembered = popup->transform()->localPosition();
    popup->transform()->setLocalPosition(remembered + kPark * CanvasUnitsPerWorld(popup));
    Ref<DialogScript> script = popup->GetComponentInParent<DialogScript>();
    // The dialog takes no tap until its pop has ended: a tap meant for what lay there before
    // must not land on a button that is still on its way in.
    engine::ui::Canvas* canvas = popup->GetComponentInParent<engine::ui::Canvas>();
    Ref<engine::ui::GraphicRaycaster> raycaster =
        canvas ? canvas->rootCanvas()->GetComponent<engine::ui::GraphicRaycaster>() : nullptr;
    if (raycaster) raycaster->setEnabled(false);
    ++m_pendingReveals;
    AnimationItem::Ptr item = AnimationItemFactory::CreateWaitAllAnimation(itemName, PopupScalePop(popupRef));
    if (onStarted) item->OnAnimationStarted.Add(std::move(onStarted));
    BackButtonDisabled = true;
    HelperLocator::GetNotificationCenter().TriggerShowDialogPopupManager();
    Ref<DialogManager> self = this;
    if (bottomPart) {
        OrientationManager::DisableOrientationChange(UiCamera.get());
        Ref<GameObject> bottom = bottomPart;
        Ref<GameObject> strip = landscapeStrip;
        item->OnAnimationStarted.Add([self, bottom, strip, beforeStrip] {
            if (!self) return;
            self->m_bottomRoutine = self->StartRoutine(self->RevealBottomPart(bottom, strip, beforeStrip));
            self->m_bottomRunning = true;
        });
        item->OnAnimationEnded.Add([script, raycaster] {
            if (raycaster) raycaster->setEnabled(true);
            if (script) script->setRevealed(true);
        });
    } else {
        item->OnAnimationEnded.Add([script, raycaster, afterReveal] {
            BackButtonDisabled = false;
            if (raycaster) raycaster->setEnabled(true);
            if (script) script->setRevealed(true);
            RunGuarded(afterReveal, "after reveal");
        });
    }
    item->OnAnimationStarted.Add([self, popupRef, script, remembered] {
        if (!self) return;
        self->m_pendingReveals -= 1;
        self->FadeInHiderWindow();
        RunGuarded(self->OnDialogDisplayed, "dialog displayed");
        self->ActiveDialogCounter += 1;
        if (script) self->m_open.emplace_back(script);
        if (popupRef) popupRef->transform()->setLocalPosition(remembered);
        engine::ui::EventSystem::setPixelDragThreshold(kDialogDragThreshold);
    });
    CurrentAnimationQueueManager->Queue(item);
}

engine::Routine DialogManager::RevealBottomPart(Ref<GameObject> bottom, Ref<GameObject> strip,
                                                std::function<void()> beforeStrip) {
    if (UiCamera) OrientationManager::DisableOrientationChange(UiCamera.get());
    co_yield engine::WaitSeconds(0.4);
    if (!bottom) {
        OrientationManager::EnableOrientationChange();
        BackButtonDisabled = false;
        m_bottomRunning = false;
        co_return;
    }
    const float units = CanvasUnitsPerWorld(bottom.get());
    engine::Transform* b = bottom->transform();
    StartRoutine(Auto::MoveTo(b, b->localPosition() + Vector3{0, 10.0f * units, 0}, RevealDur, EaseType::Linear));
    if (strip) {
        RunGuarded(beforeStrip, "before strip");
        engine::Transform* s = strip->transform();
        StartRoutine(Auto::MoveTo(s, s->localPosition() + Vector3{10.0f * units, 0, 0}, RevealDur, EaseType::Linear));
    }
    co_yield engine::WaitSeconds(RevealDur + 0.1);
    m_bottomRunning = false;
    OrientationManager::EnableOrientationChange();
    BackButtonDisabled = false;
}

engine::Routine DialogManager::HideRoutine(Ref<GameObject> dialog) {
    if (!dialog) co_return;
    // An interface canvas goes at once (the move of a hide takes no time).
    if (auto* canvas = dialog->GetComponent<engine::ui::Canvas>()) canvas->setEnabled(false);
    else dialog->transform()->setPosition(dialog->transform()->position() + kPark);
    co_return;
}

void DialogManager::HideCurrentDialog(GameObject* dialog, std::function<void()> next) {
    RunGuarded(OnDialogHidden, "dialog hidden");
    if (!CurrentAnimationQueueManager) {
        OnHideAnimationEnded(dialog, std::move(next));
        return;
    }
    // Numbered 1 to 99 in turn, so that hides of equal dialogs never replace each other.
    m_hideNumber = m_hideNumber % 99 + 1;
    const std::string itemName = "hidedialog" + (dialog ? dialog->name() : std::string()) + std::to_string(m_hideNumber);
    Ref<GameObject> d = dialog;
    AnimationItem::Ptr item = AnimationItemFactory::CreateWaitAllAnimation(itemName, HideRoutine(d));
    item->WaitDuration = 2.0f;
    Ref<DialogManager> self = this;
    item->OnAnimationStarted.Add([self] {
        if (self) self->FadeOutHiderWindow();
    });
    item->OnAnimationEnded.Add([self, d, next] {
        if (self) self->OnHideAnimationEnded(d, next);
    });
    if (m_bottomRunning) {
        StopRoutine(m_bottomRoutine);
        m_bottomRunning = false;
    }
    CurrentAnimationQueueManager->Queue(item);
}

void DialogManager::OnHideAnimationEnded(Ref<GameObject> dialog, std::function<void()> next) {
    ActiveDialogCounter -= 1;
    DialogScript* script = dialog ? dialog->GetComponent<DialogScript>() : nullptr;
    // The dialog beneath a closed one takes the back key again.
    std::erase_if(m_open, [script](const Ref<DialogScript>& d) { return !d || d.get() == script; });
    if (script && script == m_mapPrelevel.get()) {
        // Parked before the next action runs, so that an action that shows the panel again
        // finds it ready for reuse.
        RunGuarded([script] { script->ExecuteBeforeDestory(); }, "ExecuteBeforeDestory");
        dialog->SetActive(false);
        RunGuarded(next, "next action");
        engine::ui::EventSystem::setPixelDragThreshold(kDefaultDragThreshold);
        return;
    }
    RunGuarded(next, "next action");
    if (script) {
        RunGuarded([script] { script->ExecuteBeforeDestory(); }, "ExecuteBeforeDestory");
    } else {
        const char* text = "Execution error in the dialog's tear-down; was the object destroyed?";
        HelperLocator::GetCrashReportHelper().RecordCustomException("DialogManager", text, "");
        LogManager::Error(LogTags::DIALOG, "DialogManager > {0}", text);
    }
    if (dialog) engine::Object::Destroy(dialog.get(), 0.1f);
    engine::ui::EventSystem::setPixelDragThreshold(kDefaultDragThreshold);
}

// ---- Dim layer and loader -----------------------------------------------------------------

void DialogManager::FadeInHiderWindow() {
    if (HiderWindow) HiderWindow->SetActive(true);
    if (HiderCollider) HiderCollider->gameObject()->SetActive(true);
    if (m_dimTween) m_dimTween->Kill();
    if (HiderImage) {
        Ref<engine::ui::Image> image = HiderImage;
        m_dimTween = engine::Tweens::ToAlpha([image] { return image ? image->color() : engine::Color(); },
                                             [image](engine::Color c) {
                                                 if (image) image->setColor(c);
                                             },
                                             HiderWindowOpacity, BlackRevealDur);
        m_dimTween->SetTarget(image.get());
    }
    if (CurrentTutorialManager) CurrentTutorialManager->DisableButtons();
}

void DialogManager::FadeOutHiderWindow() {
    if (m_dimTween) m_dimTween->Kill();
    if (HiderImage) {
        Ref<engine::ui::Image> image = HiderImage;
        Ref<DialogManager> self = this;
        m_dimTween = engine::Tweens::ToAlpha([image] { return image ? image->color() : engine::Color(); },
                                             [image](engine::Color c) {
                                                 if (image) image->setColor(c);
                                             },
                                             0.0f, BlackFadeOut);
        m_dimTween->SetEase(engine::TweenEase::InSine)->SetTarget(image.get())->OnComplete([self] {
            if (!self) return;
            if (self->HiderWindow) self->HiderWindow->SetActive(false);
            if (self->HiderCollider) self->HiderCollider->gameObject()->SetActive(false);
        });
    }
    if (CurrentTutorialManager) CurrentTutorialManager->EnableButtons();
}

float DialogManager::ShutDownHider() {
    if (m_dimTween) m_dimTween->Kill();
    float alpha = 0.0f;
    if (HiderImage) {
        engine::Color c = HiderImage->color();
        alpha = c.a;
        c.a = 0.0f;
        HiderImage->setColor(c);
    }
    if (HiderWindow) HiderWindow->SetActive(false);
    if (HiderCollider) HiderCollider->gameObject()->SetActive(false);
    return alpha;
}

void DialogManager::ArrangeDialogManager() {
    if (!UiCamera || !HiderCollider) return;
    const float height = 2.0f * UiCamera->orthographicSize();
    HiderCollider->setSize({height * UiCamera->aspect(), height});
    const Vector3 c = UiCamera->transform()->position();
    HiderCollider->transform()->setPosition({c.x, c.y, HiderCollider->transform()->position().z});
}

void DialogManager::ShowLoader(bool withBackground) {
    if (withBackground && BackgroundImage) BackgroundImage->SetActive(true);
    if (LoadingAnimation) {
        LoadingAnimation->transform()->setLocalPosition({0, 0, 0});
        LoadingAnimation->SetActive(true);
    }
}

void DialogManager::HideLoader() {
    if (BackgroundImage) BackgroundImage->SetActive(false);
    if (LoadingAnimation) {
        LoadingAnimation->transform()->setLocalPosition(kPark);
        LoadingAnimation->SetActive(false);
    }
}

void DialogManager::EnqueueDialogIfMapScene(std::shared_ptr<BasicJob> job) {
    DialogManager* map = MapInstance();
    if (!job || !map || !map->m_dialogQueue) return;
    if (mapJobQueueContains && mapJobQueueContains(*job)) {
        LogManager::Debug(LogTags::DIALOG, "Can't enqueue because map job queue already has: {0}",
                          BasicJob::TypeName(*job));
        return;
    }
    map->m_dialogQueue->EnqueueDialog(std::move(job));
}

void DialogManager::ActivateDialogQueue() {
    if (m_dialogQueue) m_dialogQueue->ActivateDialogQueue();
}

void DialogManager::DeactivateDialogQueue() {
    if (m_dialogQueue) m_dialogQueue->DeactivateDialogQueue();
}

void DialogManager::PlayButtonClickSfx() { AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple); }

// ---- The back key -------------------------------------------------------------------------

void DialogManager::Update() { ReadBackKey(); }

void DialogManager::ReadBackKey() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (BackButtonDisabled || IsBackButtonDisabled()) return;
    DialogScript* top = ActiveDialog();
    if (IsMapScene) {
        // The map's canvas manager reads the map's keys; a map without its canvas keeps them here.
        if (MapCanvasManager::Current()) return;
        LogManager::Debug(LogTags::DIALOG, "SettingsPanel > Clicked on back button");
        if (top) top->BackButtonClicked();
        else ShowQuitLevelDialog([] { engine::Application::Quit(); }, nullptr, true);
        return;
    }
    // In a level the scene's menu controller reads the keys.
    if (SettingsManager::Current()) return;
    if (top) top->BackButtonClicked();
}

// ---- Common opener pattern ----------------------------------------------------------------

void DialogManager::Subscribe(DialogScript* dialog, std::function<void()> extraClose) {
    Ref<DialogManager> self = this;
    dialog->CloseMethod.Add([self](GameObject* go, std::function<void()> next) {
        if (self) self->HideCurrentDialog(go, std::move(next));
    });
    if (extraClose) dialog->CloseMethod.Add([extraClose](GameObject*, std::function<void()>) { extraClose(); });
}

void DialogManager::NoOpener(const std::string& record, const std::function<void()>& instead) {
    asked.push_back(record);
    LogManager::Error(LogTags::DIALOG, "DialogManager > {0} has no screen in this build; the flow goes on without it",
                      record);
    RunGuarded(instead, "no opener");
}

// ---- Level scene ----------------------------------------------------------------------------

engine::Routine DialogManager::ShowGoalBanner(int level, std::function<void()> endAction) {
    co_yield engine::WaitFrames(3);
    ShowSimpleBanner(SimpleBannerType::GoalBanner, level, std::move(endAction));
}

engine::Routine DialogManager::BannerShow(Ref<GameObject> banner) {
    if (!banner) co_return;
    co_yield Auto::MoveTo(banner->transform(), Vector3{0, 0, 0}, 0.5f, EaseType::MiniBackOut);
    co_yield engine::WaitSeconds(0.25);
    co_yield engine::WaitSeconds(0.25);
    const double until = engine::Time::timeAsDouble() + 1.7;
    while (engine::Time::timeAsDouble() < until) co_yield engine::WaitNextFrame();
}

engine::Routine DialogManager::BannerHide(Ref<GameObject> banner, std::function<void()> endAction) {
    if (!banner) {
        FadeOutHiderWindow();
        co_return;
    }
    const bool portrait = OrientationManager::IsPortrait(UiCamera.get());
    const float units = CanvasUnitsPerWorld(banner.get());
    co_yield Auto::MoveTo(banner->transform(), Vector3{(portrait ? 20.0f : 30.0f) * units, 0, 0}, 0.8f,
                          EaseType::MiniBackIn);
    co_yield engine::WaitSeconds(0.3);
    FadeOutHiderWindow();
    co_yield engine::WaitSeconds(0.3);
    if (!banner) co_return;
    ActiveDialogCounter -= 1;
    // Out of sight and counted closed: the level plays (and may pause) from here.
    if (m_banner == banner) m_banner = nullptr;
    co_yield engine::WaitSeconds(0.3);
    RunGuarded(endAction, "banner end");
    if (banner) {
        banner->transform()->setLocalPosition(kPark * units);
        if (GameObject* root = banner->transform()->parent() ? banner->transform()->parent()->gameObject() : nullptr)
            root->SetActive(false);
    }
    if (m_banner == banner) m_banner = nullptr;
}

std::string DialogManager::GoalDescription(LevelType type) {
    switch (type) {
        case LevelType::TIMED: return WLocalization::Get("goal_timed");
        case LevelType::DRAGONFLY: return WLocalization::Get("goal_dragonfly");
        case LevelType::VADUVOR: return WLocalization::Get("goal_boss");
        default: return WLocalization::Get("clear_all");
    }
}

// The banner's picture is a child of its own behind the texts, so that in landscape it
// stretches across the wider screen while the texts and the badge keep their size.
void DialogManager::WidenInLandscape(GameObject* banner) {
    engine::Transform* top = DialogPanel::TopSection(banner);
    auto* section = top ? top->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
    if (!section) return;
    const engine::Vector2 size = section->rectTransform()->sizeDelta();
    engine::ui::Image* picture = engine::ui::UiFactory::CreateImage("BgImage", top, "", {0, 0}, size);
    picture->setSprite(section->sprite());
    picture->setType(section->type());
    picture->setColor(section->color());
    // The section stays as the banner's touch area, drawn by nothing.
    section->setSprite(nullptr);
    section->setColor(engine::Color(1, 1, 1, 0));
    // Before it wakes, as a template sets it.
    top->gameObject()->SetActive(false);
    top->gameObject()->AddComponent<BannerOrientationArranger>()->BgImage = picture->gameObject();
    top->gameObject()->SetActive(true);
}

std::string DialogManager::GoalText() {
    const WMain* main = WMain::Instance();
    switch (WMetaData::GetCurrentLevelType()) {
        case LevelType::DESTROY_ALL: return WLocalization::Get("clear_all");
        case LevelType::TIMED:
            return WHUD::FloatSecondsToTimeFormat(main ? main->currentLevel.timeToCompleteLevel : 0.0f);
        case LevelType::DRAGONFLY: return "x" + std::to_string(main ? main->dragonFlyLeftToCollect : 0);
        case LevelType::VADUVOR: return "x" + std::to_string(WVaduvor::GetNumerOfStandsLeft());
        default: return "";
    }
}

void DialogManager::ShowSimpleBanner(SimpleBannerType type, int level, std::function<void()> endAction, bool) {
    static constexpr const char* kRecords[] = {"GoalBanner", "WinBanner", "LostBanner"};
    const char* record = kRecords[static_cast<int>(type)];
    asked.push_back(record);
    LogManager::Debug(LogTags::DIALOG, "Banner {0} of level {1}", record, level);
    // The banner: a strip across the screen with the level's goal (its own dialog builds the
    // goal texts by level type later); a tap on it ends its wait.
    GameObject* root = CreatePopup(
        [&] {
            GameObject* go = DialogPanel::Create("SimpleBanner", {720, 240});
            go->AddComponent<DialogScript>();
            WidenInLandscape(go);
            DialogPanel::AddText(go, "TitleText", Format(WLocalization::Get("LevelTitle"), level), 52, {0, 62},
                                 {660, 80}, true);
            if (type != SimpleBannerType::GoalBanner) {
                const std::string text = WLocalization::Get(type == SimpleBannerType::WinBanner ? "BannerWon" : "BannerLost");
                DialogPanel::AddText(go, "GoalText", text, 36, {0, -40}, {660, 60});
                return go;
            }
            // The goal: the level type's picture with its amount (the time, the dragonflies, the
            // boss's stands), and in words what to do.
            const LevelType levelType = WMetaData::GetCurrentLevelType();
            const WHUD* hud = WHUD::instance();
            std::string badge;
            switch (levelType) {
                case LevelType::TIMED: badge = hud ? hud->LevelTypeTimed : ""; break;
                case LevelType::DRAGONFLY: badge = hud ? hud->LevelTypeRelease : ""; break;
                case LevelType::VADUVOR: badge = hud ? hud->LevelTypeVaduvor : ""; break;
                default: badge = hud ? hud->LevelTypeClear : ""; break;
            }
            const bool amount = levelType == LevelType::TIMED || levelType == LevelType::DRAGONFLY ||
                                levelType == LevelType::VADUVOR;
            float x = -300;
            if (engine::SpritePtr sprite = engine::Sprites::TryLoad(badge)) {
                DialogPanel::AddImage(go, "LevelTypeImage", badge, {x + 50, -38}, {100, 100})->setSprite(sprite);
                x += 112;
            }
            if (amount) {
                engine::ui::Text* goal = DialogPanel::AddText(go, "GoalText", GoalText(), 44, {x + 70, -38}, {140, 70}, true);
                goal->setAlignment(engine::TextAnchor::MiddleLeft);
                x += 150;
            }
            engine::ui::Text* words = DialogPanel::AddText(go, "GoalDescription", GoalDescription(levelType), 32,
                                                           {(x + 340) * 0.5f, -38}, {340 - x, 110});
            words->setAlignment(engine::TextAnchor::MiddleLeft);
            words->setResizeTextForBestFit(true);
            words->setResizeTextMinSize(22);
            return go;
        },
        PopupKind::Banner);
    if (!root) return;
    engine::Transform* top = DialogPanel::TopSection(root);
    const bool portrait = OrientationManager::IsPortrait(UiCamera.get());
    const float units = CanvasUnitsPerWorld(top->gameObject());
    top->setLocalPosition({(portrait ? -15.0f : -30.0f) * units, 0, 0});
    Ref<GameObject> banner = top->gameObject();
    m_banner = banner;
    Task task(BannerShow(banner), false, LifeTime::Scene, 0.0f);
    // The hide starts once: when the show has run out, or at once on a tap.
    auto hiding = std::make_shared<bool>(false);
    Ref<DialogManager> self = this;
    auto hide = [self, banner, endAction, hiding] {
        if (*hiding || !self) return;
        *hiding = true;
        self->StartRoutine(self->BannerHide(banner, endAction));
    };
    auto* tap = top->gameObject()->AddComponent<engine::ui::Button>();
    tap->onClick.Add([task, hide] {
        Task t = task;
        t.Stop();
        hide();
    });
    if (type == SimpleBannerType::WinBanner) {
        AudioManager::Play(AudioTag::CheerClip, PlayMode::Frame);
        AudioManager::PlayStinger(Stingers::StingerCelebration, false);
    } else if (type == SimpleBannerType::LostBanner) {
        AudioManager::Play(AudioTag::StingerFailClip, PlayMode::Multiple);
    }
    task.AddFinished([hide](bool, Task&) { hide(); });
    FadeInHiderWindow();
    task.Start();
}

void DialogManager::ShowPausedDialog() {
    // The pause is for a level in play: one at a time, never over another dialog or the goal
    // banner (nor one still on its way in), and never once the level has ended.
    if (m_paused || AnyDialogUpOrQueued() || !levelEnd.empty()) return;
    PausedDialog* dialog = nullptr;
    GameObject* go = CreatePopup(
        [&] {
            dialog = PausedDialog::Create();
            return dialog->gameObject();
        },
        PopupKind::Other);
    if (!go || !dialog) return;
    asked.push_back("Paused");
    dialog->ArrangeDialog();
    Ref<DialogManager> self = this;
    Subscribe(dialog, [self] {
        if (!self) return;
        self->m_paused = nullptr;
        self->m_quitLevel = nullptr;
    });
    QueuePopupReveal("pauseddialog", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
    m_paused = go;
}

namespace {
// The banner title's scale over its life: a pop to 0.9 (in-cubic), 1.05 and 1; the hold of
// the countdown; then 1.05, 0.9 and a shrink to nothing (in-cubic).
class BannerTitleScale : public engine::Component {
public:
    static float ScaleAt(float t) {
        const auto inCubic = [](float a, float b, float u) { return a + (b - a) * u * u * u; };
        const auto linear = [](float a, float b, float u) { return a + (b - a) * u; };
        if (t < 0.36f) return inCubic(0.0f, 0.9f, t / 0.36f);
        if (t < 0.456f) return linear(0.9f, 1.05f, (t - 0.36f) / 0.096f);
        if (t < 0.528f) return linear(1.05f, 1.0f, (t - 0.456f) / 0.072f);
        const float end = DialogManager::kBannerCountdownSeconds;
        if (t < end) return 1.0f;
        if (t < end + 0.096f) return linear(1.0f, 1.05f, (t - end) / 0.096f);
        if (t < end + 0.168f) return linear(1.05f, 0.9f, (t - end - 0.096f) / 0.072f);
        if (t < end + 0.528f) return inCubic(0.9f, 0.0f, (t - end - 0.168f) / 0.36f);
        return 0.0f;
    }
    void Update() override {
        m_elapsed += engine::Time::deltaTime();
        const float k = ScaleAt(m_elapsed);
        transform()->setLocalScale({k, k, 1.0f});
    }

private:
    float m_elapsed = 0.0f;
};
}  // namespace

void DialogManager::EndTimeIsUp(const std::string& record, const std::string& objectName,
                                const std::string& itemName) {
    // The banner pauses the level and stops the music; its title pops, stays for the
    // countdown, shrinks away, and a moment later the level goes on to its end by the cause.
    AudioManager::StopSong();
    WMain::isGamePaused = true;
    WMain::PopupTimeIsUpShown = true;
    AudioManager::Play(record == "TimeIsUp" ? AudioTag::TimeEndLevel : AudioTag::DragonflyEndLevel, PlayMode::Frame);
    const bool dragonfly = record != "TimeIsUp";
    Ref<DialogScript> dialog = nullptr;
    Ref<BannerDragonfly> fly = nullptr;
    GameObject* go = CreatePopup(
        [&] {
            GameObject* root = DialogPanel::Create(objectName, {620, 260});
            dialog = root->AddComponent<DialogScript>();
            WidenInLandscape(root);
            engine::ui::Text* title = DialogPanel::AddText(
                root, "TitleText", WLocalization::Get(dragonfly ? "DragonflyLevelCleared" : "TimeIsUp"), 56, {0, 0},
                {580, 100}, true);
            TextLooks::Arched(title, 12);
            title->gameObject()->AddComponent<BannerTitleScale>();
            title->transform()->setLocalScale({0.0f, 0.0f, 1.0f});
            if (dragonfly) fly = BannerDragonfly::Build(DialogPanel::TopSection(root));
            return root;
        },
        PopupKind::Other);
    if (!go || !dialog) return;
    asked.push_back(record);
    dialog->AddOkAction([] {
        WMain::isGamePaused = false;
        WMain::PopupTimeIsUpShown = false;
        if (WEndLevel::GetEndGameCause() == WEndLevel::EndGameCause::WIN) WSceneGame::OpenPopupLevelComplete();
        else if (WEndLevel::GetEndGameCause() == WEndLevel::EndGameCause::LOOSE) WEndLevel::OpenRewindPopup();
    });
    Subscribe(dialog.get());
    QueuePopupReveal(itemName, DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
    // The countdown runs from the banner's opening: its end starts the title's shrink (and sends
    // the dragonfly off), and the level goes on a second after the shrink.
    if (fly) Invoke("DragonflyLeaves", [fly] {
        if (fly) fly->Leave();
    }, kBannerCountdownSeconds);
    Invoke("TimeIsUp", [dialog] {
        if (dialog) dialog->CloseAndExecute([d = dialog] {
            if (d) d->OnOkButtonClickedEvents.Invoke();
        });
    }, kBannerCountdownSeconds + kBannerShrinkSeconds + kBannerAfterShrinkSeconds);
}

void DialogManager::ShowTimeIsUpDialog() { EndTimeIsUp("TimeIsUp", "TimeIsUpDialog", "settingsdialog"); }
void DialogManager::ShowDragonflyLevelCleared() {
    EndTimeIsUp("DragonflyLevelCleared", "DragonflyLevelClearedDialog", "facebooklogout");
}

void DialogManager::ShowLevelTutorialPage(const std::string& textKey) {
    // The level tutorial page shows its text and closes at once; the overlay it opens is the
    // HUD's.
    asked.push_back("LevelTutorial:" + textKey);
    LogManager::Debug(LogTags::DIALOG, "Level tutorial page: {0}", textKey);
    LevelTutorialDialog* page = LevelTutorialDialog::Create();
    page->ArrangePopup(this, UiCamera.get(), textKey);
}

void DialogManager::ShowBlockDialog() {
    if (DialogScript* top = ActiveDialog()) top->CancelClicked();
    // A dialog without buttons that holds input until the code that opened it closes it.
    GameObject* go = CreatePopup(
        [] {
            GameObject* root = DialogPanel::Create("BlockDialog", {0, 0});
            root->AddComponent<DialogScript>();
            return root;
        },
        PopupKind::Other);
    if (!go) return;
    asked.push_back("Block");
    Subscribe(go->GetComponent<DialogScript>());
    QueuePopupReveal("settingsdialog", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
}

void DialogManager::ShowQuitLevelDialog(std::function<void()> ok, std::function<void()> cancel, bool quitGame) {
    if (m_quitLevel) return;
    QuitLevelDialogScript* script = nullptr;
    GameObject* go = CreatePopup(
        [&] {
            script = QuitLevelDialogScript::Create();
            return script->gameObject();
        },
        PopupKind::Other);
    if (!go || !script) return;
    asked.push_back("QuitLevel");
    m_quitLevel = go;
    script->ArrangePopup(std::move(ok), std::move(cancel), quitGame);
    Ref<DialogManager> self = this;
    Subscribe(script, [self] {
        if (self) self->m_quitLevel = nullptr;
    });
    QueuePopupReveal("quitlevel", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
}

void DialogManager::ShowPrelevelDialog(int level, std::function<void()> play, std::function<void()> cancel,
                                       const std::vector<int>& boosters, bool closeOnPlay, bool watchAdsBooster, bool,
                                       bool, bool) {
    PrelevelRequest request;
    request.level = level;
    request.play = std::move(play);
    request.cancel = std::move(cancel);
    for (int type : boosters) request.boosters.push_back(static_cast<InventoryItemType>(type));
    request.closeOnPlay = closeOnPlay;
    request.watchAdsBooster = watchAdsBooster;
    ShowPrelevelDialog(request);
}

void DialogManager::ShowPrelevelDialog(const PrelevelRequest& request) {
    LogManager::Debug(LogTags::DIALOG, "Pre-level dialog of level {0}", request.level);
    // One pre-level panel at a time: a second request while one is up (or on its way in)
    // opens nothing. One that is closing does not count.
    if (m_prelevel && m_prelevel->isOpen() && m_prelevel->gameObject()->activeSelf()) {
        LogManager::Debug(LogTags::DIALOG, "A pre-level dialog is already open; level {0} waits", request.level);
        return;
    }
    const bool onMap = this == MapInstance();
    PrelevelDialogScript* script = nullptr;
    GameObject* go = CreatePopup(
        [&] {
            // The map shows one panel again and again; while it is still up or on its way
            // out, a second request gets a panel of its own, which goes when it closes.
            if (onMap && m_mapPrelevel && !m_mapPrelevel->gameObject()->activeSelf()) {
                script = m_mapPrelevel.get();
                script->gameObject()->SetActive(true);
                script->Reset();
                return script->gameObject();
            }
            script = PrelevelDialogScript::Create();
            if (onMap && !m_mapPrelevel) m_mapPrelevel = script;
            return script->gameObject();
        },
        PopupKind::Other);
    if (!go || !script) return;
    asked.push_back("Prelevel");
    m_prelevel = script;
    script->ArrangePopup(this, request, onMap);
    Subscribe(script);
    QueuePopupReveal("preleveldialog", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
}

void DialogManager::BuyPrelevelBooster(const PrelevelRequest& request, const Package& package) {
    LogManager::Debug(LogTags::DIALOG, "PrelevelDialogScript > BuyDialogBuyButton > PackageName:{0}  Price:{1}",
                      PurchaseDialogTriggerType::GetTriggerBySaleItemType(package.ItemType), package.CostInCoins);
    InventoryHelper& inventory = InventoryHelper::Instance();
    Ref<DialogManager> self = this;
    if (inventory.GetItemAmount(InventoryItemType::Coins) < package.CostInCoins) {
        auto retry = [self, request, package] {
            if (!self) return;
            InventoryHelper& inv = InventoryHelper::Instance();
            if (inv.GetItemAmount(package.ItemType) > 0 && inv.GetItemAmount(InventoryItemType::Coins) < package.CostInCoins)
                self->ShowPrelevelDialog(request);
            else
                self->BuyPrelevelBooster(request, package);
        };
        auto backToOffer = [self, request, package] {
            if (!self) return;
            self->ShowBuyBoosterDialog(
                [self, request](const Package& p) {
                    if (self) self->BuyPrelevelBooster(request, p);
                },
                [self, request] {
                    if (self) self->ShowPrelevelDialog(request);
                },
                package);
        };
        ShowBuyCoinsDialog(retry, backToOffer, PurchaseDialogTriggerType::GetTriggerBySaleItemType(package.ItemType), package.CostInCoins);
        return;
    }
    // The grant is stored before the coins are taken: a failed store costs nothing.
    const std::string name = InventoryItemTypeName(package.ItemType);
    if (package.ItemType == InventoryItemType::Life) {
        LifeStatusHelper::Instance().Refill();
        AudioManager::Play(AudioTag::UiLifeFill, PlayMode::Multiple);
    } else {
        const int before = inventory.GetItemAmount(package.ItemType);
        if (inventory.AddItemAmount(package.ItemType, package.Count, true) < before + package.Count) {
            LogManager::Error(LogTags::DIALOG, "The bought {0} could not be stored; no coins were taken", name);
            ShowPrelevelDialog(request);
            return;
        }
        AudioManager::Play(AudioTag::UiBuyBooster, PlayMode::Multiple);
    }
    inventory.SpendItemIfPossible(InventoryItemType::Coins, package.CostInCoins, true);
    const std::string what = package.ItemType == InventoryItemType::Life ? "Refill" : "Booster_" + name;
    PindleGame::instance().SpendVirtualCurrency(what, "Diamond", package.CostInCoins);
    PindleGame::instance().UMBuyItem(what, package.Count, package.CostInCoins);
    AudioManager::Play(AudioTag::PurchaseBooster, PlayMode::Frame);
    PrelevelRequest again = request;
    if (std::find(again.boosters.begin(), again.boosters.end(), package.ItemType) == again.boosters.end())
        again.boosters.push_back(package.ItemType);
    ShowPrelevelDialog(again);
}

void DialogManager::ShowAlert(const std::string& text, Vector3 position) {
    lastAlert = text;
    LogManager::Debug(LogTags::DIALOG, "Alert: {0}", text);
    AlertViewManager::ShowAlert(text, UiCamera.get(), position);
}

void DialogManager::ShowBuyBoosterDialog(std::function<void(const Package&)> onBuy, std::function<void()> onCancel,
                                         const Package& package) {
    BuyBoosterDialogScript* script = nullptr;
    GameObject* go = CreatePopup(
        [&] {
            script = BuyBoosterDialogScript::Create();
            return script->gameObject();
        },
        PopupKind::Other);
    if (!go || !script) return;
    asked.push_back("BuyBooster");
    Ref<DialogManager> self = this;
    // The balance leads to the coin store; from there the offer comes back.
    script->OnBalanceButtonClickedEvents.Add([self, script = Ref<BuyBoosterDialogScript>(script), onBuy, onCancel,
                                              package] {
        if (!script || script->AlreadyCloseAndExecute()) return;
        script->CloseAndExecute([self, onBuy, onCancel, package] {
            if (!self) return;
            auto again = [self, onBuy, onCancel, package] {
                if (self) self->ShowBuyBoosterDialog(onBuy, onCancel, package);
            };
            self->ShowBuyCoinsDialog(again, again, PurchaseDialogTriggerType::GetTriggerBySaleItemType(package.ItemType), package.CostInCoins);
        });
    });
    script->ArrangePopup(std::move(onBuy), std::move(onCancel), package);
    Subscribe(script);
    QueuePopupReveal("buybooster", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
}

void DialogManager::ShowBuyCoinsDialog(std::function<void()> onPurchase, std::function<void()> onCancel,
                                       const std::string& trigger, int requiredAmount) {
    LogManager::Debug(LogTags::DIALOG, "Coin store opened by {0} for {1} coins", trigger, requiredAmount);
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        if (meta->OpenStorePage(*this, onPurchase, onCancel, trigger, requiredAmount)) asked.push_back("BuyCoins");
        else ShowNoConnectionDialog(std::move(onCancel));
        return;
    }
    // Without the store's layer there is nothing to sell, as with an empty store.
    NoOpener("BuyCoins", nullptr);
    ShowNoConnectionDialog(std::move(onCancel));
}

OutOfMovesDialogScript* DialogManager::ShowOutOfMovesDialog(std::function<void()> ok, std::function<void()> cancel) {
    OutOfMovesDialogScript* offer = nullptr;
    GameObject* go = CreatePopup(
        [&] {
            offer = OutOfMovesDialogScript::Create();
            return offer->gameObject();
        },
        PopupKind::Other);
    if (!go || !offer) return nullptr;
    asked.push_back("OutOfMoves");
    // The offer drives the level itself (rewind or give-up); the opener's actions follow.
    offer->ArrangePopup(UiCamera.get());
    offer->AddOkAction(std::move(ok));
    offer->AddCancelAction(std::move(cancel));
    Subscribe(offer);
    QueuePopupReveal("quitlevel", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
    return offer;
}

LevelCompletedDialog* DialogManager::ShowLevelCompletedDialog(std::function<void()> okAction,
                                                              std::function<void()> cancelAction, bool firstShowing) {
    // One end panel at a time: a second report of the level's end opens nothing.
    if (m_levelEndPanel) return nullptr;
    OrientationManager::DisableOrientationChange(UiCamera.get());
    if (m_quitLevel)
        if (auto* quit = m_quitLevel->GetComponent<DialogScript>()) quit->CloseDialog();
    LevelCompletedDialog* dialog = nullptr;
    GameObject* go = CreatePopup(
        [&] {
            dialog = LevelCompletedDialog::Create();
            return dialog->gameObject();
        },
        PopupKind::LevelFlow);
    if (!go || !dialog) return nullptr;
    asked.push_back("LevelComplete");
    levelEnd = "LevelComplete";
    dialog->ArrangePopup(WMetaData::currentLevel, "Level Won!", std::move(okAction), std::move(cancelAction),
                         firstShowing);
    m_levelEndPanel = go;
    Ref<DialogManager> self = this;
    Subscribe(dialog, [self] {
        if (self) self->m_levelEndPanel = nullptr;
    });
    QueuePopupReveal("levelwon", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
    return dialog;
}

LevelFailedDialogScript* DialogManager::ShowLevelFailedDialog(std::function<void()> retryAction,
                                                              std::function<void()> exitAction, bool countAsFailure) {
    if (m_levelEndPanel) return nullptr;
    OrientationManager::DisableOrientationChange(UiCamera.get());
    if (m_quitLevel)
        if (auto* quit = m_quitLevel->GetComponent<DialogScript>()) quit->CloseDialog();
    LevelFailedDialogScript* dialog = nullptr;
    GameObject* go = CreatePopup(
        [&] {
            dialog = LevelFailedDialogScript::Create();
            return dialog->gameObject();
        },
        PopupKind::LevelFlow);
    if (!go || !dialog) return nullptr;
    asked.push_back("LevelFailed");
    levelEnd = "LevelFailed";
    AudioManager::Play(AudioTag::LevelFailSlideClip, PlayMode::Frame);
    dialog->ArrangePopup(WMetaData::currentLevel, "Level Failed!", std::move(retryAction), std::move(exitAction),
                         countAsFailure);
    m_levelEndPanel = go;
    Ref<DialogManager> self = this;
    Subscribe(dialog, [self] {
        if (self) self->m_levelEndPanel = nullptr;
    });
    QueuePopupReveal("levelfailed", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
    return dialog;
}

void DialogManager::ShowLevelCompleteDialog(int stars, int score) {
    LogManager::Debug(LogTags::DIALOG, "Level complete: {0} stars, {1} points", stars, score);
    ShowLevelCompletedDialog([] { LevelEndFlow::GameCompleted(); }, [] { LevelEndFlow::GameCompleted(); }, true);
}

void DialogManager::ShowLevelFailedDialog(int score) {
    LogManager::Debug(LogTags::DIALOG, "Level failed with {0} points", score);
    // The end is shown once; a second report of the same loss books nothing.
    if (!levelEnd.empty()) return;
    ShowLevelFailedDialog([] { LevelEndFlow::RetryLevel(); }, [] { LevelEndFlow::LevelExitConfirmed(false); }, true);
}

}  // namespace tamrik
