// Pools of scene objects by template: copies are handed out and taken back instead of being
// made and destroyed during play. One pool per scene, found or made on first use; it and its
// copies go with the scene. Waiting copies sit inactive under the pool's object, first in,
// first out; a template is pooled only once CreatePool was called for it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/pool/PoolStore.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/StaticState.h"

namespace tamrik {

class GenericObjectPool : public engine::Component {
public:
    using GameObject = engine::GameObject;
    using Template = engine::Template;
    using Transform = engine::Transform;
    using Vector3 = engine::Vector3;
    using Quaternion = engine::Quaternion;
    using OnCreate = std::function<void(GameObject*)>;

    // When the startup pools are made.
    enum class StartupPoolMode { OnCreate = 0, OnFirstEnable = 1, CallManually = 2 };
    struct StartupPool {
        Template* templ = nullptr;
        int size = 0;
    };

    // Set before the pool's object wakes (scene set-up).
    StartupPoolMode startupPoolMode = StartupPoolMode::OnCreate;
    std::vector<StartupPool> startupPools;

    GenericObjectPool();

    // The scene's pool: the known one while it lives, else the first in the scene, else a
    // new object "GenericObjectPool".
    static GenericObjectPool* instance();

    static void CreatePool(Template* templ, int initialSize, const OnCreate& onCreate = nullptr);
    // Once per pool.
    static void CreateStartupPools();

    static GameObject* Spawn(Template* templ, Transform* parent, Vector3 position, Quaternion rotation);
    static GameObject* Spawn(Template* templ, Vector3 position, Quaternion rotation);
    static GameObject* Spawn(Template* templ, Transform* parent, Vector3 position);
    static GameObject* Spawn(Template* templ, Vector3 position);
    static GameObject* Spawn(Template* templ, Transform* parent);
    static GameObject* Spawn(Template* templ);
    // The same, giving the copy's component of type T.
    template <typename T, typename... A>
    static T* Spawn(Template* templ, A&&... args) {
        GameObject* go = Spawn(templ, std::forward<A>(args)...);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Takes a handed-out copy back; anything else is destroyed.
    static void Recycle(GameObject* copy);
    static void Recycle(engine::Component* copy) { Recycle(copy ? copy->gameObject() : nullptr); }
    static void RecycleAll();
    static void RecycleAll(Template* templ);

    static bool IsSpawned(GameObject* object);
    static int CountPooled(Template* templ);
    static int CountSpawned(Template* templ);
    static int CountAllPooled();

    // Handed-out (or waiting) copies of the template added to `list` (emptied first unless
    // `appendToList`), or to a new list.
    static std::vector<GameObject*>& GetSpawned(Template* templ, std::vector<GameObject*>& list, bool appendToList);
    static std::vector<GameObject*> GetSpawned(Template* templ);
    static std::vector<GameObject*>& GetPooled(Template* templ, std::vector<GameObject*>& list, bool appendToList);
    static std::vector<GameObject*> GetPooled(Template* templ);
    template <typename T>
    static std::vector<T*>& GetSpawned(Template* templ, std::vector<T*>& list, bool appendToList) {
        return Components(GetSpawned(templ), list, appendToList);
    }
    template <typename T>
    static std::vector<T*>& GetPooled(Template* templ, std::vector<T*>& list, bool appendToList) {
        return Components(GetPooled(templ), list, appendToList);
    }

    void Awake() override;
    void Start() override;

    static void ResetStatics();

private:
    template <typename T>
    static std::vector<T*>& Components(const std::vector<GameObject*>& copies, std::vector<T*>& list, bool append) {
        if (!append) list.clear();
        for (GameObject* go : copies)
            if (T* c = go->GetComponent<T>()) list.push_back(c);
        return list;
    }

    PoolStore& store();
    std::unique_ptr<PoolStore> m_store;
    bool startupPoolsCreated = false;

    static engine::Ref<GenericObjectPool> s_instance;
    // Shared by both RecycleAll forms.
    static std::vector<GameObject*> recycleScratch;
};

TAMRIK_RESET_STATICS(GenericObjectPool);

}  // namespace tamrik
