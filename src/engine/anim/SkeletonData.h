// What a skeleton player plays: named animations with a duration, named events (with a text,
// whole-number and decimal value) at set times and keyframed bone poses, and named bones
// standing as attachment points in the skeleton's own space. Registered by name, like
// animator controllers.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Material;

struct SkeletonEventData {
    float time = 0.0f;
    std::string name;
    std::string stringValue;
    int intValue = 0;
    float floatValue = 0.0f;
};

// A bone's pose against its rest: moved by `offset` (skeleton space), turned by `rotation`
// degrees, scaled by `scale`, and shown at `alpha`.
struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float alpha = 1.0f;

    static BonePose Lerp(const BonePose& a, const BonePose& b, float t);
};

struct BoneKey {
    float time = 0.0f;
    BonePose pose;
};

// One bone's keys in an animation, in time order. Between keys the pose is interpolated
// linearly; before the first and after the last it holds.
struct BoneTimeline {
    std::string bone;
    std::vector<BoneKey> keys;

    BonePose PoseAt(float time) const;
};

struct SkeletonAnimation {
    static constexpr float kDefaultDuration = 1.0f;

    std::string name;
    float duration = kDefaultDuration;  // seconds
    std::vector<SkeletonEventData> events;  // in time order
    std::vector<BoneTimeline> timelines;

    SkeletonAnimation& Event(float time, std::string name, std::string stringValue = {});
    // Adds (or replaces) the bone's key at `time`.
    SkeletonAnimation& Key(const std::string& bone, float time, BonePose pose);
    // The bone's pose at `time`; the rest pose for a bone without keys here.
    BonePose PoseAt(const std::string& bone, float time) const;
};

struct SkeletonBone {
    std::string name;
    float x = 0.0f;  // skeleton space: the player's local units
    float y = 0.0f;
};

// A texture page of the skeleton's parts and the material that shows it.
struct SkeletonAtlas {
    std::string name;
    std::shared_ptr<Material> primaryMaterial;
};

class SkeletonData {
public:
    explicit SkeletonData(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    // References stay valid as more are added.
    SkeletonAnimation& AddAnimation(std::string name, float duration = SkeletonAnimation::kDefaultDuration);
    SkeletonData& AddBone(std::string name, float x, float y);

    const SkeletonAnimation* FindAnimation(const std::string& name) const;
    const SkeletonBone* FindBone(const std::string& name) const;
    const std::deque<SkeletonAnimation>& animations() const { return m_animations; }
    const std::vector<SkeletonBone>& bones() const { return m_bones; }
    // The atlases, in order; a skeleton defined in code has none until one is added.
    std::vector<SkeletonAtlas>& atlases() { return m_atlases; }
    const std::vector<SkeletonAtlas>& atlases() const { return m_atlases; }

    static std::shared_ptr<SkeletonData> Define(const std::string& name);
    static void Register(std::shared_ptr<SkeletonData> data);
    static std::shared_ptr<const SkeletonData> Find(const std::string& name);
    // The registered data to change (its atlases' materials), or null.
    static std::shared_ptr<SkeletonData> FindMutable(const std::string& name);
    static void Unregister(const std::string& name);
    static void ClearRegistry();

private:
    std::string m_name;
    std::deque<SkeletonAnimation> m_animations;
    std::vector<SkeletonBone> m_bones;
    std::vector<SkeletonAtlas> m_atlases;
};

}  // namespace engine
