/*
 * Passes the static pool calls on to the PoolStore of the scene's pool component, which is found
 * or made on demand. The store keeps track of waiting and handed-out copies; the code here adds
 * the lookup, the startup pools and the destruction of objects the store does not take back.
 */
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
    // The reference tests false once its object is destroyed, so the first call after a scene
    // change goes on to the search below.
    if (s_instance) return s_instance.get();
    // Finds a pool placed in the scene whose Awake has not run yet, for example when another
    // object's Awake spawns first. Without this a second pool would be made.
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
    // Made at first need, not in Awake, because a static call can reach the pool before it wakes.
    if (!m_store) m_store = std::make_unique<PoolStore>(transform());
    return *m_store;
}

void GenericObjectPool::Awake() {
    // Must come before the startup pools, which are made through instance(). If a scene holds two
    // pools, the last to wake becomes the current one.
    s_instance = this;
    if (startupPoolMode == StartupPoolMode::OnCreate) CreateStartupPools();
}

// With CallManually neither Awake nor Start makes the pools, and CreateStartupPools has to be
// called from elsewhere.
void GenericObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::OnFirstEnable) CreateStartupPools();
}

void GenericObjectPool::CreateStartupPools() {
    GenericObjectPool* pool = instance();
    if (pool->startupPoolsCreated) return;
    // Set before the loop, so a call made while the copies are being created returns at once and
    // does not build the pools twice.
    pool->startupPoolsCreated = true;
    // Copied first: making a copy may run code that touches the list.
    const std::vector<StartupPool> pools = pool->startupPools;
    for (const StartupPool& p : pools) CreatePool(p.templ, p.size, nullptr);
}

void GenericObjectPool::CreatePool(Template* templ, int initialSize, const OnCreate& onCreate) {
    instance()->store().CreatePool(templ, initialSize, onCreate);
}

// The shorter forms end here, with no parent, the zero position or the identity rotation for
// whatever they leave out.
engine::GameObject* GenericObjectPool::Spawn(Template* templ, Transform* parent, Vector3 position, Quaternion rotation) {
    return instance()->store().Spawn(templ, parent, position, rotation);
}
engine::GameObject* GenericObjectPool::Spawn(Template* templ, Vector3 position, Quaternion rotation) {
    return Spawn(templ, nullptr, position, rotation);
}
engine::GameObject* GenericObjectPool::Spawn(Template* templ, Transform* parent, Vector3 position) {
    return Spawn(templ, parent, position, Quaternion::identity());
}
engine::GameObject* GenericObjectPool::Spawn(Template* templ, Vector3 position) {
    return Spawn(templ, nullptr, position, Quaternion::identity());
}
engine::GameObject* GenericObjectPool::Spawn(Template* templ, Transform* parent) {
    return Spawn(templ, parent, Vector3::zero(), Quaternion::identity());
}
engine::GameObject* GenericObjectPool::Spawn(Template* templ) {
    return Spawn(templ, nullptr, Vector3::zero(), Quaternion::identity());
}

void GenericObjectPool::Recycle(GameObject* copy) {
    // False means the store did not take the object back, so recycling an object made without the
    // pool removes it from the scene.
    if (!instance()->store().Recycle(copy)) engine::Object::Destroy(copy);
}

void GenericObjectPool::RecycleAll() {
    // The copies are listed first, because Recycle changes the store while the loop runs.
    instance()->store().Spawned(nullptr, recycleScratch);
    for (size_t i = 0; i < recycleScratch.size(); ++i) Recycle(recycleScratch[i]);
    // Spawned adds to what the list already holds, so it must be left empty for the next call.
    recycleScratch.clear();
}

void GenericObjectPool::RecycleAll(Template* templ) {
    // To the store a null template means the copies of all templates, so null has to be stopped
    // here.
    if (!templ) return;
    instance()->store().Spawned(templ, recycleScratch);
    for (size_t i = 0; i < recycleScratch.size(); ++i) Recycle(recycleScratch[i]);
    recycleScratch.clear();
}

// These queries go through instance() too, so even a count makes the pool object if the scene has
// none.
bool GenericObjectPool::IsSpawned(GameObject* object) { return instance()->store().IsSpawned(object); }
int GenericObjectPool::CountPooled(Template* templ) { return instance()->store().CountPooled(templ); }
int GenericObjectPool::CountSpawned(Template* templ) { return instance()->store().CountSpawned(templ); }
int GenericObjectPool::CountAllPooled() { return instance()->store().CountAllPooled(); }

std::vector<engine::GameObject*>& GenericObjectPool::GetSpawned(Template* templ, std::vector<GameObject*>& list,
                                                                bool appendToList) {
    // With 2 entries in the list and 3 copies handed out, appending leaves 5 entries and not
    // appending leaves 3.
    if (!appendToList) list.clear();
    // A null template adds nothing, but the list has already been emptied unless appending.
    if (templ) instance()->store().Spawned(templ, list);
    return list;
}

std::vector<engine::GameObject*> GenericObjectPool::GetSpawned(Template* templ) {
    std::vector<GameObject*> list;
    GetSpawned(templ, list, false);
    return list;
}

std::vector<engine::GameObject*>& GenericObjectPool::GetPooled(Template* templ, std::vector<GameObject*>& list,
                                                               bool appendToList) {
    if (!appendToList) list.clear();
    instance()->store().Pooled(templ, list);
    return list;
}

std::vector<engine::GameObject*> GenericObjectPool::GetPooled(Template* templ) {
    std::vector<GameObject*> list;
    GetPooled(templ, list, false);
    return list;
}

}  // namespace tamrik
