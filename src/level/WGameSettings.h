// The game's fixed numbers: scene names, unlock levels, chain speeds, advert and revive
// limits, the chapter table of the map, the balls that open the tutorial levels, the gap and
// strike bonus tables, tutorial pages and camera sizes, with a few queries over them.
// Constants are compile-time; the statics are set once and only the edition switch at
// start-up changes them (ResetStatics puts them back for tests).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/InventoryItemType.h"
#include "engine/Math.h"
#include "level/WBallType.h"
#include "engine/StaticState.h"

namespace tamrik {

class WGameSettings {
public:
    static constexpr float DesiredWidth = 7.2f;
    static constexpr int maxLevel = 2340;
    static constexpr int maxMapId = 117;
    static constexpr int maxMabBackground = 5;
    static constexpr int gameDialogZOrder = -10;
    static constexpr float lengthOfOneStepInPath = 0.001f;
    static constexpr int LeaderboardUnlockLevel = 1;
    static constexpr int CakraUnlockLevel = 6;
    static constexpr int BoosterZorbelBallUnlockLevel = 9;
    static constexpr int BoosterZorbelFireUnlockLevel = 19;
    static constexpr int BoosterZorbelTwisterUnlockLevel = 29;
    static constexpr int BoosterPreLevelUnlockLevel = 7;
    static constexpr int MapDisplayStarChestOpenTutorialLevel = 18;
    static constexpr int MapUnlockStarChestStarLevel = 2;
    static constexpr int MapUnlockDisplayFreeCoinsLevel = 5;
    static constexpr int MapTreasureUnlockLevel = 8;
    static constexpr int FortuneWheelTutorialLevel = 20;
    static constexpr int DailyChallengeUnlockLevel = 24;
    static constexpr int MapUnlockDisplayDailyBonusLevel = 26;
    static constexpr int MapTreasureTotalLevelCount = 10;
    static constexpr int InGameBoosterIndexZorbelBall = 1;
    static constexpr int InGameBoosterIndexZorbelFire = 2;
    static constexpr int InGameBoosterIndexTwister = 3;
    static constexpr const char* InitialScene = "InitialScene";
    static constexpr const char* StartScene = "StartScene";
    static constexpr const char* GameScene = "GameScene";
    static constexpr const char* MapScene = "MapScene";
    static constexpr const char* EmptyScene = "EmptyScene";
    static constexpr const char* powerUpReverseKey = "reverse";
    static constexpr const char* powerUpSlowKey = "slow";
    static constexpr const char* powerUpStopKey = "stop";
    static constexpr const char* powerUpTimeKey = "plus5";
    static constexpr const char* DefaultNickName = "Player";
    static constexpr const char* DefaultLeaderboard = "Player";
    static constexpr const char* CakraFireBomb = "CakraFireBomb";
    static constexpr const char* VeryFrontLayer = "LoadingScreen";
    static constexpr float RewindTimeInTimedLevel = 20.0f;
    static constexpr float ThunderAngle = 10.0f;
    static constexpr float LightningWidth = 4.0f;
    static constexpr float StopTimeBooster1 = 1.5f;
    static constexpr float StopTimeBooster2 = 1.0f;
    static constexpr float PowerUpPlus5Time = 5.0f;
    static constexpr bool isExceptionOn = true;
    // Chain speeds in path steps per fixed tick, used when a level's path speed is 0.
    static constexpr int ForwardSpeedDefault = 30;
    static constexpr int BackwardSpeedDefault = -45;
    static constexpr int SlowSpeedDefault = 15;
    static constexpr int RewindSpeedDefault = -160;
    static constexpr int StartGameSpeedDefault = 500;
    static constexpr int SpeedUpSpeedDefault = 500;
    static constexpr int EndGameSpeedDefault = 375;
    static constexpr int NoComboIncreaseDefault = 20;
    static constexpr int ComboBackwardDecreaseSpeedDefault = 20;
    static constexpr int ComboBackwardMinSpeedDefault = -275;
    static constexpr float TimeToWaitAfterNoCombo = 0.0f;
    static constexpr float speedOfFlyingFireFly = 0.15f;
    static constexpr float speedOfFlyingDesmong = 5.0f;
    static constexpr int defaultFlowerPoints = 500;
    static constexpr int amountOfStarsForReward = 15;
    static constexpr float aspectRatioMin = 1.34f;
    static constexpr float aspectRatioCamera = 4.6f;
    static constexpr float orthographicSize169Landscape = 3.84f;
    static constexpr float orthographicSize169Portrait = 6.8266664f;
    static constexpr float orthographicSize43Landscape = 5.12f;
    static constexpr float orthographicSize43Portrait = 6.8266664f;

    struct StrikeBonus {
        int count = 0;
        int bonusPoints = 0;
        std::string label;  // text key of the label shown
    };

    // Every value below is set by ResetStatics() in WGameSettings.cpp, its one home (at start
    // and at every reset of the game's state).
    static inline bool updateNamePatch{};
    static inline bool isAvailableForSupport{};
    static inline bool isMainland{};
    static inline int timeToNextWatchReviveVideo{};
    static inline int timeToNextWatchAddLivesVideo{};
    static inline int maxAddLivesByVideoNumber{};
    static inline int maxReviveByVideoNumber{};
    static inline int MaxReviveByVideoTimesInOneLevel{};
    static inline int maxNoVideoNumber{};
    static inline int openGameFinishAdLevel{};
    static inline int FreeRewindLevel{};
    static inline int SlowInPathPercentage{};
    static inline int maxCanRewardLifeInboxCount{};
    static inline int timeToShowRateDialog{};
    static inline int maxNumberToShowRateDialog{};
    static inline int timeToShowFullAdsAtEndGame{};
    static inline int BoosterStartRocketUnlockLevel{};
    static inline int BoosterStartBombUnlockLevel{};
    static inline int WeelyVipUnlockLevel{};
    static const std::vector<std::string> FakePlayerNames;
    // Chapter boundaries: chapter c holds the levels after mapLevelParts[c - 1] up to mapLevelParts[c].
    static inline std::vector<int> mapLevelParts;
    // Level -> the fixed first balls of each of its paths.
    static inline std::map<int, std::vector<std::vector<WBallType>>> predefinedFirstEnteringBalls;
    // Level -> the shooter's fixed first balls.
    static inline std::map<int, std::vector<WBallType>> predefinedFirstShooterBalls;
    // Gap size key ("1.5", "2", ... "10") -> bonus points.
    static inline std::map<std::string, int> gapValuesAndSize;
    // Level -> the tutorial page keys shown in it, in order.
    static inline std::map<int, std::vector<std::string>> tutorialLevels;
    static inline engine::Vector3 positionOfDeadBalls{};
    static inline float powerUpReverse{};
    static inline float powerUpSlow{};
    static inline float powerUpStop{};
    static inline std::vector<StrikeBonus> strikeBonus;

    // Puts every static back to its first value.
    static void ResetStatics();
    // The mainland edition's start-up switch: later unlocks of the start boosters and the
    // weekly VIP offer, and an earlier end-of-level advert.
    static void SetMainlandEdition();

    // The chapter of a level: 1 for level 20 and below (0 and negatives too), 117 for 2340,
    // 136 for every level above 2700.
    static int GetMapPart(int level);
    // The level is the last of a chapter (20, 40, ..., 2700, 4000).
    static bool isLastLevelInMapPart(int level);
    // Whether an item is still locked for a player whose highest won level is `level`.
    static bool IsItemLocked(InventoryItemType item, int level);
    static std::string GetDefaultName(bool player);
    // The application's version text without its dots as a number (1.2.10 gives 1210), or -1.
    static int GetVersionNo();
    static int ParseVersionNo(const std::string& version);
    // The device id, "|", and a new GUID: a different value on every call.
    static std::string GetDeviceId();
    // The screen's aspect ratio times the 16:9 landscape half height.
    static float orthographicSizeWidePortrait();

private:
    struct StaticsInit;
    static StaticsInit s_init;
};

TAMRIK_RESET_STATICS(WGameSettings);

}  // namespace tamrik
