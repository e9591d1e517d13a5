/*
 * Checks random choice, shuffling and id making without leaving the results to chance.
 * ScriptedSource takes the place of the real generator: a test queues the fractions to be drawn,
 * calls the code, and compares both the result and the number of draws. The draw count matters
 * because one draw more or less would shift the later results from the same seed. Tests of seeding
 * and bounds use the real Random instead. SetSeedBase and the generator behind Statistics are
 * shared by the whole process.
 */
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/RandomExtension.h"
#include "core/RandomGenerator.h"
#include "core/Statistics.h"

namespace {

using namespace tamrik;

// Gives the draws it is told and counts them.
class ScriptedSource : public RandomSource {
public:
    std::deque<double> doubles;  // every draw reads one: Next(max) = int(d * max)
    int draws = 0;
    // The three Next methods all end here, so draws counts them alike. With the script used up it
    // gives 0.0, the lowest result, and still counts.
    double Take() {
        ++draws;
        if (doubles.empty()) return 0.0;
        double d = doubles.front();
        doubles.pop_front();
        return d;
    }
    int Next(int max) override { return int(Take() * max); }
    int Next(int min, int max) override { return min + int(Take() * (max - min)); }
    double NextDouble() override { return Take(); }
};

// gen owns the source; the raw pointer stays valid as long as gen keeps it. source must be
// declared before gen, since members are set up in that order and gen takes its pointer from it.
struct Scripted {
    ScriptedSource* source;
    RandomGenerator gen;
    Scripted() : source(new ScriptedSource), gen(std::unique_ptr<RandomSource>(source)) {}
    // A draw giving the int k out of [0, max).
    void Int(int k, int max) { source->doubles.push_back((k + 0.5) / max); }
    void Double(double d) { source->doubles.push_back(d); }
};

TEST(RandomGeneratorTest, IntegerWeightsPickTheirRanges) {
    const std::vector<int> weights{1, 2, 3};
    const int expected[] = {0, 1, 1, 2, 2, 2};
    for (int r = 0; r < 6; ++r) {
        Scripted s;
        // Int aims at the middle of a step: r = 4 queues 4.5 / 6 = 0.75, which Next(6) turns back
        // into 4. Weights 1, 2, 3 cover draws 0, 1-2 and 3-5, so 4 picks index 2.
        s.Int(r, 6);
        EXPECT_EQ(s.gen.ChooseWithChance(weights), expected[r]) << "draw " << r;
        EXPECT_EQ(s.source->draws, 1);
    }
    Scripted s;
    EXPECT_EQ(s.gen.ChooseWithChance(std::vector<int>{}), -1);                // empty: -1, no error
    EXPECT_EQ(s.gen.ChooseWithChance(std::vector<int>{0, 0, 4}, 0), 2);       // total 0: first positive weight
    EXPECT_EQ(s.gen.ChooseWithChance(std::vector<int>{0, 0, 0}), 2);          // all zero: the last index
    s.Int(9, 10);
    EXPECT_EQ(s.gen.ChooseWithChance(std::vector<int>{1, 1}, 10), 1);         // outside every range: the last
    // One draw for each of the four calls, even for the empty list and the totals of 0.
    EXPECT_EQ(s.source->draws, 4);
}

TEST(RandomGeneratorTest, FloatWeightsSortAscendingThenWalk) {
    const std::map<std::string, float> weights{{"a", 0.5f}, {"b", 0.2f}};
    // Sorted by weight, b covers 0 to 0.2 and a 0.2 to 0.7. The fraction is scaled by the total of
    // 0.7: 0.21 / 0.7 lands at 0.21, just past b. In key order a would have come first.
    const std::pair<double, const char*> cases[] = {{0.0, "b"}, {0.19 / 0.7, "b"}, {0.21 / 0.7, "a"}, {0.69 / 0.7, "a"}};
    for (auto [u, key] : cases) {
        Scripted s;
        s.Double(u);
        EXPECT_EQ(s.gen.ChooseWithChance(weights), key) << u;
        EXPECT_EQ(s.source->draws, 1);
    }
    Scripted s;
    const std::map<std::string, float> zeroFirst{{"a", 0.0f}, {"b", 0.3f}, {"c", 0.6f}};
    EXPECT_EQ(s.gen.ChooseWithChance(zeroFirst, 0.0f), "b");  // total 0: first positive weight, ascending
    const std::map<std::string, float> allZero{{"x", 0.0f}, {"y", 0.0f}};
    EXPECT_EQ(s.gen.ChooseWithChance(allZero), "y");  // the last of the sorted pairs
    EXPECT_THROW(s.gen.ChooseWithChance(std::map<int, float>{}), std::out_of_range);
    EXPECT_EQ(s.source->draws, 3);  // the empty table still drew
}

TEST(RandomGeneratorTest, DrawsAndTheirCounts) {
    Scripted s;
    s.Int(0, 2);
    s.Int(1, 2);
    EXPECT_TRUE(s.gen.NextBool());
    EXPECT_FALSE(s.gen.NextBool());
    s.Double(0.25);
    EXPECT_FLOAT_EQ(s.gen.NextFloat(8.0f), 2.0f);
    s.Double(0.5);
    EXPECT_FLOAT_EQ(s.gen.NextFloat(-1.0f, 3.0f), 1.0f);
    s.Double(0.99999999999);  // rounds to 1 in single precision: kept below it
    EXPECT_LT(s.gen.NextFloat(), 1.0f);
    std::vector<int> list{10, 20, 30};
    s.Int(2, 3);
    EXPECT_EQ(s.gen.RandomElement(list), 30);
    EXPECT_EQ(s.source->draws, 6);
    std::vector<int> empty;
    EXPECT_THROW(s.gen.RandomElement(empty), std::out_of_range);
}

TEST(RandomGeneratorTest, ShufflesTakeLengthMinusOneDraws) {
    for (size_t n : {0u, 1u, 2u, 5u}) {
        Scripted s;
        std::vector<int> v(n);
        for (size_t i = 0; i < n; ++i) v[i] = int(i);
        s.gen.ShuffleList(v);
        EXPECT_EQ(s.source->draws, n < 2 ? 0 : int(n) - 1) << n;
        ScriptedSource bare;
        std::vector<int> w(n);
        RandomExtension::Shuffle(bare, w);
        EXPECT_EQ(bare.draws, n < 2 ? 0 : int(n) - 1) << n;
    }
    // Draws k = 0 then 0: [a, b, c] -> swap(0, 2) -> [c, b, a] -> swap(0, 1) -> [b, c, a].
    Scripted s;
    // The range shrinks from 3 to 2 and the last place needs no draw, hence length minus one.
    s.Int(0, 3);
    s.Int(0, 2);
    std::vector<std::string> names{"a", "b", "c"};
    std::vector<int> scores{1, 2, 3};
    // Both columns go through the same swaps, so a stays with 1, b with 2 and c with 3.
    s.gen.Shuffle(names, scores);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(scores, (std::vector<int>{2, 3, 1}));
    std::vector<int> shortColumn{1};
    EXPECT_THROW(s.gen.Shuffle(names, shortColumn), std::out_of_range);
}

TEST(RandomGeneratorTest, ShuffleWithOrderAppliesThePermutation) {
    std::vector<char> a{'x', 'y', 'z'};
    std::vector<int> b{1, 2, 3};
    // Each entry names the old place to take from: result[0] = old[2], which is z.
    RandomGenerator::ShuffleWithOrder({2, 0, 1}, a, b);
    EXPECT_EQ(a, (std::vector<char>{'z', 'x', 'y'}));
    EXPECT_EQ(b, (std::vector<int>{3, 1, 2}));
    EXPECT_THROW(RandomGenerator::ShuffleWithOrder({0, 1}, b), std::out_of_range);
    EXPECT_THROW(RandomGenerator::ShuffleWithOrder({0, 1, 7}, b), std::out_of_range);
}

TEST(RandomGeneratorTest, SameSeedSameResults) {
    RandomGenerator a(1234), b(1234), c(1235);
    std::vector<int> la{1, 2, 3, 4, 5, 6, 7, 8}, lb = la;
    std::vector<int> ra, rb, rc;
    for (int i = 0; i < 20; ++i) {
        ra.push_back(a.Next(1000));
        rb.push_back(b.Next(1000));
        rc.push_back(c.Next(1000));
    }
    // Both have made the same 20 draws by now, so the shuffles go on from equal states.
    a.ShuffleList(la);
    b.ShuffleList(lb);
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(la, lb);
    EXPECT_NE(ra, rc);
    EXPECT_FLOAT_EQ(a.NextFloat(2.0f, 5.0f), b.NextFloat(2.0f, 5.0f));
}

TEST(RandomTest, BoundsAndErrors) {
    Random r(7);
    for (int i = 0; i < 1000; ++i) {
        int v = r.Next(3);
        ASSERT_TRUE(v >= 0 && v < 3);
        int w = r.Next(-5, 5);
        ASSERT_TRUE(w >= -5 && w < 5);
        double d = r.NextDouble();
        ASSERT_TRUE(d >= 0.0 && d < 1.0);
    }
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(4, 4), 4);
    EXPECT_THROW(r.Next(-1), std::invalid_argument);
    EXPECT_THROW(r.Next(5, 4), std::invalid_argument);
    // Unseeded generators differ from each other, and repeat once their seed base is set.
    Random u1, u2;
    EXPECT_NE(u1.NextDouble(), u2.NextDouble());
    Random::SetSeedBase(99);
    Random s1;
    // Set again so that s2, like s1, is the first generator made after the base.
    Random::SetSeedBase(99);
    Random s2;
    EXPECT_EQ(s1.NextDouble(), s2.NextDouble());
}

TEST(RandomTest, RangeOfGetRandomNumber) {
    ScriptedSource s;
    s.doubles = {0.0, 0.5};
    EXPECT_FLOAT_EQ(RandomExtension::GetRandomNumber(s, 2.0f, 4.0f), 2.0f);
    EXPECT_FLOAT_EQ(RandomExtension::GetRandomNumber(s, 2.0f, 4.0f), 3.0f);
    EXPECT_EQ(s.draws, 2);
}

TEST(RandomGeneratorTest, UniqueIdsAreVersionFourHex) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = RandomGenerator::GenerateUniqueID();
        ASSERT_EQ(id.size(), 32u);
        for (char c : id) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
        // Without dashes the version digit sits at index 12 and the variant at 16, where 8, 9, a
        // or b stand for the top bits 10.
        EXPECT_EQ(id[12], '4');
        EXPECT_TRUE(id[16] == '8' || id[16] == '9' || id[16] == 'a' || id[16] == 'b');
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
    Random::SetSeedBase(7);
    const std::string a = RandomGenerator::GenerateUniqueID();
    Random::SetSeedBase(7);
    EXPECT_EQ(RandomGenerator::GenerateUniqueID(), a);
}

TEST(StatisticsTest, SharedGeneratorCanBeReplaced) {
    // Statistics takes ownership, so source may be read just until the generator is replaced.
    auto* source = new ScriptedSource;
    source->doubles = {0.9, 0.1};
    Statistics::SetGenerator(std::make_unique<RandomGenerator>(std::unique_ptr<RandomSource>(source)));
    EXPECT_EQ(Statistics::Next(10), 9);
    EXPECT_TRUE(Statistics::NextBool());
    EXPECT_EQ(source->draws, 2);
    // Null brings back a working default, which also keeps the scripted source out of later tests.
    Statistics::SetGenerator(nullptr);
    int v = Statistics::Next(6);
    EXPECT_TRUE(v >= 0 && v < 6);
}

}  // namespace
