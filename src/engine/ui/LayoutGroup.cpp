/*
 * Measures child objects and writes their rectangles so that they form a row, a column or a grid.
 * The static size functions resolve one object's hints along one axis; preferred sizes recurse
 * through nested groups, so a group's wish is built up from its descendants. Arrange reads the
 * group's own rectangle, gathers the children taking part and hands each position to Place,
 * measured right and down from the top-left corner. One routine serves rows and columns by calling
 * the layout direction axis a and the other axis c.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
// 0 at the start of an axis (left / top), 0.5 in the middle, 1 at the end.
float AlignFraction(TextAnchor a, int axis) {
    int k = axis == 0 ? HorizontalOf(a) : VerticalOf(a);
    return float(k) * 0.5f;
}
}  // namespace

float LayoutGroup::MinSize(GameObject* go, int axis) {
    if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->minWidth() : e->minHeight();
        if (v >= 0) return v;
    }
    return 0;
}

// The first source that applies wins: a LayoutElement value, a nested group, a graphic, then the
// current rectangle. The minimum is a floor under all of them: preferred 50 with minimum 80 gives
// 80.
float LayoutGroup::PreferredSizeOf(GameObject* go, int axis) {
    if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->preferredWidth() : e->preferredHeight();
        if (v >= 0) return std::max(v, MinSize(go, axis));
    }
    float v;
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) v = Along(g->PreferredSize(), axis);
    else if (auto* gr = go->GetComponent<Graphic>(); gr && gr->enabled()) v = Along(gr->preferredSize(), axis);
    else v = Along(RectOf(go)->rect().size(), axis);
    return std::max(v, MinSize(go, axis));
}

float LayoutGroup::FlexibleSize(GameObject* go, int axis) {
    if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->flexibleWidth() : e->flexibleHeight();
        if (v >= 0) return v;
    }
    return 0;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        GameObject* go = t->gameObject();
        if (!go->alive() || !go->activeSelf()) continue;
        if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout()) continue;
        out.push_back(RectOf(go));
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, Vector2 size) const {
    Vector2 p = child->pivot();
    // Both anchors sit at the parent's top-left, where y grows upwards, hence the minus sign; the
    // pivot picks the point inside the child. For x 10, y 20, size 100 by 40 and a centred pivot,
    // the position is (60, -40).
    child->Set({0, 1}, {0, 1}, {x + size.x * p.x, -(y + size.y * (1.0f - p.y))}, size);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    RectTransform* rt = RectOf(gameObject());
    Rect r = rt->rect();
    std::vector<RectTransform*> kids = LayoutChildren();
    if (kids.empty()) return;
    const int a = m_vertical ? 1 : 0, c = 1 - a;
    const bool controlMain = a == 0 ? m_controlW : m_controlH;
    const bool controlCross = c == 0 ? m_controlW : m_controlH;
    const bool expandMain = a == 0 ? m_expandW : m_expandH;
    const bool expandCross = c == 0 ? m_expandW : m_expandH;
    float availMain = Along(r.size(), a) - (a == 0 ? m_padding.horizontal() : m_padding.vertical());
    float availCross = Along(r.size(), c) - (c == 0 ? m_padding.horizontal() : m_padding.vertical());
    std::vector<float> size(kids.size()), flex(kids.size());
    float total = m_spacing * float(kids.size() - 1), flexSum = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject* go = kids[i]->gameObject();
        size[i] = controlMain ? PreferredSizeOf(go, a) : Along(kids[i]->rect().size(), a);
        flex[i] = FlexibleSize(go, a);
        // Forced expansion gives a weight of at least 1, so children without a flexible size share
        // too; a larger weight stays.
        if (expandMain) flex[i] = std::max(flex[i], 1.0f);
        total += size[i];
        flexSum += flex[i];
    }
    // Extra room goes to flexible children: grown when their size is controlled, else as
    // room around them.
    float extra = availMain - total;
    std::vector<float> slot = size;
    if (extra > 0 && flexSum > 0) {
        for (size_t i = 0; i < kids.size(); ++i) {
            // With 300 available, sizes 100 and 50, spacing 10 and equal weights, extra is 140 and
            // the slots become 170 and 120.
            float share = extra * flex[i] / flexSum;
            slot[i] += share;
            // An uncontrolled size is read back from the rectangle on the next pass, so the share
            // goes to its slot alone and the child is aligned inside that slot.
            if (controlMain) size[i] += share;
        }
        total = availMain;
    }
    // Content that is too long starts at the padding and runs past the far end, since the spare
    // room is clamped to 0.
    float pos = (a == 0 ? m_padding.left : m_padding.top) + std::max(0.0f, availMain - total) * AlignFraction(m_alignment, a);
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject* go = kids[i]->gameObject();
        float cross = controlCross ? (expandCross ? availCross : PreferredSizeOf(go, c)) : Along(kids[i]->rect().size(), c);
        float crossPos = (c == 0 ? m_padding.left : m_padding.top) + (availCross - cross) * AlignFraction(m_alignment, c);
        float mainPos = pos + (slot[i] - size[i]) * AlignFraction(m_alignment, a);
        Vector2 s = a == 0 ? Vector2{size[i], cross} : Vector2{cross, size[i]};
        if (a == 0) Place(kids[i], mainPos, crossPos, s);
        else Place(kids[i], crossPos, mainPos, s);
        pos += slot[i] + m_spacing;
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    std::vector<RectTransform*> kids = LayoutChildren();
    const int a = m_vertical ? 1 : 0, c = 1 - a;
    float main = 0, cross = 0;
    for (RectTransform* k : kids) {
        GameObject* go = k->gameObject();
        bool controlMain = a == 0 ? m_controlW : m_controlH;
        bool controlCross = c == 0 ? m_controlW : m_controlH;
        main += controlMain ? PreferredSizeOf(go, a) : Along(k->rect().size(), a);
        cross = std::max(cross, controlCross ? PreferredSizeOf(go, c) : Along(k->rect().size(), c));
    }
    // The count is unsigned, so subtracting 1 for an empty list would wrap to a huge number.
    if (!kids.empty()) main += m_spacing * float(kids.size() - 1);
    float padMain = a == 0 ? m_padding.horizontal() : m_padding.vertical();
    float padCross = c == 0 ? m_padding.horizontal() : m_padding.vertical();
    main += padMain;
    cross += padCross;
    return a == 0 ? Vector2{main, cross} : Vector2{cross, main};
}

int GridLayoutGroup::Columns() const {
    if (m_columns > 0) return m_columns;
    float avail = RectOf(gameObject())->rect().width - m_padding.horizontal();
    // A row of n cells has n - 1 gaps, so one spacing is added to the width first: 320 with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3.
    int n = int(std::floor((avail + m_spacing.x) / (m_cell.x + m_spacing.x)));
    return std::max(1, n);
}

void GridLayoutGroup::Arrange() {
    std::vector<RectTransform*> kids = LayoutChildren();
    if (kids.empty()) return;
    Rect r = RectOf(gameObject())->rect();
    // Capping at the number of children makes the alignment use the columns really filled: two
    // children in a wide grid are centred as two cells. The row count rounds up, so 7 children in
    // 3 columns take 3 rows.
    int cols = std::min(Columns(), int(kids.size()));
    int rows = (int(kids.size()) + cols - 1) / cols;
    float blockW = float(cols) * m_cell.x + float(cols - 1) * m_spacing.x;
    float blockH = float(rows) * m_cell.y + float(rows - 1) * m_spacing.y;
    float x0 = m_padding.left + (r.width - m_padding.horizontal() - blockW) * AlignFraction(m_alignment, 0);
    float y0 = m_padding.top + (r.height - m_padding.vertical() - blockH) * AlignFraction(m_alignment, 1);
    for (size_t i = 0; i < kids.size(); ++i) {
        int col = int(i) % cols, row = int(i) / cols;
        Place(kids[i], x0 + float(col) * (m_cell.x + m_spacing.x), y0 + float(row) * (m_cell.y + m_spacing.y), m_cell);
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    std::vector<RectTransform*> kids = LayoutChildren();
    int n = int(kids.size());
    // An empty grid still counts one column, which keeps the division below valid; it asks for one
    // cell of width but just the padding in height.
    int cols = std::max(1, std::min(Columns(), std::max(n, 1)));
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return {m_padding.horizontal() + float(cols) * m_cell.x + float(std::max(0, cols - 1)) * m_spacing.x,
            m_padding.vertical() + float(rows) * m_cell.y + float(std::max(0, rows - 1)) * m_spacing.y};
}

}  // namespace engine::ui
