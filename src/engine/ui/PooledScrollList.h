// A vertical list of many rows inside a scroll view that keeps only the rows near the viewport
// alive: rows are made once, per kind, and when one scrolls out of view (beyond a margin of
// extra rows) it is deactivated and reused for the next row that scrolls in. The content's
// height is the sum of the rows' heights and the gaps, so the scroll view scrolls as though
// every row were there.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

class PooledScrollList : public Component {
public:
    // Makes one row of a kind under the content (the list positions and activates it).
    using MakeRow = std::function<RectTransform*(RectTransform* content, int kind)>;
    // Fills a row for an index (a reused row is filled again).
    using BindRow = std::function<void(RectTransform* row, int index)>;

    struct Settings {
        float spacing = 0;
        float topPadding = 0;
        float bottomPadding = 0;
        // Rows kept alive beyond each edge of the viewport.
        int extraRows = 1;
    };

    void Setup(ScrollRect* scroll, MakeRow make, BindRow bind, Settings settings);
    // The rows: one height each, and the kind of each (the pool a row comes from; all 0 when
    // empty). Rows already shown are filled again.
    void SetRows(std::vector<float> heights, std::vector<int> kinds = {});
    int count() const { return int(m_heights.size()); }
    // Lays the rows out for the content's current position (also done every LateUpdate).
    void Layout();
    // Refills every live row.
    void Refresh();
    // Top of a row below the content's top edge.
    float RowTop(int index) const;
    float contentHeight() const;
    // Scrolls so that the row's top is at the viewport's top (clamped to the content).
    void ScrollTo(int index);

    // The live row of an index, or null when it is not near the viewport.
    RectTransform* RowAt(int index) const;
    int aliveRows() const { return int(m_live.size()); }
    int createdRows() const { return m_created; }
    int firstLive() const { return m_first; }
    int lastLive() const { return m_last; }

    void LateUpdate() override;

private:
    void Release(int index);
    RectTransform* Acquire(int kind);
    int KindOf(int index) const { return index < int(m_kinds.size()) ? m_kinds[size_t(index)] : 0; }

    Ref<ScrollRect> m_scroll;
    MakeRow m_make;
    BindRow m_bind;
    Settings m_settings;
    std::vector<float> m_heights;
    std::vector<int> m_kinds;
    std::vector<float> m_tops;  // prefix sums
    std::map<int, Ref<RectTransform>> m_live;
    std::map<int, std::vector<Ref<RectTransform>>> m_free;
    int m_created = 0;
    int m_first = 0, m_last = -1;
};

}  // namespace engine::ui
