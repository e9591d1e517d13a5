#include "engine/anim/SkeletonData.h"

#include <map>

namespace engine {

namespace {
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
    events.insert(it, std::move(e));
    return *this;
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
