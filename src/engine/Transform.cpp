#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

const std::string& Transform::name() const { return m_owner->name(); }

namespace {
// Each world matrix made gets a number no other matrix has had, so a child can tell whether
// the matrix it was built on is still its parent's.
uint64_t g_lastWorldVersion = 0;
uint64_t g_layoutChanges = 0;
std::vector<Transform*> g_layoutMoves;
bool Watched(const Transform* t) { return t && t->layoutWatched(); }
}  // namespace

uint64_t Transform::layoutChanges() { return g_layoutChanges; }
void Transform::NoteLayoutChange() { ++g_layoutChanges; }

void Transform::TakeLayoutMoves(std::vector<Transform*>& out) {
    out.clear();
    out.swap(g_layoutMoves);
    for (Transform* t : out) t->m_layoutMoved = false;
}

Transform::~Transform() {
    if (m_layoutMoved) g_layoutMoves.erase(std::find(g_layoutMoves.begin(), g_layoutMoves.end(), this));
}

// Changing a transform marks only itself: its descendants notice when their matrix is next
// read, by finding their parent's matrix newer than the one they were built on. Moving a
// ball therefore touches the ball alone, however many children it has.
void Transform::NoteLayoutMove(Vector3 to) {
    if (m_layoutMoved || to == m_localPosition) return;
    m_layoutMoved = true;
    g_layoutMoves.push_back(this);
}

void Transform::setLocalRotation(Quaternion q) {
    m_localRotation = (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0) ? Quaternion::identity() : q;
    MarkDirty();
}
void Transform::setLocalScale(Vector3 s) {
    m_localScale = s;
    MarkDirty();
}

// Brings the parent's matrix up to date first (which checks its own parent the same way),
// then makes this one again if its local values changed or the parent's matrix is not the
// one it was built on.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (m_parent) {
        const Matrix4x4& parentWorld = m_parent->localToWorldMatrix();
        if (m_dirty || m_parentVersion != m_parent->m_worldVersion) {
            m_world = parentWorld * Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
            m_parentVersion = m_parent->m_worldVersion;
            WorldMade();
        }
    } else if (m_dirty) {
        m_world = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        WorldMade();
    }
    return m_world;
}

void Transform::WorldMade() const {
    m_dirty = false;
    m_inverseDirty = true;
    m_worldVersion = ++g_lastWorldVersion;
}

// Kept beside the world matrix, so that placing many children of one parent in world space
// inverts the parent's matrix once, not once per child.
const Matrix4x4& Transform::worldToLocalMatrix() const {
    const Matrix4x4& world = localToWorldMatrix();
    if (m_inverseDirty) {
        m_worldInverse = world.inverse();
        m_inverseDirty = false;
    }
    return m_worldInverse;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = m_localRotation;
    for (const Transform* t = m_parent; t; t = t->m_parent) q = t->m_localRotation * q;
    return q;
}

void Transform::setRotation(Quaternion q) {
    setLocalRotation(m_parent ? m_parent->rotation().inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    for (const Transform* t = m_parent; t; t = t->m_parent) s = Vector3::Scale(s, t->m_localScale);
    return s;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(m_children.size())) return nullptr;
    return m_children[size_t(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->m_children)
            if (c->m_owner->alive() && c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
    if (m_layoutWatched || m_parent->m_layoutWatched) ++g_layoutChanges;
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(int(m_parent->m_children.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

void Transform::RemoveChild(Transform* c) {
    if (m_layoutWatched) ++g_layoutChanges;
    m_children.erase(std::remove(m_children.begin(), m_children.end(), c), m_children.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    if (newParent && !newParent->m_owner->alive()) return;
    Vector3 wp{};
    Quaternion wr{};
    Vector3 ws{};
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (m_layoutWatched || Watched(m_parent) || Watched(newParent)) ++g_layoutChanges;
    if (m_parent) m_parent->RemoveChild(this);
    m_parent = newParent;
    if (newParent) newParent->m_children.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        m_localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        m_localRotation = newParent ? newParent->rotation().inverse() * wr : wr;
        m_localPosition = newParent ? newParent->InverseTransformPoint(wp) : wp;
    }
    MarkDirty();
    if (m_owner->alive()) World::Get().ActiveChanged(m_owner);
}

void Transform::DetachChildren() {
    std::vector<Transform*> kids = m_children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

std::string Transform::Path() const {
    std::string p = name();
    for (const Transform* t = m_parent; t; t = t->m_parent) p = t->name() + "/" + p;
    return p;
}

}  // namespace engine
