/*
 * Runs three overlays that pause the game, mark a spot on the screen and wait for a confirm press.
 * The booster overlay does not store its booster: Start and the confirm both ask FirstBoosterDue,
 * which reads the first-use flags in WHUD, and finishing a booster clears its flag so that the
 * next one becomes due. The two aiming overlays choose their layout from the shooter's
 * ballsShooted and act on one press, guarded by ConfirmHandled. SpotOver serves both the booster
 * and the boss overlay.
 */
#include "level_features/VyxBoosterUnlockedTutorial.h"

#include <algorithm>
#include <string>

#include "core/LogManager.h"
#include "core/WUtil.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/Application.h"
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
    // The pause comes before the search for a due booster, so with none due the game still waits
    // until the confirm is pressed.
    WMain::isGamePaused = true;
    engine::GameObject* root = BoosterUnlockedAnimationRoot.get();
    // This tablet shift lasts only when no booster button is found; otherwise x and y are set
    // again below from the button.
    if (root && WUtil::IsTablet()) root->transform()->setPosition(root->transform()->position() + engine::Vector3{1.75f, 0, 0});
    const int booster = FirstBoosterDue();
    if (booster == 0) return;
    if (root) {
        root->SetActive(true);
        // The state name is built from the number: booster 2 plays "Booster2UnlockedAnimation2".
        if (auto* animator = root->GetComponent<engine::Animator>())
            animator->Play("Booster" + std::to_string(booster) + "UnlockedAnimation2");
    }
    WHUD* hud = WHUD::instance();
    // Boosters count from 1 and the button list from 0, so booster 3 needs at least three entries
    // and takes index 2.
    engine::ui::Button* button = hud && static_cast<int>(hud->BoosterBtns.size()) >= booster
                                     ? hud->BoosterBtns[static_cast<size_t>(booster - 1)].get()
                                     : nullptr;
    if (!button) return;
    // The confirm is pressed where the booster is: the player taps the lit booster itself, and
    // the hint's ring swells over it.
    const engine::Vector3 at = button->transform()->position();
    if (ConfirmButton) ConfirmButton->transform()->setPosition(at);
    if (root) root->transform()->setPosition({at.x, at.y, root->transform()->position().z});
    // SpotOver works in screen pixels, not in the button's world position, hence the conversion;
    // without a screen point the rectangle stays as it was.
    if (FlashlightSpot)
        if (auto* image = FlashlightSpot->GetComponent<engine::ui::RawImage>())
            if (const auto point = engine::ui::UiDriver::ScreenPointOf(button->gameObject()))
                image->setUvRect(
                    SpotOver(*point, float(engine::Screen::width()), float(engine::Screen::height()), spotHoleShare));
}

engine::Rect VyxBoosterUnlockedTutorial::SpotOver(engine::Vector2 screenPoint, float width, float height,
                                                  float holeShare) {
    // Sizes that cannot be divided by fall back to the whole texture.
    if (width <= 0.0f || height <= 0.0f || holeShare <= 0.0f) return {0, 0, 1, 1};
    // Texture units per screen pixel, the same both ways so the hole shows round: what makes
    // the hole this share of the screen's height across, at most what keeps the screen within
    // half the texture each way.
    constexpr float kHoleOnScreen = 95.0f / 1280.0f;
    // On a 720 by 1280 screen with holeShare 19/512 both limits come to 1/2560, so the hole's
    // radius is 95 pixels and the rectangle is 0.28125 wide and 0.5 high.
    const float perPixel = std::min(holeShare / (kHoleOnScreen * height), 0.5f / std::max(width, height));
    const float w = perPixel * width, h = perPixel * height;
    // The clamp and the limit of 0.5 on w and h together keep the rectangle inside the texture: u
    // = 0 makes it run from 0.5 to 0.5 + w, u = 1 from 0.5 - w to 0.5.
    const float u = std::clamp(screenPoint.x / width, 0.0f, 1.0f), v = std::clamp(screenPoint.y / height, 0.0f, 1.0f);
    // The texture's middle, where the hole is, falls on the point.
    return {0.5f - w * u, 0.5f - h * v, w, h};
}

void VyxBoosterUnlockedTutorial::ConfirmButtonClicked() {
    // The booster is looked up again, not kept from Start, so it is the one that was lit only
    // while the first-use flags stay unchanged in between.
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

// The order matters to the HUD: its BoosterButtonClicked runs with the pause lifted and the
// first-use flag already cleared, while isBoosterUnlockedTutorialActive is lowered after it
// returns.
void VyxBoosterUnlockedTutorial::FinishBoosterTutorial(int booster) {
    WMain::isGamePaused = false;
    if (BoosterUnlockedAnimationRoot) BoosterUnlockedAnimationRoot->SetActive(false);
    if (BoosterUnlockedTutorialRoot) BoosterUnlockedTutorialRoot->SetActive(false);
    ClearFirstUse(booster);
    if (WHUD* hud = WHUD::instance()) hud->BoosterButtonClicked(booster);
    WHUD::isBoosterUnlockedTutorialActive = false;
    auto it = WGameSettings::tutorialLevels.find(WMetaData::currentLevel);
    // Index 1 is the second page, so a level with one page or none opens nothing here.
    if (it != WGameSettings::tutorialLevels.end() && it->second.size() > 1)
        LevelLinks::Dialogs().ShowLevelTutorialPage(it->second[1]);
    Close();
}

void VyxShootVaduvorTutorial::Start() {
    WShooter* shooter = WShooter::instance();
    const int shots = shooter ? shooter->ballsShooted : 0;
    // A missing shooter counts as no shots. From the second shot on, the fixed places are skipped
    // and the objects stay where they were.
    if (shots <= 1) {
        const bool first = shots == 0;
        if (FlashlightSpot)
            if (auto* image = FlashlightSpot->GetComponent<engine::ui::RawImage>())
                image->setUvRect(first ? engine::Rect{0.05f, -0.8f, 0.65f, 1.8f} : engine::Rect{-0.05f, -0.82f, 0.65f, 1.8f});
        if (AnimationRoot) AnimationRoot->transform()->setLocalPosition(first ? engine::Vector3{60, -100, 0} : engine::Vector3{110, -60, 0});
        if (ConfirmButton)
            ConfirmButton->transform()->setLocalPosition(first ? engine::Vector3{125, 260, 0} : engine::Vector3{200, 290, 0});
    }
    // Must follow the fixed places, because it overrides them; they remain in force when the boss,
    // the main camera or the confirm is missing.
    PlaceOverBoss();
    WMain::isGamePaused = true;
    if (AnimationRoot)
        if (auto* animator = AnimationRoot->GetComponent<engine::Animator>()) animator->Play(kHintState);
}

engine::Vector3 VyxShootVaduvorTutorial::WhereTheBossStands(const WVaduvor& boss) {
    // A boss just hit is on its way to its next stand: the lesson waits for it there.
    engine::GameObject* body = boss.VaduvorCharactedInGame.get();
    // Without a body the component's own position has to do. With one, targetPosition is read in
    // the space of the body's parent and so is turned into world space, unless there is no parent.
    if (!body) return boss.transform()->position();
    engine::Transform* parent = body->transform()->parent();
    return parent ? parent->TransformPoint(boss.targetPosition) : boss.targetPosition;
}

void VyxShootVaduvorTutorial::PlaceOverBoss() {
    // The lesson's shot goes where its confirm is pressed. The fixed places above suit a boss
    // standing beside the shooter; this level's boss may stand anywhere, so the confirm, the
    // hint's ring and the lit hole follow it and the lesson's shot hits it.
    WVaduvor* boss = WVaduvor::Instance();
    engine::Camera* world = engine::Camera::main();
    if (!boss || !world || !ConfirmButton) return;
    const engine::Vector3 screen = world->WorldToScreenPoint(WhereTheBossStands(*boss));
    auto* canvas = ConfirmButton->GetComponentInParent<engine::ui::Canvas>();
    engine::Camera* ui = canvas ? canvas->eventCamera() : nullptr;
    // Moves an object to the boss's screen point but keeps its own z, so its depth does not
    // change. With no event camera the pixels themselves serve as the position.
    auto toCanvas = [&](engine::Transform* t) {
        engine::Vector3 p = ui ? ui->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vector3{screen.x, screen.y, 0};
        p.z = t->position().z;
        t->setPosition(p);
    };
    toCanvas(ConfirmButton->transform());
    if (AnimationRoot) toCanvas(AnimationRoot->transform());
    // With the default share of 30/512 on a 720 by 1280 screen, the 0.5 limit in SpotOver decides
    // the scale, and the hole's radius comes to 150 pixels.
    if (FlashlightSpot)
        if (auto* image = FlashlightSpot->GetComponent<engine::ui::RawImage>())
            image->setUvRect(VyxBoosterUnlockedTutorial::SpotOver({screen.x, screen.y}, float(engine::Screen::width()),
                                                                  float(engine::Screen::height()), spotHoleShare));
}

void VyxShootVaduvorTutorial::ConfirmButtonClicked() {
    if (ConfirmHandled) return;
    ConfirmHandled = true;
    AimAndClose();
    // A boss that has already been hit still gets its overlay closed; just the shot and the
    // shooter's pause are left out.
    if (WVaduvor::vaduvorHitCounter == 0) {
        Shoot();
        if (WShooter* shooter = WShooter::instance()) shooter->DisableShooterForASecond();
    }
    WMetaData::tutorialON = false;
}

// Exactly one shot fired asks the boss for the overlay again; with none, or with two or more,
// nothing follows, which ends the repetition.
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
        // The anchored position sets x and y alone, so z is added afterwards through the local
        // position, read back to keep the x and y just set.
        const engine::Vector3 p = transform()->localPosition();
        transform()->setLocalPosition({p.x, p.y, at.z});
    }
    transform()->setLocalScale({0.7f, 0.7f, 1.0f});
}

void VyxDoubleStepTutorial::ConfirmButtonClicked() {
    if (ConfirmHandled) return;
    ConfirmHandled = true;
    AimAndClose();
    // Unlike the boss overlay, this one shoots on its first press without a further condition.
    Shoot();
    if (WShooter* shooter = WShooter::instance()) shooter->DisableShooterForASecond();
    WMetaData::tutorialON = false;
}

}  // namespace tamrik
