// Game objects: a named node of the scene tree with a transform, components, a layer, a tag
// and an active flag.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;

class alignas(64) GameObject : public Object {
public:
    // Creates an active, empty object at the scene root.
    static GameObject* Create(std::string name = "New Game Object");
    // Same, under a parent (local values zero).
    static GameObject* Create(std::string name, Transform* parent);
    ~GameObject() override;

    // Objects are made and freed by the thousand with every level: a freed object's block is
    // kept (up to a few thousand) and handed to the next one made, so neither goes to the heap.
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

    Transform* transform() { return &m_transform; }
    const Transform* transform() const { return &m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy && alive(); }
    void SetActive(bool value);

    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view t) const { return m_tag == t; }
    bool survivesSceneLoad() const;

    template <typename T, typename... A>
    T* AddComponent(A&&... args);

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Scene-wide finds: live objects active in the hierarchy, in creation order.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    std::string Path() const { return m_transform.Path(); }

    // Whether a component that hears OnBecameVisible / OnBecameInvisible was ever added:
    // only such objects' renderers have their visibility worked out every frame.
    bool hearsVisibility() const { return m_hearsVisibility; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Object;
    explicit GameObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> c);
    void NoteVisibilityListener();

    // The flags sit right before the transform's local values: a move that asks whether the
    // object is active then reads one cache line of it.
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_surviveLoad = false;
    bool m_destroyQueued = false;
    bool m_hearsVisibility = false;
    Transform m_transform{this};
    std::vector<std::unique_ptr<Component>> m_components;
    int m_layer = 0;
    std::string m_tag = "Untagged";
    uint64_t m_seq = 0;
};

// Scene-wide component finds (live, active in the hierarchy, creation order).
template <typename T> T* FindObjectOfType();
template <typename T> std::vector<T*> FindObjectsOfType();

}  // namespace engine

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/World.h"

namespace engine {

namespace detail {
// The component as a T, or none. Whether a dynamic type is a T, and where its T part lies
// from its Component part, is remembered per dynamic type: a scan costs a table look-up per
// component, and the cast (which compares type names) runs once per dynamic type met. The
// distance is fixed for a given complete type, so the T is found by adding it.
// A small table indexed by the type's address answers first; the map holds every type met.
template <typename T>
T* CastTo(Component* c) {
    struct Known {
        bool is = false;
        std::ptrdiff_t offset = 0;  // from the Component part to the T part
    };
    struct Slot {
        const std::type_info* type = nullptr;
        Known known;
    };
    static thread_local Slot recent[256];
    static thread_local std::unordered_map<const std::type_info*, Known> known;
    const std::type_info* type = &typeid(*c);
    // Type records lie close together: the address is mixed so that neighbours spread.
    Slot& slot = recent[(uint64_t(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >> 56];
    if (slot.type != type) {
        auto it = known.find(type);
        if (it == known.end()) {
            Known k;
            if (T* t = dynamic_cast<T*>(c)) {
                k.is = true;
                k.offset = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
            }
            it = known.emplace(type, k).first;
        }
        slot = {type, it->second};
    }
    return slot.known.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.known.offset) : nullptr;
}
}  // namespace detail

template <typename T, typename... A>
T* GameObject::AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    // A class that declares a visibility callback (itself or a base below Component) hears it.
    if constexpr (!std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
                  !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>)
        NoteVisibilityListener();
    AttachComponent(std::move(c));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    // A class that marks its kind (and names itself as the mark's owner, so that classes
    // derived from it take the type test) is found by the mark.
    if constexpr (requires { typename T::KindMarkOwner; }) {
        if constexpr (std::is_same_v<typename T::KindMarkOwner, T>) {
            for (const auto& c : m_components)
                if (c->alive() && c->isKind(T::kKindMark)) return static_cast<T*>(c.get());
            return nullptr;
        }
    }
    for (const auto& c : m_components)
        if (c->alive())
            if (T* t = detail::CastTo<T>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (c->alive())
            if (T* t = detail::CastTo<T>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : m_transform.children())
        if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* ch : m_transform.children())
        for (T* t : ch->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

namespace detail {
// The world's components that are Ts, in creation order (a per-frame search looks at its few
// Ts instead of casting every component). Components that joined the world's list since the
// last time are cast and added; when components have left it, the list is picked again.
template <typename T>
const std::vector<std::pair<Component*, T*>>& ComponentsOfType() {
    struct Picked {
        uint64_t version = 0;
        uint64_t prune = 0;
        size_t seen = 0;
        uint64_t lastSeen = 0;  // creation number of the last component looked at
        std::vector<std::pair<Component*, T*>> list;
        std::vector<uint64_t> numbers;  // the picks' creation numbers
    };
    static thread_local Picked picked;
    const World& w = World::Get();
    if (picked.version != w.componentListVersion()) {
        const std::vector<Component*>& all = w.ComponentsInOrder();
        if (picked.prune != w.componentPruneVersion() || picked.seen > all.size()) {
            // Components left the world. Its list is in creation order and a creation number
            // is never given twice: each pick still there is found by its number (a pick that
            // left is never looked at), and the search goes on after the last one seen.
            const auto before = [](const Component* c, uint64_t n) { return c->creationNumber() < n; };
            size_t kept = 0;
            for (size_t i = 0; i < picked.list.size(); ++i) {
                const auto it = std::lower_bound(all.begin(), all.end(), picked.numbers[i], before);
                if (it == all.end() || (*it)->creationNumber() != picked.numbers[i]) continue;
                picked.list[kept] = picked.list[i];
                picked.numbers[kept] = picked.numbers[i];
                ++kept;
            }
            picked.list.resize(kept);
            picked.numbers.resize(kept);
            picked.seen = size_t(std::lower_bound(all.begin(), all.end(), picked.lastSeen + 1, before) - all.begin());
        }
        for (size_t i = picked.seen; i < all.size(); ++i)
            if (T* t = CastTo<T>(all[i])) {
                picked.list.emplace_back(all[i], t);
                picked.numbers.push_back(all[i]->creationNumber());
            }
        picked.seen = all.size();
        if (!all.empty()) picked.lastSeen = std::max(picked.lastSeen, all.back()->creationNumber());
        picked.prune = w.componentPruneVersion();
        picked.version = w.componentListVersion();
    }
    return picked.list;
}
}  // namespace detail

template <typename T>
T* FindObjectOfType() {
    for (const auto& [c, t] : detail::ComponentsOfType<T>())
        if (c->alive() && c->gameObject()->activeInHierarchy()) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (const auto& [c, t] : detail::ComponentsOfType<T>())
        if (c->alive() && c->gameObject()->activeInHierarchy()) out.push_back(t);
    return out;
}

}  // namespace engine
