#include "level_features/WGummyHole.h"

#include "core/RandomExtension.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "level/WBall.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WPathHole.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WFlyingGummy.h"

namespace tamrik {

RandomSource& WGummyHole::Random() { return SpecialBallScheduler::Draws(random); }

void WGummyHole::Start() {
    WMain* main = WMain::Instance();
    if (!main || WPathHole::HoleKindFor(main->currentLevel) != WPathHole::HoleKind::Gummy) {
        setEnabled(false);
        return;
    }
    gummyAverage = main->currentLevel.GummyHoleAverage;
    ScheduleNext();
}

void WGummyHole::ScheduleNext() {
    WMain* main = WMain::Instance();
    WLevelTimer* timer = main ? main->TimerInstance() : nullptr;
    const float now = timer ? timer->Time() : 0.0f;
    nextCreationTime = now + RandomExtension::GetRandomNumber(Random(), 0.0f, 2.0f * gummyAverage);
}

void WGummyHole::FixedUpdate() {
    WMain* main = WMain::Instance();
    WLevelTimer* timer = main ? main->TimerInstance() : nullptr;
    if (!timer || WMain::rewindActive() || main->IsInSpeedUpMode()) return;
    if (!(nextCreationTime < timer->Time()) || main->levelPaths.empty()) return;
    WLevelPath* path = main->levelPaths[static_cast<size_t>(Random().Next(static_cast<int>(main->levelPaths.size())))];
    if (path && path->chainOfAllBalls && path->chainOfAllBalls->Count() > 0) {
        WBall* target = path->chainOfAllBalls->GetRandomNonspecialBall();
        // Nothing to throw at on that path: the hole tries again next tick.
        if (!target) return;
        Throw(target);
    }
    ScheduleNext();
}

WFlyingGummy* WGummyHole::Throw(WBall* target) {
    const engine::Template* tmpl = WTextureResources::Current().flyingGummy;
    const engine::Vector3 at = transform()->position();
    engine::GameObject* obj = tmpl ? engine::Instantiate(*tmpl, at, engine::Quaternion::identity())
                                   : engine::GameObject::Create("flyingGummy");
    if (!tmpl) obj->transform()->setPosition(at);
    auto* gum = obj->GetComponent<WFlyingGummy>();
    // Without its art the gum still flies and lands, unseen.
    if (!gum) gum = obj->AddComponent<WFlyingGummy>();
    gum->FlyToBall = target;
    return gum;
}

}  // namespace tamrik
