/*
 * Gives the changeable settings their starting values and answers queries over them. ResetStatics
 * fills the numbers and tables, once during static initialisation and again at each later reset.
 * SetMainlandEdition then overwrites a few of them, so it has to run after a reset, which would
 * otherwise undo it. The map, lock and tutorial data are plain tables keyed by level, and
 * GetMapPart and isLastLevelInMapPart read the same chapter boundaries.
 */
#include "level/WGameSettings.h"

#include <cstdint>

#include "app/AppIdentity.h"
#include "backend/SalesData.h"
#include "core/RandomGenerator.h"
#include "engine/Application.h"

namespace tamrik {

const std::vector<std::string> WGameSettings::FakePlayerNames = {
    "Oliver", "Emma",   "Jack",    "Sophie",  "Harry",   "Chloe",  "George",  "Grace",  "Thomas",  "Lucy",
    "James",  "Hannah", "William", "Ella",    "Daniel",  "Amelia", "Samuel",  "Isla",   "Joseph",  "Ruby",
    "Henry",  "Alice",  "Charlie", "Megan",   "Ethan",   "Lily",   "Lucas",   "Emily",  "Noah",    "Olivia",
    "Adam",   "Holly",  "Ryan",    "Zoe",     "Lewis",   "Molly",  "Max",     "Evie",   "Oscar",   "Freya",
    "Leo",    "Poppy",  "Arthur",  "Daisy",   "Finn",    "Rosie",  "Alfie",   "Jessica", "Edward", "Anna",
    "Peter",  "Laura",  "Simon",   "Rachel",  "David",   "Sarah",  "Michael", "Kate",   "Robert",  "Julia",
};

// Its constructor runs ResetStatics before main. The containers it fills are inline members
// defined in the header, ahead of s_init, so they are already constructed when it runs; s_init has
// to stay after them.
struct WGameSettings::StaticsInit {
    StaticsInit() { ResetStatics(); }
};
WGameSettings::StaticsInit WGameSettings::s_init;

namespace {

// The cast checks nothing, so a number without a matching WBallType value would pass through
// silently.
std::vector<WBallType> Balls(std::initializer_list<int> values) {
    std::vector<WBallType> out;
    for (int v : values) out.push_back(static_cast<WBallType>(v));
    return out;
}
}  // namespace

void WGameSettings::ResetStatics() {
    updateNamePatch = false;
    isAvailableForSupport = true;
    isMainland = false;
    timeToNextWatchReviveVideo = 2700;
    timeToNextWatchAddLivesVideo = 600;
    maxAddLivesByVideoNumber = 10;
    maxReviveByVideoNumber = 30;
    MaxReviveByVideoTimesInOneLevel = 1;
    maxNoVideoNumber = 30;
    openGameFinishAdLevel = 6;
    FreeRewindLevel = 10;
    SlowInPathPercentage = 90;
    maxCanRewardLifeInboxCount = 6;
    timeToShowRateDialog = 10800;
    maxNumberToShowRateDialog = 2;
    timeToShowFullAdsAtEndGame = 300;
    BoosterStartRocketUnlockLevel = 7;
    BoosterStartBombUnlockLevel = 7;
    WeelyVipUnlockLevel = 22;

    // Every multiple of 20 from 0 to 2700, then one long last chapter up to 4000.
    mapLevelParts.clear();
    // The index is the chapter number that GetMapPart returns: 20 is at 1, 2700 at 135 and 4000 at
    // 136. Values must stay ascending, and without the clear a second reset would append the table
    // again.
    for (int v = 0; v <= 2700; v += 20) mapLevelParts.push_back(v);
    mapLevelParts.push_back(4000);

    // Level 2: 4, 4, then four times (4, 5, 5, 5, 4, 4), then 4, 4, 4.
    std::vector<int> level2 = {4, 4};
    // Gives 2 + 4 * 6 + 3 = 29 balls.
    for (int i = 0; i < 4; ++i) level2.insert(level2.end(), {4, 5, 5, 5, 4, 4});
    level2.insert(level2.end(), {4, 4, 4});
    predefinedFirstEnteringBalls.clear();
    predefinedFirstEnteringBalls[1] = {Balls({5, 1, 4, 4, 1})};
    // Creates the list of the first path, still empty; the loop below indexes [0] and needs it to
    // exist.
    predefinedFirstEnteringBalls[2] = {std::vector<WBallType>()};
    for (int v : level2) predefinedFirstEnteringBalls[2][0].push_back(static_cast<WBallType>(v));
    predefinedFirstEnteringBalls[5] = {Balls({1, 1, 3, 3, 3})};
    predefinedFirstEnteringBalls[3] = {Balls({2, 2, 2, 2, 1001})};
    predefinedFirstEnteringBalls[13] = {Balls({2, 605, 2, 2, 2})};
    predefinedFirstEnteringBalls[17] = {Balls({6, 6, 6, 5, 5, 6, 6, 5, 5, 5, 5, 6, 6, 5, 5, 4, 4, 5, 5, 604, 5, 5})};
    predefinedFirstEnteringBalls[20] = {Balls({2, 2, 2, 2, 2, 2})};
    predefinedFirstEnteringBalls[31] = {Balls({1, 4, 4, 1, 1, 4, 4, 5, 5, 4, 4, 2, 1, 1, 2, 2, 4, 5, 2})};
    predefinedFirstEnteringBalls[34] = {Balls({1, 1, 4, 4, 1, 5, 5, 4, 4, 2, 1, 1, 2, 2, 4, 5, 1, 1, 2})};
    predefinedFirstEnteringBalls[51] = {Balls({1, 1, 2, 2, 4, 4, 1, 1, 6, 6, 2, 651, 1, 651})};
    predefinedFirstEnteringBalls[241] = {Balls({1, 1, 1003})};
    predefinedFirstEnteringBalls[701] = {Balls({1, 1, 1004})};

    // Level 51 has fixed entering balls but no entry here, so the two tables do not share all
    // their keys.
    predefinedFirstShooterBalls = {
        {1, Balls({4})},  {2, Balls({2, 4, 5})}, {5, Balls({1, 3})}, {3, Balls({2})},   {13, Balls({2})}, {17, Balls({5})},
        {20, Balls({2, 2})}, {31, Balls({1})},   {34, Balls({1})},   {241, Balls({1})}, {701, Balls({1})},
    };

    // The keys are text, so the map iterates "1.5", "10", "2", not by gap size; look values up by
    // key.
    gapValuesAndSize = {
        {"1.5", 10020}, {"2", 8220}, {"3", 7020}, {"4", 5820}, {"5", 4620},
        {"6", 3420},    {"7", 2220}, {"8", 1020}, {"9", 120},  {"10", 100},
    };

    tutorialLevels = {
        {1, {"tutorial_aim"}},
        {2, {"tutorial_switch"}},
        {3, {"tutorial_dragonfly"}},
        {5, {"tutorial_frozen"}},
        {9, {"tutorial_thunderbolt1", "tutorial_thunderbolt2"}},
        {13, {"tutorial_pearl"}},
        {17, {"tutorial_skull"}},
        {19, {"tutorial_shockwave1", "tutorial_shockwave2"}},
        {20, {"tutorial_gap"}},
        {29, {"tutorial_superstorm1", "tutorial_superstorm2"}},
        {31, {"tutorial_colorbomb"}},
        {34, {"tutorial_fireball"}},
        {51, {"tutorial_mines"}},
        {83, {"tutorial_shooterswap"}},
        {241, {"tutorial_gemball"}},
        {701, {"tutorial_lavaball"}},
    };

    positionOfDeadBalls = {1000.0f, 1000.0f, 1000.0f};
    powerUpReverse = 6.0f;
    powerUpSlow = 6.0f;
    powerUpStop = 6.0f;
    strikeBonus = {{5, 500, "great"}, {10, 1000, "amazing"}, {15, 5000, "incredible"}};
}

// Changes just the values listed here, on top of ResetStatics. IsItemLocked reads the two start
// booster levels, so it follows the switch at once. The VIP level of 100000 lies far above
// maxLevel (2340), so no level in the game reaches it.
void WGameSettings::SetMainlandEdition() {
    isMainland = true;
    SalesData::Build(true);
    BoosterStartRocketUnlockLevel = 21;
    BoosterStartBombUnlockLevel = 21;
    WeelyVipUnlockLevel = 100000;
    openGameFinishAdLevel = 3;
}

int WGameSettings::GetMapPart(int level) {
    const int count = static_cast<int>(mapLevelParts.size());
    if (count < 2) return 1;
    int i = count - 1;
    // Walks down from the last chapter while the boundary below is not under the level. Level 25
    // stops at i = 2, as 20 < 25 <= 40; level 20 goes on to 1, because a boundary belongs to the
    // chapter it closes.
    while (mapLevelParts[i - 1] >= level) {
        if (i - 1 == 0) return 1;
        --i;
    }
    return i;
}

bool WGameSettings::isLastLevelInMapPart(int level) {
    // Starts at 1 because the leading 0 is a lower bound and closes no chapter.
    for (size_t i = 1; i < mapLevelParts.size(); ++i)
        if (mapLevelParts[i] == level) return true;
    return false;
}

bool WGameSettings::IsItemLocked(InventoryItemType item, int level) {
    switch (item) {
        // Same threshold as "level < 9", so level 9 is the first with the item.
        case InventoryItemType::ZorbelBall: return level <= 8;
        case InventoryItemType::ZorbelFire: return level < 19;
        case InventoryItemType::ZorbelTwister: return level < 29;
        case InventoryItemType::StartBomb: return level < BoosterStartBombUnlockLevel;
        case InventoryItemType::StartRocket: return level < BoosterStartRocketUnlockLevel;
        default: return false;
    }
}

std::string WGameSettings::GetDefaultName(bool player) { return player ? "Player" : "Zorbler"; }

int WGameSettings::ParseVersionNo(const std::string& version) { return AppIdentity::ParseVersionNo(version); }
int WGameSettings::GetVersionNo() { return AppIdentity::VersionNo(); }
std::string WGameSettings::GetDeviceId() { return AppIdentity::DeviceId(); }

float WGameSettings::orthographicSizeWidePortrait() {
    const int h = engine::Screen::height();
    // The casts avoid integer division, which would give 0 for a portrait screen: 1080 by 1920
    // gives 0.5625 * 3.84 = 2.16. A height of 0 gives 0 instead of dividing by it.
    const float aspect = h != 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 0.0f;
    return aspect * 3.84f;
}

}  // namespace tamrik
