// The fortune wheel: its prize table, the seeded weighted draw, the claim and the refusal of
// a table that does not fit the wheel.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "data/DataTestFixture.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/UserIdHelper.h"
#include "level/WGameSettings.h"
#include "meta/FortuneWheelHelper.h"

using namespace tamrik;

namespace {

// Each test works on the single shared wheel instance, so the fixture clears its static state on
// both sides of a test and pins the player id and inbox limit that the draw depends on.
class FortuneWheelTest : public data_test::DataTest {
protected:
    // The base fixture goes first. The fixed player id makes the seeded draw repeatable, and the
    // limit of 6 is the count the full-inbox test fills up to.
    void SetUp() override {
        DataTest::SetUp();
        FortuneWheelHelper::ResetStatics();
        UserIdHelper::Instance().SetUserId(4242);
        WGameSettings::maxCanRewardLifeInboxCount = 6;
    }
    // One test leaves the edition flag on mainland, so it is put back here before the next test
    // builds a table.
    void TearDown() override {
        WGameSettings::isMainland = false;
        FortuneWheelHelper::ResetStatics();
        DataTest::TearDown();
    }
    static FortuneWheelHelper& Wheel() { return FortuneWheelHelper::Instance(); }
    // Feeds the table straight to Init without ParsePrizeTable, so the eight-prize check does not
    // apply and tests may use tables of two or three prizes.
    static void Start(std::vector<WheelPrizeData> table, int id = 2) {
        Wheel().Init(id, std::move(table), 0, FortuneWheelData(0, 0), false);
    }
    // Finds a prize's place in the live table by Id, since a drawn prize is held as a separate
    // value and changing it would not change the wheel. Gives -1 when no prize has that Id.
    static int Sector(const WheelPrizeData& prize) {
        for (size_t i = 0; i < Wheel().Items->size(); ++i)
            if ((*Wheel().Items)[i].Id == prize.Id) return int(i);
        return -1;
    }
};

// Because the weights add up to 100, each one reads as a percentage: 4.5 is a 4.5 percent chance
// while no prize has been won. The edition flag has to be set before the table is built, as it
// decides what sectors 5 and 6 hold.
TEST_F(FortuneWheelTest, TheBuiltInWheelHasEightPrizesWeighingOneHundredInBothEditions) {
    for (bool mainland : {false, true}) {
        WGameSettings::isMainland = mainland;
        const std::vector<WheelPrizeData> table = FortuneWheelHelper::CreateNewFortuneWheelPrizeData();
        ASSERT_EQ(table.size(), 8u);
        float sum = 0;
        std::set<int> ids;
        for (const WheelPrizeData& p : table) {
            sum += p.Weight;
            ids.insert(p.Id);
            EXPECT_EQ(int(p.InventoryItemType), p.Type) << p.ToString();
        }
        EXPECT_FLOAT_EQ(sum, 100.0f) << "mainland " << mainland;
        EXPECT_EQ(ids.size(), 8u) << "ids are unique";
        EXPECT_EQ(table[4].Amount, 100);
        EXPECT_FLOAT_EQ(table[4].Weight, 4.5f);
        EXPECT_EQ(table[5].InventoryItemType, mainland ? InventoryItemType::FortuneWheelLife : InventoryItemType::StartBomb);
        EXPECT_EQ(table[6].InventoryItemType, mainland ? InventoryItemType::Coins : InventoryItemType::StartRocket);
        EXPECT_EQ(table[6].Amount, mainland ? 60 : 1);
    }
    // The loop ended with mainland on, so this text is the first prize of the mainland table.
    EXPECT_EQ(FortuneWheelHelper::CreateNewFortuneWheelPrizeData()[0].ToString(),
              "Id:1 - Type:1 - InventoryItemType:1 - Amount:20 - Weight:22.5");
}

TEST_F(FortuneWheelTest, TheSamePlayerAndWheelDrawTheSamePrizeAndAWonPrizeIsNeverDrawnAgain) {
    Start(FortuneWheelHelper::CreateNewFortuneWheelPrizeData());
    const std::optional<WheelPrizeData> first = Wheel().GetReward();
    ASSERT_TRUE(first);
    // Asking again must not move the draw on: the answer hangs on player, wheel and open prizes,
    // not on how often it is asked.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Wheel().GetReward(), first);
    EXPECT_EQ(Wheel().drawnPrize, first);

    // Stop after stop, each won prize drops out, until all eight were won once.
    std::set<int> won;
    // The test marks a prize as won by setting its weight to zero in the live table, without
    // claiming it. Each pass therefore draws among one prize fewer, and a repeated Id makes the
    // insert fail.
    for (int stop = 0; stop < 8; ++stop) {
        const std::optional<WheelPrizeData> prize = Wheel().GetReward();
        ASSERT_TRUE(prize);
        EXPECT_TRUE(won.insert(prize->Id).second) << "drawn twice: " << prize->ToString();
        (*Wheel().Items)[size_t(Sector(*prize))].Weight = 0.0f;
    }
    EXPECT_EQ(Wheel().GetAvailablePrizeCount(), 0);
    EXPECT_TRUE(Wheel().GetReward()) << "a wheel with nothing open still answers";

    // Another player (or another wheel id) draws with another number.
    std::set<int> firsts;
    // Forty players must land on at least four different first prizes. A seed that ignored the
    // player would give just one.
    for (int64_t user = 1; user <= 40; ++user) {
        UserIdHelper::Instance().SetUserId(user);
        Start(FortuneWheelHelper::CreateNewFortuneWheelPrizeData());
        firsts.insert(Wheel().GetReward()->Id);
    }
    EXPECT_GT(firsts.size(), 3u);
}

TEST_F(FortuneWheelTest, AFullInboxCutsTheChanceOfLives) {
    Start(FortuneWheelHelper::CreateNewFortuneWheelPrizeData());
    // Taken as a copy once and weighed three times below: the stored weight stays 12.5, and the
    // cut is worked out from the inbox at the moment of asking.
    const WheelPrizeData lives = (*Wheel().Items)[7];
    ASSERT_EQ(lives.InventoryItemType, InventoryItemType::FortuneWheelLife);
    EXPECT_FLOAT_EQ(Wheel().DrawWeight(lives), 12.5f);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(InboxDAO::Instance().AddEntry("friend", "m" + std::to_string(i), 7, 0));
    EXPECT_FLOAT_EQ(Wheel().DrawWeight(lives), 12.5f) << "five messages: not full";
    // The sixth message reaches the limit set in SetUp, and the weight falls to a tenth, from 12.5
    // to 1.25.
    ASSERT_TRUE(InboxDAO::Instance().AddEntry("friend", "m5", 7, 0));
    EXPECT_FLOAT_EQ(Wheel().DrawWeight(lives), 1.25f);
    EXPECT_FLOAT_EQ(Wheel().DrawWeight((*Wheel().Items)[0]), 22.5f) << "other prizes keep their weight";
}

TEST_F(FortuneWheelTest, ClaimingGrantsEachKindThroughOnePath) {
    const int coins = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    // The numbers are id, type, amount and weight, so the last prize is id 8, type 13, five lives.
    Start({WheelPrizeData(1, 1, 20, 1), WheelPrizeData(2, 2, 1, 1), WheelPrizeData(8, 13, 5, 1)});
    int claims = 0;
    Wheel().OnClaimed += [&] { ++claims; };

    Wheel().Claim();
    EXPECT_EQ(claims, 0) << "nothing drawn yet: nothing to claim";

    // Claim pays out whatever drawnPrize holds. Setting it by hand reaches each kind of prize
    // without depending on the seed.
    Wheel().drawnPrize = (*Wheel().Items)[0];
    Wheel().Claim();
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), coins + 20);
    Wheel().drawnPrize = (*Wheel().Items)[1];
    Wheel().Claim();
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::ZorbelBall), 1);

    Wheel().drawnPrize = (*Wheel().Items)[2];
    Wheel().Claim();
    EXPECT_EQ(claims, 3);
    const auto entries = InboxDAO::Instance().GetAllEntries();
    ASSERT_TRUE(entries);
    // A prize of five lives becomes five inbox messages rather than one message with an amount of
    // five.
    ASSERT_EQ(entries->size(), 5u);
    std::set<char> lastDigits;
    for (const InboxEntity& e : *entries) {
        EXPECT_EQ(e.FromId, int(MessageOriginType::FromFortuneWheel));
        EXPECT_EQ(e.Type, 2);
        lastDigits.insert(e.MessageId->back());
    }
    // The message ids of one claim end in the life's index, 0 to 4, which keeps them apart within
    // that claim.
    EXPECT_EQ(lastDigits, (std::set<char>{'0', '1', '2', '3', '4'}));
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::FortuneWheelLife), 0)
        << "the lives come through the inbox only";
}

// The mainland wheel holds two life prizes: won in the same second, both keep their lives.
TEST_F(FortuneWheelTest, TwoLifePrizesInOneSecondPutEveryLifeInTheInbox) {
    // The index alone cannot separate two claims, as both count 0 to 4. Ids built from just the
    // second and the index would collide and leave fewer than ten messages.
    Start({WheelPrizeData(5, 13, 5, 1), WheelPrizeData(8, 13, 5, 1)});
    for (int k = 0; k < 2; ++k) {
        Wheel().drawnPrize = (*Wheel().Items)[size_t(k)];
        Wheel().Claim();
    }
    const auto entries = InboxDAO::Instance().GetAllEntries();
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 10u) << "no life is lost to a message id already taken";
    std::set<std::string> ids;
    for (const InboxEntity& e : *entries) ids.insert(e.MessageId.value_or(""));
    // Entries without an id would fall together as one empty string here and fail the count.
    EXPECT_EQ(ids.size(), 10u);
}

// ParsePrizeTable has three outcomes: a fitting table comes back unchanged, a readable one that
// does not fit is replaced by the built-in table, and text that yields no table gives an empty
// result.
TEST_F(FortuneWheelTest, ATableThatDoesNotFitTheWheelIsRefused) {
    const std::vector<WheelPrizeData> builtIn = FortuneWheelHelper::CreateNewFortuneWheelPrizeData();
    std::vector<WheelPrizeData> own = builtIn;
    own[0].Amount = 70;
    // A weight of zero is how a won prize is marked, so it must pass the check and survive the
    // trip through JSON.
    own[3].Weight = 0.0f;
    EXPECT_EQ(FortuneWheelHelper::ParsePrizeTable(FortuneWheelHelper::PrizeTableToJson(own)), own) << "a fitting table stays";

    std::vector<WheelPrizeData> seven(builtIn.begin(), builtIn.begin() + 7);
    m_log->Clear();
    EXPECT_EQ(FortuneWheelHelper::ParsePrizeTable(FortuneWheelHelper::PrizeTableToJson(seven)), builtIn);
    EXPECT_TRUE(m_log->Contains("A wheel of 7 prizes is refused"));
    std::vector<WheelPrizeData> nine = builtIn;
    nine.push_back(builtIn[0]);
    EXPECT_EQ(FortuneWheelHelper::ParsePrizeTable(FortuneWheelHelper::PrizeTableToJson(nine)), builtIn);

    std::vector<WheelPrizeData> odd = builtIn;
    odd[2].InventoryItemType = InventoryItemType::UnlimitedLife;
    EXPECT_EQ(FortuneWheelHelper::ParsePrizeTable(FortuneWheelHelper::PrizeTableToJson(odd)), builtIn);
    // Starts again from the built-in table so that the negative amount is the only thing wrong
    // with it.
    odd = builtIn;
    odd[1].Amount = -5;
    EXPECT_EQ(FortuneWheelHelper::ParsePrizeTable(FortuneWheelHelper::PrizeTableToJson(odd)), builtIn);

    for (const char* broken : {"", "{}", "[{\"Id\":1}]", "not json"})
        EXPECT_FALSE(FortuneWheelHelper::ParsePrizeTable(broken)) << broken;
    // Init accepts the empty result. Unlike a wheel whose prizes are all won, which still answers,
    // a wheel without a table draws nothing.
    Wheel().Init(2, FortuneWheelHelper::ParsePrizeTable("{}"), 0, FortuneWheelData(), false);
    EXPECT_EQ(Wheel().GetAvailablePrizeCount(), 0);
    EXPECT_FALSE(Wheel().GetReward());
}

TEST_F(FortuneWheelTest, AWheelCanBeUsedUnlessItWasTheLastClaimed) {
    int inits = 0;
    Wheel().OnInited += [&] { ++inits; };
    FortuneWheelData claimed(100, 50);
    // The wheel's id is compared with the last claimed one: wheel 2 is spent, while wheel 3 with
    // the same data is open until Use is called.
    claimed.LastClaimId = 2;
    Wheel().Init(2, FortuneWheelHelper::CreateNewFortuneWheelPrizeData(), 0, claimed, false);
    EXPECT_FALSE(Wheel().CanBeUsed());
    Wheel().Init(3, FortuneWheelHelper::CreateNewFortuneWheelPrizeData(), 0, claimed, false);
    EXPECT_TRUE(Wheel().CanBeUsed());
    Wheel().Use();
    EXPECT_FALSE(Wheel().CanBeUsed());
    // One notice for each of the two Init calls; Use raises none.
    EXPECT_EQ(inits, 2);
    EXPECT_TRUE(claimed.ShouldSetNotification());
    EXPECT_FALSE(FortuneWheelData(10, 20).ShouldSetNotification());

    EXPECT_FALSE(Wheel().ShouldShowMapButton()) << "no wheel event runs";
    // The remaining time is asked from this function on every call. An overrun of -5 is reported
    // as 0, and the new function's 300 shows at once.
    Wheel().wheelDuration = [] { return std::optional<int64_t>(-5); };
    EXPECT_EQ(Wheel().LeftDuration(), 0);
    Wheel().wheelDuration = [] { return std::optional<int64_t>(300); };
    EXPECT_EQ(Wheel().LeftDuration(), 300);
    EXPECT_TRUE(Wheel().ShouldShowMapButton());
}

}  // namespace
