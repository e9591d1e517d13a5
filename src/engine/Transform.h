// Position, rotation and scale of a game object, relative to its parent, and the ordered
// list of its children.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return m_owner; }
    const std::string& name() const;

    // Local values.
    Vector3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vector3 p) {
        // Inline: balls set theirs every tick. Only a watched widget's move is listed.
        if (m_layoutWatched) [[unlikely]] NoteLayoutMove(p);
        m_localPosition = p;
        m_dirty = true;
    }
    Quaternion localRotation() const { return m_localRotation; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return m_localScale; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    // World values.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }

    void Translate(Vector3 d) { setPosition(position() + d); }
    // Turns by Euler angles about the local axes.
    void Rotate(Vector3 euler) { setLocalRotation(m_localRotation * Quaternion::Euler(euler)); }
    void RotateAroundZ(float degrees) { setLocalRotation(Quaternion::AngleAxis(degrees, {0, 0, 1}) * m_localRotation); }

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    // worldPositionStays true keeps the world place; false keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    void setParent(Transform* p) { SetParent(p, true); }
    Transform* root();
    int childCount() const { return int(m_children.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();
    // "Root/Child/Name", for logs.
    std::string Path() const;

    // The interface's layout pass watches every transform it reaches: changing a watched
    // transform's children or parent, switching its object on or off or changing its
    // components counts as a change, and the pass is skipped while there is none.
    void WatchForLayout() { m_layoutWatched = true; }
    bool layoutWatched() const { return m_layoutWatched; }
    // Grows with every such change.
    static uint64_t layoutChanges();
    static void NoteLayoutChange();
    // Moving a watched transform changes no rectangle (a rectangle follows its parent's size,
    // never its place), so a move is not a change: the moved transforms are listed instead,
    // once each, for the pass to take their new places as their anchored positions. The list
    // is handed over in `out` (whose earlier contents go) and emptied; the two swap their
    // storage, so a caller that keeps `out` makes the handing over allocate nothing.
    static void TakeLayoutMoves(std::vector<Transform*>& out);

private:
    friend class GameObject;
    friend class World;
    void MarkDirty() { m_dirty = true; }
    void NoteLayoutMove(Vector3 to);
    void WorldMade() const;
    void RemoveChild(Transform* c);

    // What setting a local value reads and writes comes first, in one cache line: the local
    // position and rotation and the flags a change sets or looks at.
    GameObject* m_owner;
    Transform* m_parent = nullptr;
    Vector3 m_localPosition{};
    Quaternion m_localRotation{};
    // The world matrix is stale when the local values changed since it was made
    // (`m_dirty`) or when the parent's matrix is no longer the one it was built on (its
    // `m_worldVersion` differs from `m_parentVersion`).
    mutable bool m_dirty = true;
    mutable bool m_inverseDirty = true;
    bool m_layoutWatched = false;
    bool m_layoutMoved = false;  // listed among the layout moves
    Vector3 m_localScale{1, 1, 1};
    std::vector<Transform*> m_children;
    mutable Matrix4x4 m_world;
    mutable Matrix4x4 m_worldInverse;
    mutable uint64_t m_worldVersion = 0;
    mutable uint64_t m_parentVersion = 0;
};

}  // namespace engine
