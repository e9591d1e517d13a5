// The special offers' cooldowns, the local fortune wheel's pacing and the tournament helper's
// phases.
#include "meta/FortuneWheelHelper.h"
#include "meta/MetaTestFixture.h"
#include "meta/events/EventManagers.h"
#include "meta/events/SpecialPackage.h"
#include "meta/tournament/TournamentHelper.h"
#include "support/RefusedWrites.h"

namespace meta_test {
namespace {

using tamrik::SpecialPackageRules;
using tamrik::StatefulEventManager;
using tamrik::TournamentState;

// The checks work on time limits: a test either writes a stored time that lies some seconds in the
// past or moves the hand-driven clock, and then asks the rules what is due. Offers are judged from
// stored keys through static rules, the wheel and the tournament through the managers that the
// event hub holds. For a tournament, an event row comes first and a status reply second, and the
// helper then reads what the manager made of both. Stored keys and hub state last through a whole
// test, so the table tests with limits clear them before each case.
class OffersTest : public MetaTest {
protected:
    // The time is kept as decimal text in whole seconds, so with 57600 the stored value is the
    // current time minus 57600.
    void SetStored(const char* key, int64_t secondsAgo) {
        tamrik::SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(key, std::to_string(NowSeconds() - secondsAgo));
    }
};

TEST_F(OffersTest, OffersComeAtMostEverySixteenHoursGiftFirstThenRevenge) {
    // The cases sit on both sides of two limits, and both comparisons are strict. After a show,
    // 57600 s (16 hours) is still too early and 57601 s is enough; after a revenge purchase the
    // same holds for 43200 s (12 hours) and 43201 s. No case expects both offers at once.
    struct {
        const char* what;
        bool mainland;
        bool giftBought;
        int64_t lastShowAgo;     // -1: never shown
        int64_t revengeBoughtAgo;  // -1: never bought
        bool gift, revenge;
    } cases[] = {
        {"first offer", false, false, -1, -1, true, false},
        {"mainland edition", true, false, -1, -1, false, false},
        {"shown exactly 57600 s ago", false, false, 57600, -1, false, false},
        {"shown 57601 s ago", false, false, 57601, -1, true, false},
        {"gift bought: revenge only", false, true, 57601, -1, false, true},
        {"revenge bought 43200 s ago", false, true, 57601, 43200, false, false},
        {"revenge bought 43201 s ago", false, true, 57601, 43201, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& store = tamrik::SimpleDbPropertyDao::Instance();
        // A case with -1 needs its key absent, and a key left by the case before would count as a
        // show or a purchase.
        store.RemoveKey(SpecialPackageRules::KEY_LAST_SHOW_PACKAGE);
        store.RemoveKey(SpecialPackageRules::KeyGiftBought);
        store.RemoveKey(SpecialPackageRules::KeyRevengeBought);
        tamrik::WGameSettings::isMainland = c.mainland;
        if (c.giftBought) SpecialPackageRules::RecordPurchase(true, "gift.bundle");
        if (c.lastShowAgo >= 0) SetStored(SpecialPackageRules::KEY_LAST_SHOW_PACKAGE, c.lastShowAgo);
        // The revenge time is written directly because the case needs a purchase that lies in the
        // past.
        if (c.revengeBoughtAgo >= 0) SetStored(SpecialPackageRules::KeyRevengeBought, c.revengeBoughtAgo);
        EXPECT_EQ(SpecialPackageRules::ShouldDisplayZorbelGiftBundle(), c.gift);
        EXPECT_EQ(SpecialPackageRules::ShouldDisplayRevengeBundle(), c.revenge);
    }
}

TEST_F(OffersTest, AnOfferRunsTwelveHoursAndThePurchaseEndsIt) {
    EXPECT_EQ(SpecialPackageRules::CreateOfferIfDue(), SpecialPackageRules::ZorbelGiftPackageId);
    EXPECT_TRUE(SpecialPackageRules::ShouldShowInfoPopupAutomatically);
    // An offer has just been made, so a second call makes none and returns 0 instead of a package
    // id.
    EXPECT_EQ(SpecialPackageRules::CreateOfferIfDue(), 0);
    ASSERT_NE(Hub().SpecialPackage(), nullptr);
    EXPECT_EQ(Hub().SpecialPackage()->Duration(), SpecialPackageRules::PackageShowTime);
    // Removing the offer must clear two places: the hub's manager and the event row behind it.
    Hub().SpecialPackage()->RemoveSpecialPacakgeEvent();
    EXPECT_EQ(Hub().SpecialPackage(), nullptr);
    EXPECT_FALSE(Events().Find(SpecialPackageRules::ZorbelGiftPackageId));
}

TEST_F(OffersTest, TheLocalWheelIsMadeOncePerDayWithTheRulesTable) {
    using W = tamrik::FortuneWheelEventManager;
    SetHighestWon(25);
    // The call does more than answer: when a wheel is due it also makes it, which is why the hub
    // holds one on the next line.
    EXPECT_TRUE(W::ShouldCreatFortuneWheelChallenge());
    ASSERT_NE(Hub().FortuneWheel(), nullptr);
    // The new wheel carries the rules' built-in table, eight prizes.
    const auto prizes = tamrik::FortuneWheelHelper::ParsePrizeTable(Hub().FortuneWheel()->PrizeData());
    ASSERT_TRUE(prizes.has_value());
    EXPECT_EQ(prizes->size(), 8u);
    // Making the wheel also stores the VIP spins. A missing key reads as an empty string here and
    // fails the comparison.
    EXPECT_EQ(Stored(W::KeyVipSpins).value_or(""), "2");
    EXPECT_FALSE(W::ShouldCreatFortuneWheelChallenge());
    AdvanceClock(86400);
    // The wheel has run out: exactly a day since the last is not more than a day.
    EXPECT_FALSE(W::ShouldCreatFortuneWheelChallenge());
    // Now 86401 s have passed since the wheel was made, the first whole second beyond a day.
    AdvanceClock(1);
    EXPECT_TRUE(W::ShouldCreatFortuneWheelChallenge());
}

// A prize table the database refuses leaves the running wheel's prizes as stored, for the rest
// of the run too; the next table that can be stored is the wheel's.
TEST_F(OffersTest, AWheelsPrizeTableTheDatabaseRefusesIsNotKeptInMemory) {
    SetHighestWon(25);
    ASSERT_TRUE(tamrik::FortuneWheelEventManager::ShouldCreatFortuneWheelChallenge());
    tamrik::FortuneWheelEventManager* wheel = Hub().FortuneWheel();
    ASSERT_NE(wheel, nullptr);
    const std::string stored = wheel->PrizeData();
    std::vector<tamrik::WheelPrizeData> won = *tamrik::FortuneWheelHelper::ParsePrizeTable(stored);
    // One changed weight is enough to give a different JSON text. The check below makes sure of
    // that, since equal texts would let the later comparisons pass without proving anything.
    won[0].Weight = 0.0f;
    const std::string next = tamrik::FortuneWheelHelper::PrizeTableToJson(won);
    ASSERT_NE(next, stored);
    {
        // Writes are refused until this object goes at the end of the block. The update must
        // report the failure and leave the old table readable in the meantime.
        testing_support::RefusedWrites refused;
        EXPECT_FALSE(wheel->UpdateFortuneWheelData(next));
        EXPECT_EQ(wheel->PrizeData(), stored);
    }
    // Asked again through the hub once writes work, so a refused table that surfaced later would
    // be caught here.
    EXPECT_EQ(Hub().FortuneWheel()->PrizeData(), stored);
    EXPECT_TRUE(wheel->UpdateFortuneWheelData(next));
    EXPECT_EQ(wheel->PrizeData(), next);
}

class TournamentHelperTest : public MetaTest {
protected:
    // Brings a tournament into a given phase in the order the manager needs: the event row creates
    // it, the status reply fills in status, group and rank, and the throttle mark comes last so
    // that the reply cannot override it. In the phase table status 1 is open, 2 joined and 3
    // claimed.
    tamrik::StarTournamentEventManager* Start(int64_t duration, int32_t status, bool throttled = false, int32_t rank = 1,
                                              int64_t group = 9) {
        Events().UpdateEventsFromBackend({Event(80, GeneralEventManager::STAR_TOURNAMENT, duration)});
        auto* t = Hub().StarTournament();
        pb::StStatusResponseMessage m;
        m.set_status(status);
        m.set_groupid(group);
        m.set_rank(rank);
        t->UpdateFromBackend(m);
        if (throttled) t->ThrottledByBackend();
        return t;
    }
    tamrik::TournamentHelper helper;
};

// Nothing is started here, so the hub has no tournament. The two ids answer -1, while rank and
// time left answer 0.
TEST_F(TournamentHelperTest, WithoutATournamentEveryQuestionHasItsSafeAnswer) {
    EXPECT_EQ(helper.GetTournamentState(), TournamentState::None);
    EXPECT_EQ(helper.GetTournamentRank(), 0);
    EXPECT_EQ(helper.GetTournamentId(), -1);
    EXPECT_EQ(helper.GetTournamentGroupId(), -1);
    EXPECT_EQ(helper.LeftDuration(), 0);
    EXPECT_FALSE(helper.ShouldShowMapButton());
    EXPECT_FALSE(helper.ShouldShowInfoDialog());
    EXPECT_FALSE(helper.IsOldLevelStartWarnNeeded());
}

TEST_F(TournamentHelperTest, ThePhaseFollowsStatusAndTimeLeft) {
    // An open tournament keeps its map button only with at least 10800 s (three hours) left, so
    // one elapsed second takes it away. Throttling changes the state but not the button. A claimed
    // one still counts as running while time is left, and a joined one turns to Claim when 20000
    // of its 20000 s are gone.
    struct {
        const char* what;
        int64_t duration;
        int32_t status;
        bool throttled;
        int64_t elapse;
        TournamentState state;
        bool mapButton;
    } cases[] = {
        {"open, 10800 s left", 10800, 1, false, 0, TournamentState::WaitingForJoin, true},
        {"open, 10799 s left", 10800, 1, false, 1, TournamentState::WaitingForJoin, false},
        {"open and throttled", 20000, 1, true, 0, TournamentState::Unjoinable, true},
        {"joined with time left", 20000, 2, false, 0, TournamentState::Running, true},
        {"claimed with time left", 20000, 3, false, 0, TournamentState::Running, true},
        {"joined at the end", 20000, 2, false, 20000, TournamentState::Claim, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse event id 80, so hub, events and the stored entry go first; otherwise an
        // earlier status or throttle mark could leak in. The key ends in 4242, the user id the
        // fixture sets.
        GeneralEventManager::ResetStatics();
        Events().Reset();
        tamrik::SimpleDbPropertyDao::Instance().RemoveKey("StarTournament4242");
        Start(c.duration, c.status, c.throttled);
        // The clock moves only after the start, so the elapsed seconds come off the event's
        // duration.
        AdvanceClock(c.elapse);
        EXPECT_EQ(helper.GetTournamentState(), c.state);
        EXPECT_EQ(helper.ShouldShowMapButton(), c.mapButton);
    }
}

TEST_F(TournamentHelperTest, RanksAreClampedAndGroupsCutToTheirLow32Bits) {
    struct {
        int32_t rank;
        // Ranks are held between 1 and 5: 0 is raised to 1, 3 stays and 12 drops to 5.
        int expected;
    } ranks[] = {{0, 1}, {3, 3}, {12, 5}};
    for (const auto& r : ranks) {
        // The group is 8589934599. Its 2^33 part lies wholly above the low 32 bits, so 7 remains.
        Start(20000, 2, false, r.rank, (int64_t(1) << 33) + 7);
        EXPECT_EQ(helper.GetTournamentRank(), r.expected) << r.rank;
        EXPECT_EQ(helper.GetTournamentGroupId(), 7);
    }
    // The warning is wanted until it has been reported as shown three times; the fourth question
    // answers no.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(helper.IsOldLevelStartWarnNeeded());
        helper.OldLevelStartWarnShowed();
    }
    EXPECT_FALSE(helper.IsOldLevelStartWarnNeeded());
}

TEST_F(TournamentHelperTest, AskingAfterALevelStartsAtLeaderboardLevelFifty) {
    Start(20000, 2);
    SetHighestWon(48);
    EXPECT_FALSE(helper.ShouldAskForTournamentAfterLevel(tamrik::LevelProgressType::League, true));
    // With 49 levels won the player stands at level 50, where the question starts. From there a
    // league level with the flag set is asked about, and a marketing level is not even with the
    // flag.
    SetHighestWon(49);
    EXPECT_FALSE(helper.ShouldAskForTournamentAfterLevel(tamrik::LevelProgressType::Marketing, true));
    EXPECT_TRUE(helper.ShouldAskForTournamentAfterLevel(tamrik::LevelProgressType::League, true));
    EXPECT_FALSE(helper.ShouldAskForTournamentAfterLevel(tamrik::LevelProgressType::Default, false));
}

}  // namespace
}  // namespace meta_test
