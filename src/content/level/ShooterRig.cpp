#include "content/level/ShooterRig.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/Math.h"

namespace tamrik {

namespace {

using engine::kPi;
constexpr float kBreathSeconds = 2.0f;
constexpr float kAttackSeconds = 0.3f;

}  // namespace

void ShooterRig::DefineSkeleton() {
    if (engine::SkeletonData::Find(kSkeletonName)) return;
    auto data = engine::SkeletonData::Define(kSkeletonName);
    data->AddAnimation("breath", kBreathSeconds);
    data->AddAnimation("attack", kAttackSeconds);
    data->AddBone("Body", 0.0f, 0.0f).AddBone("Aim", 0.75f, 0.0f).AddBone("CurrentBallHolder", 0.42f, 0.0f);
}

ShooterRig::Pose ShooterRig::PoseOf(const std::string& bone, const std::string& animation, float time) {
    Pose p;
    if (animation == "breath") {
        const float s = std::sin(2.0f * kPi * time / kBreathSeconds);
        if (bone == "Body") {
            p.scaleX = 1.0f + 0.04f * s;
            p.scaleY = 1.0f + 0.025f * s;
        } else if (bone == "CurrentBallHolder") {
            p.offset = {0.0f, 0.0f, 0.0f};
            p.offset.x = 0.02f * s;
        }
    } else if (animation == "attack") {
        // One bump over the attack: back and squashed at its middle, home at its end.
        const float t = std::fmin(std::fmax(time / kAttackSeconds, 0.0f), 1.0f);
        const float bump = std::sin(kPi * t);
        if (bone == "Body") {
            p.offset.x = -0.12f * bump;
            p.scaleX = 1.0f - 0.12f * bump;
            p.scaleY = 1.0f + 0.1f * bump;
        } else if (bone == "Aim") {
            p.offset.x = 0.1f * bump;
            p.scaleX = p.scaleY = 1.0f + 0.35f * bump;
        } else if (bone == "CurrentBallHolder") {
            p.offset.x = -0.08f * bump;
        }
    }
    return p;
}

void ShooterRig::LateUpdate() {
    if (!player) player = GetComponent<engine::SkeletonPlayer>();
    if (!player || !player->skeletonData()) return;
    const std::string animation = player->CurrentAnimationName(0);
    const float time = player->CurrentTime(0);
    for (const engine::SkeletonBone& bone : player->skeletonData()->bones()) {
        engine::Transform* part = transform()->Find(bone.name);
        if (!part) continue;
        auto it = m_rest.find(bone.name);
        // The rest pose is where the art left the part when the rig first saw it.
        if (it == m_rest.end()) it = m_rest.emplace(bone.name, Rest{part->localPosition(), part->localScale()}).first;
        const Pose pose = PoseOf(bone.name, animation, time);
        part->setLocalPosition(it->second.position + pose.offset);
        part->setLocalScale({it->second.scale.x * pose.scaleX, it->second.scale.y * pose.scaleY, it->second.scale.z});
    }
}

}  // namespace tamrik
