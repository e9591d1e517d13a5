// One daily challenge: its task, target and progress, kept as JSON in its event row.
#pragma once

#include <optional>
#include <string>

namespace tamrik {

enum class DailyChallengeType : int { None = 0, Rotor = 1, Tnt = 2, Puzzle = 3, DoublePuzzle = 4, FirstTry = 5, ExtraMoves = 6, ThreeStar = 7 };

struct DailyChallengeData {
    // The largest target a challenge may set; a row asking for more is refused.
    static constexpr int MaxTargetAmount = 1000;

    DailyChallengeType ChallengeType = DailyChallengeType::None;
    int TargetAmount = 0;
    int ChallengeNo = 0;
    int CurrentAmount = 0;
    bool IsClaimed = false;
    int LevelWonCount = 0;

    DailyChallengeData() = default;
    DailyChallengeData(DailyChallengeType type, int target) : ChallengeType(type), TargetAmount(target) {}

    std::string ToJson() const;
    // The record of a JSON text; none (with a logged warning) when the text is not a valid
    // record: not JSON, an unknown type, a target outside 1..MaxTargetAmount or progress outside
    // 0..target.
    static std::optional<DailyChallengeData> FromJson(const std::string& text);
    std::string ToString() const;
};

// The types' text names.
struct DailyChallengeUtil {
    static std::string Name(DailyChallengeType type);
    static DailyChallengeType AsDailyChallengeType(const std::string& name);
};

}  // namespace tamrik
