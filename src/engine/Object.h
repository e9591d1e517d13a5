// Base of every engine object (game objects and components): a name, an instance id and the
// liveness flag that references test.
#pragma once

#include <atomic>
#include <string>

#include "engine/Ref.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class Template;
struct Vector3;
struct Quaternion;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return m_name; }
    virtual void setName(std::string n) { m_name = std::move(n); }
    // Run-time objects have negative ids.
    int GetInstanceID() const { return m_id; }
    // False from the moment the object is destroyed. The object keeps its own copy of the
    // references' shared flag (both change together): the frame's loops ask every component
    // they pass, and the copy spares each of them a look behind a pointer.
    bool alive() const { return m_live.load(std::memory_order_acquire); }
    const AliveToken& aliveToken() const { return m_alive; }

    // Destroys now (the object turns dead at once, its callbacks run at the end of the frame),
    // or after `delay` seconds of game time.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void Destroy(const Ref<GameObject>& obj, float delay = 0.0f);
    // Keeps the object's whole tree (from its root) across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

protected:
    Object();
    explicit Object(std::string name);
    void MarkDead() {
        m_live.store(false, std::memory_order_release);
        m_alive->store(false, std::memory_order_release);
    }

private:
    friend class World;
    std::string m_name;
    int m_id;
    std::atomic<bool> m_live{true};
    AliveToken m_alive;
};

template <typename T>
void Ref<T>::Reset(T* p) {
    m_ptr = p;
    if (p) m_alive = static_cast<const Object*>(p)->aliveToken();
    else m_alive.reset();
}

}  // namespace engine
