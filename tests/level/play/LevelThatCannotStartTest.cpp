// A level whose files cannot be played never starts: it costs no life and no booster, the
// game goes back to the map, and the runner says why.
#include "LevelPlayTest.h"

#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WMetaDataLoader.h"

namespace level_play_test {

// Spoils one resource at a time and checks that level 6 then refuses to start, leaves lives and
// boosters as they were, asks for the map and reports a fitting reason. A second test opens the
// same level unspoiled and sees one life go, which shows that the life count used here does react
// to a start.
class LevelThatCannotStartTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, 4, true, false);
    }
    static int Lives() { return LifeStatusHelper::Instance().CurrentLifeData().LivesCount; }
};

TEST_F(LevelThatCannotStartTest, CostsNoLifeNorBoosterAndGoesBackToTheMap) {
    const struct {
        const char* what;
        std::string resource;
        std::string text;
        const char* reason;
    } cases[] = {
        {"a one-colour level file", LevelFiles::LevelResource(6),
         R"({"pathIndex": 1, "typeOfballs": [2], "randomesFactorForBallsInPath": [1]})", "level file"},
        {"a chapter without the level", LevelFiles::ChapterResource(1), R"([{"levelType": 1, "scoreStars": [1, 2, 3]}])",
         "no entry"},
        {"a path of two points", LevelFiles::PathResource(9200), R"({"paths": [{"points": [{"x": 1, "y": 1}, {"x": 900, "y": 500}]}]})",
         "path file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetLevelStatics();
        // Without this the spoiled file of the case before would stay in place, and a later case
        // could fail for that reason instead of its own.
        engine::Resources::ClearOverrides();
        if (c.resource.find("Paths") != std::string::npos) {
            // Level 6 as shipped, on the spoiled path.
            auto level = nlohmann::ordered_json::parse(*engine::Resources::TryLoadText(LevelFiles::LevelResource(6)));
            // Only the path number changes, so the spoiled path file is the one thing left to stop
            // the level.
            level["pathIndex"] = 9200;
            engine::Resources::SetOverride(LevelFiles::LevelResource(6), level.dump());
        }
        engine::Resources::SetOverride(c.resource, c.text);
        // Read again for each case, because the reset above comes after SetUp's four lives were
        // stored.
        const int lives = Lives();
        ASSERT_GT(lives, 0);
        // Two in stock and one selected: a level that took its booster would leave 1, so the 2
        // expected below shows that none was spent.
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::ZorbelFire, 2, false, false);
        WMetaData::SelectedInGameBoosters = {InventoryItemType::ZorbelFire};

        LevelRunOptions options;
        options.level = 6;
        // Well above the 5 s checked below, so a run that merely hit this limit would fail the
        // test.
        options.maxSeconds = 20;
        const LevelRunResult r = Play(options);
        host().RunFrames(5);
        EXPECT_FALSE(r.finished);
        EXPECT_NE(r.Line().find("did not start"), std::string::npos) << r.Line();
        EXPECT_NE(r.Line().find(c.reason), std::string::npos) << r.Line();
        EXPECT_LT(r.gameSeconds, 5.0) << "the runner stops at once";
        EXPECT_EQ(Lives(), lives);
        EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::ZorbelFire), 2);
        // back() on an empty list is undefined, so the list is checked first; the last request is
        // the scene the game ends up heading for.
        ASSERT_FALSE(SceneManager::Requests().empty());
        EXPECT_EQ(SceneManager::Requests().back(), SceneName::Map);
    }
}

TEST_F(LevelThatCannotStartTest, ALevelThatStartsTakesOneLife) {
    const int lives = Lives();
    OpenLevel(6);
    EXPECT_EQ(Lives(), lives - 1);
    EXPECT_TRUE(WMetaData::levelLoadFailure.empty());
}

}  // namespace level_play_test
