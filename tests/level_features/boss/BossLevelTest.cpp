// Boss levels played in the level scene: the loader gives the boss the level's stands, the
// scripted player beats the boss, a level without a player is lost to the hole, clearing the
// stands below the pass mark loses too, and the boss message's confirm fires only before the
// first hit.
#include <cmath>

#include "BossTest.h"
#include "app/SceneManager.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "level/LevelElements.h"
#include "level/WEndLevel.h"
#include "level/WSceneGame.h"
#include "level_features/WVaduvorTutorialMessage.h"
#include "ui/DialogManager.h"

namespace level_boss_test {

// Runs whole levels in the headless scene. The boss keeps its data, hit counter and current stand
// in statics, so they are reset both before and after a test.
class BossLevelTest : public testing_support::EngineTest {
protected:
    static constexpr int kBossLevel = 20;

    // The base set-up comes first because it provides the host. The scenes have to be registered
    // before a test loads one, and the fixed frame of 0.02 s turns the frame limits below into
    // game time: 600 frames are 12 seconds.
    void SetUp() override {
        EngineTest::SetUp();
        ResetBossStatics();
        host().SetFrameSeconds(0.02);
        HeadlessLevel::RegisterScenes();
    }
    void TearDown() override {
        ResetBossStatics();
        EngineTest::TearDown();
    }
    // The level runner decides when a frame is due and calls back here; the lambda then advances
    // the test's host by one frame.
    LevelRunResult Play(LevelRunOptions options) {
        return HeadlessLevel::Play(options, [this] { host().RunFrame(); });
    }
    // LoadLevel is told only which scene to open, so the level number has to be in WMetaData
    // beforehand. WMain may not exist during the first frames, hence the null check before
    // gameIsStarted is read.
    void OpenLevel(int level) {
        WMetaData::currentLevel = level;
        SceneManager::LoadLevel(SceneName::GamePlay);
        ASSERT_TRUE(host().RunUntil([] { return WMain::Instance() && WMain::Instance()->gameIsStarted; }, 600));
    }
    static DialogManager* Dialogs() { return DialogManager::Instance(); }
};

TEST_F(BossLevelTest, TheLoaderGivesTheBossTheStandsTheLevelUses) {
    OpenLevel(kBossLevel);
    // Level 20 uses the first two of its path file's three stand places, with the level file's
    // health each.
    const WLevel& level = WMain::Instance()->currentLevel;
    // The healths are optional in a level, so their presence is asserted before the first one is
    // read. That one value is then expected of both stands.
    ASSERT_TRUE(level.vaduvorHealth.has_value());
    const int health = (*level.vaduvorHealth)[0];
    ASSERT_GT(health, 1);
    const std::optional<LevelElements> elements = WMetaData::LoadLevelElements(WMain::Instance()->currentLevel.pathIndex);
    ASSERT_TRUE(elements.has_value());
    ASSERT_EQ(elements->vaduvorCoordinates.size(), 3u);
    ASSERT_EQ(WVaduvor::GetNumerOfStandsLeft(), 2);
    for (int i = 0; i < 2; ++i) {
        const Vector2Serializer& place = elements->vaduvorCoordinates[static_cast<size_t>(i)];
        const engine::Vector2 p = WVaduvor::vaduvorData->instances[static_cast<size_t>(i)].position;
        // The file's axes are swapped and reversed, at a hundred file units to one world unit. A
        // place at x 426, y 373 lands at 3.84 - 3.73 = 0.11 across and 6.83 - 4.26 = 2.57 up.
        EXPECT_NEAR(p.x, 3.84f - place.y * 0.01f, 1e-4f);
        EXPECT_NEAR(p.y, 6.83f - place.x * 0.01f, 1e-4f);
        EXPECT_EQ(WVaduvor::vaduvorData->instances[static_cast<size_t>(i)].health, health);
    }
    EXPECT_EQ(WVaduvor::vaduvorData->randomJumpTime, float(level.vaduvorJumpTime));
    EXPECT_GT(WVaduvor::vaduvorData->randomJumpTime, 0.0f);
    EXPECT_EQ(WVaduvor::vaduvorData->vaduvorJumpOnEveryHit, level.vaduvorJumpOnEveryHit);
    WVaduvor* boss = WVaduvor::Instance();
    ASSERT_NE(boss, nullptr);
    // Made from the level's art: the stands with their bars, the character with its timeline.
    EXPECT_EQ(boss->InstancesStandInGame[0]->name(), "VaduvorStand(Clone)");
    EXPECT_NE(boss->InstancesStandInGame[0]->GetComponent<WVaduvorStand>()->vaduvorHPBar, nullptr);
    ASSERT_NE(boss->VaduvorCahracterAnimator, nullptr);
    EXPECT_EQ(boss->VaduvorCahracterAnimator->controllerName(), BossTemplates::kCharacterController);
    // The pass mark spread over every hit, in whole thousands, plus a thousand.
    const int passMark = WMetaData::GetAllLevelsData().at(kBossLevel).scoreStars[0];
    // The integer divisions drop the remainders on purpose of the rounding. A pass mark of 25000
    // with two stands of health 5 gives 2500 a hit, cut to 2000, and the added thousand makes
    // 3000.
    EXPECT_EQ(boss->pointsPerHit, (passMark / (2 * health)) / 1000 * 1000 + 1000);
}

TEST_F(BossLevelTest, TheScriptedPlayerBeatsTheBossAndTheLevelIsWonAfterItsDefeat) {
    LevelRunOptions options;
    options.level = kBossLevel;
    bool defeatBeforePopup = false;
    // Runs ahead of each frame and latches the flag, since the lose state must be caught while the
    // end popup is still closed. The boss or its animator may not exist yet in early frames, so
    // both are checked first.
    options.beforeFrame = [&] {
        WVaduvor* boss = WVaduvor::Instance();
        if (boss && boss->VaduvorCahracterAnimator && !WSceneGame::isEndGame &&
            boss->VaduvorCahracterAnimator->GetCurrentAnimatorStateInfo(0).IsName(WVaduvor::kLoseState))
            defeatBeforePopup = true;
    };
    const LevelRunResult r = Play(options);
    ASSERT_TRUE(r.finished) << r.Line();
    EXPECT_TRUE(r.won) << r.Line();
    EXPECT_EQ(WVaduvor::GetNumerOfStandsLeft(), 0);
    EXPECT_EQ(WMain::Instance()->stats.vaduvorStandsDestroyed, 2);
    const int hits = 2 * (*WMain::Instance()->currentLevel.vaduvorHealth)[0];
    EXPECT_EQ(WVaduvor::vaduvorHitCounter, hits) << "every point of health of both stands";
    // A lower bound, because the boss's hits need not be the only source of score in a played
    // level.
    EXPECT_GE(r.score, hits * WVaduvor::Instance()->pointsPerHit);
    EXPECT_TRUE(defeatBeforePopup) << "the boss plays its defeat before the level-complete popup";
    EXPECT_EQ(LevelSounds::CountOf("play:VaduvorLose"), 1);
    EXPECT_EQ(Dialogs()->levelEnd, "LevelComplete");
}

TEST_F(BossLevelTest, WithoutAPlayerTheBallsReachTheHoleAndTheBossLevelIsLost) {
    LevelRunOptions options;
    options.level = kBossLevel;
    // No shots are fired, so the chains run on to the hole. The untouched stands at the end show
    // that the loss does not come from the boss.
    options.scriptedPlayer = false;
    const LevelRunResult r = Play(options);
    ASSERT_TRUE(r.finished) << r.Line();
    EXPECT_FALSE(r.won);
    EXPECT_EQ(Dialogs()->CountOf("OutOfMoves"), 1) << "the rewind was offered and declined";
    EXPECT_EQ(Dialogs()->levelEnd, "LevelFailed");
    EXPECT_EQ(WVaduvor::GetNumerOfStandsLeft(), 2) << "the boss was never hit";
}

TEST_F(BossLevelTest, ClearingTheStandsBelowThePassMarkLosesTheLevel) {
    LevelRunOptions options;
    options.level = kBossLevel;
    // The pass mark rises out of reach once the boss has worked out what a hit is worth (from
    // the pass mark, so that clearing the stands normally passes).
    options.beforeFrame = [] {
        // The change has to wait for started: pointsPerHit is worked out from the real pass mark
        // by then, and raising the mark earlier would raise the worth of a hit with it. Writing
        // the same values again in later frames changes nothing.
        WVaduvor* boss = WVaduvor::Instance();
        if (boss && boss->started) WMetaData::GetAllLevelsData()[kBossLevel].scoreStars = {900000, 950000, 990000};
    };
    const LevelRunResult r = Play(options);
    ASSERT_TRUE(r.finished) << r.Line();
    EXPECT_FALSE(r.won);
    EXPECT_EQ(WVaduvor::GetNumerOfStandsLeft(), 0);
    // Cleared stands do not skip the offer to go on: with the score under the mark the level takes
    // the same losing way as balls in the hole.
    EXPECT_EQ(Dialogs()->CountOf("OutOfMoves"), 1);
    EXPECT_EQ(LevelSounds::CountOf("play:VaduvorLose"), 0) << "no defeat for a boss that was not beaten";
}

TEST_F(BossLevelTest, TheBossMessageConfirmFiresTheFirstShotOnlyBeforeTheBossIsHit) {
    OpenLevel(kBossLevel);
    WShooter* shooter = WShooter::instance();
    ASSERT_TRUE(host().RunUntil([shooter] { return shooter->CanShoot() && shooter->currentBallToShoot; }, 1500));
    // The counter is set by hand, so the boss need not really be hit. With 0 the confirm has to
    // fire one shot, with 1 it must leave the loaded ball alone.
    for (const int hits : {0, 1}) {
        WVaduvor::vaduvorHitCounter = hits;
        const int shotsBefore = shooter->ballsShooted;
        engine::GameObject* overlay = engine::GameObject::Create("BossMessage");
        // The overlay is built inactive so that the message starts only once Root and
        // ConfirmButton are set. Switching it on below pauses the game, hides the boss and scales
        // the root within that same call.
        overlay->SetActive(false);
        auto* message = overlay->AddComponent<WVaduvorTutorialMessage>();
        engine::GameObject* rootGo = engine::GameObject::Create("Root", overlay->transform());
        message->Root = rootGo->transform();
        message->ConfirmButton = engine::GameObject::Create("Confirm", overlay->transform())->AddComponent<engine::ui::Button>();
        // Both flags are raised by hand so that the confirm can be seen to clear them.
        WHUD::isBoosterUnlockedTutorialActive = true;
        WMetaData::tutorialON = true;
        overlay->SetActive(true);
        EXPECT_TRUE(WMain::isGamePaused);
        EXPECT_FALSE(WVaduvor::Instance()->VaduvorCharactedInGame->activeSelf()) << "the real boss hides";
        EXPECT_EQ(rootGo->transform()->localScale(), (engine::Vector3{0.7f, 0.7f, 1.0f}));
        message->GetVaduvorPosition();
        const engine::Vector2 stand = WVaduvor::vaduvorData->instances[static_cast<size_t>(WVaduvor::currentVaduvorInstanceIndex)].position;
        // The overlay works at a hundred units to one world unit: a stand at 0.11, 2.57 puts the
        // message's character at 11, 257, with a fixed depth of -9.
        EXPECT_NEAR(message->characterPosition.x, stand.x * 100.0f, 1e-3f);
        EXPECT_NEAR(message->characterPosition.y, stand.y * 100.0f, 1e-3f);
        EXPECT_EQ(message->characterPosition.z, -9.0f);

        message->ConfirmButton->onClick.Invoke();
        EXPECT_FALSE(WMain::isGamePaused);
        EXPECT_FALSE(WHUD::isBoosterUnlockedTutorialActive);
        EXPECT_FALSE(WMetaData::tutorialON);
        EXPECT_FALSE(overlay->alive()) << "the overlay goes";
        EXPECT_TRUE(WVaduvor::Instance()->VaduvorCharactedInGame->activeSelf()) << "the real boss is back";
        EXPECT_EQ(shooter->ballsShooted - shotsBefore, hits == 0 ? 1 : 0) << hits;
        EXPECT_EQ(shooter->IsShotInFlight(), hits == 0) << hits;
        // The second round expects no shot in flight, so the first round's shot has to be over and
        // a new ball loaded before the loop goes on.
        ASSERT_TRUE(host().RunUntil([shooter] { return shooter->CanShoot() && shooter->currentBallToShoot; }, 600));
    }
}

}  // namespace level_boss_test
