// The tutorial manager and the tutorial levels: the map tutorial table, the counted hard lock
// of the map's controls, the background's fades and the end of a tutorial, the panel's touch
// guard and the timed end.
#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelLinks.h"
#include "level_features/TutorialLevels.h"
#include "level_features/TutorialManager.h"
#include "ui/BrizoTutorialPanelScript.h"
#include "support/EngineTest.h"

namespace hud_flow_test {

using namespace tamrik;

// Checks the level lookups on their own, then drives one TutorialManager on bare engine objects,
// with no level scene loaded. The fixture gives the manager a hidden background sprite and a mask
// template; a test that needs map controls or dialogs hooks up a fake and reads the manager's
// effects from it, from the background's alpha and from the manager's own lists and counts. Fades
// and delays move on as a test advances the host's clock.
TEST(TutorialLevels, MapTutorialsBelongToTheirLevels) {
    struct Case {
        int level, id;
    };
    const Case cases[] = {{1, 1},     {3, 4},     {7, 0},     {25, 18},   {26, 0},    {301, 35},  {341, 36},
                          {381, 37},  {781, 47},  {821, 0},   {861, 49},  {901, 50},  {1501, 65}, {1541, 0},
                          {1561, 66}, {2401, 0},  {2701, 76}, {2741, 0},  {0, 0},     {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(TutorialLevels::MapTutorialId(c.level), c.id) << c.level;
    int listed = 0;
    // An id of 0 means no map tutorial. The sweep counts the levels that have one, so an entry
    // added or dropped at a level missing from the table above still changes the 65.
    for (int level = 1; level <= 3000; ++level) listed += TutorialLevels::MapTutorialId(level) != 0 ? 1 : 0;
    EXPECT_EQ(listed, 65);
    // The two sets overlap without being equal: level 5 is in the first alone, level 8 in both.
    EXPECT_TRUE(TutorialLevels::IsBoosterGiftLevel(5));
    EXPECT_FALSE(TutorialLevels::IsTutorialBoosterLevel(5));
    for (int level : {8, 12, 19, 25, 33}) EXPECT_TRUE(TutorialLevels::IsBoosterGiftLevel(level) && TutorialLevels::IsTutorialBoosterLevel(level));
    EXPECT_FALSE(TutorialLevels::IsBoosterGiftLevel(6));
}

class TutorialManagerTest : public testing_support::EngineTest {
protected:
    // Counts the calls besides keeping the last state, so that controls left alone can be told
    // from controls set to the value they already had.
    class MapControls : public ITutorialMapControls {
    public:
        int changes = 0;
        bool interactable = true;
        void SetControlsInteractable(bool on) override {
            ++changes;
            interactable = on;
        }
    };

    void SetUp() override {
        EngineTest::SetUp();
        manager = engine::GameObject::Create("Tutorials")->AddComponent<TutorialManager>();
        bg = engine::GameObject::Create("TutorialBg")->AddComponent<engine::SpriteRenderer>();
        bg->gameObject()->SetActive(false);
        manager->TutorialBg = bg->gameObject();
        // The manager gets the address of a fixture member, so the template has to stay alive
        // while holes may still be cut.
        manager->depthMaskTemplate = &mask;
    }
    float Alpha() const { return bg->color().a; }

    engine::Template mask{"DepthMask", [] {
                              auto* go = engine::GameObject::Create("DepthMask");
                              go->AddComponent<engine::SpriteRenderer>();
                              return go;
                          }};
    TutorialManager* manager = nullptr;
    engine::SpriteRenderer* bg = nullptr;
    MapControls controls;
};

TEST_F(TutorialManagerTest, HardLocksAreCountedAndAPlainUnlockWaitsForThem) {
    manager->CurrentMapManager = &controls;
    manager->HardDisableButtons();
    manager->HardDisableButtons();
    // The count has gone 0, 1, 2 and is back at 1 here; the controls stay off until it reaches 0.
    manager->HardEnableButtons();
    EXPECT_FALSE(controls.interactable);
    EXPECT_EQ(manager->hardLockCount, 1);
    manager->EnableButtons();
    EXPECT_FALSE(controls.interactable) << "a hard lock is still held";
    manager->HardEnableButtons();
    EXPECT_TRUE(controls.interactable);
    // One release too many. At -1 the next hard lock would bring the count just to 0 and be lost.
    manager->HardEnableButtons();
    EXPECT_EQ(manager->hardLockCount, 0) << "never below zero";
    EXPECT_TRUE(controls.interactable);
    manager->DisableButtons();
    EXPECT_FALSE(controls.interactable) << "a plain lock whatever the count";
}

TEST_F(TutorialManagerTest, WithoutAMapTheLocksChangeNothingAndAnEndStillClearsTheScreen) {
    manager->HardDisableButtons();
    manager->DisableButtons();
    EXPECT_FALSE(manager->ButtonsLocked());
    EXPECT_EQ(controls.changes, 0);
    bool ended = false;
    engine::GameObject* hole = manager->HighlightObject({1, 2, 0}, [&ended] { ended = true; }, 2, 3, nullptr);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->transform()->parent(), bg->transform());
    EXPECT_FLOAT_EQ(hole->transform()->localPosition().z, -0.5f);
    EXPECT_EQ(hole->transform()->localScale(), (engine::Vector3{2, 3, 1}));
    EXPECT_FALSE(hole->GetComponent<engine::SpriteRenderer>()->enabled()) << "the mask only cuts the hole";
    EXPECT_TRUE(bg->gameObject()->activeSelf());
    host().AdvanceSeconds(0.4);
    EXPECT_NEAR(Alpha(), 0.8f, 1e-4f);

    // The end empties the handlers without running them. The fade back and the removal of the
    // masks take time, so those are checked after another 0.4 s.
    manager->StopAnimations(true);
    EXPECT_TRUE(manager->TutorialEndEvents.empty());
    EXPECT_FALSE(ended) << "ending is not the player's touch";
    host().AdvanceSeconds(0.4);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(bg->gameObject()->activeSelf());
    EXPECT_EQ(bg->transform()->childCount(), 0) << "the masks are gone";
}

TEST_F(TutorialManagerTest, APanelWithAContinueButtonIgnoresTouchesForItsFirstTwoSeconds) {
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<BrizoTutorialPanelScript>();
    manager->currentPanel = panel->gameObject();
    int ended = 0;
    // A touch runs the handler but leaves it in the list: the count reaches 2 below without a
    // second push.
    manager->TutorialEndEvents.push_back([&ended] { ++ended; });
    panel->ArrangePanel("tutorial_ok", true, nullptr, false, {}, 0);
    host().AdvanceSeconds(1.5);
    manager->TriggerTouchOnTutorialRelatedItems();
    EXPECT_EQ(ended, 0);
    // 1.5 s and 0.5 s add up to the full 2 s, where a touch is expected to count.
    host().AdvanceSeconds(0.5);
    manager->TriggerTouchOnTutorialRelatedItems();
    EXPECT_EQ(ended, 1);
    // Without the continue button every touch counts.
    panel->ArrangePanel("tutorial_ok", false, nullptr, false, {}, 0);
    manager->TriggerTouchOnTutorialRelatedItems();
    EXPECT_EQ(ended, 2);
}

TEST_F(TutorialManagerTest, ATimedEndWithAnAlmostZeroDelayEndsOnTheNextFrame) {
    manager->TutorialEndEvents.push_back([] {});
    // Starting the routine ends nothing by itself: the tutorial is still active right after, and
    // one frame then outlasts the 0.0005 s.
    manager->StartRoutine(manager->EndTutorialAfter(0.0005f, 3));
    EXPECT_TRUE(manager->IsTutorialActive());
    host().RunFrame();
    EXPECT_FALSE(manager->IsTutorialActive());
    EXPECT_TRUE(manager->TutorialEndEvents.empty());
}

}  // namespace hud_flow_test

namespace hud_flow_test {

// A level dialog's dim layer gives way to the tutorial's darkening, which goes on from its
// alpha; with none showing the darkening starts from the tutorial's own alpha.
TEST_F(TutorialManagerTest, TheDarkeningTakesOverADialogsDimLayer) {
    class Dialogs : public ILevelDialogs {
    public:
        // The alpha of the dim layer, or -1 for none. It is handed out once and then falls back to
        // -1, so a second darkening finds no layer to take over.
        float hider = -1;
        int shutDowns = 0;
        float ShutDownActiveHider() override {
            ++shutDowns;
            const float a = hider;
            hider = -1;
            return a;
        }
    } dialogs;
    // The link is class-wide while the fake lives on this test's stack, so it has to be set back
    // to null before the test returns.
    LevelLinks::SetDialogs(&dialogs);
    dialogs.hider = 0.75f;
    manager->FadeOutScreen(0.8f, 0.3f);
    EXPECT_EQ(dialogs.shutDowns, 1);
    EXPECT_TRUE(bg->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.75f) << "starts where the dialog's dim layer stood";
    host().AdvanceSeconds(0.5);
    EXPECT_NEAR(Alpha(), 0.8f, 1e-4f);

    // FadeInScreen clears the darkening and FadeOutScreen brings it on. The count of 2 after both
    // calls shows that clearing does not ask the dialogs for their layer.
    manager->FadeInScreen(0.8f, 0);
    host().AdvanceSeconds(0.5);
    manager->FadeOutScreen(0.8f, 0.3f);
    EXPECT_EQ(dialogs.shutDowns, 2);
    EXPECT_NEAR(Alpha(), 0.0f, 1e-4f) << "no dim layer: from the tutorial's own alpha";
    LevelLinks::SetDialogs(nullptr);
}

}  // namespace hud_flow_test
