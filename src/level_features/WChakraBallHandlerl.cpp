#include "level_features/WChakraBallHandlerl.h"

#include "level/LevelSounds.h"
#include "level/WMain.h"

namespace tamrik {

void WChakraBallHandlerl::DoChakraExplosion(bool silent) {
    if (exploded) return;
    exploded = true;
    WMain::SetGameFlowByPowerUpActive();
    if (!silent) LevelSounds::Play(AudioTag::CakraExplode, PlayMode::Frame);
}

}  // namespace tamrik
