/*
 * Moves copies between two states: waiting in a template's list, or handed out under a rising
 * number. Spawn takes from the front of the list and records the copy; Recycle drops the record
 * and puts the copy at the back. Copies destroyed elsewhere are not announced, so they are dropped
 * when Spawn or a count comes across them.
 */
#include "core/pool/PoolStore.h"

#include "core/LogManager.h"

namespace tamrik {

using engine::GameObject;
using engine::Ref;
using engine::Template;
using engine::Transform;

void PoolStore::CreatePool(Template* tmpl, int initialSize, const OnCreate& onCreate) {
    if (!tmpl || HasPool(tmpl)) return;
    // The entry is made even for a size of zero, and it is what makes Spawn record this template's
    // copies. The reference stays valid if onCreate makes another pool, as unordered_map does not
    // move its elements.
    Pool& pool = m_pooled[tmpl->GetInstanceID()];
    pool.tmpl = tmpl;
    if (initialSize <= 0) return;
    // Copies start inactive, like the template while they are made.
    struct Restore {
        Template* t;
        bool active;
        // Runs on every way out, also when onCreate throws, so the template gets its own state
        // back.
        ~Restore() { t->SetActive(active); }
    } restore{tmpl, tmpl->activeSelf()};
    tmpl->SetActive(false);
    while (pool.copies.size() < static_cast<size_t>(initialSize)) {
        GameObject* copy = engine::Instantiate(*tmpl, m_home);
        if (onCreate) onCreate(copy);
        pool.copies.push_back(Ref<GameObject>(copy));
    }
}

bool PoolStore::HasPool(const Template* tmpl) const { return tmpl && m_pooled.count(tmpl->GetInstanceID()) > 0; }

void PoolStore::Place(GameObject* go, Transform* parent, engine::Vector3 position, engine::Quaternion rotation) {
    Transform* t = go->transform();
    // The parent comes first because the position and rotation set below are relative to it.
    if (t->parent() != parent) t->SetParent(parent, false);
    t->setLocalPosition(position);
    t->setLocalRotation(rotation);
}

void PoolStore::Remember(GameObject* copy, int templateId) {
    // Numbers start at 1 and are not reused: after hand-outs 1, 2 and 3, recycling 2 and spawning
    // again leaves 1, 3 and 4, which is the order Spawned lists.
    const uint64_t order = ++m_nextSpawn;
    // The object id is kept beside the reference so that PruneSpawned can clear the second index
    // after the object is gone.
    m_spawned[order] = Record{Ref<GameObject>(copy), templateId, copy->GetInstanceID()};
    m_spawnedByObject[copy->GetInstanceID()] = order;
}

GameObject* PoolStore::Spawn(Template* tmpl, Transform* parent, engine::Vector3 position, engine::Quaternion rotation) {
    if (!tmpl) {
        LogManager::Error(LogTags::ObjectPool, "Spawn was asked for a copy of no template");
        return nullptr;
    }
    auto it = m_pooled.find(tmpl->GetInstanceID());
    if (it == m_pooled.end()) {
        GameObject* fresh = engine::Instantiate(*tmpl, parent);
        Place(fresh, parent, position, rotation);
        return fresh;
    }
    auto& copies = it->second.copies;
    while (!copies.empty()) {
        // Held by value, since pop_front destroys the list's own element.
        Ref<GameObject> copy = copies.front();
        copies.pop_front();
        if (!copy) continue;  // destroyed while waiting
        // Placed before it is activated, so the copy is already in position when it becomes
        // active.
        Place(copy.get(), parent, position, rotation);
        copy->SetActive(true);
        Remember(copy.get(), it->first);
        return copy.get();
    }
    // The list ran dry, so the pool grows: with a size of 2, three spawns followed by three
    // recycles leave 3 waiting.
    GameObject* fresh = engine::Instantiate(*tmpl, parent);
    Place(fresh, parent, position, rotation);
    Remember(fresh, it->first);
    return fresh;
}

bool PoolStore::Recycle(GameObject* copy) {
    if (!copy) return false;
    auto byObject = m_spawnedByObject.find(copy->GetInstanceID());
    if (byObject == m_spawnedByObject.end()) return false;
    auto rec = m_spawned.find(byObject->second);
    // Copied out because the erase below destroys the stored record.
    Record record = rec->second;
    m_spawned.erase(rec);
    m_spawnedByObject.erase(byObject);
    if (!record.copy) return true;  // destroyed since it was handed out: nothing to take back
    // The pool exists already, as Spawn records copies only for templates that have one.
    m_pooled[record.templateId].copies.push_back(record.copy);
    copy->transform()->SetParent(m_home, false);
    copy->SetActive(false);
    return true;
}

bool PoolStore::IsSpawned(const GameObject* object) const {
    if (!object || !object->alive()) return false;
    return m_spawnedByObject.count(object->GetInstanceID()) > 0;
}

void PoolStore::Prune(Pool& pool) {
    std::erase_if(pool.copies, [](const Ref<GameObject>& c) { return !c; });
}

// Forgets handed-out copies that someone else destroyed.
void PoolStore::PruneSpawned() {
    for (auto it = m_spawned.begin(); it != m_spawned.end();) {
        if (!it->second.copy) {
            // The index entry goes first, while the record still holds its object id.
            m_spawnedByObject.erase(it->second.objectId);
            it = m_spawned.erase(it);
        } else {
            ++it;
        }
    }
}

int PoolStore::CountPooled(const Template* tmpl) {
    if (!tmpl) return 0;
    auto it = m_pooled.find(tmpl->GetInstanceID());
    if (it == m_pooled.end()) return 0;
    Prune(it->second);
    return static_cast<int>(it->second.copies.size());
}

int PoolStore::CountSpawned(const Template* tmpl) {
    if (!tmpl) return 0;
    PruneSpawned();
    int n = 0;
    for (auto& [order, r] : m_spawned) n += (r.copy && r.templateId == tmpl->GetInstanceID()) ? 1 : 0;
    return n;
}

int PoolStore::CountAllPooled() {
    int n = 0;
    for (auto& [id, pool] : m_pooled) {
        Prune(pool);
        n += static_cast<int>(pool.copies.size());
    }
    return n;
}

// Appends to the list without clearing it, so the caller decides what it starts with.
void PoolStore::Spawned(const Template* tmpl, std::vector<GameObject*>& out) {
    PruneSpawned();
    for (auto& [order, r] : m_spawned)
        if (r.copy && (!tmpl || r.templateId == tmpl->GetInstanceID())) out.push_back(r.copy.get());
}

void PoolStore::Pooled(const Template* tmpl, std::vector<GameObject*>& out) {
    if (!tmpl) return;
    auto it = m_pooled.find(tmpl->GetInstanceID());
    if (it == m_pooled.end()) return;
    for (auto& c : it->second.copies)
        if (c) out.push_back(c.get());
}

}  // namespace tamrik
