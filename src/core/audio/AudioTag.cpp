/*
 * Turns audio tag numbers into text and tells whether a number belongs to a known tag. Both public
 * functions go through one lookup, a binary search over a constant table ordered by value, so a
 * tag's name and its being defined cannot disagree. The table is fixed at compile time and never
 * changes, so lookups need no setup and no locking.
 */
#include "core/audio/AudioTag.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tamrik {

namespace {

// One row of the table: a tag's number and the text reported for it. A new row has to go in at its
// place by value, because the search relies on ascending order and could miss rows if one stood
// out of turn. Each value should appear once: of two equal values only the first row would be
// found.
struct TagName {
    int32_t value;
    const char* name;
};

// In value order, for the binary search below.
constexpr TagName kTagNames[] = {
    {7, "ChestCardFly"}, {8, "ChestCardLand"}, {9, "ChestCardTurn"}, {10, "ChestFly"},
    {11, "ClassicExplode"}, {12, "ComboBombBomb"}, {13, "ComboDiscoDisco"}, {14, "ComboMerge"},
    {15, "ComboRocketBombExplode"}, {16, "ComboRocketBombSpin"}, {17, "ComboRocketRocket"}, {18, "Duck"},
    {19, "EasterEggExplode"}, {20, "EasterEggTransform"}, {21, "FireworkExplode1"}, {22, "FireworkExplode2"},
    {23, "FireworkUp1"}, {24, "FireworkUp2"}, {25, "GoalBannerIn"}, {26, "GoalBannerOut"},
    {27, "InvalidTap"}, {28, "ItemBalloon"}, {29, "ItemBalloonGenerator2"}, {30, "ItemBalloonGenerator1"},
    {31, "ItemBillboard1"}, {32, "ItemBillboard2"}, {33, "ItemBubble"}, {34, "ItemBubblePlace"},
    {35, "ItemCan1"}, {36, "ItemCan2"}, {37, "ItemCan3"}, {38, "ItemCanClear"}, {39, "ItemCrate1"},
    {40, "ItemCrate23"}, {41, "ItemDiamond1"}, {42, "ItemDiamond2"}, {43, "ItemFish"}, {44, "ItemFrame"},
    {45, "ItemGiantDuck"}, {46, "ItemGiantPinata_1_2"}, {47, "ItemGiantPinata_3"}, {48, "ItemHoney1"},
    {49, "ItemHoney2"}, {50, "ItemJelly1"}, {51, "ItemJelly2"}, {52, "ItemLightbulb1"},
    {53, "ItemLightbulb2"}, {54, "ItemMagichat"}, {55, "ItemMetalCrate"}, {56, "ItemOyster1"},
    {57, "ItemOyster2"}, {58, "ItemPinata"}, {59, "ItemSoap1"}, {60, "ItemSoda1"}, {61, "ItemSpecialBomb"},
    {62, "ItemSpecialCreate"}, {63, "ItemSpecialDiscoExplode"}, {64, "ItemSpecialDiscoRay"},
    {65, "ItemSpecialRocket"}, {66, "ItemWaterMelon1"}, {67, "ItemWaterMelon2"}, {68, "None"},
    {69, "RemainingPlace"}, {70, "RemainingThrow"}, {71, "StarChestOpen1"}, {72, "StarChestOpen2"},
    {73, "StarChestOpen3"}, {74, "UiBuyBooster"}, {75, "UiClick"}, {76, "UiClose"}, {77, "UiCoinCollect"},
    {78, "UiEpisodeUnlockCelebration"}, {79, "UiEpisodeUnlockLand"}, {80, "UiGameplayStar1"},
    {81, "UiGameplayStar2"}, {82, "UiGameplayStar3"}, {83, "UiGoalComplete"}, {84, "UiLevelUnlock"},
    {85, "UiLifeFill"}, {86, "UiPopupStar1"}, {87, "UiPopupStar2"}, {88, "UiPopupStar3"},
    {89, "ItemZorbler1"}, {90, "ItemZorbler2"}, {91, "ItemMole1"}, {92, "ItemMole2"},
    {93, "SpecialItemPlace"}, {94, "CrownInfoDialogFill"}, {95, "CrownInfoDialogParticle"},
    {96, "CrownEgoDialog"}, {114, "DailyBonusCardFly"}, {115, "DailyBonusCardTurn"},
    {116, "DailyBonusCardLand"}, {117, "UiLifeCollect"}, {125, "LevelWinCoinReward"},
    {126, "ChestCardCountIncrease"}, {135, "CoconutTransform"}, {136, "CoconutExplode"}, {137, "IvyExplode"},
    {138, "FireworksTransform"}, {139, "FireworksFly"}, {140, "FireworksHit"}, {141, "VaseTransform"},
    {142, "VaseExplode"}, {143, "GapBonusScore"}, {144, "FireflyDestory"}, {145, "FireflyRelease"},
    {146, "ZorbelBall"}, {147, "ZorbelFire"}, {148, "Twitster"}, {149, "StartBomb"}, {150, "StartRocket"},
    {151, "BallRollIn"}, {152, "Combo1"}, {153, "Combo2"}, {154, "Combo3"}, {155, "Combo4"},
    {156, "DragonflyDetach"}, {157, "DragonflyRoolLoop"}, {158, "DragonflyEndLevel"},
    {159, "ColorBombExplode"}, {160, "CakraExplode"}, {161, "CakraCharged"}, {162, "CakraBllObtain"},
    {163, "SkullBallExplode"}, {164, "TimeEndLevel"}, {165, "BallRelease"}, {166, "FrozenBallBroken"},
    {167, "ShooterLanding"}, {168, "ShooterJump"}, {169, "BallInPath"}, {170, "BallHitInPath"},
    {171, "DragonflyRelease"}, {172, "FlowerAppear"}, {173, "FlowerHit"}, {174, "RewersePowerup"},
    {175, "SlowPowerup"}, {176, "StopPowerup"}, {177, "BallRollInStop"}, {178, "FlySnowFrozen"},
    {179, "PearBallExplode"}, {180, "DragonflyDragAllBallsToHole"}, {181, "FlowerScore"}, {182, "Strike"},
    {183, "FireballExplode"}, {184, "LevelSucceed"}, {185, "MineBallExplode"}, {186, "GummyBallExplode"},
    {187, "ShooterSwapBalls"}, {188, "VaduvorHit"}, {189, "VaduvorLose"}, {190, "VaduvorWink"},
    {191, "VaduvorTPin"}, {192, "VaduvorTPout"}, {1000, "LevelUnlockClip"}, {1001, "ButtonClickClip"},
    {1002, "CollectHit"}, {1003, "CrownWarning"}, {1004, "CrownShine"}, {1005, "TournamentStarApppear"},
    {1006, "TournamentStarMoveCenter"}, {1007, "TournamentStarHitCup"}, {1008, "TournamentStarMoveCup"},
    {1009, "ItemSwapperPiggyClip"}, {1010, "LevelCompleteStar1"}, {1011, "StarChestCardLand"},
    {1012, "CrownProgressFill"}, {1013, "LeagueClaimSuccess"}, {1014, "LeagueGoldCollect"},
    {1015, "PurchaseMoney"}, {1016, "StingerFailClip"}, {1017, "CheerClip"}, {1018, "GoalSlideDownClip"},
    {1019, "GoalSlideUpClip"}, {1020, "TournamentTrophyCoins"}, {1021, "TournamentTrophyHit"},
    {1022, "TournamentTrophyExit"}, {1023, "TournamentTrophyEnter"}, {1024, "TournamentBoosterRewardIn"},
    {1025, "TournamentBoosterRewardOut"}, {1026, "ButtonCloseClip"}, {1027, "LevelFailSlideClip"},
    {1028, "LevelCompleteStar2"}, {1029, "LevelCompleteStar3"}, {1030, "LevelCompleteDialogClip"},
    {1031, "PurchaseBooster"}, {1032, "TreasureChestLand"}, {1033, "StarChestOpen"},
    {1034, "StarChestCardFly"}, {1035, "ItemMetalLegoClip"}, {1036, "StarChestImpact"},
    {1037, "LifeFillClip"}, {1038, "LifeChallengeHearthLanding"}, {1040, "LeagueUnlock"},
    {1041, "LeagueLevelComplete"}, {1042, "WheelSpinWon"},
};

// Returns the row for a value, or null when there is none. The row lies in the constant table, so
// the pointer stays valid for the whole run and the caller frees nothing.
const TagName* FindTag(int32_t value) {
    // Gives the first row whose value is not below the one sought, which is not yet a match. For
    // 100 it stops at the row for 114, for 5 at the row for 7, and for 2000 it runs to the end.
    auto it = std::lower_bound(std::begin(kTagNames), std::end(kTagNames), value,
                               [](const TagName& t, int32_t v) { return t.value < v; });
    // The end has to be tested first, since there is no row to read there. The comparison then
    // rejects numbers that fall into a gap, such as 100 or 1039.
    if (it == std::end(kTagNames) || it->value != value) return nullptr;
    return &*it;
}

}  // namespace

// Does not fail on a number without a row: 75 gives "UiClick", while 1039 gives "1039". The result
// is a string of its own, independent of the table.
std::string AudioTagName(AudioTag tag) {
    const int32_t value = static_cast<int32_t>(tag);
    if (const TagName* t = FindTag(value)) return t->name;
    // The plain number keeps an unlisted tag recognizable in the text.
    return std::to_string(value);
}

// Takes the raw number, so a value can be tested before it is cast to a tag. Comparing against a
// lowest and highest value would not do, because the numbering has gaps, for example from 97 to
// 113. The value 68, listed as "None", counts as defined.
bool IsDefinedAudioTag(int32_t value) { return FindTag(value) != nullptr; }

}  // namespace tamrik
