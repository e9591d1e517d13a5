/*
 * Works out a rectangle from its parent's rectangle, anchors, pivot and size, and keeps the
 * anchored position and the object's transform in agreement. Setters first read back a move made
 * by other code (Sync), then change their field, and Apply writes the transform. The last place
 * written is remembered, so a transform that differs from it counts as moved from outside. Changes
 * of anchors, pivot or size also enter one shared list, which TakeResized hands over and empties.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine::ui {

namespace {
// Constant-initialised, so that it outlives every rectangle freed at exit.
std::vector<RectTransform*> g_resized;
std::vector<RectTransform*>& Resized() { return g_resized; }
}  // namespace

// A listed rectangle must leave the list, or TakeResized would write through a dead pointer. The
// flag mirrors membership, so the find always hits and erase never gets end(). Pointers already
// handed out are not withdrawn.
RectTransform::~RectTransform() {
    if (!m_resizedListed) return;
    auto& list = Resized();
    list.erase(std::find(list.begin(), list.end(), this));
}

void RectTransform::NoteResized() {
    if (m_resizedListed) return;
    m_resizedListed = true;
    Resized().push_back(this);
}

void RectTransform::TakeResized(std::vector<RectTransform*>& out) {
    out.clear();
    // The swap passes the whole list on without copying. With the flags cleared, a later change
    // lists the rectangle again.
    out.swap(Resized());
    for (RectTransform* r : out) r->m_resizedListed = false;
}

RectTransform* RectOf(GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->GetComponent<RectTransform>()) return r;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    // Looks at the direct parent alone: a parent object without a rectangle gives null, even when
    // a grandparent has one.
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::parentSize() const {
    RectTransform* p = parentRect();
    return p ? p->rect().size() : Vector2{0, 0};
}

Rect RectTransform::rect() const {
    RectTransform* p = parentRect();
    if (!p) return RectWithin(nullptr);
    // Climbs to the topmost rectangle on each call, as nothing is cached, so the cost grows with
    // depth.
    const Rect pr = p->rect();
    return RectWithin(&pr);
}

Rect RectTransform::RectWithin(const Rect* parent) const {
    Vector2 ps = parent ? parent->size() : Vector2{0, 0};
    // With a parent 400 wide, anchors 0.25 to 0.75 and a size delta of 20, the width is 400 * 0.5
    // + 20 = 220; a pivot of 0.5 then puts the left edge at -110. Where both anchors are equal,
    // the size delta is the size.
    Vector2 size{ps.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x, ps.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {0, 0};
    const Rect pr = p->rect();
    return AnchorReferenceWithin(&pr);
}

Vector2 RectTransform::AnchorReferenceWithin(const Rect* parent) const {
    if (!parent) return {0, 0};
    const Rect& pr = *parent;
    // The reference point lies between the anchors at the pivot's fraction. Anchors 0 to 0.5 with
    // pivot 0.5 give 0.25; in a parent spanning -200 to 200 that is -200 + 400 * 0.25 = -100.
    Vector2 a{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
              m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::SyncWithin(const Rect* parent, bool given) const {
    // A transform moved by other code: take its place as the new anchored position.
    Vector3 lp = transform()->localPosition();
    // The first call adopts the transform's place as it stands. Later, an unmoved transform keeps
    // m_anchored even if the parent has changed size, which lets Apply shift it to the new
    // reference point.
    if (!m_hasWritten || lp.x != m_written.x || lp.y != m_written.y) {
        Vector2 ref = given ? AnchorReferenceWithin(parent) : AnchorReference();
        m_anchored = {lp.x - ref.x, lp.y - ref.y};
        m_written = {lp.x, lp.y};
        m_hasWritten = true;
    }
}

void RectTransform::Apply() const {
    RectTransform* p = parentRect();
    if (!p) {
        ApplyWithin(nullptr);
        return;
    }
    const Rect pr = p->rect();
    ApplyWithin(&pr);
}

void RectTransform::ApplyWithin(const Rect* parent) const {
    // Reading back comes first, otherwise the write below would undo a move made by other code.
    SyncWithin(parent, true);
    Vector2 ref = AnchorReferenceWithin(parent);
    Vector2 want{ref.x + m_anchored.x, ref.y + m_anchored.y};
    Vector3 lp = transform()->localPosition();
    // The z of the transform is kept, and an unchanged place is not written again.
    if (lp.x != want.x || lp.y != want.y) transform()->setLocalPosition({want.x, want.y, lp.z});
    m_written = want;
    m_hasWritten = true;
}

bool RectTransform::RestsWhereWritten() const {
    const Vector3 lp = transform()->localPosition();
    // Comparing the anchored position with the written place directly works only where the anchor
    // reference is zero, that is, without a parent rectangle.
    return m_hasWritten && lp.x == m_written.x && lp.y == m_written.y && m_anchored == m_written;
}

void RectTransform::SetDrivenSize(Vector2 size) {
    if (size == m_sizeDelta) return;
    m_sizeDelta = size;
    NoteResized();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return m_anchored;
}

// Placing a rectangle is a move: it takes its place at once, and no rectangle (its own or
// its children's) changes, so the interface needs no layout pass for it.
void RectTransform::setAnchoredPosition(Vector2 v) {
    // Without this Sync, the one inside Apply could take an earlier outside move for the newest
    // position and overwrite v.
    Sync();
    m_anchored = v;
    Apply();
}

void RectTransform::setAnchorMin(Vector2 v) {
    // Runs while the old anchors still hold, so that an outside move is measured from the
    // reference point it was made against. The setters below keep the same order.
    Sync();
    if (v != m_anchorMin) NoteResized();
    m_anchorMin = v;
    Apply();
}

void RectTransform::setAnchorMax(Vector2 v) {
    Sync();
    if (v != m_anchorMax) NoteResized();
    m_anchorMax = v;
    Apply();
}

void RectTransform::setPivot(Vector2 v) {
    Sync();
    if (v != m_pivot) NoteResized();
    m_pivot = v;
    Apply();
}

void RectTransform::setSizeDelta(Vector2 v) {
    Sync();
    if (v != m_sizeDelta) NoteResized();
    m_sizeDelta = v;
    Apply();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - m_sizeDelta.x * m_pivot.x, a.y - m_sizeDelta.y * m_pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + m_sizeDelta.x * (1 - m_pivot.x), a.y + m_sizeDelta.y * (1 - m_pivot.y)};
}

void RectTransform::setOffsetMin(Vector2 v) {
    NoteResized();
    // The opposite corner is read before the size changes, so it stays put. With offsets -40 and
    // 60 and pivot 0.5, a new minimum of -20 gives size 80 and position 20, and the maximum is
    // still 20 + 40 = 60.
    Vector2 mx = offsetMax();
    m_sizeDelta = mx - v;
    Sync();
    m_anchored = {v.x + m_sizeDelta.x * m_pivot.x, v.y + m_sizeDelta.y * m_pivot.y};
    Apply();
}

void RectTransform::setOffsetMax(Vector2 v) {
    NoteResized();
    Vector2 mn = offsetMin();
    m_sizeDelta = v - mn;
    Sync();
    m_anchored = {mn.x + m_sizeDelta.x * m_pivot.x, mn.y + m_sizeDelta.y * m_pivot.y};
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 ps = parentSize();
    Vector2 sd = m_sizeDelta;
    // Solves RectWithin for the size delta: 300 wanted in a 400 wide parent with anchors half of
    // it apart gives 300 - 200 = 100.
    if (axis == Axis::Horizontal) sd.x = size - ps.x * (m_anchorMax.x - m_anchorMin.x);
    else sd.y = size - ps.y * (m_anchorMax.y - m_anchorMin.y);
    setSizeDelta(sd);
}

void RectTransform::Set(Vector2 amin, Vector2 amax, Vector2 pos, Vector2 size) {
    Sync();
    if (amin == m_anchorMin && amax == m_anchorMax && pos == m_anchored && size == m_sizeDelta) {
        // Even with equal values the parent's size may have changed, so the place is worked out
        // again.
        Apply();
        return;
    }
    NoteResized();
    m_anchorMin = amin;
    m_anchorMax = amax;
    m_anchored = pos;
    m_sizeDelta = size;
    Apply();
}

void RectTransform::Stretch() {
    Sync();
    NoteResized();
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchored = {0, 0};
    Apply();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const { return ContainsWorldPoint(world, rect()); }

bool RectTransform::ContainsWorldPoint(Vector3 world, const Rect& r) const {
    // Along the view axis: put the point on the rectangle's plane first.
    Vector3 origin = transform()->position();
    Vector3 p{world.x, world.y, origin.z};
    Vector3 local = transform()->InverseTransformPoint(p);
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine::ui
