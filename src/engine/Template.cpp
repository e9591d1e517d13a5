/*
 * Keeps a process-wide map from resource path to template and turns a template into a live object
 * tree by running its builder. Both Instantiate overloads end in Make, which names, places,
 * parents and switches the new root inside one World::Hold, so component callbacks meet a finished
 * copy.
 */
#include "engine/Template.h"

#include <atomic>
#include <map>
#include <memory>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// Ids start at 1. Registering a path again assigns from a fresh Template, so the handle keeps its
// address but takes a new id.
int Template::NextId() {
    static std::atomic<int> next{0};
    return ++next;
}

GameObject* Template::Build() const { return m_builder ? m_builder() : nullptr; }

namespace {
std::map<std::string, std::unique_ptr<Template>>& registry() {
    static std::map<std::string, std::unique_ptr<Template>> r;
    return r;
}
}  // namespace

Template& Templates::Register(const std::string& path, Template::Builder builder) {
    // The text after the last '/', or the whole path when there is none: "ui/Button" gives
    // "Button".
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    auto& slot = registry()[path];
    // A replaced template keeps its address: whoever holds the handle (a scene registered
    // again on its next load) builds the new tree instead of reading a freed one.
    if (slot) *slot = Template(name, std::move(builder));
    else slot = std::make_unique<Template>(name, std::move(builder));
    return *slot;
}

Template* Templates::TryFind(const std::string& path) {
    auto it = registry().find(path);
    return it == registry().end() ? nullptr : it->second.get();
}

Template* Templates::Find(const std::string& path) {
    Template* t = TryFind(path);
    if (!t) Debug::LogWarning("Template not found: " + path);
    return t;
}

namespace {
GameObject* Make(const Template& tmpl, Transform* parent, bool keepWorld, const Vector3* pos, const Quaternion* rot) {
    GameObject* root = nullptr;
    {
        World::Hold hold;
        try {
            root = tmpl.Build();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Building template ") + tmpl.name() + " failed: " + e.what());
        }
        // Reached with null when there is no builder, when it returned null or when it threw.
        if (!root) return nullptr;
        root->setName(tmpl.name() + "(Clone)");
        if (pos) root->transform()->setLocalPosition(*pos);
        if (rot) root->transform()->setLocalRotation(*rot);
        // A given position was set while the root had no parent, so it is a world position;
        // keeping the world place preserves it under the parent.
        if (parent) root->transform()->SetParent(parent, pos ? true : keepWorld);
        // Must come before the hold ends, or the copy would get Awake and OnEnable first.
        if (!tmpl.activeSelf()) root->SetActive(false);
    }
    return root;
}
}  // namespace

GameObject* Instantiate(const Template& tmpl, Transform* parent, bool worldPositionStays) {
    return Make(tmpl, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
    return Make(tmpl, parent, true, &position, &rotation);
}

}  // namespace engine
