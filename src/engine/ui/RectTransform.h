// Rectangles of the interface: anchors (a part of the parent's rectangle), a pivot, a size
// beyond the anchors and the pivot's position from the anchors. The object's transform is
// kept in step: setting the anchored position moves it, and moving the transform (a tween,
// say) is read back as a new anchored position. Canvases lay their trees out every frame, so
// rectangles follow their parents' sizes. Every change of anchors, pivot or size marks the
// interface for the next layout pass.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine::ui {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() { addKind(KindRectTransform); }
    ~RectTransform() override;
    // Found by its kind mark (GameObject::GetComponent).
    using KindMarkOwner = RectTransform;
    static constexpr uint8_t kKindMark = KindRectTransform;

    Vector2 anchorMin() const { return m_anchorMin; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return m_anchorMax; }
    void setAnchorMax(Vector2 v);
    Vector2 pivot() const { return m_pivot; }
    void setPivot(Vector2 v);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the parent's corners with no offsets: fills the parent.
    void Stretch();

    // The rectangle in the object's own space (the pivot at the origin).
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Whether a world point (projected along z) falls inside the rectangle.
    bool ContainsWorldPoint(Vector3 world) const;
    // The same with the rectangle given (what rect() gives), for a walk that hands each
    // child its parent's rectangle instead of looking every parent up again.
    bool ContainsWorldPoint(Vector3 world, const Rect& ownRect) const;
    // The parent's rectangle size (zero when the parent has none).
    Vector2 parentSize() const;
    RectTransform* parentRect() const;

    // Moves the transform to where the anchors put it (the layout pass does this for every
    // rectangle, parents first).
    void Apply() const;
    // The same for the layout pass, with the parent's rectangle given (null: the parent has
    // none), so that a tree is laid out without looking every parent up again.
    Rect RectWithin(const Rect* parent) const;
    void ApplyWithin(const Rect* parent) const;

    // Everything at once (layout groups place children with it); nothing moves when the
    // values are unchanged.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Internal: a canvas sets its own size.
    void SetDrivenSize(Vector2 size);

    // Takes the transform's place, set by other code since the last layout, as the anchored
    // position, against the parent's rectangle as it is now.
    void AdoptMovedPlace() const { Sync(); }
    // Whether a rectangle with no parent rectangle stands where its anchored position puts it,
    // as the last placing left it: Apply() would then move nothing.
    bool RestsWhereWritten() const;

    // Rectangles whose size, anchors or pivot changed since the last call, each once, into
    // `out` (emptied first). Such a change moves only the rectangle's own children and what
    // lies under them, so the layout pass lays out those parts alone.
    static void TakeResized(std::vector<RectTransform*>& out);

private:
    // Lists this rectangle for TakeResized.
    void NoteResized();
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceWithin(const Rect* parent) const;
    void Sync() const { SyncWithin(nullptr, false); }
    // `given`: `parent` is the parent's rectangle (else it is looked up when needed).
    void SyncWithin(const Rect* parent, bool given) const;
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
    mutable Vector2 m_anchored{0, 0};
    mutable Vector2 m_written{0, 0};
    mutable bool m_hasWritten = false;
    bool m_resizedListed = false;
};

// The RectTransform of an object, added when missing.
RectTransform* RectOf(GameObject* go);

}  // namespace engine::ui
