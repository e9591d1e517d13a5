#include "core/pool/ObjectPool.h"

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace tamrik {

engine::Ref<ObjectPool> ObjectPool::s_instance;

void ObjectPool::ResetStatics() { s_instance = nullptr; }

ObjectPool* ObjectPool::instance() {
    if (s_instance) return s_instance.get();
    if (ObjectPool* found = engine::FindObjectOfType<ObjectPool>()) {
        s_instance = found;
        return found;
    }
    s_instance = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    return s_instance.get();
}

PoolStore& ObjectPool::store() {
    if (!m_store) m_store = std::make_unique<PoolStore>(transform());
    return *m_store;
}

void ObjectPool::CreatePool(engine::Template* prefab, int initialSize) { instance()->store().CreatePool(prefab, initialSize, nullptr); }

engine::GameObject* ObjectPool::Spawn(engine::Template* prefab, engine::Vector3 position, engine::Quaternion rotation) {
    return instance()->store().Spawn(prefab, nullptr, position, rotation);
}

void ObjectPool::Recycle(engine::GameObject* copy) {
    if (!copy || !copy->alive()) return;
    if (!instance()->store().Recycle(copy)) engine::Object::Destroy(copy);
}

int ObjectPool::CountPooled(engine::Template* prefab) { return instance()->store().CountPooled(prefab); }
int ObjectPool::CountSpawned(engine::Template* prefab) { return instance()->store().CountSpawned(prefab); }

}  // namespace tamrik
