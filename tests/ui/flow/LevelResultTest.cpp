// What the end panels book: the first-pass rewards of a level's first win, the result record
// sent with a win and with a loss, and that a loss is booked once.
#include <nlohmann/json.hpp>

#include "UiFlowTest.h"
#include "app/ShellLinks.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "map/MapManager.h"
#include "meta/events/GeneralEventManager.h"
#include "level/WLevelBalanceSystem.h"
#include "ui/LevelCompletedDialog.h"

namespace ui_flow_test {

namespace {
// Stands in for the shell's back end: it reports no connection, yet the events handed to it are
// kept as name and value in the order sent, so a test can count them and read their contents.
struct RecordingBackend : IShellBackend {
    std::vector<std::pair<std::string, std::string>> events;
    bool IsThereConnection() override { return false; }
    void SendEventCommand(const std::string& name, const std::string& value) override {
        events.emplace_back(name, value);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.first == name ? 1 : 0;
        return n;
    }
    // Searches from the newest event back, so after a replay it gives the replay's record and not
    // the first win's. With no event of that name it returns a null JSON value; the tests assert
    // the count first, because reading a key from a const null value throws.
    nlohmann::ordered_json Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == name) return nlohmann::ordered_json::parse(it->second);
        return {};
    }
};

// Keys come out in the order they were written, since ordered_json does not sort them as plain
// json does. Comparing the result with kResultKeys therefore checks the order as well as the
// names.
std::vector<std::string> KeysOf(const nlohmann::ordered_json& record) {
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) keys.push_back(it.key());
    return keys;
}

const std::vector<std::string> kResultKeys = {"LN", "LL", "LST", "CS", "IL", "R", "US", "D",
                                              "RS", "FC", "AV", "DM", "ID", "OP", "UD"};
}  // namespace

class LevelResultTest : public UiFlowTest {
protected:
    void SetUp() override {
        UiFlowTest::SetUp();
        // The link is given the address of a member of this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        ShellLinks::SetBackend(&backend);
    }
    void TearDown() override {
        ShellLinks::SetBackend(nullptr);
        UiFlowTest::TearDown();
    }
    // The end panel closes without an action, as it does for a social connect, and goes.
    void CloseEndPanel(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr);
        go->GetComponent<DialogScript>()->CloseDialog();
        // Waits until the name is no longer found, so that a later look-up by the same name can
        // only meet the panel shown next.
        ASSERT_TRUE(host().RunUntil([&name] { return !engine::GameObject::Find(name); }, 120));
    }
    void WonLevelsUpTo(int last) {
        for (int level = 1; level <= last; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
    }
    static int Amount(InventoryItemType type) { return InventoryHelper::Instance().GetItemAmount(type); }
    // Levels 1 to 3 won, then level 4 played from the map and lost, its failed panel settled.
    // `earlierLosses` of level 4 are counted first.
    void LoseLevelFour(int earlierLosses = 0) {
        // A fatal assertion inside a helper leaves only that helper. The wrapper makes the caller
        // stop too, instead of playing on from a half-prepared state.
        ASSERT_NO_FATAL_FAILURE(WonLevelsUpTo(3));
        for (int i = 0; i < earlierLosses; ++i) WLevelBalanceSystem::SetLevelFail(4, true);
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        ASSERT_NO_FATAL_FAILURE(PlayFromMap(4));
        ASSERT_NO_FATAL_FAILURE(LoseLevel());
        host().RunFrames(30);
    }
    RecordingBackend backend;
};

TEST_F(LevelResultTest, TheFirstWinOfALevelGrantsItsRewardsOnceAndAReplayNothing) {
    ASSERT_NO_FATAL_FAILURE(WonLevelsUpTo(5));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(6));
    // Read once the level is in play, so the differences below measure the win alone and not what
    // happened on the way in.
    const int bombs = Amount(InventoryItemType::StartBomb), rockets = Amount(InventoryItemType::StartRocket);
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    EXPECT_EQ(Amount(InventoryItemType::StartBomb), bombs + 2);
    EXPECT_EQ(Amount(InventoryItemType::StartRocket), rockets + 2);
    ASSERT_EQ(backend.Count("LevelPass"), 1);
    const auto pass = backend.Last("LevelPass");
    EXPECT_EQ(KeysOf(pass), kResultKeys);
    EXPECT_EQ(pass["LN"], 6);
    // Levels 1 to 5 were saved beforehand, so 7 can only come from a record built after level 6
    // was saved too.
    EXPECT_EQ(pass["LL"], 7) << "read after the win is saved";
    // The stars depend on how the level was played, so they are compared with the panel that is
    // still up and not with a fixed number.
    EXPECT_EQ(pass["R"], engine::FindObjectOfType<LevelCompletedDialog>()->wonStars());
    // By now the inventory holds bombs + 2, as checked above, while the record still carries the
    // earlier amount.
    EXPECT_EQ(pass["ID"]["sB"], bombs) << "the record goes out before the rewards";

    ASSERT_TRUE(ui().Click("LevelCompletedDialog/TopSection/ContinueButton"));
    ASSERT_TRUE(host().RunUntil(OnMap, 600));
    // Reaching the map is not enough: the scene load must also have ended before another level is
    // opened.
    ASSERT_TRUE(host().RunUntil([] { return !SceneManager::IsSceneLoading(); }, 600));
    MapManager::OpenSelectedLevel(6, false, "Map");
    ASSERT_TRUE(host().RunUntil([] { return InLevel(6); }, 600))
        << int(SceneManager::CurrentSceneName()) << " level " << WMetaData::currentLevel;
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    EXPECT_EQ(Amount(InventoryItemType::StartBomb), bombs + 2) << "a replay earns nothing";
    EXPECT_EQ(Amount(InventoryItemType::StartRocket), rockets + 2);
    // A replay still sends its own record; only the rewards are limited to the first win.
    EXPECT_EQ(backend.Count("LevelPass"), 2);
}

TEST_F(LevelResultTest, ShowingTheWonPanelAgainGivesNoSecondLifeAndSettlesNothingAgain) {
    // As after a social connect from the won panel, which shows it again.
    ASSERT_NO_FATAL_FAILURE(WonLevelsUpTo(5));
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, 3, false, false);
    // Runs after the amount is written, so that the life status starts again from the 3 lives just
    // set.
    LifeStatusHelper::Instance().ReInit();
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(6));
    // Taken inside the level, so the later + 1 is counted from the lives left during play, not
    // from the 3 set above.
    const int inPlay = Lives();
    const int bombs = Amount(InventoryItemType::StartBomb);
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    EXPECT_EQ(Lives(), inPlay + 1) << "the won level's life comes back";
    // The panel closes for the connect and is shown again.
    ASSERT_NO_FATAL_FAILURE(CloseEndPanel("LevelCompletedDialog"));
    ASSERT_NE(Dialogs()->ShowLevelCompletedDialog(nullptr, nullptr, false), nullptr);
    // Gives a wrongly repeated settlement time to happen; checking at once could pass too early.
    host().RunFrames(60);
    EXPECT_EQ(Lives(), inPlay + 1) << "a second showing gives no life";
    EXPECT_EQ(Amount(InventoryItemType::StartBomb), bombs + 2) << "nor the first-pass rewards";
    EXPECT_EQ(backend.Count("LevelPass"), 1);
}

TEST_F(LevelResultTest, TheRewardTableNamesItsFourLevelsOnly) {
    using Rewards = std::vector<std::pair<InventoryItemType, int>>;
    EXPECT_EQ(LevelCompletedDialog::FirstPassRewards(6),
              (Rewards{{InventoryItemType::StartBomb, 2}, {InventoryItemType::StartRocket, 2}}));
    EXPECT_EQ(LevelCompletedDialog::FirstPassRewards(8), (Rewards{{InventoryItemType::ZorbelBall, 2}}));
    EXPECT_EQ(LevelCompletedDialog::FirstPassRewards(18), (Rewards{{InventoryItemType::ZorbelFire, 2}}));
    EXPECT_EQ(LevelCompletedDialog::FirstPassRewards(28), (Rewards{{InventoryItemType::ZorbelTwister, 2}}));
    // 7 and 9 enclose the rewarded level 8, and 29 follows 28, so a reward that spilled over to a
    // neighbouring level would show here.
    for (int level : {1, 7, 9, 29, 2340}) EXPECT_TRUE(LevelCompletedDialog::FirstPassRewards(level).empty()) << level;
}

TEST_F(LevelResultTest, ALossSendsItsRecordOnceWithTheFailureCounted) {
    ASSERT_NO_FATAL_FAILURE(LoseLevelFour());
    ASSERT_EQ(backend.Count("LevelFail"), 1);
    const auto fail = backend.Last("LevelFail");
    EXPECT_EQ(KeysOf(fail), kResultKeys);
    EXPECT_EQ(fail["LN"], 4);
    EXPECT_EQ(fail["R"], -1);
    // No earlier losses were booked in this test, so a record built before the count went up would
    // hold 0.
    EXPECT_EQ(fail["FC"], 1) << "counted before the record is built";
    EXPECT_EQ(fail["RS"], 1) << "the rewind offer came once";
    EXPECT_EQ(backend.Count("LevelPass"), 0);
}

// As after a social connect from the failed panel, which shows it again without counting.
TEST_F(LevelResultTest, ShowingTheFailedPanelAgainBooksNothingAgain) {
    ASSERT_NO_FATAL_FAILURE(LoseLevelFour());
    ASSERT_EQ(backend.Count("LevelFail"), 1);
    // Read after the real loss has been counted, so any change from here on comes from the second
    // showing.
    const int fails = WLevelBalanceSystem::GetNUmberOfFailsForLevel(4);
    ASSERT_NO_FATAL_FAILURE(CloseEndPanel("LevelFailedDialog"));
    ASSERT_NE(Dialogs()->ShowLevelFailedDialog(nullptr, nullptr, false), nullptr);
    host().RunFrames(60);
    EXPECT_EQ(backend.Count("LevelFail"), 1) << "no second record";
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(4), fails) << "no second failure counted";
}

// The special package is offered from the third loss of the same level on, not before.
class ThirdLossOfferTest : public LevelResultTest, public ::testing::WithParamInterface<int> {};

// The parameter is the number of losses booked before the one played here. With 1, the played loss
// is the second and no package exists; with 2 it is the third and the package is there.
TEST_P(ThirdLossOfferTest, OffersTheSpecialPackageFromTheThirdLossOn) {
    const int earlier = GetParam();
    ASSERT_NO_FATAL_FAILURE(LoseLevelFour(earlier));
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(4), earlier + 1);
    EXPECT_EQ(GeneralEventManager::Instance().SpecialPackage() != nullptr, earlier >= 2);
}

// 1 and 2 sit on either side of the threshold; 3 checks that the offer also comes on a fourth
// loss, not on the third alone.
INSTANTIATE_TEST_SUITE_P(EarlierLosses, ThirdLossOfferTest, ::testing::Values(0, 1, 2, 3));

}  // namespace ui_flow_test
