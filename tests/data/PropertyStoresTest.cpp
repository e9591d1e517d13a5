// The three key/value tables.
#include "DataTestFixture.h"
#include "data/OnceDAO.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/SimpleSyncPropertiesDAO.h"

using namespace tamrik;
using data_test::DataTest;

TEST_F(DataTest, ANullDefaultIsStoredAsANullValueAndLaterDefaultsDoNotApply) {
    auto& props = SimpleDbPropertyDao::Instance();
    // With a default argument, the first lookup of a missing key inserts a row, even for nullopt.
    // That row then exists, so the "later" default below is ignored and the null is returned.
    EXPECT_EQ(props.FindValueByKey("k", std::nullopt), std::nullopt);
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='k'"), "<null>");
    EXPECT_EQ(props.FindValueByKey("k", std::string("later")), std::nullopt);
    EXPECT_EQ(props.FindValueByKey("k"), std::nullopt);
    // A lookup without a default only reads: "absent" gets no row, which the count checks.
    EXPECT_EQ(props.FindValueByKey("absent"), std::nullopt);
    EXPECT_EQ(RawValue("select count(*) from simple_properties where pkey='absent'"), "0");
}

TEST_F(DataTest, UpdateOrCreateMakesOneRowAndKeepsItsId) {
    auto& props = SimpleDbPropertyDao::Instance();
    props.UpdateOrCreateValueByKey("k", std::string("1"));
    std::string id = RawValue("select id from simple_properties where pkey='k'");
    // The second write must change pvalue in place. A delete followed by an insert could also
    // leave one row, but the id comparison requires the same one.
    props.UpdateOrCreateValueByKey("k", std::string("2"));
    EXPECT_EQ(RawQuery("select id, pvalue from simple_properties where pkey='k'"), (std::vector<std::vector<std::string>>{{id, "2"}}));
    props.DeleteByKey("k");
    EXPECT_EQ(props.FindValueByKey("k"), std::nullopt);
}

TEST_F(DataTest, SyncPropertiesTellWhetherTheServerHasThem) {
    auto& sync = SimpleSyncPropertiesDAO::Instance();
    // A key with no row reads as synced, so IsKeySynced cannot tell whether a key exists.
    EXPECT_TRUE(sync.IsKeySynced("never"));
    sync.UpdateOrCreateValueByKey("DailyBonus7", std::string("1767607200"), 0);
    EXPECT_FALSE(sync.IsKeySynced("DailyBonus7"));
    sync.UpdateOrCreateValueByKey("DailyBonus7", std::string("1767607200"), 1);
    EXPECT_TRUE(sync.IsKeySynced("DailyBonus7"));
    // A default stored by a lookup takes the flag passed with it, here 0, so "Chest" starts
    // unsynced. The total is 2 because both DailyBonus7 writes share one row.
    EXPECT_EQ(sync.FindValueByKey("Chest", std::string("x"), 0), "x");
    EXPECT_FALSE(sync.IsKeySynced("Chest"));
    EXPECT_EQ(sync.CountAll(), 2);
}

TEST_F(DataTest, OnceCountersReadZeroWithoutStoringAnything) {
    auto& once = OnceDAO::Instance();
    EXPECT_EQ(once.FindValueByKey("life_in"), 0);
    EXPECT_FALSE(once.KeyExists("life_in"));
    // Passing a default stores it: 4 is kept, so the 9 offered next has no effect.
    EXPECT_EQ(once.FindValueByKey("life_in", 4), 4);
    EXPECT_EQ(once.FindValueByKey("life_in", 9), 4);
    once.UpdateOrCreateValueByKey("life_in", 6);
    EXPECT_EQ(once.FindValueByKey("life_in"), 6);
}

TEST_F(DataTest, RemoveAllStartingWithFollowsSqlLike) {
    auto& once = OnceDAO::Instance();
    for (const char* key : {"Tutorial10", "tutorial13", "TutorialPrelevel", "Tut_x", "TuXx", "Other", "Tu%more"})
        once.UpdateOrCreateValueByKey(key, 1);
    // Keys are compared in the order FindAll returns them, which the expected lists give as
    // insertion order.
    auto left = [&] {
        std::vector<std::string> keys;
        for (auto& e : once.FindAll()) keys.push_back(e.Key);
        return keys;
    };
    // ASCII letters match either case.
    once.RemoveAllStartingWith("TUTORIAL1");
    // "TutorialPrelevel" stays because it has a P where the pattern needs a 1.
    EXPECT_EQ(left(), (std::vector<std::string>{"TutorialPrelevel", "Tut_x", "TuXx", "Other", "Tu%more"}));
    // "_" matches any one character.
    once.RemoveAllStartingWith("Tu_x");
    // Only "TuXx" has an x as its fourth character; in "Tut_x" that place holds the underscore.
    EXPECT_EQ(left(), (std::vector<std::string>{"TutorialPrelevel", "Tut_x", "Other", "Tu%more"}));
    // "%" matches any run.
    once.RemoveAllStartingWith("Tu%e");
    // Both removed keys start with Tu and have an e further on, whereas "Tut_x" has none.
    EXPECT_EQ(left(), (std::vector<std::string>{"Tut_x", "Other"}));
    // The quote must reach the query as plain text: no key starts with O', so nothing goes and the
    // statement does not break.
    once.RemoveAllStartingWith("O'");
    EXPECT_EQ(left(), (std::vector<std::string>{"Tut_x", "Other"}));
}
