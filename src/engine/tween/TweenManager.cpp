/*
 * Keeps the top-level tweens in creation order and advances them once per frame. The first Get
 * builds the manager, which hooks Step into the world's AfterUpdate phase and Clear into quitting.
 * Killing only marks a tween; Compact later removes marked tweens and those that have joined a
 * sequence. Bulk operations work on a Snapshot, because the callbacks they fire may change the
 * list, and leave compaction to Step while one is running.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Sequence.h"

namespace engine {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    m_tweens.reserve(static_cast<size_t>(m_settings.tweenCapacity + m_settings.sequenceCapacity));
    World::Get().AddSystem(World::Phase::AfterUpdate, [this] { Step(); });
    // Nothing outlives the run: a new run of the engine starts without tweens.
    Application::quitting.Add(this, [this] { Clear(); });
}

void TweenManager::Init(const TweenSettings& settings) {
    m_settings = settings;
    const int room = std::max(0, settings.tweenCapacity) + std::max(0, settings.sequenceCapacity);
    // Room only grows: a smaller setting leaves the capacity alone, and negative counts are taken
    // as 0.
    if (static_cast<size_t>(room) > m_tweens.capacity()) m_tweens.reserve(static_cast<size_t>(room));
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (tween) m_tweens.push_back(std::move(tween));
}

void TweenManager::Step() {
    // Tells Kill, Complete and their bulk forms not to compact: erasing would shift entries under
    // the index loop below, and tweens would be skipped.
    m_stepping = true;
    // Both deltas are read once, so a callback that changes the time scale does not affect tweens
    // later in the same step.
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens made during the step start at the next one.
    const size_t n = m_tweens.size();
    // Indexed rather than iterated, since a callback may add a tween and make the vector
    // reallocate.
    for (size_t i = 0; i < n && i < m_tweens.size(); ++i) {
        Tween* t = m_tweens[i].get();
        if (t->m_killed || t->m_parent) continue;
        // Tested before the paused and complete checks, so that a paused or finished tween is also
        // dropped once its target is gone.
        if (!t->TargetAlive()) {
            t->MarkKilled();  // silently: the object it animated is gone
            continue;
        }
        if (t->m_paused || t->m_complete) continue;
        try {
            t->Advance(t->m_unscaled ? unscaled : scaled);
        } catch (const std::exception& e) {
            // An exception ends only the tween that threw it; the others still advance, and
            // m_stepping is reset below.
            Debug::LogWarning(std::string("A tween failed and was killed: ") + e.what());
            t->MarkKilled();
        } catch (...) {
            Debug::LogWarning("A tween failed and was killed");
            t->MarkKilled();
        }
    }
    m_stepping = false;
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(m_tweens, [](const std::shared_ptr<Tween>& t) { return t->m_killed || t->m_parent; });
}

// The copied shared pointers keep each tween alive while the caller's loop runs. A null target
// matches nothing unless `all` is set.
std::vector<std::shared_ptr<Tween>> TweenManager::Snapshot(const void* target, bool all) const {
    std::vector<std::shared_ptr<Tween>> out;
    for (const auto& t : m_tweens)
        if (!t->m_killed && !t->m_parent && (all || (target && t->m_targetId == target))) out.push_back(t);
    return out;
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    for (auto& t : Snapshot(target, false)) {
        // A callback of an earlier tween in the snapshot may already have killed this one; it is
        // then not counted.
        if (t->m_killed) continue;
        t->Kill(complete);
        ++n;
    }
    if (!m_stepping) Compact();
    return n;
}

int TweenManager::Complete(const void* target) {
    int n = 0;
    for (auto& t : Snapshot(target, false)) {
        // Tweens kept alive after their end are passed over here, whereas Kill does end and count
        // them.
        if (t->m_killed || t->m_complete) continue;
        t->Complete();
        ++n;
    }
    if (!m_stepping) Compact();
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    for (auto& t : Snapshot(nullptr, true)) {
        if (t->m_killed) continue;
        t->Kill(complete);
        ++n;
    }
    if (!m_stepping) Compact();
    return n;
}

int TweenManager::CompleteAll() {
    int n = 0;
    for (auto& t : Snapshot(nullptr, true)) {
        if (t->m_killed || t->m_complete) continue;
        t->Complete();
        ++n;
    }
    if (!m_stepping) Compact();
    return n;
}

void TweenManager::Clear() {
    // The list is emptied before any tween is marked, so the registry holds none of them while
    // MarkKilled runs.
    auto all = std::move(m_tweens);
    m_tweens.clear();
    for (auto& t : all) t->MarkKilled();
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    for (const auto& t : m_tweens)
        if (!t->m_killed && !t->m_parent && t->m_targetId == target && !t->m_complete) return true;
    return false;
}

// Counts paused and completed tweens too, unlike PlayingCount.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& t : m_tweens) n += (!t->m_killed && !t->m_parent) ? 1 : 0;
    return n;
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (const auto& t : m_tweens) n += (!t->m_parent && t->IsPlaying()) ? 1 : 0;
    return n;
}

void TweenManager::Warn(const std::string& message) const {
    // The setting silences misuse warnings only; failures caught in Step are logged directly.
    if (m_settings.logWarnings) Debug::LogWarning(message);
}

}  // namespace engine
