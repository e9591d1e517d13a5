/*
 * Builds named animations and samples their bone poses, and keeps the map through which skeletons
 * are found by name. Code that defines a skeleton fills its animations through chained calls;
 * insertion keeps events and keys sorted by time, and sampling depends on that order. Lookups by
 * name are linear searches in which the first match wins. The registry holds shared pointers, so
 * whoever has looked a skeleton up keeps that table alive after it is replaced or removed.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
// A function-local static is built on first use, so static initializers elsewhere may register
// skeletons before main.
std::map<std::string, std::shared_ptr<SkeletonData>>& registry() {
    static std::map<std::string, std::shared_ptr<SkeletonData>> r;
    return r;
}
}  // namespace

SkeletonAnimation& SkeletonAnimation::Event(float time, std::string eventName, std::string stringValue) {
    SkeletonEventData e;
    e.time = time;
    e.name = std::move(eventName);
    e.stringValue = std::move(stringValue);
    auto it = events.begin();
    while (it != events.end() && it->time <= time) ++it;
    // Stepping past equal times puts the new event behind those already there, so events at the
    // same moment stay in the order they were added.
    events.insert(it, std::move(e));
    return *this;
}

BonePose BonePose::Lerp(const BonePose& a, const BonePose& b, float t) {
    auto mix = [t](float u, float v) { return u + (v - u) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.rotation, b.rotation), mix(a.scaleX, b.scaleX),
            mix(a.scaleY, b.scaleY), mix(a.alpha, b.alpha)};
}

BonePose BoneTimeline::PoseAt(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        const BoneKey& b = keys[i];
        if (time > b.time) continue;
        // The first key at or after `time` ends the segment and the one before it starts it. With
        // x 0 at 1 s and x 10 at 3 s, a time of 1.5 s gives a fraction of 0.25 and x 2.5.
        const BoneKey& a = keys[i - 1];
        const float span = b.time - a.time;
        return BonePose::Lerp(a.pose, b.pose, span > 0.0f ? (time - a.time) / span : 1.0f);
    }
    return keys.back().pose;
}

SkeletonAnimation& SkeletonAnimation::Key(const std::string& bone, float time, BonePose pose) {
    auto line = std::find_if(timelines.begin(), timelines.end(), [&](const BoneTimeline& l) { return l.bone == bone; });
    if (line == timelines.end()) {
        timelines.push_back({bone, {}});
        // push_back may move the vector's storage, so the iterator is taken again.
        line = timelines.end() - 1;
    }
    auto it = line->keys.begin();
    while (it != line->keys.end() && it->time < time) ++it;
    if (it != line->keys.end() && it->time == time) it->pose = pose;
    else line->keys.insert(it, {time, pose});
    return *this;
}

BonePose SkeletonAnimation::PoseAt(const std::string& bone, float time) const {
    for (const BoneTimeline& l : timelines)
        if (l.bone == bone) return l.PoseAt(time);
    return {};
}

SkeletonAnimation& SkeletonData::AddAnimation(std::string name, float duration) {
    SkeletonAnimation& a = m_animations.emplace_back();
    a.name = std::move(name);
    a.duration = duration < 0.0f ? 0.0f : duration;
    return a;
}

SkeletonData& SkeletonData::AddBone(std::string name, float x, float y) {
    m_bones.push_back({std::move(name), x, y});
    return *this;
}

const SkeletonAnimation* SkeletonData::FindAnimation(const std::string& name) const {
    for (const SkeletonAnimation& a : m_animations)
        if (a.name == name) return &a;
    return nullptr;
}

const SkeletonBone* SkeletonData::FindBone(const std::string& name) const {
    for (const SkeletonBone& b : m_bones)
        if (b.name == name) return &b;
    return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::Define(const std::string& name) {
    auto d = std::make_shared<SkeletonData>(name);
    Register(d);
    return d;
}

void SkeletonData::Register(std::shared_ptr<SkeletonData> data) {
    // The key is read before the assignment moves the pointer out. Null is ignored.
    if (data) registry()[data->name()] = std::move(data);
}

std::shared_ptr<const SkeletonData> SkeletonData::Find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::shared_ptr<SkeletonData> SkeletonData::FindMutable(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void SkeletonData::Unregister(const std::string& name) { registry().erase(name); }
void SkeletonData::ClearRegistry() { registry().clear(); }

}  // namespace engine
