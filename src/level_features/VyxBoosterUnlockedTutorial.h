// The overlays of the family that do more than light a spot: the booster-unlocked overlay of
// levels 9, 19 and 29 (it lights the button of the first booster whose first use is still due,
// 1, 2, then 3, and the confirm, which lies over that booster, presses it as the player would,
// then opens the level's second tutorial page), the boss level's overlay and the two-step aiming overlay.
#pragma once

#include "engine/Event.h"
#include "engine/Math.h"
#include "level_features/VyxAimStepTutorial.h"

namespace tamrik {

class WVaduvor;

class VyxBoosterUnlockedTutorial : public VyxAimStepTutorial {
public:
    engine::Ref<engine::GameObject> BoosterUnlockedAnimationRoot;
    engine::Ref<engine::GameObject> BoosterUnlockedTutorialRoot;
    // The radius of the dark layer's hole as a share of its texture's side.
    float spotHoleShare = 19.0f / 512.0f;

    // The first booster whose first use is due, in the order 1, 2, 3; 0 for none.
    static int FirstBoosterDue();

    void ConfirmButtonClicked() override;
    void FinishBoosterTutorial(int booster);
    void Start() override;
    // The dark layer's texture rectangle that puts its lit hole, round and about a booster's
    // size, over a point of the screen (pixels, origin bottom-left) of that width and height.
    // The rectangle stays inside the texture wherever the point lies on the screen, so the
    // texture is never sampled past its edges; the hole grows where that needs it.
    static engine::Rect SpotOver(engine::Vector2 screenPoint, float width, float height, float holeShare);
};

// The boss level's overlay, shown before the first shot and once more after it: its first
// press alone counts, and it shoots only while the boss has taken no hit.
class VyxShootVaduvorTutorial : public VyxAimStepTutorial {
public:
    bool ConfirmHandled = false;
    // The lit hole's radius as a share of the dark layer's texture side: a boss is larger
    // than a booster button.
    float spotHoleShare = 30.0f / 512.0f;

    void ConfirmButtonClicked() override;
    void Start() override;
    void OnDestroy() override;

    // Where the boss stands in the world, or, on its way to its next stand, where it lands.
    static engine::Vector3 WhereTheBossStands(const WVaduvor& boss);

private:
    // Moves the confirm, the hint's ring and the lit hole onto the boss wherever it stands.
    void PlaceOverBoss();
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
