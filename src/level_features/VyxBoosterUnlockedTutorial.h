// The overlays of the family that do more than light a spot: the booster-unlocked overlay of
// levels 9, 19 and 29 (it lights the button of the first booster whose first use is still due,
// 1, 2, then 3, and the confirm presses that booster as the player would, then opens the
// level's second tutorial page), the boss level's overlay and the two-step aiming overlay.
#pragma once

#include "engine/Event.h"
#include "level_features/VyxAimStepTutorial.h"

namespace tamrik {

class VyxBoosterUnlockedTutorial : public VyxAimStepTutorial {
public:
    engine::Ref<engine::GameObject> BoosterUnlockedAnimationRoot;
    engine::Ref<engine::GameObject> BoosterUnlockedTutorialRoot;

    // The first booster whose first use is due, in the order 1, 2, 3; 0 for none.
    static int FirstBoosterDue();

    void ConfirmButtonClicked() override;
    void FinishBoosterTutorial(int booster);
    void Start() override;
};

// The boss level's overlay, shown before the first shot and once more after it: its first
// press alone counts, and it shoots only while the boss has taken no hit.
class VyxShootVaduvorTutorial : public VyxAimStepTutorial {
public:
    bool ConfirmHandled = false;

    void ConfirmButtonClicked() override;
    void Start() override;
    void OnDestroy() override;
};

// A two-step aiming overlay placed by the shots fired so far: its first press alone counts,
// and after its shot the shooter rests.
class VyxDoubleStepTutorial : public VyxAimStepTutorial {
public:
    bool ConfirmHandled = false;

    void ConfirmButtonClicked() override;
    void Start() override;
};

}  // namespace tamrik
