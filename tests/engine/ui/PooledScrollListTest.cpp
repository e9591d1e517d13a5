// The pooled scroll list keeps only the rows near the viewport alive and reuses them while the
// list scrolls, with rows of different kinds and heights.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/PooledScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

class PooledListTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiFactory::CreateCanvas("Canvas");
        scroll = UiFactory::CreateScrollView("List", canvas->transform(), {0, 0}, {400, 500});
        list = scroll->gameObject()->AddComponent<PooledScrollList>();
        list->Setup(
            scroll,
            [this](RectTransform* content, int kind) {
                GameObject* go = GameObject::Create("Row" + std::to_string(made.size()));
                go->transform()->SetParent(content->transform(), false);
                RectTransform* rt = RectOf(go);
                made.emplace_back(go, kind);
                return rt;
            },
            [this](RectTransform* row, int index) { bound[row->gameObject()] = index; },
            {10, 0, 0, 1});
    }
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    PooledScrollList* list = nullptr;
    std::vector<std::pair<GameObject*, int>> made;
    std::map<GameObject*, int> bound;
};

TEST_F(PooledListTest, SixtyRowsKeepAboutTheVisibleRowsAliveWhileScrolling) {
    list->SetRows(std::vector<float>(60, 90));  // 100 a row with the gap: 5 visible
    host().RunFrames(1);
    EXPECT_NEAR(scroll->content()->rect().height, 60 * 100 - 10, 0.01);
    EXPECT_EQ(list->firstLive(), 0);
    EXPECT_LE(list->aliveRows(), 7);
    int most = 0;
    std::set<int> seen;
    for (int step = 0; step <= 110; ++step) {
        scroll->content()->setAnchoredPosition({0, float(step) * 50});
        host().RunFrames(1);
        most = std::max(most, list->aliveRows());
        for (int i = list->firstLive(); i <= list->lastLive(); ++i) {
            RectTransform* row = list->RowAt(i);
            ASSERT_NE(row, nullptr) << i;
            EXPECT_TRUE(row->gameObject()->activeSelf());
            EXPECT_EQ(bound[row->gameObject()], i);  // a reused row shows its new index
            EXPECT_NEAR(row->anchoredPosition().y, -100.0f * float(i), 0.01);
            seen.insert(i);
        }
    }
    // Five visible, one partly, one extra each side: never more than eight alive, and the
    // rows were made once and reused down the whole list.
    EXPECT_LE(most, 8);
    EXPECT_LE(list->createdRows(), 9);
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(list->lastLive(), 59);
    int active = 0;
    for (const auto& [go, kind] : made) active += go->activeSelf();
    EXPECT_EQ(active, list->aliveRows());
}

TEST_F(PooledListTest, RowsComeFromThePoolOfTheirKindAndTheirOwnHeights) {
    std::vector<float> heights;
    std::vector<int> kinds;
    for (int i = 0; i < 30; ++i) {
        heights.push_back(i % 3 == 0 ? 240.0f : 120.0f);
        kinds.push_back(i % 3 == 0 ? 1 : 0);
    }
    list->SetRows(heights, kinds);
    for (int i = 0; i < 30; ++i) {
        list->ScrollTo(i);
        host().RunFrames(1);
        for (int j = list->firstLive(); j <= list->lastLive(); ++j) {
            RectTransform* row = list->RowAt(j);
            ASSERT_NE(row, nullptr);
            auto it = std::find_if(made.begin(), made.end(), [&](auto& m) { return m.first == row->gameObject(); });
            EXPECT_EQ(it->second, kinds[size_t(j)]) << j;
            EXPECT_NEAR(row->rect().height, heights[size_t(j)], 0.01);
            EXPECT_NEAR(-row->anchoredPosition().y, list->RowTop(j), 0.01);
        }
    }
    // The last rows cannot reach the top: the list stops at its end.
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, list->contentHeight() - scroll->viewport()->rect().height, 0.01);
    EXPECT_LE(list->createdRows(), 12);

    // Fewer rows: those past the end go back to their pools.
    list->SetRows({100, 100});
    host().RunFrames(1);
    EXPECT_EQ(list->aliveRows(), 2);
    EXPECT_EQ(list->lastLive(), 1);
}

}  // namespace
