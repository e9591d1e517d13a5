/*
 * Takes a tutorial page from its arrangement to its destruction without waiting for the player.
 * ArrangePopup starts the fade-in, holds the shooter and the buttons and, through ShowTutorial,
 * goes straight into CloseDialog, which releases them, opens the overlay and fades the page out.
 * The close actions run after that fade, just before the object is destroyed, so they are best
 * added before the page is arranged.
 */
#include "ui/LevelTutorialDialog.h"

#include "core/WLocalization.h"
#include "core/WUtil.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/WMain.h"
#include "level/WShooter.h"
#include "level_features/LevelTutorialOverlays.h"
#include "level_features/WHUD.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"

namespace tamrik {

using namespace engine;

LevelTutorialDialog* LevelTutorialDialog::Create() {
    GameObject* go = DialogPanel::Create("LevelTutorialDialog", {600, 260});
    auto* page = go->AddComponent<LevelTutorialDialog>();
    page->CanvasGroup = go->GetComponent<ui::CanvasGroup>();
    page->description = DialogPanel::AddText(go, "Description", "", 36, {0, 0}, {540, 200});
    return page;
}

std::string LevelTutorialDialog::DescriptionOf(const std::string& tutorialKey) {
    // This line is fixed English and bypasses the localization, so it reads the same in every
    // language.
    if (tutorialKey == "tutorial_switch" && WUtil::IsWebGLPlatform()) return "Right click to switch the marbles.";
    return WLocalization::Get(tutorialKey);
}

void LevelTutorialDialog::ArrangePopup(DialogManager* manager, Camera* camera, const std::string& tutorialKey) {
    m_key = tutorialKey;
    m_manager = manager;
    if (camera) {
        if (auto* canvas = gameObject()->GetComponent<ui::Canvas>()) canvas->setWorldCamera(camera);
    }
    if (CanvasGroup) {
        CanvasGroup->setAlpha(0.0f);
        // The tween holds a checked reference instead of the page. The fade-in takes 0.3 seconds,
        // but the fade-out begun in the same call may destroy the page after 0.2, and a bare
        // pointer would then dangle.
        Ref<ui::CanvasGroup> group = CanvasGroup;
        Tweens::To([group] { return group ? group->alpha() : 0.0f; },
                   [group](float a) {
                       if (group) group->setAlpha(a);
                   },
                   1.0f, kFadeInSeconds);
    }
    IsOpen = true;
    if (WShooter* shooter = WShooter::instance()) shooter->tutorialAcitve = true;
    if (WHUD* hud = WHUD::instance()) {
        hud->SetBoosterButtonsInteractable(false);
        hud->clock.SetSettingsButtonInteractable(false);
    }
    if (description) {
        description->setText(DescriptionOf(tutorialKey));
        // The chakra's lesson points at the bottom of the screen: its text sits higher.
        if (tutorialKey.rfind("tutorial_chakra", 0) == 0)
            description->transform()->setLocalPosition({0.0f, 450.0f, 0.0f});
    }
    ShowTutorial();
}

void LevelTutorialDialog::ShowTutorial() {
    WMain::isGamePaused = true;
    CloseDialog();
}

void LevelTutorialDialog::CloseDialog() {
    // A second call while the page fades does nothing; otherwise the overlay would open twice and
    // two fades would race to finish.
    if (m_closing) return;
    m_closing = true;
    // The hold is lifted before the overlay opens, so whatever the overlay sets for the pause, the
    // shooter or the buttons is not overwritten here.
    if (WShooter* shooter = WShooter::instance()) shooter->tutorialAcitve = false;
    WMain::isGamePaused = false;
    if (WHUD* hud = WHUD::instance()) {
        hud->SetBoosterButtonsInteractable(true);
        hud->clock.SetSettingsButtonInteractable(true);
    }
    ShowAditionalTutorialStep();
    if (description) {
        Ref<ui::Text> text = description;
        Tweens::To([text] { return text ? text->color().a : 0.0f; },
                   [text](float a) {
                       if (!text) return;
                       Color c = text->color();
                       c.a = a;
                       text->setColor(c);
                   },
                   0.0f, kPartsFadeSeconds)
            ->SetEase(TweenEase::OutSine);
    }
    Ref<LevelTutorialDialog> self = this;
    auto finish = [self] {
        // If the page was destroyed during the fade, its close actions are dropped and OnDestroy
        // has already cleared the flag.
        if (!self) return;
        IsOpen = false;
        // The list is moved out first, so an action that adds another cannot disturb the loop.
        auto actions = std::move(self->m_onClose);
        self->m_onClose.clear();
        for (auto& action : actions)
            if (action) action();
        Object::Destroy(self->gameObject());
    };
    // With nothing to fade, the page finishes at once, still inside the call that arranged it.
    if (!CanvasGroup) {
        finish();
        return;
    }
    Ref<ui::CanvasGroup> group = CanvasGroup;
    Tweens::To([group] { return group ? group->alpha() : 0.0f; },
               [group](float a) {
                   if (group) group->setAlpha(a);
               },
               0.0f, kFadeOutSeconds)
        ->SetEase(TweenEase::InSine)
        ->OnComplete(finish);
}

void LevelTutorialDialog::ShowAditionalTutorialStep() { LevelTutorialOverlays::ShowAditionalTutorialStep(m_key); }

void LevelTutorialDialog::OnDestroy() { IsOpen = false; }

}  // namespace tamrik
