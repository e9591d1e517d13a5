#include "LevelDesigner.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "level/WGameSettings.h"

namespace contentgen {

using tamrik::LevelType;
using tamrik::WBallType;
using tamrik::WGameSettings;

namespace {
constexpr uint32_t kTypeStream = 11;
constexpr uint32_t kLevelStream = 12;

int RoundTo(double v, int step) { return int(std::lround(v / step)) * step; }
int CeilTo(double v, int step) { return int(std::ceil(v / step - 1e-9)) * step; }
int FloorTo(double v, int step) { return int(std::floor(v / step + 1e-9)) * step; }
float Quarter(double v) { return float(std::round(v * 4.0) / 4.0); }

// Balls that run in at the start speed before the first chain slows to its own speed.
double RushBalls(int speed) { return 0.0175 * speed * speed; }
// Balls per second that enter one path while its first chain moves at its own speed.
double EntryRate(int speed) { return 50.0 * speed / 640.0; }
// The fewest balls a path starts with.
constexpr int kFewestStartBalls = 3;

// Colours a tutorial level's fixed balls need.
std::set<int> RequiredColours(int level) {
    std::set<int> out;
    auto add = [&out](WBallType t) {
        const int v = tamrik::ToInt(t);
        if (v >= 1 && v <= 6) out.insert(v);
    };
    if (auto it = WGameSettings::predefinedFirstEnteringBalls.find(level); it != WGameSettings::predefinedFirstEnteringBalls.end())
        for (const auto& list : it->second)
            for (WBallType t : list) add(t);
    if (auto it = WGameSettings::predefinedFirstShooterBalls.find(level); it != WGameSettings::predefinedFirstShooterBalls.end())
        for (WBallType t : it->second) add(t);
    return out;
}

// At most three kinds of special ball or hole in one level, beside the one a tutorial level
// teaches: more at once make a level a lottery. The kinds drawn last give way first.
void KeepFewSpecialKinds(int level, tamrik::WLevel& w) {
    if (WGameSettings::tutorialLevels.count(level) || WGameSettings::predefinedFirstEnteringBalls.count(level)) return;
    constexpr int kMostKinds = 3;
    int kinds = 0;
    // Counts one more kind: whether it is one too many.
    auto tooMany = [&kinds] { return ++kinds > kMostKinds; };
    if (w.freezeAveragePercents && tooMany()) w.freezeAveragePercents.reset();
    if (w.fireflyAverageShow > 0 && tooMany()) w.fireflyAverageShow = 0;
    if (w.mineAverageShow > 0 && tooMany()) w.mineAverageShow = 0;
    if (w.skullAverageShow > 0 && tooMany()) w.skullAverageShow = 0;
    if (w.gummyAverageShow > 0 && tooMany()) w.gummyAverageShow = 0;
    if (w.pearlAverageShow > 0 && tooMany()) w.pearlAverageShow = 0;
    if ((w.SnowBallHoleAverage > 0 || w.GummyHoleAverage > 0) && tooMany()) {
        w.SnowBallHoleAverage = 0;
        w.SnowBallHoleLevel = 0;
        w.GummyHoleAverage = 0;
    }
    if (w.SwapColorAverageChange > 0 && tooMany()) {
        w.SwapColorAverageChange = 0;
        w.SwapColorBallPercentage = 0;
    }
    if (w.stoneCount > 0 && tooMany()) w.stoneCount = 0;
    if (w.gemCount > 0 && tooMany()) w.gemCount = 0;
    if (w.lavaCount > 0 && tooMany()) w.lavaCount = 0;
    if (w.fireworkPercent > 0 && tooMany()) w.fireworkPercent = 0;
}

std::vector<int> RunLengths(double d, int level) {
    // Runs of one colour stay long enough that a careful player always has a match to build.
    const int longest = level <= 10 ? 5 : 4;
    const double lambda = 0.05 + 0.3 * d;
    std::vector<double> w;
    double sum = 0;
    for (int r = 1; r <= longest; ++r) {
        w.push_back(std::exp(-lambda * (r - 1)));
        sum += w.back();
    }
    std::vector<int> out;
    for (int r = 1; r <= longest; ++r) {
        int count = int(std::lround(12.0 * w[size_t(r - 1)] / sum));
        if (r == 1 || r == longest) count = std::max(count, 1);
        for (int i = 0; i < count; ++i) out.push_back(r);
    }
    return out;
}
}  // namespace

double LevelDesigner::NoShotSeconds(double pathLength, int speed, int startBalls) {
    // The start chain and the rush take their length of the path; the rest rolls at the
    // chain's own speed (samples of a thousandth of a unit, fifty ticks a second).
    const double free = pathLength - 0.64 * (startBalls + RushBalls(speed));
    return free / (0.05 * speed);
}

double LevelDesigner::NoShotTarget(int level) {
    // A first level that leaves a new player a minute before the first ball reaches the hole,
    // long, calm runs on the first hundred levels, then at least a comfortable twenty-odd
    // seconds everywhere (the measured run takes a few seconds more than this estimate).
    if (level == 1) return 70.0;
    if (level <= 100) return 34.0;
    return std::max(21.0, 30.0 - 9.0 * Difficulty(level));
}

int LevelDesigner::ChainSpeed(int level, double shortestPath) {
    if (level <= 10) return int(std::lround(10 + (level - 1) * 5.0 / 9.0));
    const double d = Difficulty(level);
    int speed = std::clamp(16 + int(std::lround(3.0 * (d - 0.12) / 0.8)), 16, 21);
    // A path too short for the speed slows its chains, down to the slowest allowed.
    while (speed > 16 && NoShotSeconds(shortestPath, speed, kFewestStartBalls) < NoShotTarget(level)) --speed;
    return speed;
}

double LevelDesigner::Difficulty(int level) {
    if (level <= 20) return 0.12 * (level - 1) / 19.0;
    const double p = (level - 1) / 2339.0;
    const double inChapter = ((level - 1) % 20) / 19.0;
    double d = 0.12 + 0.78 * std::pow(p, 0.6) + 0.06 * inChapter + (IsHard(level) ? 0.08 : 0.0);
    return std::clamp(d, 0.0, 1.0);
}

bool LevelDesigner::IsHard(int level) {
    const int chapter = WGameSettings::GetMapPart(level);
    const int position = (level - 1) % 20 + 1;
    return chapter >= 3 && (position == 10 || position == 17);
}

LevelType LevelDesigner::TypeOf(int level, uint32_t seed) {
    if (level % 20 == 0) return LevelType::VADUVOR;
    // The first chapter introduces the types one by one.
    if (level <= 20) {
        if (level == 3 || level == 12) return LevelType::DRAGONFLY;
        if (level == 8 || level == 15) return LevelType::TIMED;
        return LevelType::DESTROY_ALL;
    }
    // Levels that teach a special ball stay plain destroy-all levels.
    if (WGameSettings::tutorialLevels.count(level) || WGameSettings::predefinedFirstEnteringBalls.count(level))
        return LevelType::DESTROY_ALL;
    GenRandom rng = GenRandom::For(seed, kTypeStream, uint32_t(level));
    const double roll = rng.Unit();
    if (roll < 0.16) return LevelType::TIMED;
    if (roll < 0.31) return LevelType::DRAGONFLY;
    return LevelType::DESTROY_ALL;
}

namespace {

// Colours: three at first, four from the second chapter, with every colour a tutorial needs.
// Two paths are two fronts, each as fast as one path's chain: one colour fewer there. Returns
// how many colours the level has.
int ChooseColours(int L, int paths, GenRandom& rng, tamrik::WLevel& w) {
    int colours = 3 + (L > 20 && paths == 1 ? 1 : 0);
    std::set<int> chosen = RequiredColours(L);
    colours = std::max(colours, int(chosen.size()));
    while (int(chosen.size()) < colours) chosen.insert(rng.Int(1, 6));
    w.typeOfballs = std::vector<WBallType>();
    for (int c : chosen) w.typeOfballs->push_back(static_cast<WBallType>(c));
    return colours;
}

// Balls at the start: as many as leave the chain its time to reach the hole when nobody
// shoots, at most a share of the shortest path that grows with the difficulty.
int StartBalls(int L, double d, int paths, const PathLayout& layout, int speed) {
    // The first level's tutorial shot is aimed into the opening chain: its fixed balls and a
    // few more are on the path by then, and the match it makes pushes the chain back.
    if (L == 1) return 9;
    const double startShare = 0.22 + 0.25 * d;
    const double roomy =
        (layout.shortestPath - 0.05 * speed * LevelDesigner::NoShotTarget(L)) / 0.64 - RushBalls(speed);
    const int perPath = std::clamp(int(std::min(roomy, startShare * layout.shortestPath / 0.64 - RushBalls(speed))),
                                   kFewestStartBalls, 30);
    return perPath * paths;
}

// How long balls keep coming in (and a timed level's clock), from the seconds of entry that
// make up the level's ball budget.
void SetInsertionTime(LevelType type, int L, double d, int insertion, tamrik::WLevel& w) {
    switch (type) {
        case LevelType::TIMED:
            w.timeToCompleteLevel = float(RoundTo(60 + 60 * d, 5));
            w.timeForInsertingBalls = 200;
            break;
        case LevelType::VADUVOR:
            w.timeForInsertingBalls = 200;
            break;
        case LevelType::DRAGONFLY:
            w.dragonflyToCollect = L == 3 ? 3 : std::clamp(2 + int(std::lround(3 * d)), 2, 5);
            w.timeForInsertingBalls = std::clamp(std::max(insertion, 7 * w.dragonflyToCollect), 30, 240);
            break;
        default:
            w.timeForInsertingBalls = std::clamp(insertion, 20, 240);
            break;
    }
}

// Power-up balls from level 6; plus five only on timed levels.
void ChoosePowerUps(int L, double d, LevelType type, GenRandom& rng, tamrik::WLevel& w) {
    w.powerUpArray = tamrik::PowerUpMap();
    for (const char* key : {WGameSettings::powerUpReverseKey, WGameSettings::powerUpSlowKey, WGameSettings::powerUpStopKey}) {
        std::vector<float> v{0, 0, 0};
        if (L >= 6 && !(L > 30 && rng.Chance(0.25))) {
            const double lo = std::round(12 + 10 * d + rng.Range(0, 4));
            v = {float(lo), float(std::round(lo + 10 + 10 * d)), float(rng.Int(5, 7))};
        }
        (*w.powerUpArray)[key] = v;
    }
    (*w.powerUpArray)[WGameSettings::powerUpTimeKey] =
        type == LevelType::TIMED ? std::vector<float>{18, 30, 6} : std::vector<float>{0, 0, 0};
}

// Special balls and holes, each from the level that teaches it, then at most a few kinds.
void ChooseSpecials(int L, double d, int colours, GenRandom& rng, tamrik::WLevel& w) {
    if (L == 5) w.freezeAveragePercents = std::vector<float>{10, 0, 0, 0};
    else if (L >= 12 && rng.Chance(0.15))
        w.freezeAveragePercents = std::vector<float>{Quarter(3 + 4 * d), Quarter(3 * d), Quarter(1.5 * d), Quarter(0.5 * d)};
    if (L >= 40 && rng.Chance(0.35)) w.fireflyAverageShow = Quarter(2 + 3 * d);
    if (L == 51) w.mineAverageShow = 3;
    else if (L > 51 && rng.Chance(0.25)) w.mineAverageShow = Quarter(2 + 2 * d);
    if (L == 17) w.skullAverageShow = 3;
    // Skulls are few: a run cannot be made across one, so they pile up in a chain.
    else if (L > 17 && rng.Chance(0.15) && rng.Chance(0.55)) w.skullAverageShow = Quarter(0.75 + 0.75 * d);
    if (L >= 60 && rng.Chance(0.25)) w.gummyAverageShow = Quarter(3 + 5 * d);
    if (L == 13) w.pearlAverageShow = 4;
    else if (L > 13 && rng.Chance(0.3)) w.pearlAverageShow = Quarter(2 + 3 * d);
    if (L >= 4) {
        const double lo = std::round(rng.Range(14, 20));
        w.flowerAppearanceTimeInLevel = std::vector<float>{float(lo), float(lo + 12), 8};
    }
    // Holes that throw snow or gum now and then: few, each freezes or glues many balls.
    if (L >= 120 && rng.Chance(0.12) && rng.Chance(0.7)) {
        w.SnowBallHoleAverage = float(std::round(34 - 12 * d));
        w.SnowBallHoleLevel = d > 0.75 ? 2 : 1;
    } else if (L >= 160 && rng.Chance(0.1) && rng.Chance(0.6)) {
        w.GummyHoleAverage = float(std::round(30 - 12 * d));
    }
    if (L >= 300 && colours >= 4 && rng.Chance(0.15)) {
        w.SwapColorAverageChange = float(std::round(10 - 4 * d));
        w.SwapColorBallPercentage = Quarter(3 + 4 * d);
    }
    if (L >= 90 && rng.Chance(0.15)) w.stoneCount = 1 + int(std::lround(d));
    if (L == 241) w.gemCount = 1;
    else if (L > 241 && rng.Chance(0.1)) w.gemCount = 1 + int(std::lround(d));
    if (L == 701) w.lavaCount = 1;
    else if (L > 701 && rng.Chance(0.1)) w.lavaCount = 1 + int(std::lround(d));
    if (L >= 150 && rng.Chance(0.15)) w.fireworkPercent = float(1 + std::lround(2 * d));
    if (L >= 300 && rng.Chance(0.1)) {
        w.percentageForStartingSpeedUp = 12;
        w.percentageForEndingSpeedUp = 18;
    }
    KeepFewSpecialKinds(L, w);
}

// A boss level's stands: the health of each, which are used and how the boss moves.
void SetBossStands(int L, double d, const PathLayout& layout, tamrik::WLevel& w) {
    const int stands = int(layout.elements.vaduvorCoordinates.size());
    const int used = L <= 60 && stands > 2 ? stands - 1 : stands;
    // Hits in all over the stands: enough that a fight lasts while the chains come (about
    // a second a hit for a quick player, with the boss's jumps), few enough that a player
    // who also holds the chains back ends it.
    const int hits = 28 + int(std::lround(16 * d));
    const int health = std::max(4, (hits + used - 1) / std::max(1, used));
    w.vaduvorHealth = std::vector<int>(size_t(stands), health);
    w.vaduvorPositionUsed = std::vector<bool>(size_t(stands), true);
    if (used < stands) (*w.vaduvorPositionUsed)[size_t(stands - 1)] = false;
    // The boss changes stands now and then, so the player aims anew.
    w.vaduvorJumpTime = 8 - int(std::lround(3 * d));
    // Every hit sends the boss to another stand: the player waits for it and aims anew.
    w.vaduvorJumpOnEveryHit = true;
}

// Star scores: the pass mark stays below what destroying the level's balls scores.
std::vector<int> StarScores(int L, double d, LevelType type, double startBalls, int paths, double rate,
                            const tamrik::WLevel& w) {
    const double share = 0.55 + 0.35 * d;
    double pass = 0;
    double cap = L <= 199 ? 29500 : 39500;
    switch (type) {
        case LevelType::TIMED:
            pass = 40 * (startBalls + paths * w.timeToCompleteLevel * rate) * share;
            cap = std::min(cap, w.timeToCompleteLevel * 200.0);
            break;
        case LevelType::DRAGONFLY:
            pass = 40 * (startBalls + paths * w.timeForInsertingBalls * rate) * share;
            cap = std::min(cap, w.timeForInsertingBalls * 250.0 + w.dragonflyToCollect * 1000.0);
            break;
        case LevelType::VADUVOR:
            pass = 35 * (startBalls + paths * 60 * rate) * share;
            break;
        default:
            pass = 50 * (startBalls + paths * w.timeForInsertingBalls * rate) * share;
            cap = std::min(cap, w.timeForInsertingBalls * 300.0);
            break;
    }
    if (L <= 20) pass *= 0.8;
    const int s1 = std::max(1000, FloorTo(std::min(pass, cap), 100));
    const int s2 = CeilTo(s1 + std::max(4000.0, 0.8 * s1), 100);
    const int s3 = CeilTo(std::max(s2 + 4000.0, 1.3 * s2), 100);
    return {s1, s2, s3};
}

}  // namespace

LevelPlan LevelDesigner::Design(int L, int pathIndex, const PathLayout& layout, uint32_t seed) {
    GenRandom rng = GenRandom::For(seed, kLevelStream, uint32_t(L));
    const double d = Difficulty(L);
    const LevelType type = TypeOf(L, seed);
    const int paths = int(layout.elements.paths.size());
    LevelPlan plan;
    tamrik::WLevel& w = plan.level;
    w.levelIndex = L;
    w.pathIndex = pathIndex;
    w.backgroundIndex = WGameSettings::GetMapPart(L);

    const int colours = ChooseColours(L, paths, rng, w);
    // Chain speed: 10 to 15 over the first ten levels, then 16 to 21 as the path allows.
    w.speedOfBallInPath = ChainSpeed(L, layout.shortestPath);
    w.speedOfBallShot = L <= 100 ? 8 : rng.Int(7, 8);
    w.numberOfBallOnStartInit = StartBalls(L, d, paths, layout, w.speedOfBallInPath);

    const double rate = EntryRate(w.speedOfBallInPath);
    // Balls in all: few on the first levels, which a new player plays to learn, then more.
    const double wanted = (L <= 10 ? 20.0 + L : 30.0 + 30.0 * std::pow(d, 0.8)) * (1.0 - 0.1 * (paths - 1));
    const double startBalls = w.numberOfBallOnStartInit + paths * RushBalls(w.speedOfBallInPath);
    const int insertion = int(std::lround(std::max(0.0, wanted - startBalls) / (paths * rate)));
    SetInsertionTime(type, L, d, insertion, w);

    w.randomesFactorForBallsInPath = RunLengths(d, L);
    ChoosePowerUps(L, d, type, rng, w);
    w.chakraSpeedIncrease = L < WGameSettings::CakraUnlockLevel ? 0.0f : float(std::round((1.3 - 0.7 * d) * 20) / 20);
    ChooseSpecials(L, d, colours, rng, w);
    if (type == LevelType::VADUVOR) SetBossStands(L, d, layout, w);

    const bool hard = IsHard(L);
    w.levelDifficulty = hard ? (d > 0.6 ? 4 : 3) : (d < 0.25 ? 0 : d < 0.5 ? 1 : 2);

    plan.entry.levelName = "Level " + std::to_string(L);
    plan.entry.levelType = type;
    plan.entry.scoreStars = StarScores(L, d, type, startBalls, paths, rate, w);
    plan.entry.hardLevel = hard;
    return plan;
}

}  // namespace contentgen
