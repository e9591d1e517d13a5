// Treasure chest reward tables kept on the device: a versioned record (its working window and
// a list of chests, each opened by a number of passed levels and holding reward items) stored
// as JSON in the settings store under "TC_DATA", replaced only by a newer version whose window
// includes now; and the league tiers' fixed reward rows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"

namespace tamrik {

enum class TCRewarType : int { none = 0, superstorm = 1, thunderbolt = 2, shockwave = 4, potion = 16, infinity_lives = 32 };
using LeagueTierRewardType = TCRewarType;

struct TCRewardItem {
    TCRewarType type = TCRewarType::none;
    int amount = 0;
    bool operator==(const TCRewardItem&) const = default;
};

struct TCReward {
    int levelsPassRequired = 0;
    std::vector<TCRewardItem> rewardItems;
};

struct TCWorkingData {
    int version = 0;
    DateTime beginning;
    DateTime end;
    float time = 0.0f;
};

struct TCData {
    TCWorkingData workingData;
    std::vector<TCReward> chests;
};

class WTresureChestsData {
public:
    static constexpr const char* kKey = "TC_DATA";

    // The stored record; none when nothing (or nothing readable) is stored.
    static std::optional<TCData> GetTCDataFromDevice();
    static void SetTCDataOnDevice(const std::string& text);
    static void SetTCDataOnDevice(const TCData& data);
    // "superstorm", "thunderbolt", "shockwave", "magic_potion", "infinity_lives"; anything else
    // is none.
    static TCRewarType GetRewardItemType(const std::string& name);
    // Stores the record read from `text` when it is newer (by the absolute version) than the
    // stored one and its window holds `now`; unreadable text is logged and changes nothing.
    // Returns whether it was stored.
    static bool SetTresureChestsData(const std::string& text);
    static bool SetTresureChestsData(const std::string& text, const DateTime& nowUtc);

    // The JSON text of a record, and a record read from JSON text (none when unreadable).
    static std::string ToJson(const TCData& data);
    static std::optional<TCData> FromJson(const std::string& text, std::string* error = nullptr);
};

class LeagueTierRewards {
public:
    using Row = std::vector<TCRewardItem>;
    using Table = std::array<Row, 5>;

    // A row from parallel arrays of types and amounts; arrays of different lengths throw
    // std::invalid_argument.
    static Row MakeRewardItems(const std::vector<LeagueTierRewardType>& types, const std::vector<int>& amounts);

    static const Table& amberLeagueRewards();
    static const Table& sapphirLeagueRewards();
    static const Table& emeraldLeagueRewards();
    static const Table& rubyLeagueRewards();
    static const Table& diamondLeagueRewards();
};

}  // namespace tamrik
