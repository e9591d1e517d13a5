// The parameters of one level as its level file holds them: ball counts and timing, path and
// shot speeds, colours, special-ball rates, the power-up schedule, timers and boss settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/WBallType.h"

namespace tamrik {

// Power-up schedule by key ("reverse", "slow", "stop", "plus5"): [minimum interval s,
// maximum interval s, duration s]. Kept in file order.
using PowerUpMap = nlohmann::ordered_map<std::string, std::vector<float>>;

class WLevel {
public:
    int levelIndex = 0;
    int pathIndex = 0;
    int backgroundIndex = 0;
    int addonIndex = 0;
    int numberOfBallOnStartInit = 0;
    int timeForInsertingBalls = 0;
    int speedOfBallShot = 0;
    int numberOfMoves = 0;
    std::optional<std::vector<WBallType>> typeOfballs;
    std::optional<std::vector<int>> randomesFactorForBallsInPath;
    std::optional<PowerUpMap> powerUpArray;
    float timeToCompleteLevel = 0.0f;
    float chakraSpeedIncrease = 0.0f;
    int speedOfBallInPath = 0;
    std::optional<std::vector<float>> freezeAveragePercents;
    int dragonflyToCollect = 0;
    float fireflyAverageShow = 0.0f;
    float mineAverageShow = 0.0f;
    float skullAverageShow = 0.0f;
    float gummyAverageShow = 0.0f;
    float pearlAverageShow = 0.0f;
    std::optional<std::vector<float>> flowerAppearanceTimeInLevel;
    int specialArenaItemCount = 0;
    int vaduvorJumpTime = 0;
    std::optional<std::vector<int>> vaduvorHealth;
    std::optional<std::vector<bool>> vaduvorPositionUsed;
    bool vaduvorJumpOnEveryHit = false;
    float percentageForStartingSpeedUp = 0.0f;
    float percentageForEndingSpeedUp = 0.0f;
    float SnowBallHoleAverage = 0.0f;
    int SnowBallHoleLevel = 0;
    float GummyHoleAverage = 0.0f;
    float SwapColorAverageChange = 0.0f;
    float SwapColorBallPercentage = 0.0f;
    int levelDifficulty = 0;
    int stoneCount = 0;
    int gemCount = 0;
    int lavaCount = 0;
    // A count of firework balls, despite the name.
    float fireworkPercent = 0.0f;
    int startBombCount = 0;
    int startRocketCount = 0;

    // Reads the level file of a level for play. None, with a logged error naming the file,
    // when the file is missing, does not fit the record, or cannot be played (fewer than two
    // colours, or a run-length list the colour runs cannot be built from). A value outside its
    // playable range is logged with the file and key and played at its default.
    static std::optional<WLevel> LoadLevel(int level);

    // Speed-up percentages left at 0 in the file play as 15.
    static void FixSpeedUpParams(WLevel& level);

    // The record read from a level file's text; throws on text that does not fit. The path
    // speed alone is taken leniently: a value that is not a whole number plays the default
    // speeds (0), with a line in `mended` saying so.
    static WLevel FromJsonText(const std::string& text, std::vector<std::string>* mended = nullptr);
    static WLevel FromJson(const nlohmann::ordered_json& obj, std::vector<std::string>* mended = nullptr);
    // Every key in file order; lists without a value are written as null.
    nlohmann::ordered_json ToJson() const;

    // Why the level cannot be played, or empty when it can.
    std::string PlayabilityProblem() const;

    // Puts every value outside the range the game can play back to its default (a list that
    // does not fit is left out), one line per value naming the key and what was used instead.
    // A negative path speed plays the default speeds; a fast one is capped only by the loader
    // (at 23, after the balancing and the league have moved it).
    std::vector<std::string> MendOutOfRangeValues();
};

}  // namespace tamrik
