/*
 * Drives a tutorial's dark background, its highlights, its end actions and the locks on the map
 * controls. HighlightObject stores the end action, darkens the screen, locks the controls and
 * places a mask under the background; a touch later runs the stored actions. EndTutorial undoes
 * this by removing the panel and the masks, clearing the actions and, on request, fading the
 * background and releasing a lock. One fade runs at a time, tracked by m_fading and m_fadeTask.
 */
#include "level_features/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "level/LevelLinks.h"
#include "level/LevelSounds.h"
#include "level_features/TutorialLevels.h"

namespace tamrik {

// ---- Map control locks ----------------------------------------------------------------------

void TutorialManager::SetControls(bool interactable) {
    // Returns before m_locked changes, so without a map ButtonsLocked stays false, although the
    // hard lock count still moves.
    if (!CurrentMapManager) return;
    CurrentMapManager->SetControlsInteractable(interactable);
    m_locked = !interactable;
}

void TutorialManager::DisableButtons() { SetControls(false); }

void TutorialManager::EnableButtons() {
    // A plain enable has no effect while a hard lock is held.
    if (hardLockCount > 0) return;
    SetControls(true);
}

void TutorialManager::HardDisableButtons() {
    hardLockCount += 1;
    DisableButtons();
}

void TutorialManager::HardEnableButtons() {
    // Two hard locks need two releases: the first leaves 1 and the controls stay locked. The floor
    // at 0 keeps a surplus release from cancelling a later lock.
    hardLockCount = std::max(0, hardLockCount - 1);
    EnableButtons();
}

// ---- Background -----------------------------------------------------------------------------

engine::SpriteRenderer* TutorialManager::Background() const {
    return TutorialBg ? TutorialBg->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::Routine TutorialManager::Fade(float from, float to, float duration, float delay, bool hideAtEnd) {
    if (delay > 0.0f) co_yield engine::WaitSeconds(delay);
    float t = 0.0f;
    while (true) {
        // Looked up anew each frame, since the background may be gone after a wait.
        engine::SpriteRenderer* bg = Background();
        if (!bg) break;
        // A duration of 0 jumps straight to the end value. Otherwise a fade from 0.2 to 0.8 over
        // 0.3 s stands at 0.5 after 0.15 s.
        const float k = duration > 0.0f ? std::min(1.0f, t / duration) : 1.0f;
        engine::Color c = bg->color();
        c.a = from + (to - from) * k;
        bg->setColor(c);
        if (k >= 1.0f) break;
        co_yield engine::WaitNextFrame();
        t += engine::Time::deltaTime();
    }
    if (hideAtEnd && TutorialBg) TutorialBg->SetActive(false);
    m_fading = false;
}

void TutorialManager::FadeOutScreen(float alpha, float duration) {
    // Two fades at once would both write the alpha, so the running one is stopped first.
    if (m_fading) StopRoutine(m_fadeTask);
    engine::SpriteRenderer* bg = Background();
    if (!bg) return;
    float start = bg->color().a;
    // In a level, a dialog's dim layer gives way to the tutorial's: the darkening goes on
    // from where the dialog's left it.
    const float hider = LevelLinks::Dialogs().ShutDownActiveHider();
    // A negative result means there is no dim layer to take over, and the fade starts from the
    // background's own alpha.
    if (hider >= 0) {
        start = hider;
        engine::Color c = bg->color();
        c.a = start;
        bg->setColor(c);
    }
    // A finished fade-in leaves the background switched off, so it has to be switched on again
    // here.
    TutorialBg->SetActive(true);
    m_fading = true;
    m_fadeTask = StartRoutine(Fade(start, alpha, duration, 0.0f, false));
}

void TutorialManager::FadeInScreen(float alpha, float delay) {
    if (m_fading) StopRoutine(m_fadeTask);
    if (!Background()) return;
    m_fading = true;
    m_fadeTask = StartRoutine(Fade(alpha, 0.0f, kFadeInSeconds, delay, true));
}

void TutorialManager::HideIdleBackground() {
    // Acts only while the tutorial that ended is still the selected one. If another has been
    // selected since, the background may belong to it and is left alone.
    if (endedTutorial != TutorialToShow || TutorialToShow == kNoTutorial || !TutorialBg || !TutorialBg->activeSelf())
        return;
    if (engine::SpriteRenderer* bg = Background()) {
        engine::Color c = bg->color();
        c.a = 0.0f;
        bg->setColor(c);
    }
    TutorialBg->SetActive(false);
}

// ---- Ending ---------------------------------------------------------------------------------

void TutorialManager::EndTutorial(bool fade, bool enableOrientation, bool releaseLock) {
    LogManager::Debug(LogTags::TUTORIAL, "TutorialManager > Tutorial End: ");
    // The screen's orientation is never locked by a tutorial in this build, so there is
    // nothing to give back for enableOrientation.
    (void)enableOrientation;
    // Gives back one hard lock; the controls open only if no other is held.
    if (releaseLock) {
        hardLockCount = std::max(0, hardLockCount - 1);
        EnableButtons();
    }
    if (currentPanel) engine::Object::Destroy(currentPanel.get());
    currentPanel = nullptr;
    // HideIdleBackground compares this with TutorialToShow later, to tell whether a new tutorial
    // has taken over.
    endedTutorial = TutorialToShow;
    if (fade) {
        engine::SpriteRenderer* bg = Background();
        FadeInScreen(bg ? bg->color().a : 0.0f, 0.0f);
        // The fade takes 0.35 s, so the check at 0.5 s normally finds the background off already;
        // the later ones deal with one that is still on.
        for (float after : {0.5f, 1.5f, 3.0f}) Invoke("HideIdleBackground", [this] { HideIdleBackground(); }, after);
    }
    // The children include the highlight masks. Going from the last to the first keeps the
    // remaining indices valid if a child leaves the list at once.
    if (TutorialBg)
        for (int i = TutorialBg->transform()->childCount() - 1; i >= 0; --i)
            engine::Object::Destroy(TutorialBg->transform()->GetChild(i)->gameObject());
    TutorialEndEvents.clear();
    m_tutorialActive = false;
}

engine::Routine TutorialManager::EndTutorialAfter(float delay, int) {
    m_tutorialActive = true;
    // A delay of practically 0 still waits one frame, so the tutorial does not end within the call
    // that started the routine.
    if (std::fabs(delay) < 0.001f) co_yield engine::WaitNextFrame();
    else co_yield engine::WaitSeconds(delay);
    // Fades the background but releases no lock, so whoever took a hard lock must still give it
    // back.
    EndTutorial(true, false, false);
}

// ---- Highlights and touches -----------------------------------------------------------------

engine::GameObject* TutorialManager::HighlightObject(engine::Vector3 position, std::function<void()> endAction,
                                                     float scaleX, float scaleY, engine::ui::Button* button) {
    if (endAction) TutorialEndEvents.push_back(endAction);
    FadeOutScreen(0.8f, 0.3f);
    // The lock comes before the highlight, because the highlighter makes its button pressable
    // again; in the other order the lock could switch that button off.
    DisableButtons();
    engine::GameObject* mask =
        TutorialHighlighter::HighlightUiObject(this, TutorialBg.get(), position, endAction, scaleX, scaleY, button);
    if (mask)
        if (auto* renderer = mask->GetComponent<engine::Renderer>()) renderer->setEnabled(false);
    return mask;
}

void TutorialManager::PanelArranged(bool showContinueButton) {
    m_panelShowsContinueButton = showContinueButton;
    m_panelShowTime = engine::Time::time();
}

void TutorialManager::TriggerTouchOnTutorialRelatedItems() {
    // With the default of 2 s, a touch 1.5 s after the panel was arranged is dropped. A panel
    // without a continue button, or no panel at all, lets touches through at once.
    if (currentPanel && m_panelShowsContinueButton && engine::Time::time() - m_panelShowTime < minPanelShowTime) return;
    TriggerTutorialEndEvents();
}

void TutorialManager::TriggerTutorialEndEvents() {
    // Run a copy: an end action may end the tutorial, which clears the list.
    const std::vector<std::function<void()>> events = TutorialEndEvents;
    for (const auto& e : events)
        if (e) e();
}

engine::GameObject* TutorialHighlighter::HighlightUiObject(TutorialManager* manager, engine::GameObject* parent,
                                                           engine::Vector3 position, std::function<void()>, float scaleX,
                                                           float scaleY, engine::ui::Button* button) {
    // Done before the template check, so the button can be pressed even when no mask can be made.
    if (button) button->setInteractable(true);
    if (!manager || !manager->depthMaskTemplate) {
        LogManager::Error(LogTags::TUTORIAL, "No depth mask to highlight with");
        return nullptr;
    }
    engine::GameObject* mask = engine::Instantiate(*manager->depthMaskTemplate, {position.x, position.y - 0.1f, -8.5f},
                                                   engine::Quaternion::identity());
    if (parent) mask->transform()->SetParent(parent->transform(), true);
    mask->transform()->setLocalScale({scaleX, scaleY, 1.0f});
    // Has to follow SetParent: it sets the depth relative to the parent, replacing the depth given
    // when the copy was made.
    TutorialLevels::SetZOfDepthMask(mask);
    return mask;
}

}  // namespace tamrik
