#include "level/WLevel.h"

#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/JsonFields.h"
#include "level/LevelFiles.h"

namespace tamrik {

using namespace json_fields;

namespace {
constexpr float kDefaultSpeedUpPercentage = 15.0f;

std::optional<std::vector<WBallType>> ReadBallTypes(const nlohmann::ordered_json& obj, const char* key) {
    std::optional<std::vector<int>> raw;
    ReadOptionalArray(obj, key, raw);
    if (!raw) return std::nullopt;
    std::vector<WBallType> out;
    out.reserve(raw->size());
    for (int v : *raw) out.push_back(static_cast<WBallType>(v));
    return out;
}

std::optional<PowerUpMap> ReadPowerUps(const nlohmann::ordered_json& obj, const char* key) {
    const nlohmann::ordered_json* v = Find(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_object()) throw JsonFieldError(std::string("\"") + key + "\" must be an object");
    PowerUpMap map;
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (!it.value().is_array()) throw JsonFieldError(std::string("\"") + key + "." + it.key() + "\" must be an array");
        std::vector<float> values;
        for (const auto& n : it.value()) {
            if (!n.is_number()) throw JsonFieldError(std::string("\"") + key + "." + it.key() + "\" must hold numbers");
            values.push_back(static_cast<float>(n.get<double>()));
        }
        map[it.key()] = std::move(values);
    }
    return map;
}

template <typename T>
nlohmann::ordered_json OptionalList(const std::optional<std::vector<T>>& v) {
    if (!v) return nullptr;
    return *v;
}

nlohmann::ordered_json OptionalFloats(const std::optional<std::vector<float>>& v) {
    if (!v) return nullptr;
    return Floats(*v);
}
}  // namespace

WLevel WLevel::FromJsonText(const std::string& text) { return FromJson(nlohmann::ordered_json::parse(text)); }

WLevel WLevel::FromJson(const nlohmann::ordered_json& obj) {
    RequireObject(obj, "a level file");
    WLevel l;
    Read(obj, "levelIndex", l.levelIndex);
    Read(obj, "pathIndex", l.pathIndex);
    Read(obj, "backgroundIndex", l.backgroundIndex);
    Read(obj, "addonIndex", l.addonIndex);
    Read(obj, "numberOfBallOnStartInit", l.numberOfBallOnStartInit);
    Read(obj, "timeForInsertingBalls", l.timeForInsertingBalls);
    Read(obj, "speedOfBallShot", l.speedOfBallShot);
    Read(obj, "numberOfMoves", l.numberOfMoves);
    l.typeOfballs = ReadBallTypes(obj, "typeOfballs");
    ReadOptionalArray(obj, "randomesFactorForBallsInPath", l.randomesFactorForBallsInPath);
    l.powerUpArray = ReadPowerUps(obj, "powerUpArray");
    Read(obj, "timeToCompleteLevel", l.timeToCompleteLevel);
    Read(obj, "chakraSpeedIncrease", l.chakraSpeedIncrease);
    Read(obj, "speedOfBallInPath", l.speedOfBallInPath);
    ReadOptionalArray(obj, "freezeAveragePercents", l.freezeAveragePercents);
    Read(obj, "dragonflyToCollect", l.dragonflyToCollect);
    Read(obj, "fireflyAverageShow", l.fireflyAverageShow);
    Read(obj, "mineAverageShow", l.mineAverageShow);
    Read(obj, "skullAverageShow", l.skullAverageShow);
    Read(obj, "gummyAverageShow", l.gummyAverageShow);
    Read(obj, "pearlAverageShow", l.pearlAverageShow);
    ReadOptionalArray(obj, "flowerAppearanceTimeInLevel", l.flowerAppearanceTimeInLevel);
    Read(obj, "specialArenaItemCount", l.specialArenaItemCount);
    Read(obj, "vaduvorJumpTime", l.vaduvorJumpTime);
    ReadOptionalArray(obj, "vaduvorHealth", l.vaduvorHealth);
    ReadOptionalArray(obj, "vaduvorPositionUsed", l.vaduvorPositionUsed);
    Read(obj, "vaduvorJumpOnEveryHit", l.vaduvorJumpOnEveryHit);
    Read(obj, "percentageForStartingSpeedUp", l.percentageForStartingSpeedUp);
    Read(obj, "percentageForEndingSpeedUp", l.percentageForEndingSpeedUp);
    Read(obj, "SnowBallHoleAverage", l.SnowBallHoleAverage);
    Read(obj, "SnowBallHoleLevel", l.SnowBallHoleLevel);
    Read(obj, "GummyHoleAverage", l.GummyHoleAverage);
    Read(obj, "SwapColorAverageChange", l.SwapColorAverageChange);
    Read(obj, "SwapColorBallPercentage", l.SwapColorBallPercentage);
    Read(obj, "levelDifficulty", l.levelDifficulty);
    Read(obj, "stoneCount", l.stoneCount);
    Read(obj, "gemCount", l.gemCount);
    Read(obj, "lavaCount", l.lavaCount);
    Read(obj, "fireworkPercent", l.fireworkPercent);
    Read(obj, "startBombCount", l.startBombCount);
    Read(obj, "startRocketCount", l.startRocketCount);
    return l;
}

nlohmann::ordered_json WLevel::ToJson() const {
    nlohmann::ordered_json j;
    j["levelIndex"] = levelIndex;
    j["pathIndex"] = pathIndex;
    j["backgroundIndex"] = backgroundIndex;
    j["addonIndex"] = addonIndex;
    j["numberOfBallOnStartInit"] = numberOfBallOnStartInit;
    j["timeForInsertingBalls"] = timeForInsertingBalls;
    j["speedOfBallShot"] = speedOfBallShot;
    j["numberOfMoves"] = numberOfMoves;
    if (typeOfballs) {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (WBallType t : *typeOfballs) a.push_back(ToInt(t));
        j["typeOfballs"] = a;
    } else {
        j["typeOfballs"] = nullptr;
    }
    j["randomesFactorForBallsInPath"] = OptionalList(randomesFactorForBallsInPath);
    if (powerUpArray) {
        nlohmann::ordered_json m = nlohmann::ordered_json::object();
        for (const auto& [key, values] : *powerUpArray) m[key] = Floats(values);
        j["powerUpArray"] = m;
    } else {
        j["powerUpArray"] = nullptr;
    }
    j["timeToCompleteLevel"] = Float(timeToCompleteLevel);
    j["chakraSpeedIncrease"] = Float(chakraSpeedIncrease);
    j["speedOfBallInPath"] = speedOfBallInPath;
    j["freezeAveragePercents"] = OptionalFloats(freezeAveragePercents);
    j["dragonflyToCollect"] = dragonflyToCollect;
    j["fireflyAverageShow"] = Float(fireflyAverageShow);
    j["mineAverageShow"] = Float(mineAverageShow);
    j["skullAverageShow"] = Float(skullAverageShow);
    j["gummyAverageShow"] = Float(gummyAverageShow);
    j["pearlAverageShow"] = Float(pearlAverageShow);
    j["flowerAppearanceTimeInLevel"] = OptionalFloats(flowerAppearanceTimeInLevel);
    j["specialArenaItemCount"] = specialArenaItemCount;
    j["vaduvorJumpTime"] = vaduvorJumpTime;
    j["vaduvorHealth"] = OptionalList(vaduvorHealth);
    j["vaduvorPositionUsed"] = OptionalList(vaduvorPositionUsed);
    j["vaduvorJumpOnEveryHit"] = vaduvorJumpOnEveryHit;
    j["percentageForStartingSpeedUp"] = Float(percentageForStartingSpeedUp);
    j["percentageForEndingSpeedUp"] = Float(percentageForEndingSpeedUp);
    j["SnowBallHoleAverage"] = Float(SnowBallHoleAverage);
    j["SnowBallHoleLevel"] = SnowBallHoleLevel;
    j["GummyHoleAverage"] = Float(GummyHoleAverage);
    j["SwapColorAverageChange"] = Float(SwapColorAverageChange);
    j["SwapColorBallPercentage"] = Float(SwapColorBallPercentage);
    j["levelDifficulty"] = levelDifficulty;
    j["stoneCount"] = stoneCount;
    j["gemCount"] = gemCount;
    j["lavaCount"] = lavaCount;
    j["fireworkPercent"] = Float(fireworkPercent);
    j["startBombCount"] = startBombCount;
    j["startRocketCount"] = startRocketCount;
    return j;
}

std::string WLevel::PlayabilityProblem() const {
    int colours = 0;
    if (typeOfballs) {
        for (WBallType t : *typeOfballs) {
            if (ToInt(t) < 1 || ToInt(t) > 6) return "typeOfballs holds " + std::to_string(ToInt(t)) + ", not a colour from 1 to 6";
            ++colours;
        }
    }
    if (colours < 2) return "typeOfballs needs at least two colours";
    if (!randomesFactorForBallsInPath || randomesFactorForBallsInPath->empty())
        return "randomesFactorForBallsInPath is missing or empty";
    const int longest = randomesFactorForBallsInPath->back();
    for (int v : *randomesFactorForBallsInPath)
        if (v < 1 || v > longest)
            return "randomesFactorForBallsInPath holds " + std::to_string(v) + ", outside 1 to its last value " +
                   std::to_string(longest);
    return {};
}

std::optional<WLevel> WLevel::LoadLevel(int level) {
    const std::string name = LevelFiles::LevelResource(level);
    const auto text = engine::Resources::TryLoadText(name);
    if (!text) {
        LogManager::Error(LogTags::LevelLoader, "Level file {0} not found", name);
        return std::nullopt;
    }
    WLevel result;
    try {
        result = FromJsonText(*text);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelLoader, "Can not parse level file {0}: {1}", name, std::string(e.what()));
        return std::nullopt;
    }
    const std::string problem = result.PlayabilityProblem();
    if (!problem.empty()) {
        LogManager::Error(LogTags::LevelLoader, "Level file {0} can not be played: {1}", name, problem);
        return std::nullopt;
    }
    return result;
}

void WLevel::FixSpeedUpParams(WLevel& level) {
    if (level.percentageForStartingSpeedUp == 0.0f) level.percentageForStartingSpeedUp = kDefaultSpeedUpPercentage;
    if (level.percentageForEndingSpeedUp == 0.0f) level.percentageForEndingSpeedUp = kDefaultSpeedUpPercentage;
}

}  // namespace tamrik
