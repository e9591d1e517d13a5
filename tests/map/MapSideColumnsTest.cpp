// The map's two side columns on an upright and on a landscape screen, filled with as many
// buttons as a player 40 levels in with every event running sees: every button stands whole on
// the screen, clear of the top bar, a press at its centre is taken by that button, and the
// right column's buttons are drawn as large as the left column's.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MapFixture.h"
#include "content/MetaButtons.h"
#include "data/LevelHelper.h"
#include "engine/GameObject.h"
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "meta/EventMapButtons.h"
#include "support/TextFit.h"

namespace map_side_columns_test {
using namespace tamrik;

using testing_support::RectOnScreen;
using testing_support::ScreenBox;

class MapSideColumnsTest : public map_fixture::MapFixture, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        engine::Screen::SetSize(GetParam().first, GetParam().second);
    }
    void TearDown() override {
        engine::Screen::SetSize(720, 1280);
        MapFixture::TearDown();
    }
    static void ShowForGood(const char* holder) {
        engine::GameObject* go = engine::GameObject::Find(holder);
        ASSERT_NE(go, nullptr) << holder;
        auto* button = go->GetComponent<EventMapButton>();
        button->CancelInvoke();
        button->SetButtonVisible(true);
    }
    // The buttons of a side column that show, by their path.
    static std::vector<engine::ui::Button*> ShownButtons(const char* column) {
        std::vector<engine::ui::Button*> out;
        engine::GameObject* panel = engine::GameObject::Find(std::string("MapCanvas/SafeArea/") + column);
        if (!panel) return out;
        for (engine::ui::Button* b : panel->GetComponentsInChildren<engine::ui::Button>())
            if (b->gameObject()->activeInHierarchy()) out.push_back(b);
        return out;
    }
    static float DiscHeight(engine::ui::Button* b) {
        engine::Transform* disc = b->transform()->Find("Disc");
        if (!disc) return 0;
        return RectOnScreen(disc->gameObject()).h;
    }
};

TEST_P(MapSideColumnsTest, EverySideButtonStandsWholeOnTheScreenAndTakesAPressAtItsCentre) {
    // A player 40 levels in: the star chest and the daily challenge have their buttons.
    for (int level = 1; level <= 40; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 5000, 3));
    ASSERT_NO_FATAL_FAILURE(OpenMapAndSettle());
    // Every event's button, and side buttons standing for the daily bonus, the special offer
    // and the daily challenge (shown only while their feature is on offer): six buttons in
    // each column.
    for (const char* holder : {"TournamentButtonHolder", "CrownButtonHolder", "TreasureButtonHolder", "WheelButtonHolder"})
        ASSERT_NO_FATAL_FAILURE(ShowForGood(holder));
    engine::GameObject* left = engine::GameObject::Find("MapCanvas/SafeArea/LeftPanel");
    engine::GameObject* right = engine::GameObject::Find("MapCanvas/SafeArea/RightPanel");
    ASSERT_TRUE(left && right);
    int pressed = 0;
    std::string last;
    auto extra = [&](engine::GameObject* panel, const std::string& name, int at) {
        engine::ui::Button* b = MetaButtons::AddSideButton(panel->transform(), name, name, "UI/Coin", "UI/Coin",
                                                           [&pressed, &last, name] { ++pressed, last = name; });
        b->transform()->SetSiblingIndex(at);
    };
    extra(left, "ExtraBonus", 2);
    extra(right, "ExtraOffer", 1);
    extra(right, "ExtraChallenge", 6);
    host().RunFrames(20);

    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    std::vector<ScreenBox> topBar;
    for (const char* pill : {"MapCanvas/SafeArea/TopPanel/LivesPanel", "MapCanvas/SafeArea/TopPanel/CoinPanel"})
        if (engine::GameObject* go = engine::GameObject::Find(pill)) topBar.push_back(RectOnScreen(go));
    ASSERT_EQ(topBar.size(), 2u);
    std::vector<float> discs[2];
    int column = 0;
    for (const char* side : {"LeftPanel", "RightPanel"}) {
        const std::vector<engine::ui::Button*> buttons = ShownButtons(side);
        for (engine::ui::Button* b : buttons) {
            const std::string name = b->gameObject()->name();
            SCOPED_TRACE(std::string(side) + "/" + name);
            const ScreenBox box = RectOnScreen(b->gameObject());
            EXPECT_GE(box.x, -0.5f);
            EXPECT_LE(box.right(), w + 0.5f);
            EXPECT_GE(box.y, -0.5f) << "below the screen's foot";
            EXPECT_LE(box.top(), h + 0.5f) << "above the screen's top";
            for (const ScreenBox& pill : topBar)
                EXPECT_FALSE(box.x < pill.right() && pill.x < box.right() && box.y < pill.top() && pill.y < box.top())
                    << "under the top bar";
            // The topmost thing under the button's centre is the button (or a part of it).
            const auto centre = engine::ui::UiDriver::ScreenPointOf(b->gameObject());
            ASSERT_TRUE(centre);
            const auto hits = engine::ui::EventSystem::RaycastAll(*centre);
            ASSERT_FALSE(hits.empty()) << "nothing under " << centre->x << "," << centre->y;
            engine::GameObject* hit = hits.front().gameObject.get();
            engine::ui::Button* taker = hit ? hit->GetComponentInParent<engine::ui::Button>() : nullptr;
            EXPECT_EQ(taker, b) << "a press at its centre goes to " << (hit ? hit->name() : "nothing");
            if (const float d = DiscHeight(b); d > 0) discs[column].push_back(d);
        }
        ++column;
    }
    // A press at the centre reaches the button through the real input path.
    const auto bonus = engine::ui::UiDriver::ScreenPointOf(engine::GameObject::Find("ExtraBonus"));
    ASSERT_TRUE(bonus);
    engine::ui::UiDriver(host()).ClickAt(*bonus);
    EXPECT_EQ(last, "ExtraBonus");
    EXPECT_EQ(pressed, 1);
    // The plain round buttons of the two columns are drawn at one size.
    ASSERT_FALSE(discs[0].empty());
    ASSERT_FALSE(discs[1].empty());
    const float leftDisc = *std::min_element(discs[0].begin(), discs[0].end());
    const float rightDisc = *std::min_element(discs[1].begin(), discs[1].end());
    EXPECT_GE(rightDisc, 0.9f * leftDisc) << "the right column's buttons are drawn smaller";
    EXPECT_GE(leftDisc, 0.9f * rightDisc) << "the left column's buttons are drawn smaller";
    // Large enough for a finger: at least a twelfth of the screen's shorter side.
    EXPECT_GE(std::min(leftDisc, rightDisc), std::min(w, h) / 12);
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, MapSideColumnsTest,
                         testing::Values(std::pair<int, int>{720, 1280}, std::pair<int, int>{1280, 720}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace map_side_columns_test
