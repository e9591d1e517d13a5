// The boss message overlay: a copy of the boss drawn over the stand it is on, with a confirm
// button. While it shows the level stands and the real boss is hidden; its confirm aims the
// shooter where the player points, fires the first shot when the boss has not been hit yet
// and brings the boss back. Animation events of the overlay call the other operations.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class GameObject;
class SkeletonPlayer;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace tamrik {

class WVaduvorTutorialMessage : public engine::Component {
public:
    static constexpr const char* BossHitAnimationId = "shouji";
    static constexpr const char* BossIdleAnimationId = "daiji";
    static constexpr const char* BossDeadnimationId = "siwang";
    static constexpr const char* BossAttackAnimationId = "gongji";

    engine::ui::Button* ConfirmButton = nullptr;
    // The overlay's copy of the boss.
    engine::GameObject* VaduvorCharacter = nullptr;
    engine::Transform* Root = nullptr;
    engine::Animator* animator = nullptr;
    engine::SkeletonPlayer* BossCahracterAnimation = nullptr;
    engine::Vector3 vaduvorPosition;
    engine::Vector3 characterPosition;
    engine::Vector3 characterScale;

    void ConfirmButtonClicked();
    // Puts the overlay's boss over the stand the real boss is on.
    void GetVaduvorPosition();
    void CharacterMsgHit();
    void CharacterMsgDefault();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BindAnimationEvents();
    bool m_eventsBound = false;
    uint64_t m_clickToken = 0;
};

}  // namespace tamrik
