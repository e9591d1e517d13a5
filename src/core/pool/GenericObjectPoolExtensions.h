// The pool's operations as calls on templates, copies and their components.
#pragma once

#include <functional>
#include <vector>

#include "core/pool/GenericObjectPool.h"

namespace tamrik {

struct GenericObjectPoolExtensions {
    using GameObject = engine::GameObject;
    using Template = engine::Template;
    using Transform = engine::Transform;
    using Vector3 = engine::Vector3;
    using Quaternion = engine::Quaternion;
    using OnCreate = GenericObjectPool::OnCreate;

    static void CreatePool(Template* prefab, const OnCreate& onCreate) { GenericObjectPool::CreatePool(prefab, 0, onCreate); }
    static void CreatePool(Template* prefab, int initialSize, const OnCreate& onCreate) {
        GenericObjectPool::CreatePool(prefab, initialSize, onCreate);
    }
    static void CreatePool(Template* prefab, int initialSize) { GenericObjectPool::CreatePool(prefab, initialSize, nullptr); }
    static void CreatePool(Template* prefab) { GenericObjectPool::CreatePool(prefab, 0, nullptr); }

    static GameObject* Spawn(Template* prefab, Transform* parent, Vector3 position, Quaternion rotation) {
        return GenericObjectPool::Spawn(prefab, parent, position, rotation);
    }
    static GameObject* Spawn(Template* prefab, Vector3 position, Quaternion rotation) {
        return GenericObjectPool::Spawn(prefab, position, rotation);
    }
    static GameObject* Spawn(Template* prefab, Transform* parent, Vector3 position) {
        return GenericObjectPool::Spawn(prefab, parent, position);
    }
    static GameObject* Spawn(Template* prefab, Vector3 position) { return GenericObjectPool::Spawn(prefab, position); }
    static GameObject* Spawn(Template* prefab, Transform* parent) { return GenericObjectPool::Spawn(prefab, parent); }
    static GameObject* Spawn(Template* prefab) { return GenericObjectPool::Spawn(prefab); }
    template <typename T, typename... A>
    static T* Spawn(Template* prefab, A&&... args) {
        return GenericObjectPool::Spawn<T>(prefab, std::forward<A>(args)...);
    }

    static void Recycle(GameObject* copy) { GenericObjectPool::Recycle(copy); }
    static void Recycle(engine::Component* copy) { GenericObjectPool::Recycle(copy); }
    // After `delay` seconds of game time, as a task of the current scene: `onRecycle` with
    // the copy, then Recycle. Nothing when the copy is destroyed meanwhile.
    static void Recycle(GameObject* copy, float delay, std::function<void(GameObject*)> onRecycle);
    static void RecycleAll(Template* prefab) { GenericObjectPool::RecycleAll(prefab); }

    static int CountPooled(Template* prefab) { return GenericObjectPool::CountPooled(prefab); }
    static int CountSpawned(Template* prefab) { return GenericObjectPool::CountSpawned(prefab); }

    static std::vector<GameObject*>& GetSpawned(Template* prefab, std::vector<GameObject*>& list, bool appendToList) {
        return GenericObjectPool::GetSpawned(prefab, list, appendToList);
    }
    static std::vector<GameObject*>& GetSpawned(Template* prefab, std::vector<GameObject*>& list) {
        return GenericObjectPool::GetSpawned(prefab, list, false);
    }
    static std::vector<GameObject*> GetSpawned(Template* prefab) { return GenericObjectPool::GetSpawned(prefab); }
    static std::vector<GameObject*>& GetPooled(Template* prefab, std::vector<GameObject*>& list, bool appendToList) {
        return GenericObjectPool::GetPooled(prefab, list, appendToList);
    }
    static std::vector<GameObject*>& GetPooled(Template* prefab, std::vector<GameObject*>& list) {
        return GenericObjectPool::GetPooled(prefab, list, false);
    }
    static std::vector<GameObject*> GetPooled(Template* prefab) { return GenericObjectPool::GetPooled(prefab); }
    template <typename T>
    static std::vector<T*>& GetSpawned(Template* prefab, std::vector<T*>& list, bool appendToList = false) {
        return GenericObjectPool::GetSpawned<T>(prefab, list, appendToList);
    }
    template <typename T>
    static std::vector<T*>& GetPooled(Template* prefab, std::vector<T*>& list, bool appendToList = false) {
        return GenericObjectPool::GetPooled<T>(prefab, list, appendToList);
    }
};

}  // namespace tamrik
