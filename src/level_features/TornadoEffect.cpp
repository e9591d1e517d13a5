/*
 * Turns the balls it was handed into spiralling ones after a delay, scores them at the shooter's
 * position, and removes itself when none is left circling. The list flyingTornadoBallsGO ties this
 * together: RollUpCaughtBalls fills it, each TornadoBooster takes its ball out through Remove, and
 * Update waits for it to run empty.
 */
#include "level_features/TornadoEffect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level_features/TornadoBooster.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"

namespace tamrik {

void TornadoEffect::Start() {
    scale = 1.0f;
    Invoke("RollUpCaughtBalls", [this] { RollUpCaughtBalls(); }, kRollUpDelay);
}

void TornadoEffect::RollUpCaughtBalls() {
    shrinking = true;
    const WTextureResources& res = WTextureResources::Current();
    // Walks backwards so that an erase shifts only entries already handled: dropping index 2 of 5
    // moves 3 and 4, which are done.
    for (size_t i = flyingTornadoBalls.size(); i-- > 0;) {
        WBall* ball = flyingTornadoBalls[i].get();
        // A ball destroyed meanwhile has gone back to its pool: it is no longer the tornado's.
        if (!ball || ball->InPool) {
            flyingTornadoBalls.erase(flyingTornadoBalls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        auto* carried = ball->gameObject()->AddComponent<TornadoBooster>();
        carried->rootTornado = this;
        if (WChakraNew::instance() && !WMain::isGamePaused && res.ChakraMagnetParticles)
            engine::Object::Destroy(engine::Instantiate(*res.ChakraMagnetParticles, ball->transform()->position(),
                                                        engine::Quaternion::identity()),
                                    kMagnetSeconds);
        ball->gameObject()->setName("tornadoBall");
        flyingTornadoBallsGO.emplace_back(ball->gameObject());
    }
    // Update does nothing before this is set; the object list is still empty until then and would
    // be taken for "all swallowed".
    rolledUp = true;
    if (WHUD* hud = WHUD::instance()) {
        WShooter* shooter = WShooter::instance();
        // The loop has dropped the balls no longer available, so 5 handed over with 1 back in its
        // pool score as 4.
        hud->IncreseScoreBooster(static_cast<int>(flyingTornadoBalls.size()),
                                 shooter ? shooter->transform()->position() : engine::Vector3::zero());
    }
}

void TornadoEffect::Remove(engine::GameObject* ball) {
    std::erase_if(flyingTornadoBallsGO, [ball](const engine::Ref<engine::GameObject>& go) {
        return !go || go.get() == ball;
    });
}

void TornadoEffect::Update() {
    if (!rolledUp) return;
    if (shrinking && !isNewTornado) {
        scale -= kShrinkPerSecond * engine::Time::deltaTime();
        transform()->setLocalScale({scale, scale, 1.0f});
        // From 1.0 at 0.6 a second the scale reaches 0.1 after about 1.5 s.
        if (scale <= kSmallestScale) shrinking = false;
    }
    // The flag makes the delayed destruction be requested once, not on every frame the list is
    // empty. If no ball was left to carry, this starts right after the roll-up.
    if (flyingTornadoBallsGO.empty() && !removalScheduled) {
        removalScheduled = true;
        engine::Object::Destroy(gameObject(), kRemovalDelay);
    }
}

}  // namespace tamrik
