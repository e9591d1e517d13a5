#include "core/pool/GenericObjectPool.h"

#include "engine/Object.h"
#include "engine/Transform.h"

namespace tamrik {

engine::Ref<GenericObjectPool> GenericObjectPool::s_instance;
std::vector<engine::GameObject*> GenericObjectPool::recycleScratch;

GenericObjectPool::GenericObjectPool() = default;

void GenericObjectPool::ResetStatics() {
    s_instance = nullptr;
    recycleScratch.clear();
}

GenericObjectPool* GenericObjectPool::instance() {
    if (s_instance) return s_instance.get();
    if (GenericObjectPool* found = engine::FindObjectOfType<GenericObjectPool>()) {
        s_instance = found;
        return found;
    }
    GameObject* go = GameObject::Create("GenericObjectPool");
    go->transform()->setLocalPosition(Vector3::zero());
    go->transform()->setLocalRotation(Quaternion::identity());
    go->transform()->setLocalScale(Vector3::one());
    GenericObjectPool* pool = go->AddComponent<GenericObjectPool>();
    s_instance = pool;
    return pool;
}

PoolStore& GenericObjectPool::store() {
    if (!m_store) m_store = std::make_unique<PoolStore>(transform());
    return *m_store;
}

void GenericObjectPool::Awake() {
    s_instance = this;
    if (startupPoolMode == StartupPoolMode::OnCreate) CreateStartupPools();
}

void GenericObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::OnFirstEnable) CreateStartupPools();
}

void GenericObjectPool::CreateStartupPools() {
    GenericObjectPool* pool = instance();
    if (pool->startupPoolsCreated) return;
    pool->startupPoolsCreated = true;
    // Copied first: making a copy may run code that touches the list.
    const std::vector<StartupPool> pools = pool->startupPools;
    for (const StartupPool& p : pools) CreatePool(p.prefab, p.size, nullptr);
}

void GenericObjectPool::CreatePool(Template* prefab, int initialSize, const OnCreate& onCreate) {
    instance()->store().CreatePool(prefab, initialSize, onCreate);
}

engine::GameObject* GenericObjectPool::Spawn(Template* prefab, Transform* parent, Vector3 position, Quaternion rotation) {
    return instance()->store().Spawn(prefab, parent, position, rotation);
}
engine::GameObject* GenericObjectPool::Spawn(Template* prefab, Vector3 position, Quaternion rotation) {
    return Spawn(prefab, nullptr, position, rotation);
}
engine::GameObject* GenericObjectPool::Spawn(Template* prefab, Transform* parent, Vector3 position) {
    return Spawn(prefab, parent, position, Quaternion::identity());
}
engine::GameObject* GenericObjectPool::Spawn(Template* prefab, Vector3 position) {
    return Spawn(prefab, nullptr, position, Quaternion::identity());
}
engine::GameObject* GenericObjectPool::Spawn(Template* prefab, Transform* parent) {
    return Spawn(prefab, parent, Vector3::zero(), Quaternion::identity());
}
engine::GameObject* GenericObjectPool::Spawn(Template* prefab) {
    return Spawn(prefab, nullptr, Vector3::zero(), Quaternion::identity());
}

void GenericObjectPool::Recycle(GameObject* copy) {
    if (!instance()->store().Recycle(copy)) engine::Object::Destroy(copy);
}

void GenericObjectPool::RecycleAll() {
    instance()->store().Spawned(nullptr, recycleScratch);
    for (size_t i = 0; i < recycleScratch.size(); ++i) Recycle(recycleScratch[i]);
    recycleScratch.clear();
}

void GenericObjectPool::RecycleAll(Template* prefab) {
    if (!prefab) return;
    instance()->store().Spawned(prefab, recycleScratch);
    for (size_t i = 0; i < recycleScratch.size(); ++i) Recycle(recycleScratch[i]);
    recycleScratch.clear();
}

bool GenericObjectPool::IsSpawned(GameObject* object) { return instance()->store().IsSpawned(object); }
int GenericObjectPool::CountPooled(Template* prefab) { return instance()->store().CountPooled(prefab); }
int GenericObjectPool::CountSpawned(Template* prefab) { return instance()->store().CountSpawned(prefab); }
int GenericObjectPool::CountAllPooled() { return instance()->store().CountAllPooled(); }

std::vector<engine::GameObject*>& GenericObjectPool::GetSpawned(Template* prefab, std::vector<GameObject*>& list,
                                                                bool appendToList) {
    if (!appendToList) list.clear();
    if (prefab) instance()->store().Spawned(prefab, list);
    return list;
}

std::vector<engine::GameObject*> GenericObjectPool::GetSpawned(Template* prefab) {
    std::vector<GameObject*> list;
    GetSpawned(prefab, list, false);
    return list;
}

std::vector<engine::GameObject*>& GenericObjectPool::GetPooled(Template* prefab, std::vector<GameObject*>& list,
                                                               bool appendToList) {
    if (!appendToList) list.clear();
    instance()->store().Pooled(prefab, list);
    return list;
}

std::vector<engine::GameObject*> GenericObjectPool::GetPooled(Template* prefab) {
    std::vector<GameObject*> list;
    GetPooled(prefab, list, false);
    return list;
}

}  // namespace tamrik
