// The shooter's drawn parts posed by its skeletal animation. The skeleton "Shooter" names its
// bones after the parts ("Body", "Aim", "CurrentBallHolder"); each frame the rig finds the
// child of the same name and poses it, relative to where the art put it, from what track 0
// of the skeleton player shows and how far into it: "breath" swells and settles the body,
// "attack" pulls it back and stretches it as the ball leaves, nothing (a jump) rests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SkeletonData;
class SkeletonPlayer;
}

namespace tamrik {

class ShooterRig : public engine::Component {
public:
    static constexpr const char* kSkeletonName = "Shooter";
    // Registers the skeleton (its animations and bones) once.
    static void DefineSkeleton();

    engine::SkeletonPlayer* player = nullptr;

    // A bone's offset from its rest pose for an animation at a time: position, and scale
    // factors on x and y.
    struct Pose {
        engine::Vector3 offset{};
        float scaleX = 1.0f;
        float scaleY = 1.0f;
    };
    static Pose PoseOf(const std::string& bone, const std::string& animation, float time);

    void LateUpdate() override;

private:
    enum class Move { kRest, kBreath, kAttack };
    enum class Part { kOther, kBody, kAim, kHolder };
    static Move MoveNamed(const std::string& animation);
    static Part PartNamed(const std::string& bone);
    // The animation's sine at a time, which every part's pose scales.
    static float WaveOf(Move move, float time);
    static Pose PoseAt(Part part, Move move, float wave);

    struct Rest {
        engine::Vector3 position;
        engine::Vector3 scale;
    };
    std::map<std::string, Rest> m_rest;
    // The bones of the skeleton last posed, with their parts and rest poses (in m_rest).
    struct Bone {
        std::string name;
        Part part;
        const Rest* rest;
    };
    std::vector<Bone> m_bones;
    std::shared_ptr<const engine::SkeletonData> m_bonesOf;
};

}  // namespace tamrik
