/*
 * Writes a daily challenge as JSON, reads one back with its ranges checked, and maps challenge
 * types to their text names. Reading is strict about type, target and progress: a violation throws
 * inside FromJson, which logs it and returns an empty result, so callers never receive a
 * half-filled challenge. Both name lookups rest on one table.
 */
#include "meta/daily/DailyChallengeData.h"

#include <nlohmann/json.hpp>

#include "core/LogManager.h"
#include "engine/EnumNames.h"

namespace tamrik {

std::string DailyChallengeData::ToJson() const {
    nlohmann::ordered_json j;
    // The type is stored as its number, so reordering the enum would change the meaning of saved
    // challenges.
    j["ChallengeType"] = int(ChallengeType);
    j["TargetAmount"] = TargetAmount;
    j["ChallengeNo"] = ChallengeNo;
    j["CurrentAmount"] = CurrentAmount;
    j["IsClaimed"] = IsClaimed;
    // Never set: the minimum date.
    j["StartDate"] = "0001-01-01T00:00:00";
    j["LevelWonCount"] = LevelWonCount;
    return j.dump();
}

std::optional<DailyChallengeData> DailyChallengeData::FromJson(const std::string& text) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        const int type = j.at("ChallengeType").get<int>();
        // The number is checked before the cast to the enum. ThreeStar serves as the upper bound
        // here and in AsDailyChallengeType, so a type added after it needs both changed.
        if (type < 0 || type > int(DailyChallengeType::ThreeStar)) throw std::runtime_error("unknown challenge type " + std::to_string(type));
        DailyChallengeData d(DailyChallengeType(type), j.at("TargetAmount").get<int>());
        if (d.TargetAmount < 1 || d.TargetAmount > MaxTargetAmount)
            throw std::runtime_error("target out of range " + std::to_string(d.TargetAmount));
        d.CurrentAmount = j.value("CurrentAmount", 0);
        // The target has been checked by now, so it can serve as the limit: with a target of 5,
        // progress 5 passes and 6 is rejected.
        if (d.CurrentAmount < 0 || d.CurrentAmount > d.TargetAmount)
            throw std::runtime_error("progress out of range " + std::to_string(d.CurrentAmount));
        d.IsClaimed = j.value("IsClaimed", false);
        // A negative win count is raised to 0 instead of rejecting the challenge.
        d.LevelWonCount = std::max(0, j.value("LevelWonCount", 0));
        return d;
    } catch (const std::exception& e) {
        LogManager::Warning(LogTags::CHALLENGES, "Daily challenge data is not valid: {0}", e.what());
        return std::nullopt;
    }
}

std::string DailyChallengeData::ToString() const {
    return "[ChallengeType]: " + DailyChallengeUtil::Name(ChallengeType) + " [ChallengeNo]: " + std::to_string(ChallengeNo) +
           " [StartDate]: 0001-01-01T00:00:00 [Target]: " + std::to_string(TargetAmount) + " [Count]: " + std::to_string(CurrentAmount) +
           " [Is Claimed]: " + (IsClaimed ? "True" : "False");
}

namespace {
constexpr engine::EnumName<DailyChallengeType> kChallengeNames[] = {
    {DailyChallengeType::Rotor, "rotor"},
    {DailyChallengeType::Tnt, "tnt"},
    {DailyChallengeType::Puzzle, "puzzle"},
    {DailyChallengeType::DoublePuzzle, "double_puzzle"},
    {DailyChallengeType::FirstTry, "first_try"},
    {DailyChallengeType::ExtraMoves, "remaining_moves"},
    {DailyChallengeType::ThreeStar, "three_star"},
};
}  // namespace

std::string DailyChallengeUtil::Name(DailyChallengeType type) { return engine::NameOf(kChallengeNames, type, ""); }

// Searches through Name, so a type can be found only if it has an entry in kChallengeNames. The
// match is exact and case-sensitive, and an unmatched name gives None.
DailyChallengeType DailyChallengeUtil::AsDailyChallengeType(const std::string& name) {
    for (int t = 1; t <= int(DailyChallengeType::ThreeStar); ++t)
        if (Name(DailyChallengeType(t)) == name) return DailyChallengeType(t);
    return DailyChallengeType::None;
}

}  // namespace tamrik
