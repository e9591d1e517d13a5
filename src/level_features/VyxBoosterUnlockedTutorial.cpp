#include "level_features/VyxBoosterUnlockedTutorial.h"

#include <string>

#include "core/LogManager.h"
#include "core/WUtil.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/WGameSettings.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level_features/WHUD.h"
#include "level_features/WVaduvor.h"
#include "level/LevelLinks.h"

namespace tamrik {

namespace {
void ClearFirstUse(int booster) {
    if (booster == 1) WHUD::booster1FirstUse = false;
    else if (booster == 2) WHUD::booster2FirstUse = false;
    else if (booster == 3) WHUD::booster3FirstUse = false;
}
}  // namespace

int VyxBoosterUnlockedTutorial::FirstBoosterDue() {
    if (WHUD::booster1FirstUse) return 1;
    if (WHUD::booster2FirstUse) return 2;
    if (WHUD::booster3FirstUse) return 3;
    return 0;
}

void VyxBoosterUnlockedTutorial::Start() {
    WMain::isGamePaused = true;
    engine::GameObject* root = BoosterUnlockedAnimationRoot.get();
    if (root && WUtil::IsTablet()) root->transform()->setPosition(root->transform()->position() + engine::Vector3{1.75f, 0, 0});
    const int booster = FirstBoosterDue();
    if (booster == 0) return;
    static constexpr engine::Rect kSpots[] = {{0.28f, 0.42f, 0.66f, 1.78f}, {0.17f, 0.42f, 0.66f, 1.78f},
                                              {0.06f, 0.42f, 0.66f, 1.78f}};
    static constexpr float kShift[] = {0.0f, 50.0f, 70.0f};
    if (root) {
        root->SetActive(true);
        if (auto* animator = root->GetComponent<engine::Animator>())
            animator->Play("Booster" + std::to_string(booster) + "UnlockedAnimation2");
        if (booster > 1) {
            const engine::Vector3 p = root->transform()->localPosition();
            root->transform()->setLocalPosition({p.x + kShift[booster - 1], p.y, 0.0f});
        }
    }
    if (FlashlightSpot)
        if (auto* image = FlashlightSpot->GetComponent<engine::ui::RawImage>()) image->setUvRect(kSpots[booster - 1]);
    WHUD* hud = WHUD::instance();
    engine::ui::Button* button = hud && static_cast<int>(hud->BoosterBtns.size()) >= booster
                                     ? hud->BoosterBtns[static_cast<size_t>(booster - 1)].get()
                                     : nullptr;
    if (ConfirmButton && button) ConfirmButton->transform()->setPosition(button->transform()->position());
}

void VyxBoosterUnlockedTutorial::ConfirmButtonClicked() {
    const int booster = FirstBoosterDue();
    if (booster != 0) {
        FinishBoosterTutorial(booster);
    } else {
        // Nothing left to teach: the level goes on.
        Resume();
        Close();
    }
    WMetaData::tutorialON = false;
}

void VyxBoosterUnlockedTutorial::FinishBoosterTutorial(int booster) {
    WMain::isGamePaused = false;
    if (BoosterUnlockedAnimationRoot) BoosterUnlockedAnimationRoot->SetActive(false);
    if (BoosterUnlockedTutorialRoot) BoosterUnlockedTutorialRoot->SetActive(false);
    ClearFirstUse(booster);
    if (WHUD* hud = WHUD::instance()) hud->BoosterButtonClicked(booster);
    WHUD::isBoosterUnlockedTutorialActive = false;
    auto it = WGameSettings::tutorialLevels.find(WMetaData::currentLevel);
    if (it != WGameSettings::tutorialLevels.end() && it->second.size() > 1)
        LevelLinks::Dialogs().ShowLevelTutorialPage(it->second[1]);
    Close();
}

void VyxShootVaduvorTutorial::Start() {
    WShooter* shooter = WShooter::instance();
    const int shots = shooter ? shooter->ballsShooted : 0;
    if (shots <= 1) {
        const bool first = shots == 0;
        if (FlashlightSpot)
            if (auto* image = FlashlightSpot->GetComponent<engine::ui::RawImage>())
                image->setUvRect(first ? engine::Rect{0.05f, -0.8f, 0.65f, 1.8f} : engine::Rect{-0.05f, -0.82f, 0.65f, 1.8f});
        if (AnimationRoot) AnimationRoot->transform()->setLocalPosition(first ? engine::Vector3{60, -100, 0} : engine::Vector3{110, -60, 0});
        if (ConfirmButton)
            ConfirmButton->transform()->setLocalPosition(first ? engine::Vector3{125, 260, 0} : engine::Vector3{200, 290, 0});
    }
    WMain::isGamePaused = true;
    if (AnimationRoot)
        if (auto* animator = AnimationRoot->GetComponent<engine::Animator>()) animator->Play(kHintState);
}

void VyxShootVaduvorTutorial::ConfirmButtonClicked() {
    if (ConfirmHandled) return;
    ConfirmHandled = true;
    AimAndClose();
    if (WVaduvor::vaduvorHitCounter == 0) {
        Shoot();
        if (WShooter* shooter = WShooter::instance()) shooter->DisableShooterForASecond();
    }
    WMetaData::tutorialON = false;
}

void VyxShootVaduvorTutorial::OnDestroy() {
    WShooter* shooter = WShooter::instance();
    if (!shooter || shooter->ballsShooted != 1) return;
    if (WVaduvor* boss = WVaduvor::Instance()) boss->CreateTutorialAgain();
}

void VyxDoubleStepTutorial::Start() {
    WMain::isGamePaused = true;
    if (AnimationRoot)
        if (auto* animator = AnimationRoot->GetComponent<engine::Animator>()) animator->Play(kHintState);
    WShooter* shooter = WShooter::instance();
    const int shots = shooter ? shooter->ballsShooted : 0;
    if (shots <= 1) {
        const bool first = shots == 0;
        if (WUtil::IsTablet() && FlashlightSpot)
            if (auto* spot = FlashlightSpot->GetComponent<engine::ui::RectTransform>())
                spot->setAnchoredPosition(first ? engine::Vector2{-132, 39} : engine::Vector2{-104, 65});
        const engine::Vector3 at = first ? engine::Vector3{-83, -187, -9} : engine::Vector3{-154.7f, -216.3f, -9};
        if (auto* own = GetComponent<engine::ui::RectTransform>()) own->setAnchoredPosition({at.x, at.y});
        const engine::Vector3 p = transform()->localPosition();
        transform()->setLocalPosition({p.x, p.y, at.z});
    }
    transform()->setLocalScale({0.7f, 0.7f, 1.0f});
}

void VyxDoubleStepTutorial::ConfirmButtonClicked() {
    if (ConfirmHandled) return;
    ConfirmHandled = true;
    AimAndClose();
    Shoot();
    if (WShooter* shooter = WShooter::instance()) shooter->DisableShooterForASecond();
    WMetaData::tutorialON = false;
}

}  // namespace tamrik
