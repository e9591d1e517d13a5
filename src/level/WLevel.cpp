/*
 * Converts level records between JSON and WLevel and decides whether a loaded record can be
 * played. LoadLevel sets the order: the text is read into a record, PlayabilityProblem turns down
 * unusable colours or run lengths, and only then does MendOutOfRangeValues replace other values
 * outside their limits. Reading reports malformed data by throwing, which LoadLevel turns into a
 * log line and an empty result. Repairs made while reading and while mending are gathered as text
 * lines in one list and logged together at the end.
 */
#include "level/WLevel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/JsonFields.h"
#include "level/LevelFiles.h"

namespace tamrik {

using namespace json_fields;

namespace {
constexpr float kDefaultSpeedUpPercentage = 15.0f;

// The numbers are cast without a range check, so an entry such as 9 survives reading and is turned
// down later by PlayabilityProblem. A list that was not read stays nullopt instead of becoming an
// empty one.
std::optional<std::vector<WBallType>> ReadBallTypes(const nlohmann::ordered_json& obj, const char* key) {
    std::optional<std::vector<int>> raw;
    ReadOptionalArray(obj, key, raw);
    if (!raw) return std::nullopt;
    std::vector<WBallType> out;
    out.reserve(raw->size());
    for (int v : *raw) out.push_back(static_cast<WBallType>(v));
    return out;
}

// Checks only the shape: an object whose members are arrays of numbers. How many values a member
// holds is left to later code, so users of the map must check the size before indexing.
std::optional<PowerUpMap> ReadPowerUps(const nlohmann::ordered_json& obj, const char* key) {
    const nlohmann::ordered_json* v = Find(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_object()) throw JsonFieldError(std::string("\"") + key + "\" must be an object");
    PowerUpMap map;
    for (auto it = v->begin(); it != v->end(); ++it) {
        if (!it.value().is_array()) throw JsonFieldError(std::string("\"") + key + "." + it.key() + "\" must be an array");
        std::vector<float> values;
        // Builds names such as powerUpArray.slow[1], so that an error can point at the exact
        // element.
        const std::string name = std::string(key) + "." + it.key();
        for (size_t i = 0; i < it.value().size(); ++i)
            values.push_back(FiniteFloat(it.value()[i], name + "[" + std::to_string(i) + "]"));
        map[it.key()] = std::move(values);
    }
    return map;
}

// A nullptr becomes a JSON null, which keeps a list without a value distinct from an empty list,
// written as [].
template <typename T>
nlohmann::ordered_json OptionalList(const std::optional<std::vector<T>>& v) {
    if (!v) return nullptr;
    return *v;
}

nlohmann::ordered_json OptionalFloats(const std::optional<std::vector<float>>& v) {
    if (!v) return nullptr;
    return Floats(*v);
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f shows as 0.1 and not 0.100000. The text is not null-terminated, hence the string is built
// from the end pointer.
std::string Shown(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
std::string Shown(int v) { return std::to_string(v); }

// One row of the mending tables. The member pointer lets a single loop reach a different field of
// the record for each row. Both limits are inclusive, and the fallback must itself lie between
// them, as it does in every row below, or a second mending would report the value again.
template <typename T>
struct Range {
    const char* key;
    T WLevel::*field;
    T min, max, fallback;
};

// The ranges the game plays: the shipped levels sit well inside them, and past them a level
// is lost at once (balls faster than the shooter can answer, a shot that never arrives or
// passes through the chain), never ends, or asks for more than memory holds.
const Range<int> kIntRanges[] = {
    {"backgroundIndex", &WLevel::backgroundIndex, 1, 100000, 1},
    {"numberOfBallOnStartInit", &WLevel::numberOfBallOnStartInit, 0, 60, 10},
    {"timeForInsertingBalls", &WLevel::timeForInsertingBalls, 1, 1000, 100},
    {"speedOfBallShot", &WLevel::speedOfBallShot, 4, 14, 7},
    {"dragonflyToCollect", &WLevel::dragonflyToCollect, 0, 50, 3},
    {"specialArenaItemCount", &WLevel::specialArenaItemCount, 0, 50, 0},
    {"vaduvorJumpTime", &WLevel::vaduvorJumpTime, 0, 600, 0},
    {"SnowBallHoleLevel", &WLevel::SnowBallHoleLevel, 0, 3, 0},
    {"levelDifficulty", &WLevel::levelDifficulty, 0, 10, 0},
    {"stoneCount", &WLevel::stoneCount, 0, 20, 0},
    {"gemCount", &WLevel::gemCount, 0, 20, 0},
    {"lavaCount", &WLevel::lavaCount, 0, 20, 0},
    {"startBombCount", &WLevel::startBombCount, 0, 10, 0},
    {"startRocketCount", &WLevel::startRocketCount, 0, 10, 0},
};
// Only the two hole averages may be negative; the other rows start at 0. A new float field needs a
// row here to be checked, since mending looks at nothing but these tables and the fields it names
// itself.
const Range<float> kFloatRanges[] = {
    {"timeToCompleteLevel", &WLevel::timeToCompleteLevel, 0.0f, 3600.0f, 0.0f},
    {"chakraSpeedIncrease", &WLevel::chakraSpeedIncrease, 0.0f, 6.0f, 0.0f},
    {"fireflyAverageShow", &WLevel::fireflyAverageShow, 0.0f, 100.0f, 0.0f},
    {"mineAverageShow", &WLevel::mineAverageShow, 0.0f, 100.0f, 0.0f},
    {"skullAverageShow", &WLevel::skullAverageShow, 0.0f, 100.0f, 0.0f},
    {"gummyAverageShow", &WLevel::gummyAverageShow, 0.0f, 100.0f, 0.0f},
    {"pearlAverageShow", &WLevel::pearlAverageShow, 0.0f, 100.0f, 0.0f},
    {"percentageForStartingSpeedUp", &WLevel::percentageForStartingSpeedUp, 0.0f, 100.0f, 0.0f},
    {"percentageForEndingSpeedUp", &WLevel::percentageForEndingSpeedUp, 0.0f, 100.0f, 0.0f},
    {"SnowBallHoleAverage", &WLevel::SnowBallHoleAverage, -100.0f, 100.0f, 0.0f},
    {"GummyHoleAverage", &WLevel::GummyHoleAverage, -100.0f, 100.0f, 0.0f},
    {"SwapColorAverageChange", &WLevel::SwapColorAverageChange, 0.0f, 100.0f, 0.0f},
    {"SwapColorBallPercentage", &WLevel::SwapColorBallPercentage, 0.0f, 100.0f, 0.0f},
    {"fireworkPercent", &WLevel::fireworkPercent, 0.0f, 100.0f, 0.0f},
};

// The path speed: 0 picks the default speed set, any positive value is the speed, and the
// loader caps it at 23. A huge value is held at kSpeedCeiling, which plays exactly as 23 does
// and keeps the loader's additions from overflowing.
constexpr int kSpeedCeiling = 1000000;

// Accepts any number with a whole value, so 12 and 12.0 both give 12, while 12.5 gives 0 and a
// line in the list. An absent key leaves the caller's value untouched, and a null list pointer
// only drops the message.
void ReadSpeedOfBallInPath(const nlohmann::ordered_json& obj, int& out, std::vector<std::string>* mended) {
    const nlohmann::ordered_json* v = Find(obj, "speedOfBallInPath");
    if (!v) return;
    // A value that is not a number becomes NAN, so text such as "12" fails the same test as a
    // fraction and needs no branch of its own.
    const double d = v->is_number() ? v->get<double>() : NAN;
    if (std::isfinite(d) && d == std::trunc(d)) {
        // The clamp must come before the cast, because converting a double outside the range of
        // int is undefined. A negative whole number is kept here and set to 0 later by
        // MendOutOfRangeValues.
        out = static_cast<int>(std::clamp(d, double(-kSpeedCeiling), double(kSpeedCeiling)));
        return;
    }
    out = 0;
    if (mended) mended->push_back("speedOfBallInPath is " + v->dump() + ", not a whole number; the default speeds (0) are used");
}

// Both limits count as inside. The finite test exists only for floating types, so NaN and infinity
// are out of range whatever the limits are.
template <typename T>
bool InRange(T v, T min, T max) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) return false;
    }
    return v >= min && v <= max;
}

// A list whose every value lies in [min, max] and which is no longer than maxSize, or why not.
template <typename T>
std::string ListProblem(const std::optional<std::vector<T>>& list, size_t maxSize, T min, T max) {
    // A list without a value has no problem, so callers can pass optional lists without testing
    // them first. The size is checked before the values, and the first bad value ends the search,
    // so a list gets one message at most.
    if (!list) return {};
    if (list->size() > maxSize) return "holds " + std::to_string(list->size()) + " values, more than " + std::to_string(maxSize);
    for (T v : *list)
        if (!InRange(v, min, max)) return "holds " + Shown(v) + ", outside " + Shown(min) + " to " + Shown(max);
    return {};
}
}  // namespace

// Parsing into ordered_json keeps the keys in file order, which ReadPowerUps then carries over
// into the power-up map. Broken JSON throws from the parse, before any field is read.
WLevel WLevel::FromJsonText(const std::string& text, std::vector<std::string>* mended) {
    return FromJson(nlohmann::ordered_json::parse(text), mended);
}

// Checks the form of the data, not the ranges. Apart from the path speed, which is settled while
// reading, a caller that stops here can hold numbers that LoadLevel would replace or turn down.
WLevel WLevel::FromJson(const nlohmann::ordered_json& obj, std::vector<std::string>* mended) {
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
    ReadSpeedOfBallInPath(obj, l.speedOfBallInPath, mended);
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

// The order of the assignments is the order of the keys in the output, as ordered_json keeps
// insertion order. The keys match those read by FromJson, so a new field needs a line in both or
// it is lost when a level is read and written back.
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
        // Made an array explicitly: a default JSON value with nothing pushed to it would be
        // written as null, and an empty list would look like a missing one. The power-up object
        // below is created the same way for the same reason.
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

// Covers the two lists that MendOutOfRangeValues does not touch, so a bad value here rejects the
// level where other fields would get a default. The checks return at the first problem, and the
// text names only that one.
std::string WLevel::PlayabilityProblem() const {
    int colours = 0;
    if (typeOfballs) {
        for (WBallType t : *typeOfballs) {
            if (ToInt(t) < 1 || ToInt(t) > 6) return "typeOfballs holds " + std::to_string(ToInt(t)) + ", not a colour from 1 to 6";
            ++colours;
        }
    }
    if (colours < 2) return "typeOfballs needs at least two colours";
    if (colours > 100) return "typeOfballs holds more than 100 entries";
    if (!randomesFactorForBallsInPath || randomesFactorForBallsInPath->empty())
        return "randomesFactorForBallsInPath is missing or empty";
    if (randomesFactorForBallsInPath->size() > 1000) return "randomesFactorForBallsInPath holds more than 1000 values";
    // Reading the last value relies on the empty check above, since back() on an empty vector is
    // undefined. The last value is also the upper limit for the whole list: 1, 2, 4 passes, while
    // 1, 5, 4 fails because 5 is above 4. A last value below 1 needs no check of its own, as the
    // loop then rejects the first entry it meets.
    const int longest = randomesFactorForBallsInPath->back();
    // The colour runs are built from a table with a row per run length.
    if (longest > 100) return "randomesFactorForBallsInPath ends with " + std::to_string(longest) + ", more than 100";
    for (int v : *randomesFactorForBallsInPath)
        if (v < 1 || v > longest)
            return "randomesFactorForBallsInPath holds " + std::to_string(v) + ", outside 1 to its last value " +
                   std::to_string(longest);
    return {};
}

std::vector<std::string> WLevel::MendOutOfRangeValues() {
    std::vector<std::string> out;
    // The path speed has no row in the int table because only its lower side is mended here. A
    // value already replaced by 0 while reading passes this test, so it is not reported twice.
    if (speedOfBallInPath < 0) {
        out.push_back("speedOfBallInPath is " + Shown(speedOfBallInPath) + ", below 0; the default speeds (0) are used");
        speedOfBallInPath = 0;
    }
    for (const auto& r : kIntRanges) {
        int& v = this->*r.field;
        if (InRange(v, r.min, r.max)) continue;
        // The message is built before the assignment, while v still holds the rejected value. A
        // speedOfBallShot of 20 gives "speedOfBallShot is 20, outside 4 to 14; 7 is used".
        out.push_back(std::string(r.key) + " is " + Shown(v) + ", outside " + Shown(r.min) + " to " + Shown(r.max) +
                      "; " + Shown(r.fallback) + " is used");
        v = r.fallback;
    }
    for (const auto& r : kFloatRanges) {
        float& v = this->*r.field;
        if (InRange(v, r.min, r.max)) continue;
        out.push_back(std::string(r.key) + " is " + Shown(v) + ", outside " + Shown(r.min) + " to " + Shown(r.max) +
                      "; " + Shown(r.fallback) + " is used");
        // The value falls back instead of being clamped: a timeToCompleteLevel of 4000 becomes 0,
        // not 3600.
        v = r.fallback;
    }
    // An empty problem text means the list is fine and stays. Otherwise the whole list goes, even
    // if a single value was bad, and the record then looks as if the file had given no list. The
    // parameter is generic because the lists hold different value types.
    auto dropList = [&out](const char* key, auto& list, const std::string& problem) {
        if (problem.empty()) return;
        out.push_back(std::string(key) + " " + problem + "; the level plays without it");
        list.reset();
    };
    dropList("freezeAveragePercents", freezeAveragePercents, ListProblem(freezeAveragePercents, 4, 0.0f, 100.0f));
    dropList("flowerAppearanceTimeInLevel", flowerAppearanceTimeInLevel,
             ListProblem(flowerAppearanceTimeInLevel, 100, 0.0f, 3600.0f));
    dropList("vaduvorHealth", vaduvorHealth, ListProblem(vaduvorHealth, 100, 1, 1000));
    // Flags have no range to check, so only the length is limited.
    if (vaduvorPositionUsed && vaduvorPositionUsed->size() > 100)
        dropList("vaduvorPositionUsed", vaduvorPositionUsed, "holds more than 100 values");
    if (powerUpArray) {
        for (auto it = powerUpArray->begin(); it != powerUpArray->end();) {
            // Copied into an optional because ListProblem takes one; the map entry itself is not
            // changed.
            const std::optional<std::vector<float>> values = it->second;
            const std::string problem = ListProblem(values, 3, 0.0f, 3600.0f);
            if (problem.empty()) {
                ++it;
                continue;
            }
            // The line must be added before the erase, which invalidates the iterator that
            // supplies the key.
            out.push_back("powerUpArray." + it->first + " " + problem + "; the level plays without it");
            // An ordered_map stores its entries in a vector, so erasing moves the later ones down.
            // The loop goes on from the returned iterator, which is the entry that followed, and
            // must not advance again.
            it = powerUpArray->erase(it);
        }
    }
    return out;
}

std::optional<WLevel> WLevel::LoadLevel(int level) {
    const std::string name = LevelFiles::LevelResource(level);
    const auto text = engine::Resources::TryLoadText(name);
    if (!text) {
        LogManager::Error(LogTags::LevelLoader, "Level file {0} not found", name);
        return std::nullopt;
    }
    WLevel result;
    std::vector<std::string> mended;
    // Syntax errors and misfitting fields both arrive here as exceptions, so one handler covers
    // them and no half-read record leaves this method.
    try {
        result = FromJsonText(*text, &mended);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::LevelLoader, "Can not parse level file {0}: {1}", name, std::string(e.what()));
        return std::nullopt;
    }
    // Comes before mending, so a level that is turned down logs its one reason and none of the
    // repairs collected while reading.
    const std::string problem = result.PlayabilityProblem();
    if (!problem.empty()) {
        LogManager::Error(LogTags::LevelLoader, "Level file {0} can not be played: {1}", name, problem);
        return std::nullopt;
    }
    // Appended after the reading repairs, so the log shows those first. The level is still
    // returned, although each repair is logged as an error.
    for (std::string& line : result.MendOutOfRangeValues()) mended.push_back(std::move(line));
    for (const std::string& line : mended) LogManager::Error(LogTags::LevelLoader, "Level file {0}: {1}", name, line);
    return result;
}

// LoadLevel does not call this, so a freshly loaded record can still hold 0. Each percentage is
// tested alone: 0 and 40 become 15 and 40. A value mended to 0 counts as unset too.
void WLevel::FixSpeedUpParams(WLevel& level) {
    if (level.percentageForStartingSpeedUp == 0.0f) level.percentageForStartingSpeedUp = kDefaultSpeedUpPercentage;
    if (level.percentageForEndingSpeedUp == 0.0f) level.percentageForEndingSpeedUp = kDefaultSpeedUpPercentage;
}

}  // namespace tamrik
