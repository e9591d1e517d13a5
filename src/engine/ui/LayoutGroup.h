// Layout groups place their active children in a row, a column or a grid (children with a
// LayoutElement that ignores layout are left alone). Sizes come from LayoutElement values,
// the children's own preferred sizes, or their rectangles.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/TextCache.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Size hints of one child: negative values mean "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout() const { return m_ignore; }
    void setIgnoreLayout(bool v) { m_ignore = v; }
    float minWidth() const { return m_minW; }
    void setMinWidth(float v) { m_minW = v; }
    float minHeight() const { return m_minH; }
    void setMinHeight(float v) { m_minH = v; }
    float preferredWidth() const { return m_prefW; }
    void setPreferredWidth(float v) { m_prefW = v; }
    float preferredHeight() const { return m_prefH; }
    void setPreferredHeight(float v) { m_prefH = v; }
    float flexibleWidth() const { return m_flexW; }
    void setFlexibleWidth(float v) { m_flexW = v; }
    float flexibleHeight() const { return m_flexH; }
    void setFlexibleHeight(float v) { m_flexH = v; }

private:
    bool m_ignore = false;
    float m_minW = -1, m_minH = -1, m_prefW = -1, m_prefH = -1, m_flexW = -1, m_flexH = -1;
};

class LayoutGroup : public Component {
public:
    LayoutGroup() { addKind(KindLayoutGroup); }
    RectOffset padding() const { return m_padding; }
    void setPadding(RectOffset p) { m_padding = p; }
    TextAnchor childAlignment() const { return m_alignment; }
    void setChildAlignment(TextAnchor a) { m_alignment = a; }

    // Places the children now (the layout pass calls it every frame).
    virtual void Arrange() = 0;
    // The size the group wants for its children.
    virtual Vector2 PreferredSize() const = 0;

    // Size hints of an object: min, preferred, flexible along an axis (0 x, 1 y).
    static float MinSize(GameObject* go, int axis);
    static float PreferredSizeOf(GameObject* go, int axis);
    static float FlexibleSize(GameObject* go, int axis);
    // Children taking part in layout, in order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    // Puts a child's rectangle at (x, y) from the group's top-left corner (y down), size s.
    void Place(RectTransform* child, float x, float y, Vector2 size) const;
    RectOffset m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
};

// A row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void setSpacing(float s) { m_spacing = s; }
    bool childControlWidth() const { return m_controlW; }
    void setChildControlWidth(bool v) { m_controlW = v; }
    bool childControlHeight() const { return m_controlH; }
    void setChildControlHeight(bool v) { m_controlH = v; }
    bool childForceExpandWidth() const { return m_expandW; }
    void setChildForceExpandWidth(bool v) { m_expandW = v; }
    bool childForceExpandHeight() const { return m_expandH; }
    void setChildForceExpandHeight(bool v) { m_expandH = v; }

    void Arrange() override;
    Vector2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    bool m_vertical;
    float m_spacing = 0;
    bool m_controlW = true, m_controlH = true;
    bool m_expandW = true, m_expandH = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size, filled row by row from the top-left; a fixed column count or as many
// as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize() const { return m_cell; }
    void setCellSize(Vector2 c) { m_cell = c; }
    Vector2 spacing() const { return m_spacing; }
    void setSpacing(Vector2 s) { m_spacing = s; }
    // 0: as many columns as fit.
    int constraintCount() const { return m_columns; }
    void setConstraintCount(int n) { m_columns = n < 0 ? 0 : n; }

    void Arrange() override;
    Vector2 PreferredSize() const override;

private:
    int Columns() const;
    Vector2 m_cell{100, 100};
    Vector2 m_spacing{0, 0};
    int m_columns = 0;
};

}  // namespace engine::ui
