// The game's loop with nobody's help: the start, the map's first showing, the pre-level dialog, a level
// won by the scripted player, the won stars taken back to the map, the avatar's walk to the
// new level and that level's pre-level dialog opening by itself.
#include "UiFlowTest.h"

#include "ScriptedPlayer.h"
#include "content/StarChestMapButton.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/StarChestHelper.h"
#include "core/LogManager.h"
#include "data/LevelHelper.h"
#include "startup/GameStarter.h"

namespace ui_flow_test {

TEST_F(UiFlowTest, TheLoopFromTheMapThroughAWonLevelBackToTheNextDialogRunsByItself) {
    LogManager::SetLogToConsole(true);  // the capture sees the map's job lines
    // Levels 1 and 2 won before, so the game starts on the map.
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(1, 2000, 3));
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2, 2000, 3));
    auto starter = std::make_shared<GameStarter>(GameStarterType::Initial, RefreshingType::None);
    starter->StartGame();
    ASSERT_TRUE(host().RunUntil(OnMap, 600)) << "the start leads to the map";
    host().RunFrames(2);
    ASSERT_TRUE(MapManager::MapSceneShown) << "the first showing after the start";
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(3));

    ScriptedPlayer player;
    bool won = false;
    for (int i = 0; i < kFrames && !won; ++i) {
        won = Revealed("LevelCompletedDialog/TopSection/ContinueButton");
        if (won) break;
        if (PressTutorialOverlayButton([this] { host().RunFrame(); })) continue;
        if (PressRewindOfferButton(false, [this] { host().RunFrame(); })) continue;
        player.Act();
        host().RunFrame();
    }
    ASSERT_TRUE(won) << "the scripted player did not win level 3";
    ASSERT_TRUE(LevelManager::LastPlayedLevelWonFirstTime);
    const int stars = LevelManager::LastPlayedLevelStarsWon;
    EXPECT_GE(stars, 1);

    m_log->Clear();
    ASSERT_TRUE(ui().Click("LevelCompletedDialog/TopSection/ContinueButton"));
    ASSERT_TRUE(host().RunUntil(OnMap, 120));
    MapManager* map = MapManager::GetCurrentMapManager();
    MapPlayer* avatar = map->CurrentMapPageManager->CurrentMapPlayer.get();
    ASSERT_NE(avatar, nullptr);
    bool walked = false;
    ASSERT_TRUE(host().RunUntil(
        [&walked, avatar] {
            walked = walked || avatar->State() == PlayerAvatarState::Moving;
            return Dialogs()->CountOf("Prelevel") == 1 && Dialogs()->ActiveDialog() && Dialogs()->ActiveDialog()->revealed();
        },
        900))
        << "the next pre-level dialog did not open";
    EXPECT_TRUE(m_log->Contains("[Star Collect] Playing star animation for level: 3 gainedStars " + std::to_string(stars)))
        << "the won stars go to the star chest";
    StarChestMapButton* chest = StarChestMapButton::Current();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->buttonArrivals(), stars) << "each won star flew into the chest's button";
    EXPECT_EQ(chest->StarText->text(), StarChestMapButton::TextFor(MetaHelpers::StarChest()->StarCount()))
        << "the count went up to the chest's stars";
    EXPECT_TRUE(walked) << "the avatar walked on";
    EXPECT_EQ(AvatarLevel(), 4);
    EXPECT_EQ(WMetaData::currentLevel, 4);
    EXPECT_TRUE(m_log->Contains("Executing Job: PreLevelDialogJob"));

    // Play from that dialog opens level 4.
    Dialogs()->ActiveDialog()->OkClicked();
    ASSERT_TRUE(host().RunUntil([] { return InLevel(4); }, 600));
}

}  // namespace ui_flow_test
