// A booster won in a popup flies from where the popup shows it to the map's avatar.
#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

namespace tamrik {

class DialogManager;

class RewardFlights {
public:
    // The booster's picture `sprite` leaves from the popup's object `from` (its size there)
    // and lands on the avatar, which shakes. `done` runs once it has landed, and at once when
    // the map shows no avatar or there is nothing to fly.
    static void FlyBoosterToAvatar(DialogManager* dialogs, const engine::SpritePtr& sprite, engine::GameObject* from,
                                   std::function<void()> done);
    // The claim's spark burst at a point of the interface camera's world, sized to a reward
    // `size` units tall.
    static engine::GameObject* ClaimBurst(engine::Vector3 at, float size);
};

}  // namespace tamrik
