/*
 * Forwards static calls to one PoolStore held by the scene's pool component. A call passes through
 * instance(), which finds or makes the component, then store(), which makes the bookkeeping on
 * first use.
 */
#include "core/pool/ObjectPool.h"

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace tamrik {

engine::Ref<ObjectPool> ObjectPool::s_instance;

void ObjectPool::ResetStatics() { s_instance = nullptr; }

ObjectPool* ObjectPool::instance() {
    // The reference tests false once its object is destroyed, so the next call searches again.
    if (s_instance) return s_instance.get();
    if (ObjectPool* found = engine::FindObjectOfType<ObjectPool>()) {
        s_instance = found;
        return found;
    }
    s_instance = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    return s_instance.get();
}

PoolStore& ObjectPool::store() {
    // Made here because the store needs this component's transform as the home of waiting copies.
    if (!m_store) m_store = std::make_unique<PoolStore>(transform());
    return *m_store;
}

void ObjectPool::CreatePool(engine::Template* templ, int initialSize) { instance()->store().CreatePool(templ, initialSize, nullptr); }

engine::GameObject* ObjectPool::Spawn(engine::Template* templ, engine::Vector3 position, engine::Quaternion rotation) {
    return instance()->store().Spawn(templ, nullptr, position, rotation);
}

void ObjectPool::Recycle(engine::GameObject* copy) {
    if (!copy || !copy->alive()) return;
    // The store refuses what it has no record of, including copies of a template that has no pool.
    if (!instance()->store().Recycle(copy)) engine::Object::Destroy(copy);
}

int ObjectPool::CountPooled(engine::Template* templ) { return instance()->store().CountPooled(templ); }
int ObjectPool::CountSpawned(engine::Template* templ) { return instance()->store().CountSpawned(templ); }

}  // namespace tamrik
