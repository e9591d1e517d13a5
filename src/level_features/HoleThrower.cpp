/*
 * Times and aims a hole's throws, leaving the throw itself to the subclass. Start reads the mean
 * interval and sets the first due time; FixedUpdate then waits for it, picks a path and a ball,
 * calls ThrowAt and schedules again. Draws supplies the randomness for both the waits and the
 * choice of path.
 */
#include "level_features/HoleThrower.h"

#include "core/RandomExtension.h"
#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"

namespace tamrik {

void HoleThrower::Start() {
    WMain* main = WMain::Instance();
    if (!main || WPathHole::HoleKindFor(main->currentLevel) != m_kind) {
        setEnabled(false);
        return;
    }
    m_mean = ReadLevel(*main);
    ScheduleNext();
}

void HoleThrower::ScheduleNext() {
    WMain* main = WMain::Instance();
    WLevelTimer* timer = main ? main->TimerInstance() : nullptr;
    const float now = timer ? timer->Time() : 0.0f;
    // With a mean of 10 at level time 30, the throw falls due between 30 and 50.
    nextCreationTime = now + RandomExtension::GetRandomNumber(Draws(), 0.0f, 2.0f * m_mean);
}

void HoleThrower::FixedUpdate() {
    WMain* main = WMain::Instance();
    WLevelTimer* timer = main ? main->TimerInstance() : nullptr;
    // A throw that is due now is kept for later, as nextCreationTime stays unchanged.
    if (!timer || WMain::rewindActive() || main->IsInSpeedUpMode()) return;
    if (!(nextCreationTime < timer->Time()) || main->levelPaths.empty()) return;
    WLevelPath* path = main->levelPaths[static_cast<size_t>(Draws().Next(static_cast<int>(main->levelPaths.size())))];
    // A path without chains uses up this turn and a new wait is drawn; a path without a plain ball
    // returns below with the due time still past.
    if (path && path->chainOfAllBalls && path->chainOfAllBalls->Count() > 0) {
        WBall* target = path->chainOfAllBalls->GetRandomNonspecialBall();
        if (!target) return;
        ThrowAt(target);
    }
    ScheduleNext();
}

engine::GameObject* HoleThrower::MakeFlyer(const engine::Template* tmpl, const char* name) {
    const engine::Vector3 at = transform()->position();
    engine::GameObject* obj = tmpl ? engine::Instantiate(*tmpl, at, engine::Quaternion::identity())
                                   : engine::GameObject::Create(name);
    if (!tmpl) obj->transform()->setPosition(at);
    return obj;
}

}  // namespace tamrik
