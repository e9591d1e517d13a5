/*
 * Shows a long list with row objects for just the visible range plus a margin, reusing them as the
 * content scrolls. SetRows turns heights into top offsets measured down from the content's top
 * edge; Layout compares these with the scroll offset, releases rows outside the range, then
 * acquires, places and binds those that came in. m_live holds the rows in use by index, and m_free
 * holds idle ones. Setup has to come first, since the later steps work from its callbacks,
 * settings and anchoring.
 */
#include "engine/ui/PooledScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine::ui {

void PooledScrollList::Setup(ScrollRect* scroll, MakeRow make, BindRow bind, Settings settings) {
    m_scroll = scroll;
    m_make = std::move(make);
    m_bind = std::move(bind);
    m_settings = settings;
    if (RectTransform* content = scroll ? scroll->content() : nullptr) {
        // The content hangs from the viewport's top edge and grows downwards.
        const Vector2 pos = content->anchoredPosition();
        content->setAnchorMin({0, 1});
        content->setAnchorMax({1, 1});
        content->setPivot({0.5f, 1});
        content->setAnchoredPosition({0, pos.y});
    }
}

void PooledScrollList::SetRows(std::vector<float> heights, std::vector<int> kinds) {
    m_heights = std::move(heights);
    m_kinds = std::move(kinds);
    m_tops.assign(m_heights.size(), 0);
    float y = m_settings.topPadding;
    for (size_t i = 0; i < m_heights.size(); ++i) {
        m_tops[i] = y;
        y += m_heights[i] + m_settings.spacing;
    }
    // Rows of a changed kind or beyond the end go back to their pools; the rest are refilled.
    std::vector<int> gone;
    // Indices are collected first because Release erases from the map being walked.
    for (const auto& [index, row] : m_live) gone.push_back(index);
    for (int index : gone) Release(index);
    if (RectTransform* content = m_scroll ? m_scroll->content() : nullptr) {
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, contentHeight());
        // A shorter list does not leave the view past its end.
        if (RectTransform* viewport = m_scroll->viewport()) {
            const float maxOffset = std::max(0.0f, contentHeight() - viewport->rect().height);
            const Vector2 pos = content->anchoredPosition();
            if (pos.y > maxOffset) content->setAnchoredPosition({pos.x, maxOffset});
        }
    }
    Layout();
}

float PooledScrollList::RowTop(int index) const {
    return index >= 0 && index < int(m_tops.size()) ? m_tops[size_t(index)] : 0.0f;
}

float PooledScrollList::contentHeight() const {
    if (m_heights.empty()) return m_settings.topPadding + m_settings.bottomPadding;
    // Spacing falls between rows only. With top padding 8, spacing 4 and heights 40 and 60 the
    // tops are 8 and 52, and bottom padding 6 makes the content 118 high.
    return m_tops.back() + m_heights.back() + m_settings.bottomPadding;
}

void PooledScrollList::ScrollTo(int index) {
    RectTransform* content = m_scroll ? m_scroll->content() : nullptr;
    if (!content || !m_scroll->viewport()) return;
    const float maxOffset = std::max(0.0f, contentHeight() - m_scroll->viewport()->rect().height);
    // A row near the end stops at the last full view: content of 1000 in a view of 300 stops at
    // 700, even for a row at 850. An index outside the list counts as top 0.
    const float offset = std::clamp(RowTop(index), 0.0f, maxOffset);
    m_scroll->StopMovement();
    content->setAnchoredPosition({content->anchoredPosition().x, offset});
    Layout();
}

RectTransform* PooledScrollList::RowAt(int index) const {
    auto it = m_live.find(index);
    return it != m_live.end() && it->second ? it->second.get() : nullptr;
}

void PooledScrollList::Release(int index) {
    auto it = m_live.find(index);
    if (it == m_live.end()) return;
    if (RectTransform* row = it->second.get()) {
        row->gameObject()->SetActive(false);
        m_free[KindOf(index)].push_back(it->second);
    }
    m_live.erase(it);
}

RectTransform* PooledScrollList::Acquire(int kind) {
    auto& pool = m_free[kind];
    // Pooled objects may have been destroyed meanwhile; such references are dropped until a live
    // one turns up.
    while (!pool.empty()) {
        Ref<RectTransform> row = pool.back();
        pool.pop_back();
        if (row) return row.get();
    }
    if (!m_make || !m_scroll || !m_scroll->content()) return nullptr;
    RectTransform* row = m_make(m_scroll->content(), kind);
    if (row) ++m_created;
    return row;
}

void PooledScrollList::Layout() {
    RectTransform* content = m_scroll ? m_scroll->content() : nullptr;
    RectTransform* viewport = m_scroll ? m_scroll->viewport() : nullptr;
    if (!content || !viewport || m_heights.empty()) {
        std::vector<int> gone;
        for (const auto& [index, row] : m_live) gone.push_back(index);
        for (int index : gone) Release(index);
        m_first = 0;
        m_last = -1;
        return;
    }
    // How far the content has moved up: its top edge is that far above the viewport's top.
    const float offset = content->anchoredPosition().y;
    const float viewHeight = viewport->rect().height;
    const int n = count();
    auto firstBelow = [&](float y) {  // first row whose bottom is below y
        int lo = 0, hi = n;
        // Halving needs row bottoms that never decrease with the index. With tops 0, 50, 100, 150
        // and so on and heights of 40, an offset of 95 gives row 2, whose bottom is 140.
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (m_tops[size_t(mid)] + m_heights[size_t(mid)] <= y) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    };
    int first = firstBelow(offset);
    int last = std::max(first, firstBelow(offset + viewHeight));
    first = std::max(0, first - m_settings.extraRows);
    last = std::min(n - 1, last + m_settings.extraRows);
    std::vector<int> gone;
    for (const auto& [index, row] : m_live)
        if (index < first || index > last || !row) gone.push_back(index);
    // Releasing before acquiring lets rows that left at one end serve at the other in the same
    // pass.
    for (int index : gone) Release(index);
    for (int i = first; i <= last; ++i) {
        if (m_live.count(i)) continue;
        RectTransform* row = Acquire(KindOf(i));
        // A row that could not be made stays out of m_live, so the next pass tries that index
        // again.
        if (!row) continue;
        row->setAnchorMin({0, 1});
        row->setAnchorMax({1, 1});
        row->setPivot({0.5f, 1});
        row->setSizeDelta({row->sizeDelta().x, m_heights[size_t(i)]});
        row->setAnchoredPosition({row->anchoredPosition().x, -m_tops[size_t(i)]});
        // The row is registered before binding, so the callback can reach it through RowAt, and a
        // pooled row is activated after it has been filled.
        m_live[i] = row;
        if (m_bind) m_bind(row, i);
        row->gameObject()->SetActive(true);
    }
    m_first = first;
    m_last = last;
}

void PooledScrollList::Refresh() {
    if (!m_bind) return;
    for (const auto& [index, row] : m_live)
        if (row) m_bind(row.get(), index);
}

void PooledScrollList::LateUpdate() { Layout(); }

}  // namespace engine::ui
