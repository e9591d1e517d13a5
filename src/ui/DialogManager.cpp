/*
 * Opens, reveals, hides and tears down popups, and drives the dim layer, the loader, the map's
 * dialog queue and the back key around them. An opener builds its popup through CreatePopup, ties
 * its close event to HideCurrentDialog with Subscribe, then hands it to QueuePopupReveal. Reveals
 * and hides are items on CurrentAnimationQueueManager, and their start and end handlers do the
 * real work: the start of a reveal puts the dialog on m_open, and the end of a hide takes it off.
 * Callbacks from outside mostly run through RunGuarded. Handlers that may outlive the manager hold
 * a Ref to it and check it first.
 */
#include "ui/DialogManager.h"
#include "ui/BannerDialogs.h"
#include "ui/LevelDialogs.h"
#include "ui/MapMetaDialogs.h"
#include "ui/SocialDialogs.h"

#include <algorithm>

#include "app/HelperLocator.h"
#include "app/OrientationManager.h"
#include "core/LogManager.h"
#include "core/audio/AudioManager.h"
#include "core/motion/Auto.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level_features/CanvasManager.h"
#include "level_features/TutorialManager.h"
#include "ui/AlertViewManager.h"
#include "ui/ConfirmDialogs.h"
#include "ui/NoConnection.h"
#include "ui/AnimationQueueManager.h"
#include "ui/DialogPanel.h"
#include "ui/DialogQueue.h"
// Registers the level links that reach this manager, for every program linking it.
#include "ui/LevelDialogsLink.h"
#include "ui/SettingsDialogScript.h"
#include "ui/MapCanvasManager.h"

namespace tamrik {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
// Portrait width over height, 0.5625. It stands in when the screen has no size yet, and is the
// shape at which CreatePopup leaves a dialog at its designed size.
constexpr float kReferencePortraitAspect = 720.0f / 1280.0f;
}  // namespace

// An empty action is skipped. A std::exception is reported and logged here instead of spreading,
// so the steps after the call, such as a dialog's tear-down, still run when a callback throws.
void DialogManager::RunGuarded(const std::function<void()>& action, const char* what) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("DialogManager", e.what(), what);
        LogManager::Error(LogTags::DIALOG, "DialogManager > {0}: {1}", what, e.what());
    }
}

DialogManager::DialogManager()
    : m_level(std::make_unique<LevelDialogs>(*this)),
      m_banners(std::make_unique<BannerDialogs>(*this)),
      m_mapMeta(std::make_unique<MapMetaDialogs>(*this)),
      m_social(std::make_unique<SocialDialogs>(*this)) {}
// Defined here, where the four family classes are complete types, because unique_ptr needs that to
// delete them.
DialogManager::~DialogManager() = default;

// ---- Scene singleton and statics ----------------------------------------------------------

DialogManager* DialogManager::Instance() {
    // Awake normally sets the instance. The scene search covers a call made before that or after
    // ResetStatics, and the result is null when the scene has no manager.
    if (!s_instance) s_instance = engine::FindObjectOfType<DialogManager>();
    return s_instance.get();
}

void DialogManager::ResetStatics() {
    BackButtonDisabled = false;
    DidShowNewVersionPopup = false;
    s_backLock = 0;
    s_instance = nullptr;
    s_mapInstance = nullptr;
}

// Only a map scene's manager gets a dialog queue, so m_dialogQueue is null elsewhere and its users
// check for that. The queue must exist before its loop is started.
void DialogManager::Awake() {
    s_instance = this;
    if (IsMapScene) {
        s_mapInstance = this;
        m_dialogQueue = std::make_unique<DialogQueue>(this);
        StartRoutine(m_dialogQueue->DialogQueueLoop());
    }
    ArrangeDialogManager();
}

void DialogManager::OnDestroy() {
    // Compared first, so that an old map manager destroyed after a new one has awoken does not
    // wipe the new one's registration.
    if (s_mapInstance.get() == this) s_mapInstance = nullptr;
    if (m_dimTween) m_dimTween->Kill();
}

int DialogManager::CountOf(const std::string& name) const {
    return static_cast<int>(std::count(asked.begin(), asked.end(), name));
}

DialogScript* DialogManager::ActiveDialog() {
    // Dialogs destroyed without a hide leave dead Refs behind. They are dropped first, so that the
    // last entry is the topmost living dialog.
    std::erase_if(m_open, [](const Ref<DialogScript>& d) { return !d; });
    return m_open.empty() ? nullptr : m_open.back().get();
}

// Counts the living entries instead of pruning the list, since a const method cannot erase. Dead
// Refs therefore do not raise the number.
int DialogManager::OpenDialogCount() const {
    return static_cast<int>(std::count_if(m_open.begin(), m_open.end(), [](const Ref<DialogScript>& d) {
        return static_cast<bool>(d);
    }));
}

bool DialogManager::AnyDialogUpOrQueued() const {
    // A dialog joins m_open only when its reveal starts. Until then m_pendingReveals stands for
    // it, so a queued dialog already counts.
    return OpenDialogCount() > 0 || m_pendingReveals > 0 || m_banners->BannerUp();
}

// ---- Scaling ------------------------------------------------------------------------------

float DialogManager::PortraitAspect() const {
    // The result is the short side over the long one, whichever way the screen is turned: without
    // a camera, both 720x1280 and 1280x720 give 0.5625.
    if (UiCamera) return OrientationManager::GetPortraitAspect(UiCamera.get());
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return kReferencePortraitAspect;
    return w <= h ? w / h : h / w;
}

// Shrinks only on screens wider than the reference: an aspect twice the reference gives 0.5, and a
// narrower one gives 1.
float DialogManager::TopSectionScale(float a) { return a > kReferenceAspect ? kReferenceAspect / a : 1.0f; }

// k grows with the aspect while f falls once the aspect passes the reference, so above it k * f is
// 1. On the map a LevelFlow or Other popup thus shrinks on narrow screens but stops growing on
// wide ones; an Other popup stays at 0.021 there.
float DialogManager::WorldScale(PopupKind kind, bool mapScene, float a) {
    const float k = a / kReferenceAspect;
    const float f = TopSectionScale(a);
    switch (kind) {
    case PopupKind::LevelFlow:
        // The root scales by k on the map (0.76190484 in the level), the top section by f.
        return (mapScene ? k : kLevelFlowLevelScale) * f;
    // The same for any aspect, so the ratio CreatePopup takes for a banner is 1 and only the
    // screen height changes its size.
    case PopupKind::Banner:
        return 0.016f;
    case PopupKind::Other:
    default:
        return mapScene ? f * k * 0.021f : f * 0.016f;
    }
}

// Turns world distances into canvas units. The camera shows twice its orthographic size in height,
// so at the fallback of 6.8266664 a screen 1280 pixels high has 93.75 pixels to a world unit. A
// canvas scale of 2 halves that to 46.875 units.
float DialogManager::CanvasUnitsPerWorld(GameObject* popup) const {
    const float ortho = UiCamera ? UiCamera->orthographicSize() : 6.8266664f;
    const float pixelsPerWorld = static_cast<float>(engine::Screen::height()) / (2.0f * ortho);
    engine::ui::Canvas* canvas = popup ? popup->GetComponentInParent<engine::ui::Canvas>() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return pixelsPerWorld / (scale > 0 ? scale : 1.0f);
}

// Returns null when the builder is empty or makes nothing, and callers must check for it. The
// scaler and canvas steps apply only to a dialog that has those components.
GameObject* DialogManager::CreatePopup(const std::function<GameObject*()>& build, PopupKind kind) {
    GameObject* dialog = build ? build() : nullptr;
    if (!dialog) return nullptr;
    const float a = PortraitAspect();
    // Dialogs are interface canvases drawn over the scene's own interface; their size follows
    // the dialog's world scale as the UI camera would show it, relative to the reference
    // screen, where a dialog shows at its designed size.
    const float relative = WorldScale(kind, IsMapScene, a) / WorldScale(kind, IsMapScene, kReferencePortraitAspect);
    // The screen height against the reference height. With a relative size of 1, a screen twice as
    // high as the reference gets a scale factor of 2.
    const float screen = static_cast<float>(engine::Screen::height()) / kReferenceHeight;
    if (auto* scaler = dialog->GetComponent<engine::ui::CanvasScaler>()) {
        scaler->setUiScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
        scaler->setScaleFactor(relative * screen);
        // Applied before the block below, which reads the canvas's scale factor to turn half a
        // world unit into canvas units.
        scaler->Apply();
    }
    if (auto* canvas = dialog->GetComponent<engine::ui::Canvas>()) {
        // Each new canvas takes the next higher order, so a dialog opened over another is drawn
        // above it.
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
    // The popup swells to 1.02 of its size, dips to 0.99 and settles, in 0.27 seconds altogether.
    // The steps are multiples of the scale it has when the routine starts, so a popup scaled to
    // 0.5 ends at 0.5 again.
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

// Parks the popup out of view and queues its pop; the start handler puts it back in place. The
// unnamed parameters are ignored. afterReveal runs only for a popup without a bottomPart, and
// beforeStrip only when there is a landscapeStrip as well.
void DialogManager::QueuePopupReveal(const std::string& itemName, GameObject* popup, GameObject* bottomPart,
                                     std::function<void()> onStarted, bool, GameObject*, GameObject* landscapeStrip,
                                     std::function<void()> beforeStrip, std::function<void()> afterReveal) {
    if (!popup || !CurrentAnimationQueueManager) {
        LogManager::Error(LogTags::DIALOG, "DialogManager > No popup or animation queue for {0}", itemName);
        return;
    }
    Ref<GameObject> popupRef = popup;
    // Read before the popup is parked, because the start handler restores this very position.
    const Vector3 remembered = popup->transform()->localPosition();
    popup->transform()->setLocalPosition(remembered + kPark * CanvasUnitsPerWorld(popup));
    Ref<DialogScript> script = popup->GetComponentInParent<DialogScript>();
    // The dialog takes no tap until its pop has ended: a tap meant for what lay there before
    // must not land on a button that is still on its way in.
    engine::ui::Canvas* canvas = popup->GetComponentInParent<engine::ui::Canvas>();
    Ref<engine::ui::GraphicRaycaster> raycaster =
        canvas ? canvas->rootCanvas()->GetComponent<engine::ui::GraphicRaycaster>() : nullptr;
    if (raycaster) raycaster->setEnabled(false);
    // Matched by the decrement in the start handler below.
    ++m_pendingReveals;
    AnimationItem::Ptr item = AnimationItemFactory::CreateWaitAllAnimation(itemName, PopupScalePop(popupRef));
    if (onStarted) item->OnAnimationStarted.Add(std::move(onStarted));
    // The back key is locked from the moment of queuing. Without a bottom part the end of the pop
    // frees it; with one, RevealBottomPart does so later.
    BackButtonDisabled = true;
    HelperLocator::GetNotificationCenter().TriggerShowDialogPopupManager();
    Ref<DialogManager> self = this;
    if (bottomPart) {
        OrientationManager::DisableOrientationChange(UiCamera.get());
        Ref<GameObject> bottom = bottomPart;
        Ref<GameObject> strip = landscapeStrip;
        item->OnAnimationStarted.Add([self, bottom, strip, beforeStrip] {
            if (!self) return;
            // The handle is kept so that HideCurrentDialog can stop the slide if the dialog is
            // closed while it still runs.
            self->m_bottomRoutine = self->StartRoutine(self->RevealBottomPart(bottom, strip, beforeStrip));
            self->m_bottomRunning = true;
        });
        // Taps are let in as soon as the pop ends, but BackButtonDisabled is left alone because
        // the bottom part may still be sliding.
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
        // Runs before the dialog is put on m_open, so a handler that asks for ActiveDialog gets
        // the dialog beneath, if there is one.
        RunGuarded(self->OnDialogDisplayed, "dialog displayed");
        self->ActiveDialogCounter += 1;
        if (script) self->m_open.emplace_back(script);
        if (popupRef) popupRef->transform()->setLocalPosition(remembered);
        // Holds while dialogs are up; OnHideAnimationEnded sets the default threshold again.
        engine::ui::EventSystem::setPixelDragThreshold(kDialogDragThreshold);
    });
    CurrentAnimationQueueManager->Queue(item);
}

// Slides the bottom part up and the strip to the right by ten world units each, so both must be
// laid out that far from their resting places. The 0.4 second wait is longer than the 0.27 seconds
// of the pop that starts alongside.
engine::Routine DialogManager::RevealBottomPart(Ref<GameObject> bottom, Ref<GameObject> strip,
                                                std::function<void()> beforeStrip) {
    if (UiCamera) OrientationManager::DisableOrientationChange(UiCamera.get());
    co_yield engine::WaitSeconds(0.4);
    // The bottom part can be destroyed during the wait. The rotation and back key locks are then
    // released here, as the end of the routine is not reached.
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
    // The extra 0.1 second lets both moves finish before rotation and the back key are allowed
    // again.
    co_yield engine::WaitSeconds(RevealDur + 0.1);
    m_bottomRunning = false;
    OrientationManager::EnableOrientationChange();
    BackButtonDisabled = false;
}

// Only takes the dialog out of sight. The object itself stays alive and active until
// OnHideAnimationEnded parks or destroys it.
engine::Routine DialogManager::HideRoutine(Ref<GameObject> dialog) {
    if (!dialog) co_return;
    // An interface canvas goes at once (the move of a hide takes no time).
    if (auto* canvas = dialog->GetComponent<engine::ui::Canvas>()) canvas->setEnabled(false);
    else dialog->transform()->setPosition(dialog->transform()->position() + kPark);
    co_return;
}

// Tells OnDialogHidden at once, then queues the hide, so a close asked for during another
// animation waits its turn. With no animation queue the tear-down runs directly.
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

// Finishes a hide. A parked panel is torn down and switched off before the next action, while any
// other dialog is still there when the next action runs and is torn down after it.
void DialogManager::OnHideAnimationEnded(Ref<GameObject> dialog, std::function<void()> next) {
    ActiveDialogCounter -= 1;
    DialogScript* script = dialog ? dialog->GetComponent<DialogScript>() : nullptr;
    // The dialog beneath a closed one takes the back key again.
    std::erase_if(m_open, [script](const Ref<DialogScript>& d) { return !d || d.get() == script; });
    if (m_level->IsParkedPanel(script)) {
        // Parked before the next action runs, so that an action that shows the panel again
        // finds it ready for reuse.
        RunGuarded([script] { script->ExecuteBeforeDestory(); }, "ExecuteBeforeDestory");
        // Switched off rather than destroyed, and before the next action: done afterwards, it
        // would hide a panel which that action had just shown again.
        dialog->SetActive(false);
        RunGuarded(next, "next action");
        engine::ui::EventSystem::setPixelDragThreshold(kDefaultDragThreshold);
        return;
    }
    RunGuarded(next, "next action");
    // The script is missing when the dialog was destroyed before its hide ended, or when the
    // object carries no DialogScript. Either case is reported, and the steps below still run.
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
    // Window and collider go on before the fade starts, so they are in place while the layer is
    // still darkening.
    if (HiderWindow) HiderWindow->SetActive(true);
    if (HiderCollider) HiderCollider->gameObject()->SetActive(true);
    // A fade-out still under way would, on completing, switch the window and collider off beneath
    // the new dialog.
    if (m_dimTween) m_dimTween->Kill();
    if (HiderImage) {
        Ref<engine::ui::Image> image = HiderImage;
        // The tween reads the image's present colour, so a fade-in that interrupts a fade-out goes
        // on from the alpha reached instead of jumping.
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
        // The window and collider stay on until the layer is fully clear; switching them off
        // sooner would cut the fade short.
        m_dimTween->SetEase(engine::TweenEase::InSine)->SetTarget(image.get())->OnComplete([self] {
            if (!self) return;
            if (self->HiderWindow) self->HiderWindow->SetActive(false);
            if (self->HiderCollider) self->HiderCollider->gameObject()->SetActive(false);
        });
    }
    // Tutorial buttons come back as the fade begins, not when it ends.
    if (CurrentTutorialManager) CurrentTutorialManager->EnableButtons();
}

// Clears the dim layer at once, without a fade, and returns the alpha it had, or 0 when there is
// no image.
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
    // The orthographic size is half the visible height. A size of 5 at an aspect of 0.5 makes the
    // collider 5 wide and 10 high, which covers the whole view; its own depth is kept.
    const float height = 2.0f * UiCamera->orthographicSize();
    HiderCollider->setSize({height * UiCamera->aspect(), height});
    const Vector3 c = UiCamera->transform()->position();
    HiderCollider->transform()->setPosition({c.x, c.y, HiderCollider->transform()->position().z});
}

void DialogManager::ShowLoader(bool withBackground) {
    if (withBackground && BackgroundImage) BackgroundImage->SetActive(true);
    if (LoadingAnimation) {
        // HideLoader leaves the animation parked far off, so it has to be moved back to the middle
        // before it shows.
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

// The job goes to the map's manager, whichever manager is asked, and is dropped when no map is up.
// With a map link installed, a job whose type the map's own lists already hold is dropped too.
void DialogManager::EnqueueDialogIfMapScene(std::shared_ptr<BasicJob> job) {
    DialogManager* map = MapInstance();
    if (!job || !map || !map->m_dialogQueue) return;
    IDialogMap* links = DialogLinks::Map();
    if (links && links->MapJobQueueContains(*job)) {
        LogManager::Debug(LogTags::DIALOG, "Can't enqueue because map job queue already has: {0}",
                          BasicJob::TypeName(*job));
        return;
    }
    map->m_dialogQueue->EnqueueDialog(std::move(job));
}

// Does nothing outside a map scene, where Awake makes no queue. The same holds for
// DeactivateDialogQueue.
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
    // A press during a lock is dropped, not kept for later.
    if (BackButtonDisabled || IsBackButtonDisabled()) return;
    DialogScript* top = ActiveDialog();
    if (IsMapScene) {
        // The map's canvas manager reads the map's keys; a map without its canvas keeps them here.
        if (MapCanvasManager::Current()) return;
        LogManager::Debug(LogTags::DIALOG, "SettingsPanel > Clicked on back button");
        // The top dialog gets the key first. With none open, the quit dialog is shown and handed
        // the callback that ends the application.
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
    // Ties the dialog's close event to HideCurrentDialog. It must be called before the dialog can
    // be closed, or the close would hide nothing. extraClose runs when the close is asked for, not
    // when the hide has ended.
    Ref<DialogManager> self = this;
    dialog->CloseMethod.Add([self](GameObject* go, std::function<void()> next) {
        if (self) self->HideCurrentDialog(go, std::move(next));
    });
    if (extraClose) dialog->CloseMethod.Add([extraClose](GameObject*, std::function<void()>) { extraClose(); });
}

// Records the request in asked just as an opened dialog is recorded, so CountOf counts both, then
// runs the fallback in the dialog's place.
void DialogManager::NoOpener(const std::string& record, const std::function<void()>& instead) {
    asked.push_back(record);
    LogManager::Error(LogTags::DIALOG, "DialogManager > {0} has no screen in this build; the flow goes on without it",
                      record);
    RunGuarded(instead, "no opener");
}

// ---- The dialogs every family uses: the no-connection dialog, confirms, alerts ------------

ConfirmDialogScript* DialogManager::OpenConfirm(const std::string& record, const std::string& itemName,
                                                const std::function<ConfirmDialogScript*()>& build,
                                                std::function<void()> ok, std::function<void()> cancel,
                                                std::function<void()> extraClose) {
    // Filled in by the builder that CreatePopup calls, which gives access to both the script and
    // its object. When nothing is built the result is null and no request is recorded.
    ConfirmDialogScript* script = nullptr;
    engine::GameObject* dialog = CreatePopup(
        [&] {
            script = build();
            return script ? script->gameObject() : nullptr;
        },
        PopupKind::Other);
    if (!dialog || !script) return nullptr;
    asked.push_back(record);
    LogManager::Debug(LogTags::DIALOG, "Dialog shown: {0}", record);
    // Callbacks and the close event are set before the reveal is queued, so the dialog is complete
    // by the time it takes taps.
    script->ArrangePopup(std::move(ok), std::move(cancel), UiCamera.get());
    Subscribe(script, std::move(extraClose));
    QueuePopupReveal(itemName, DialogPanel::TopSection(dialog)->gameObject(), nullptr, nullptr, true);
    return script;
}

void DialogManager::ShowNoConnectionDialog(std::function<void()> afterClose, const std::string& message) {
    // One such dialog at a time: a call while it is up does nothing, and that call's afterClose is
    // not run.
    if (m_noConnection) return;
    NoConnection* dialog = nullptr;
    engine::GameObject* go = CreatePopup(
        [&] {
            dialog = NoConnection::Create();
            return dialog->gameObject();
        },
        PopupKind::Other);
    if (!go || !dialog) return;
    asked.push_back("NoConnection");
    m_noConnection = go;
    dialog->ArrangePopup(message, UiCamera.get());
    engine::Ref<DialogManager> self = this;
    Subscribe(dialog, [self, afterClose] {
        // Cleared before afterClose runs, so that afterClose may show the dialog again, for
        // instance when a retry fails.
        if (self) self->m_noConnection = nullptr;
        if (afterClose) afterClose();
    });
    QueuePopupReveal("noconndialog", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
}

std::string DialogManager::NoConnectionTitle(bool connected) { return NoConnection::Title(connected); }

std::string DialogManager::NoConnectionMessage(const std::string& message, bool connected) {
    return NoConnection::Message(message, connected);
}

// Shares the no-connection dialog, and with it the rule that only one is up at a time.
void DialogManager::ShowErrorDialog(std::function<void()> afterClose) { ShowNoConnectionDialog(std::move(afterClose)); }

// Alerts skip the reveal queue and are not added to asked; lastAlert keeps just the newest text.
void DialogManager::ShowAlert(const std::string& text, Vector3 position) {
    lastAlert = text;
    LogManager::Debug(LogTags::DIALOG, "Alert: {0}", text);
    AlertViewManager::ShowAlert(text, UiCamera.get(), position);
}

}  // namespace tamrik
