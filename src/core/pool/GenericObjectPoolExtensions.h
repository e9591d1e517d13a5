// The pool's operations as calls on templates, copies and their components.
#pragma once

#include <functional>
#include <vector>

#include "core/pool/GenericObjectPool.h"

namespace tamrik {

// Holds no state: the calls go to GenericObjectPool's static methods, so both ways of calling work
// on the same pool and can be mixed.
struct GenericObjectPoolExtensions {
    using GameObject = engine::GameObject;
    using Template = engine::Template;
    using Transform = engine::Transform;
    using Vector3 = engine::Vector3;
    using Quaternion = engine::Quaternion;
    using OnCreate = GenericObjectPool::OnCreate;

    // A size of 0 asks for no copies ahead, yet the call still matters, since it is what makes the
    // template pooled.
    static void CreatePool(Template* templ, const OnCreate& onCreate) { GenericObjectPool::CreatePool(templ, 0, onCreate); }
    static void CreatePool(Template* templ, int initialSize, const OnCreate& onCreate) {
        GenericObjectPool::CreatePool(templ, initialSize, onCreate);
    }
    // Passes an empty function, so there is no callback for new copies.
    static void CreatePool(Template* templ, int initialSize) { GenericObjectPool::CreatePool(templ, initialSize, nullptr); }
    static void CreatePool(Template* templ) { GenericObjectPool::CreatePool(templ, 0, nullptr); }

    // The argument types choose the form: a Transform after the template is the parent, a Vector3
    // there is the position.
    static GameObject* Spawn(Template* templ, Transform* parent, Vector3 position, Quaternion rotation) {
        return GenericObjectPool::Spawn(templ, parent, position, rotation);
    }
    static GameObject* Spawn(Template* templ, Vector3 position, Quaternion rotation) {
        return GenericObjectPool::Spawn(templ, position, rotation);
    }
    static GameObject* Spawn(Template* templ, Transform* parent, Vector3 position) {
        return GenericObjectPool::Spawn(templ, parent, position);
    }
    static GameObject* Spawn(Template* templ, Vector3 position) { return GenericObjectPool::Spawn(templ, position); }
    static GameObject* Spawn(Template* templ, Transform* parent) { return GenericObjectPool::Spawn(templ, parent); }
    static GameObject* Spawn(Template* templ) { return GenericObjectPool::Spawn(templ); }
    // T has to be named by the caller, and the other arguments choose the Spawn form. If the copy
    // has no T the result is null, although the copy has been handed out and still counts as
    // spawned.
    template <typename T, typename... A>
    static T* Spawn(Template* templ, A&&... args) {
        return GenericObjectPool::Spawn<T>(templ, std::forward<A>(args)...);
    }

    static void Recycle(GameObject* copy) { GenericObjectPool::Recycle(copy); }
    // The component stands for its whole object: the game object is taken back, not the component
    // alone. A null component is passed on as a null object.
    static void Recycle(engine::Component* copy) { GenericObjectPool::Recycle(copy); }
    // After `delay` seconds of game time, as a task of the current scene: `onRecycle` with
    // the copy, then Recycle. Nothing when the copy is destroyed meanwhile.
    static void Recycle(GameObject* copy, float delay, std::function<void(GameObject*)> onRecycle);
    // Does nothing for a null template; GenericObjectPool's form without an argument is the one
    // that covers all templates.
    static void RecycleAll(Template* templ) { GenericObjectPool::RecycleAll(templ); }

    // Counts waiting copies, while CountSpawned counts those handed out: with 5 waiting, one Spawn
    // leaves 4 here and 1 there.
    static int CountPooled(Template* templ) { return GenericObjectPool::CountPooled(templ); }
    static int CountSpawned(Template* templ) { return GenericObjectPool::CountSpawned(templ); }

    static std::vector<GameObject*>& GetSpawned(Template* templ, std::vector<GameObject*>& list, bool appendToList) {
        return GenericObjectPool::GetSpawned(templ, list, appendToList);
    }
    // Replaces the contents of the list, so a caller can keep one vector and reuse its memory from
    // call to call.
    static std::vector<GameObject*>& GetSpawned(Template* templ, std::vector<GameObject*>& list) {
        return GenericObjectPool::GetSpawned(templ, list, false);
    }
    // Gives a separate list that later pool calls do not change, so the copies can be recycled
    // while walking through it.
    static std::vector<GameObject*> GetSpawned(Template* templ) { return GenericObjectPool::GetSpawned(templ); }
    static std::vector<GameObject*>& GetPooled(Template* templ, std::vector<GameObject*>& list, bool appendToList) {
        return GenericObjectPool::GetPooled(templ, list, appendToList);
    }
    // The entries are waiting copies that the pool may hand out at the next Spawn, so they should
    // not be kept as one's own.
    static std::vector<GameObject*>& GetPooled(Template* templ, std::vector<GameObject*>& list) {
        return GenericObjectPool::GetPooled(templ, list, false);
    }
    static std::vector<GameObject*> GetPooled(Template* templ) { return GenericObjectPool::GetPooled(templ); }
    // Copies without a T are left out, so the list can be shorter than CountSpawned: 4 copies of
    // which 3 have a T give 3 entries. A temporary list of the objects is built at each call.
    template <typename T>
    static std::vector<T*>& GetSpawned(Template* templ, std::vector<T*>& list, bool appendToList = false) {
        return GenericObjectPool::GetSpawned<T>(templ, list, appendToList);
    }
    // The same filter over the waiting copies. Unless appendToList is passed as true, earlier
    // entries are dropped.
    template <typename T>
    static std::vector<T*>& GetPooled(Template* templ, std::vector<T*>& list, bool appendToList = false) {
        return GenericObjectPool::GetPooled<T>(templ, list, appendToList);
    }
};

}  // namespace tamrik
