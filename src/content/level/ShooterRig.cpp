/*
 * Turns an animation's name and time into one wave value, then turns that wave into an offset and
 * scale for a body part. LateUpdate does this each frame for the bones of the skeleton the player
 * shows, applying the result to a remembered rest pose; PoseOf gives the same answer for a single
 * bone by name. Bone names tie it together: they must match the child objects' names and those in
 * PartNamed.
 */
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

ShooterRig::Move ShooterRig::MoveNamed(const std::string& animation) {
    if (animation == "breath") return Move::kBreath;
    if (animation == "attack") return Move::kAttack;
    return Move::kRest;
}

ShooterRig::Part ShooterRig::PartNamed(const std::string& bone) {
    if (bone == "Body") return Part::kBody;
    if (bone == "Aim") return Part::kAim;
    if (bone == "CurrentBallHolder") return Part::kHolder;
    return Part::kOther;
}

float ShooterRig::WaveOf(Move move, float time) {
    switch (move) {
        // Peaks at 0.5 s, dips to -1 at 1.5 s and repeats, so a growing time needs no wrapping.
        case Move::kBreath: return std::sin(2.0f * kPi * time / kBreathSeconds);
        case Move::kAttack: {
            // One bump over the attack: back and squashed at its middle, home at its end.
            const float t = std::fmin(std::fmax(time / kAttackSeconds, 0.0f), 1.0f);
            return std::sin(kPi * t);
        }
        case Move::kRest: break;
    }
    return 0.0f;
}

// At a wave of 1, attack moves the body by -0.12 and scales it 0.88 by 1.1, while the aim grows to
// 1.35. Rest and unknown parts keep the default pose, which changes nothing.
ShooterRig::Pose ShooterRig::PoseAt(Part part, Move move, float wave) {
    Pose p;
    if (move == Move::kBreath) {
        const float s = wave;
        if (part == Part::kBody) {
            p.scaleX = 1.0f + 0.04f * s;
            p.scaleY = 1.0f + 0.025f * s;
        } else if (part == Part::kHolder) {
            p.offset.x = 0.02f * s;
        }
    } else if (move == Move::kAttack) {
        const float bump = wave;
        if (part == Part::kBody) {
            p.offset.x = -0.12f * bump;
            p.scaleX = 1.0f - 0.12f * bump;
            p.scaleY = 1.0f + 0.1f * bump;
        } else if (part == Part::kAim) {
            p.offset.x = 0.1f * bump;
            p.scaleX = p.scaleY = 1.0f + 0.35f * bump;
        } else if (part == Part::kHolder) {
            p.offset.x = -0.08f * bump;
        }
    }
    return p;
}

ShooterRig::Pose ShooterRig::PoseOf(const std::string& bone, const std::string& animation, float time) {
    const Move move = MoveNamed(animation);
    return PoseAt(PartNamed(bone), move, WaveOf(move, time));
}

void ShooterRig::LateUpdate() {
    if (!player) player = GetComponent<engine::SkeletonPlayer>();
    if (!player) return;
    std::shared_ptr<const engine::SkeletonData> data = player->skeletonData();
    if (!data) return;
    // The bones' parts by name are worked out once for the skeleton shown.
    if (data != m_bonesOf || m_bones.size() != data->bones().size()) {
        // m_rest is kept: by now the parts may be posed, and measuring them again would take a
        // pose for the rest.
        m_bones.clear();
        for (const engine::SkeletonBone& bone : data->bones()) m_bones.push_back({bone.name, PartNamed(bone.name), nullptr});
        m_bonesOf = std::move(data);
    }
    // Every bone moves with the same wave of the animation.
    const Move move = MoveNamed(player->CurrentAnimationName(0));
    const float wave = WaveOf(move, player->CurrentTime(0));
    for (Bone& bone : m_bones) {
        engine::Transform* part = transform()->Find(bone.name);
        // A bone without a child of its name is skipped and tried again next frame.
        if (!part) continue;
        // The rest pose is where the art left the part when the rig first saw it.
        if (!bone.rest) {
            auto it = m_rest.find(bone.name);
            // Map entries stay put when others are added, so the pointer kept in the bone remains
            // valid.
            if (it == m_rest.end()) it = m_rest.emplace(bone.name, Rest{part->localPosition(), part->localScale()}).first;
            bone.rest = &it->second;
        }
        const Rest& rest = *bone.rest;
        const Pose pose = PoseAt(bone.part, move, wave);
        // Set from the rest pose, not added to the current one, so nothing drifts.
        part->setLocalPosition(rest.position + pose.offset);
        part->setLocalScale({rest.scale.x * pose.scaleX, rest.scale.y * pose.scaleY, rest.scale.z});
    }
}

}  // namespace tamrik
