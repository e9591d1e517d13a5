/*
 * Gives engine objects their ids and liveness flags, and passes requests to destroy them on to the
 * World.
 */
#include "engine/Object.h"

#include <atomic>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
// Counted down before use, so the first id is -1; atomic, so threads can't draw the same one.
std::atomic<int> g_nextId{0};
}

Object::Object() : Object(std::string()) {}
Object::Object(std::string name)
    : m_name(std::move(name)), m_id(--g_nextId), m_alive(std::make_shared<std::atomic<bool>>(true)) {}

// Also covers objects deleted without Destroy, so references to them turn dead.
Object::~Object() { MarkDead(); }

void Object::Destroy(Object* obj, float delay) {
    if (!obj || !obj->alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        World::Get().Destroy(go, delay);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        World::Get().Destroy(c, delay);
    }
}

void Object::Destroy(const Ref<GameObject>& obj, float delay) { Destroy(obj.get(), delay); }

void Object::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->alive()) return;
    // The flag goes on the root, so passing a child keeps the whole tree.
    Transform* root = obj->transform()->root();
    root->gameObject()->m_surviveLoad = true;
}

}  // namespace engine
