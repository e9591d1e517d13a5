#include "engine/GameObject.h"

#include "engine/Debug.h"
#include "engine/Renderer.h"
#include "engine/World.h"

// Under the address sanitizer every object goes back to the heap, so an object used after it
// was freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define TAMRIK_KEPT_OBJECTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMRIK_KEPT_OBJECTS 0
#endif
#endif
#ifndef TAMRIK_KEPT_OBJECTS
#define TAMRIK_KEPT_OBJECTS 1
#endif

namespace engine {

namespace {
// Freed object blocks ready for reuse (main thread only, as objects are). Trivially
// destructible, so objects freed while the program ends still find the list. At most
// kKeptObjects blocks (about 1.5 MB) are kept; the list is memory, not state of the game.
struct KeptBlock {
    KeptBlock* next;
};
struct KeptObjects {
    KeptBlock* head;
    int count;
};
constinit KeptObjects g_keptObjects{};
constexpr int kKeptObjects = TAMRIK_KEPT_OBJECTS ? 4096 : 0;
}  // namespace

void* GameObject::operator new(std::size_t size, std::align_val_t align) {
    if (size == sizeof(GameObject) && g_keptObjects.head) {
        KeptBlock* b = g_keptObjects.head;
        g_keptObjects.head = b->next;
        --g_keptObjects.count;
        return b;
    }
    return ::operator new(size, align);
}

void GameObject::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    if (!p) return;
    if (size == sizeof(GameObject) && g_keptObjects.count < kKeptObjects) {
        auto* b = static_cast<KeptBlock*>(p);
        b->next = g_keptObjects.head;
        g_keptObjects.head = b;
        ++g_keptObjects.count;
        return;
    }
    ::operator delete(p, align);
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() {
    // Components go first; they may still look at their object.
    m_components.clear();
}

GameObject* GameObject::Create(std::string name) {
    return World::Get().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* go = Create(std::move(name));
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

bool GameObject::survivesSceneLoad() const {
    const Transform* t = &m_transform;
    while (t->parent()) t = t->parent();
    return t->gameObject()->m_surviveLoad;
}

void GameObject::SetActive(bool value) {
    if (!alive() || m_activeSelf == value) return;
    m_activeSelf = value;
    // An object that the layout pass has not reached yet (off since it was made) still marks
    // the interface when its parent is laid out.
    if (m_transform.layoutWatched() || (m_transform.parent() && m_transform.parent()->layoutWatched()))
        Transform::NoteLayoutChange();
    World::Get().ActiveChanged(this);
}

// From now on the object's renderers have their visibility worked out every frame. A renderer
// that has been through a visibility pass takes the place it would have had from the passes
// it was left out of, so the listener hears only changes from here on.
void GameObject::NoteVisibilityListener() {
    if (m_hearsVisibility) return;
    m_hearsVisibility = true;
    for (const auto& c : m_components)
        if (c->alive())
            if (auto* r = dynamic_cast<Renderer*>(c.get())) r->CatchUpVisibility();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    if (m_transform.layoutWatched()) Transform::NoteLayoutChange();
    if (!alive()) {
        raw->MarkDead();
        return raw;
    }
    World::Get().ComponentAdded(raw);
    return raw;
}

namespace {
bool MatchPath(GameObject* go, const std::string& path) {
    // "a/b/c": c's name is the last part, its ancestors the earlier parts (from the nearest).
    size_t end = path.size();
    Transform* t = go->transform();
    while (true) {
        size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
        std::string part = slash == std::string::npos ? path.substr(0, end) : path.substr(slash + 1, end - slash - 1);
        if (!t || t->name() != part) return false;
        if (slash == std::string::npos) return true;
        if (slash == 0) return t->parent() == nullptr;  // "/root/child": anchored at a root
        end = slash;
        t = t->parent();
    }
}
}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string::npos;
    for (GameObject* go : World::Get().ObjectsInOrder()) {
        if (!go->activeInHierarchy()) continue;
        if (isPath ? MatchPath(go, nameOrPath) : go->name() == nameOrPath) return go;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : World::Get().ObjectsInOrder())
        if (go->activeInHierarchy() && go->m_tag == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : World::Get().ObjectsInOrder())
        if (go->activeInHierarchy() && go->m_tag == tag) out.push_back(go);
    return out;
}

}  // namespace engine
