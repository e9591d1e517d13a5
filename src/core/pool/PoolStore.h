// The bookkeeping both object pools share: per template, a first-in-first-out list of
// inactive copies kept under the pool's own object, and a record of every handed-out copy
// with the template it came from. Copies are known by their engine references, so a copy
// destroyed by someone else simply drops out.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace tamrik {

class PoolStore {
public:
    using OnCreate = std::function<void(engine::GameObject*)>;

    explicit PoolStore(engine::Transform* home) : m_home(home) {}

    // Makes the template's pool with `initialSize` inactive copies (the template is made
    // inactive while they are copied, then given back its state). Nothing for no template or
    // one that has a pool already.
    void CreatePool(engine::Template* tmpl, int initialSize, const OnCreate& onCreate);
    bool HasPool(const engine::Template* tmpl) const;

    // A waiting copy (activated), or a fresh one; placed under `parent` at the local
    // position and rotation. Copies of a template without a pool are not recorded.
    engine::GameObject* Spawn(engine::Template* tmpl, engine::Transform* parent, engine::Vector3 position,
                              engine::Quaternion rotation);
    // Takes back a handed-out copy: true. False for anything the pool did not hand out.
    bool Recycle(engine::GameObject* copy);

    bool IsSpawned(const engine::GameObject* object) const;
    int CountPooled(const engine::Template* tmpl);
    int CountSpawned(const engine::Template* tmpl);
    int CountAllPooled();
    // Handed-out copies in the order they were handed out (all templates when tmpl is null).
    void Spawned(const engine::Template* tmpl, std::vector<engine::GameObject*>& out);
    // Waiting copies in list order.
    void Pooled(const engine::Template* tmpl, std::vector<engine::GameObject*>& out);

private:
    struct Pool {
        engine::Template* tmpl = nullptr;
        std::deque<engine::Ref<engine::GameObject>> copies;
    };
    struct Record {
        engine::Ref<engine::GameObject> copy;
        int templateId = 0;
        int objectId = 0;
    };
    void Place(engine::GameObject* go, engine::Transform* parent, engine::Vector3 position, engine::Quaternion rotation);
    void Remember(engine::GameObject* copy, int templateId);
    void Prune(Pool& pool);
    void PruneSpawned();

    engine::Transform* m_home;
    std::unordered_map<int, Pool> m_pooled;               // by template id
    std::map<uint64_t, Record> m_spawned;                 // by hand-out order
    std::unordered_map<int, uint64_t> m_spawnedByObject;  // object id -> hand-out order
    uint64_t m_nextSpawn = 0;
};

}  // namespace tamrik
