// The tool library's pool, of the same design as GenericObjectPool (one per scene, found or
// made on first use as "ObjectPool"), used by the level's particles, the inbox tab and the
// map's coin display.
#pragma once

#include <memory>

#include "core/pool/PoolStore.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/StaticState.h"

namespace tamrik {

class ObjectPool : public engine::Component {
public:
    static ObjectPool* instance();

    static void CreatePool(engine::Template* templ, int initialSize);
    // A copy at the scene's top level at the local position and rotation.
    static engine::GameObject* Spawn(engine::Template* templ, engine::Vector3 position, engine::Quaternion rotation);
    // Nothing for a missing or destroyed object; takes a handed-out copy back; destroys
    // anything else.
    static void Recycle(engine::GameObject* copy);

    static int CountPooled(engine::Template* templ);
    static int CountSpawned(engine::Template* templ);

    static void ResetStatics();

private:
    PoolStore& store();
    std::unique_ptr<PoolStore> m_store;
    static engine::Ref<ObjectPool> s_instance;
};

struct ObjectPoolExtensions {
    static void Recycle(engine::GameObject* copy) { ObjectPool::Recycle(copy); }
    static void CreatePool(engine::Template* templ, int initialSize) { ObjectPool::CreatePool(templ, initialSize); }
    static engine::GameObject* Spawn(engine::Template* templ, engine::Vector3 position) {
        return ObjectPool::Spawn(templ, position, engine::Quaternion::identity());
    }
    static engine::GameObject* Spawn(engine::Template* templ) {
        return ObjectPool::Spawn(templ, engine::Vector3::zero(), engine::Quaternion::identity());
    }
};

TAMRIK_RESET_STATICS(ObjectPool);

}  // namespace tamrik
