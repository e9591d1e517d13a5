// The content figures the level runner prints: the weakest run of levels, runs of levels lost
// in a row, a player's boss fights and unfinished tries, the curve per hundred levels, and the
// rows of the target table with whether each is met.
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "Figures.h"

namespace {

using tamrik::FigureRow;
using tamrik::Figures;
using tamrik::LevelOutcome;
using tamrik::PlayerOutcomes;

// Outcomes of levels 1.. from a pattern: 'w' won, 'l' lost, 'u' still in play (lost).
std::vector<LevelOutcome> FromPattern(const std::string& pattern, int first = 1) {
    std::vector<LevelOutcome> out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        LevelOutcome o;
        o.level = first + int(i);
        // Anything but "boss" keeps an outcome out of the boss figures until a test changes the
        // type.
        o.type = "destroy-all";
        o.won = pattern[i] == 'w';
        o.finished = pattern[i] != 'u';
        o.unfinished = pattern[i] == 'u';
        out.push_back(o);
    }
    return out;
}

TEST(Figures, TheWeakestRunAndTheRunsLostInARow) {
    struct Case {
        const char* pattern;
        int window;
        double weakest;
        int weakestAt;
        int lostRuns;  // of three or more
        int lostAt;
    };
    // In the second row the windows of four starting at levels 3, 5, 6, 7 and 8 each hold one win,
    // 25 percent, and the earliest is reported. Its only run of three losses is levels 8 to 10. In
    // the third row levels 5 to 9 count as one run, not several, and the place given is that of
    // the first run, level 1. With no such run the place is 0.
    const Case cases[] = {
        {"wwwwwwww", 4, 100, 1, 0, 0},
        {"wwlwllwlllww", 4, 25, 3, 1, 8},
        {"lllwlllllw", 3, 0, 1, 2, 1},
        {"wl", 5, 50, 1, 0, 0},  // fewer levels than the window: all of them
    };
    for (const Case& c : cases) {
        const auto v = FromPattern(c.pattern);
        int at = 0, lostAt = 0;
        EXPECT_DOUBLE_EQ(Figures::WeakestStretch(v, c.window, &at), c.weakest) << c.pattern;
        EXPECT_EQ(at, c.weakestAt) << c.pattern;
        EXPECT_EQ(Figures::LostRuns(v, 3, &lostAt), c.lostRuns) << c.pattern;
        EXPECT_EQ(lostAt, c.lostAt) << c.pattern;
    }
}

// Levels 2, 4 and 6 are the boss fights. The first two are won in 45 and 33 seconds, so they give
// the count, the longest and the shortest. Level 6 is lost on the first try and still in play in
// tries, so its 300 seconds stay out of the longest.
TEST(Figures, APlayersBossFightsCountWonFirstTriesAndTriesThatNeverEnded) {
    PlayerOutcomes p;
    p.firstTry = FromPattern("wwwwww");
    p.tries = FromPattern("wwwwwu");
    const double seconds[] = {10, 45, 70, 33, 95, 300};
    for (size_t i = 0; i < p.firstTry.size(); ++i) {
        p.firstTry[i].seconds = seconds[i];
        p.tries[i].seconds = seconds[i];
    }
    for (int i : {1, 3, 5}) p.firstTry[size_t(i)].type = p.tries[size_t(i)].type = "boss";
    p.firstTry[5].won = false;
    const tamrik::PlayerFigures f = Figures::Of(p);
    EXPECT_EQ(f.bossFights, 2);
    EXPECT_DOUBLE_EQ(f.bossShortest, 33);
    EXPECT_EQ(f.bossShortestAt, 4);
    EXPECT_DOUBLE_EQ(f.bossLongest, 45);
    EXPECT_EQ(f.bossUnended, 1);
    EXPECT_EQ(f.bossLost, 1);
    EXPECT_EQ(f.unfinished, 1);
    EXPECT_NEAR(f.firstTryAll, 500.0 / 6, 1e-9);
}

// The last group has only 50 levels, and its share is taken of those: 49 of 50 is 98.
TEST(Figures, TheCurveGivesTheShareWonPerHundredLevels) {
    std::string pattern(250, 'w');
    for (int i = 0; i < 10; ++i) pattern[size_t(100 + i)] = 'l';
    pattern[249] = 'l';
    const std::vector<double> curve = Figures::Curve(FromPattern(pattern));
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_DOUBLE_EQ(curve[0], 100);
    EXPECT_DOUBLE_EQ(curve[1], 90);
    EXPECT_DOUBLE_EQ(curve[2], 98);
}

TEST(Figures, TheTargetRowsSayWhichFiguresAreMet) {
    tamrik::FigureInputs in;
    // Levels 31 to 61 are lost, 31 in all. A run of 50 that covers them has 19 wins, 38 percent,
    // while levels 1 to 20 are all won and the whole hundred gives the 69 printed below.
    in.typical.firstTry = FromPattern(std::string(20, 'w') + std::string(80, 'w').replace(10, 31, 31, 'l'));
    in.typical.tries = FromPattern(std::string(100, 'w'));
    in.best.firstTry = in.best.tries = FromPattern(std::string(100, 'w'));
    in.noPlayer = FromPattern(std::string(100, 'l'));
    for (auto& o : in.noPlayer) o.seconds = o.level == 1 ? 55 : 30;
    std::map<std::string, FigureRow> rows;
    // Keyed by name, so that at() throws and fails the test when a row is renamed or dropped.
    for (const FigureRow& r : Figures::Rows(in)) rows[r.name] = r;
    EXPECT_TRUE(rows.at("typical, first try, levels 1-20").Met());
    EXPECT_FALSE(rows.at("typical, first try, weakest run of 50").Met()) << rows.at("typical, first try, weakest run of 50").value;
    EXPECT_TRUE(rows.at("typical, three tries, weakest run of 100").Met());
    EXPECT_TRUE(rows.at("typical, three levels in a row lost (runs)").Met()) << "none lost on every try";
    EXPECT_FALSE(rows.at("level 1, nobody shooting: first ball at the hole").Met());
    EXPECT_DOUBLE_EQ(rows.at("nobody shooting: fastest chain to the hole").value, 30);
    std::ostringstream table;
    Figures::PrintTable(in, table);
    EXPECT_NE(table.str().find("NO"), std::string::npos);
    EXPECT_NE(table.str().find("won per 100 levels, first try: 69"), std::string::npos) << table.str();
}

}  // namespace
