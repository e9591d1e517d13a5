// Templates: named builders of object trees, registered by resource path, that Instantiate
// copies. A copy's root is named like the template followed by "(Clone)" and starts as
// active as the template's flag says.
#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Transform;

class Template {
public:
    // The builder makes the tree's root (and everything under it) and returns the root.
    using Builder = std::function<GameObject*()>;

    Template(std::string name, Builder builder) : m_name(std::move(name)), m_builder(std::move(builder)) {}

    const std::string& name() const { return m_name; }
    bool activeSelf() const { return m_active; }
    void SetActive(bool v) { m_active = v; }
    GameObject* Build() const;
    // Positive, as for stored assets.
    int GetInstanceID() const { return m_id; }

private:
    std::string m_name;
    Builder m_builder;
    bool m_active = true;
    int m_id = NextId();
    static int NextId();
};

class Templates {
public:
    // Registers (or replaces) the template behind a resource path; the template's name is the
    // path's last part.
    static Template& Register(const std::string& path, Template::Builder builder);
    // Null (and a log line) when nothing is registered under the path.
    static Template* Find(const std::string& path);
    static Template* TryFind(const std::string& path);
};

// Copies a template; Awake and OnEnable of the copy run before this returns, Start later.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
