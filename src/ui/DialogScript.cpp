/*
 * Passes a dialog's answers through a single gate: OK and cancel both end in CloseAndExecute,
 * which marks the dialog closed, stops its input and hands the object and the next action to the
 * CloseMethod subscribers. The dialog does not hide itself, so without such a subscriber it stays
 * up and the action is lost. ReopenForReuse opens the gate again.
 */
#include "ui/DialogScript.h"

#include "app/HelperLocator.h"
#include "core/LogManager.h"
#include "core/audio/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace tamrik {

const std::string& DialogScript::name() const { return gameObject()->name(); }

void DialogScript::Breadcrumb(const std::string& what) const {
    HelperLocator::GetCrashReportHelper().Log("DialogScript > " + name() + what);
}

void DialogScript::OkClicked() {
    if (AlreadyCloseAndExecute()) return;
    LogManager::Debug(LogTags::DIALOG, "DialogScript > {0} : Ok Clicked ", name());
    Breadcrumb(" : Ok Clicked ");
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    // The action holds a copy of the event, because it may run after the dialog has been cleared
    // or destroyed.
    engine::Event<> ok = OnOkButtonClickedEvents;
    CloseAndExecute([ok] { ok.Invoke(); });
}

void DialogScript::CancelClicked() {
    if (AlreadyCloseAndExecute()) return;
    LogManager::Debug(LogTags::DIALOG, "DialogScript > {0} : Cancel Clicked", name());
    Breadcrumb(" : Cancel Clicked");
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    engine::Event<> cancel = OnCancelButtonClickedEvents;
    CloseAndExecute([cancel] { cancel.Invoke(); });
}

// The dialog's own group wins over the one on ParentGO.
engine::ui::CanvasGroup* DialogScript::FindCanvasGroup() const {
    if (auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>()) return group;
    return ParentGO ? ParentGO->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

void DialogScript::SetNonInteractable() {
    if (engine::ui::CanvasGroup* group = FindCanvasGroup()) group->setInteractable(false);
}

void DialogScript::CloseAndExecute(NextAction next) {
    if (AlreadyCloseAndExecute()) return;
    // Set before the handlers run, so one that closes the dialog again is stopped by the check
    // above.
    m_closed = true;
    LogManager::Debug(LogTags::DIALOG, "DialogScript > {0} : Close And Execute", name());
    Breadcrumb(" : Close And Execute");
    SetNonInteractable();
    CloseMethod.Invoke(gameObject(), std::move(next));
}

void DialogScript::OkClickedWithoutClosing() {
    if (AlreadyCloseAndExecute()) return;
    // CloseMethod is not raised here, and a later CloseAndExecute returns at once.
    m_closed = true;
    SetNonInteractable();
    OnOkButtonClickedEvents.Invoke();
}

void DialogScript::CancelClickedWithoutClosing() {
    if (AlreadyCloseAndExecute()) return;
    m_closed = true;
    SetNonInteractable();
    OnCancelButtonClickedEvents.Invoke();
}

void DialogScript::ClearEvents() {
    OnOkButtonClickedEvents.Clear();
    OnCancelButtonClickedEvents.Clear();
    CloseMethod.Clear();
}

void DialogScript::ReopenForReuse() {
    // Drops the old subscribers, so new ones must be added after this call. The dialog id is kept.
    ClearEvents();
    m_closed = false;
    m_revealed = false;
    if (engine::ui::CanvasGroup* group = FindCanvasGroup()) group->setInteractable(true);
}

void DialogScript::RenewDialogId() {
    // Whole seconds, so two dialogs renewed within one second get the same id.
    m_dialogId = static_cast<int>(engine::WallClock::UtcNowMicros() / 1000000);
}

int DialogScript::GetDialogId() {
    if (m_dialogId == 0) RenewDialogId();
    return m_dialogId;
}

void DialogScript::Start() {
    LogManager::Debug(LogTags::DIALOG, "DialogScript > Started {0}", name());
    HelperLocator::GetCrashReportHelper().Log("DialogScript > Started " + name());
    Translate();
}

void DialogScript::OnDestroy() { m_destroyed = true; }

void DialogScript::Wire(engine::ui::Button* button, std::function<void()> handler) {
    if (button) button->onClick.Add(std::move(handler));
}

void ConfirmDialogScript::ArrangePopup(std::function<void()> onOk, std::function<void()> onCancel,
                                       engine::Camera* camera) {
    // Actions are added, not replaced: arranging twice without ClearEvents would run both.
    AddOkAction(std::move(onOk));
    AddCancelAction(std::move(onCancel));
    if (DialogCanvas && camera) DialogCanvas->setWorldCamera(camera);
}

}  // namespace tamrik
