// What a skeleton player plays: named animations with a duration and named events (with a
// text, whole-number and decimal value) at set times, and named bones standing as attachment
// points in the skeleton's own space. Registered by name, like animator controllers.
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

struct SkeletonAnimation {
    static constexpr float kDefaultDuration = 1.0f;

    std::string name;
    float duration = kDefaultDuration;  // seconds
    std::vector<SkeletonEventData> events;  // in time order

    SkeletonAnimation& Event(float time, std::string name, std::string stringValue = {});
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
