/*
 * Drives the registered AnimatedBehaviour components, which add themselves when constructed and
 * leave when destroyed. The first registration hooks Step into the World's AfterRoutines phase,
 * and Step then advances each component that is alive, awake and enabled. The list may change
 * while Step walks it, so removals leave a null that is swept later.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

AnimatedBehaviour::AnimatedBehaviour() { AnimSystem::Get().Register(this); }
AnimatedBehaviour::~AnimatedBehaviour() { AnimSystem::Get().Unregister(this); }

AnimSystem& AnimSystem::Get() {
    // Never destroyed: components may be freed during static destruction at exit.
    static AnimSystem* s = new AnimSystem();
    return *s;
}

void AnimSystem::Register(AnimatedBehaviour* c) {
    if (!m_added) {
        m_added = true;
        World::Get().AddSystem(World::Phase::AfterRoutines, [this] {
            Step(double(World::Get().time().delta) / 1e6);
        });
    }
    m_list.push_back(c);
}

void AnimSystem::Unregister(AnimatedBehaviour* c) {
    auto it = std::find(m_list.begin(), m_list.end(), c);
    if (it == m_list.end()) return;
    // Erasing here would shift the entries Step is still indexing.
    if (m_stepping > 0) *it = nullptr;
    else m_list.erase(it);
}

void AnimSystem::Step(double seconds) {
    ++m_stepping;
    const size_t count = m_list.size();  // those made during the step wait for the next one
    for (size_t i = 0; i < count; ++i) {
        AnimatedBehaviour* c = m_list[i];
        if (!c || !c->alive() || !c->awakeCalled() || !c->isActiveAndEnabled()) continue;
        World::Get().Guard(c, "animation", [c, seconds] { c->Advance(seconds); });
    }
    // Steps can nest, so the outermost one sweeps the nulls.
    if (--m_stepping == 0)
        m_list.erase(std::remove(m_list.begin(), m_list.end(), nullptr), m_list.end());
}

}  // namespace engine
