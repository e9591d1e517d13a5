/*
 * Switches the bomb between its idle object and its burst object, and removes it either when it
 * leaves the screen rectangle or when the burst is over. The exploded flag makes the burst a
 * one-time, final step.
 */
#include "level_features/VyxBallColorBomb.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonPlayer.h"
#include "level/LevelSounds.h"
#include "level/WMetaData.h"

namespace tamrik {

bool VyxBallColorBomb::CheckIsBallOnMap(const engine::GameObject* object) {
    if (!object) return false;
    const engine::Vector3 p = object->transform()->position();
    const float w = WMetaData::ScreenWorldWidth, h = WMetaData::ScreenWorldHeight;
    // The limits are inclusive and symmetric about the origin: with w = 3, x = -3 and x = 3 both
    // count as on the map.
    return p.x >= -w && p.x <= w && p.y >= -h && p.y <= h;
}

void VyxBallColorBomb::OnEnable() {
    if (!s_instance) s_instance = this;
    // Enabling again after the burst must not bring the idle look back.
    if (m_exploded) return;
    if (engine::GameObject* idle = ColorBombIdle.get()) idle->SetActive(true);
    if (engine::GameObject* fx = ColorBombBombFX.get()) fx->SetActive(false);
}

void VyxBallColorBomb::Update() {
    if (!CheckIsBallOnMap(gameObject())) engine::Object::Destroy(gameObject());
}

void VyxBallColorBomb::DetachAndExplode(WBallType) {
    if (m_exploded) return;
    m_exploded = true;
    transform()->SetParent(nullptr, true);
    if (engine::GameObject* idle = ColorBombIdle.get()) idle->SetActive(false);
    if (engine::GameObject* fx = ColorBombBombFX.get()) fx->SetActive(true);
    LevelSounds::PlayAt(AudioTag::ColorBombExplode, PlayMode::Frame, transform()->position());
    const engine::SkeletonPlayer* burst = ExplodeArmatureComponent.get();
    // Without a skeleton the delay is zero.
    engine::Object::Destroy(gameObject(), burst ? burst->GetAnimationDuration(kShowAnimation) : 0.0f);
}

}  // namespace tamrik
