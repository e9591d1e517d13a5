/*
 * When the explosion's delay runs out, its own position becomes the launch point of the flyers.
 */
#include "level_features/VyxBallStartRocketFX.h"

#include "engine/GameObject.h"
#include "level_features/VyxBallStartRocket.h"

namespace tamrik {

void VyxBallStartRocketFX::OnDestructionDue() {
    VyxBallStartRocket::ApplyActionToRandomBalls(transform()->position(), VyxBallStartRocket::kFlyers);
}

}  // namespace tamrik
