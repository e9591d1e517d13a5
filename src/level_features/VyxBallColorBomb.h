// The colour bomb riding on the shooter's ball after a combo of three: its idle look while it
// rides, and its burst where the shot touches a chain (the level core clears the colour). A
// colour bomb whose ball leaves the screen goes with it.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "level/WBallType.h"
#include "engine/StaticState.h"

namespace engine {
class SkeletonPlayer;
}

namespace tamrik {

class VyxBallColorBomb : public engine::Component {
public:
    // The burst's animation; the bomb lives as long as it plays.
    static constexpr const char* kShowAnimation = "show";

    // The first colour bomb that became active while none was registered (none once it is gone).
    static VyxBallColorBomb* instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject> ColorBombIdle;
    engine::Ref<engine::GameObject> ColorBombBombFX;
    engine::Ref<engine::SkeletonPlayer> ExplodeArmatureComponent;

    // The shot touched a chain ball of that type: the bomb stays where it touched and bursts.
    // The burst looks the same whatever it hit.
    void DetachAndExplode(WBallType hitType);
    // Whether the object lies within the screen rectangle (the world half extents of the screen).
    static bool CheckIsBallOnMap(const engine::GameObject* object);

    void OnEnable() override;
    void Update() override;

    static void ResetStatics() { s_instance = nullptr; }

private:
    bool m_exploded = false;
    static inline engine::Ref<VyxBallColorBomb> s_instance;
};

TAMRIK_RESET_STATICS(VyxBallColorBomb);

}  // namespace tamrik
