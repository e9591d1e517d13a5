/*
 * Turns treasure chest records into JSON and back, and decides whether an arriving record may
 * replace the stored one. Incoming text is parsed by FromJson, compared with the record read from
 * the settings store, tested against the current time, and written back through ToJson. Parse
 * failures travel as exceptions inside the anonymous helpers and end in FromJson, which turns them
 * into an empty result and a message. The league reward accessors at the end are independent of
 * that path and share one constant table.
 */
#include "meta/chests/TreasureChestsData.h"

#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/LogManager.h"
#include "engine/SettingsStore.h"

namespace tamrik {

namespace {

using nlohmann::json;


// The Z is literal text, not a conversion, so the time passed in must already be UTC, as the
// results of ReadDate are. Fractions of a second are dropped.
std::string DateText(const DateTime& d) { return d.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'"); }

// A missing field throws from at(), and a value that is not a date string throws here; FromJson
// catches both, so one bad date rejects the whole record.
DateTime ReadDate(const json& j, const char* field) {
    const json& v = j.at(field);
    DateTime d;
    if (!v.is_string() || !DateTime::TryParse(v.get<std::string>(), d))
        throw std::invalid_argument(std::string(field) + " is not a date");
    return d.ToUniversalTime();
}

// Accepts both spellings of a type: the names known to GetRewardItemType and the numbers ToJson
// writes. An unknown name or number becomes none and the item is kept, while a value that is
// neither string nor number throws and rejects the record.
TCRewarType ReadType(const json& v) {
    if (v.is_string()) return WTresureChestsData::GetRewardItemType(v.get<std::string>());
    switch (v.get<int>()) {
        case 1: return TCRewarType::superstorm;
        case 2: return TCRewarType::thunderbolt;
        case 4: return TCRewarType::shockwave;
        case 16: return TCRewarType::potion;
        case 32: return TCRewarType::infinity_lives;
        default: return TCRewarType::none;
    }
}

}  // namespace

TCRewarType WTresureChestsData::GetRewardItemType(const std::string& name) {
    if (name == "superstorm") return TCRewarType::superstorm;
    if (name == "thunderbolt") return TCRewarType::thunderbolt;
    if (name == "shockwave") return TCRewarType::shockwave;
    if (name == "magic_potion") return TCRewarType::potion;
    if (name == "infinity_lives") return TCRewarType::infinity_lives;
    return TCRewarType::none;
}

std::string WTresureChestsData::ToJson(const TCData& data) {
    json chests = json::array();
    for (const TCReward& c : data.chests) {
        json items = json::array();
        // The type goes out as its enum number, so three potions become type 16 with amount 3, and
        // ReadType maps 16 back to potion. Renumbering the enum would change the meaning of
        // records already stored.
        for (const TCRewardItem& i : c.rewardItems) items.push_back({{"type", int(i.type)}, {"amount", i.amount}});
        chests.push_back({{"levelsPassRequired", c.levelsPassRequired}, {"rewardItems", items}});
    }
    json doc{{"workingData",
              {{"version", data.workingData.version},
               {"beginning", DateText(data.workingData.beginning)},
               {"end", DateText(data.workingData.end)},
               {"time", data.workingData.time}}},
             {"chests", chests}};
    return doc.dump();
}

std::optional<TCData> WTresureChestsData::FromJson(const std::string& text, std::string* error) {
    try {
        const json doc = json::parse(text);
        // A JSON null counts as no record rather than an error: `error` stays untouched, which
        // lets SetTresureChestsData refuse it without logging.
        if (doc.is_null()) return std::nullopt;
        TCData data;
        const json& w = doc.at("workingData");
        data.workingData.version = w.at("version").get<int>();
        data.workingData.beginning = ReadDate(w, "beginning");
        data.workingData.end = ReadDate(w, "end");
        // From here on absent fields take defaults, but a field present with the wrong type still
        // throws. Only the version, both dates and each item's type are required.
        data.workingData.time = w.value("time", 0.0f);
        for (const json& c : doc.value("chests", json::array())) {
            TCReward reward;
            reward.levelsPassRequired = c.value("levelsPassRequired", 0);
            for (const json& i : c.value("rewardItems", json::array()))
                reward.rewardItems.push_back({ReadType(i.at("type")), i.value("amount", 0)});
            data.chests.push_back(std::move(reward));
        }
        return data;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<TCData> WTresureChestsData::GetTCDataFromDevice() {
    const std::string text = engine::SettingsStore::GetString(kKey, "");
    // Empty text leaves before parsing, so it brings no warning; text that fails to parse does.
    if (text.empty()) return std::nullopt;
    std::string error;
    std::optional<TCData> data = FromJson(text, &error);
    if (!data) LogManager::Warning(LogTags::Common, "The stored treasure chest data does not read: {0}", error);
    return data;
}

void WTresureChestsData::SetTCDataOnDevice(const std::string& text) {
    engine::SettingsStore::SetString(kKey, text);
    engine::SettingsStore::Save();
}

void WTresureChestsData::SetTCDataOnDevice(const TCData& data) { SetTCDataOnDevice(ToJson(data)); }

bool WTresureChestsData::SetTresureChestsData(const std::string& text) {
    return SetTresureChestsData(text, DateTime::UtcNow());
}

bool WTresureChestsData::SetTresureChestsData(const std::string& text, const DateTime& nowUtc) {
    std::string error;
    std::optional<TCData> incoming = FromJson(text, &error);
    if (!incoming) {
        if (!error.empty()) LogManager::Debug(LogTags::Common, "SetTresureChestsData string tcDataString ne valja {0}", error);
        return false;
    }
    // Signs are ignored and a tie keeps the stored record: with -3 stored, an incoming 3 is
    // refused and 4 or -4 passes. A stored record that cannot be read does not block the new one.
    if (std::optional<TCData> stored = GetTCDataFromDevice();
        stored && std::abs(stored->workingData.version) >= std::abs(incoming->workingData.version))
        return false;
    // Both ends of the window are inclusive: a record that begins or ends exactly now is still
    // accepted.
    if (incoming->workingData.end < nowUtc || incoming->workingData.beginning > nowUtc) return false;
    // Stores the parsed record, not the incoming text, so type names become numbers, dates become
    // UTC and unknown fields disappear.
    SetTCDataOnDevice(*incoming);
    return true;
}

LeagueTierRewards::Row LeagueTierRewards::MakeRewardItems(const std::vector<LeagueTierRewardType>& types,
                                                          const std::vector<int>& amounts) {
    // The loop below indexes `amounts` by the positions of `types`, so equal lengths must be
    // established first.
    if (types.size() != amounts.size()) throw std::invalid_argument("reward types and amounts differ in length");
    Row row;
    for (size_t i = 0; i < types.size(); ++i) row.push_back({types[i], amounts[i]});
    return row;
}

namespace {
const LeagueTierRewards::Table& SameRows() {
    // Every tier and rank gets 90 hours of unlimited lives and one shockwave.
    static const LeagueTierRewards::Table table = [] {
        LeagueTierRewards::Table t;
        for (auto& row : t)
            row = LeagueTierRewards::MakeRewardItems({TCRewarType::infinity_lives, TCRewarType::shockwave}, {90, 1});
        return t;
    }();
    return table;
}
}  // namespace

const LeagueTierRewards::Table& LeagueTierRewards::amberLeagueRewards() { return SameRows(); }
const LeagueTierRewards::Table& LeagueTierRewards::sapphirLeagueRewards() { return SameRows(); }
const LeagueTierRewards::Table& LeagueTierRewards::emeraldLeagueRewards() { return SameRows(); }
const LeagueTierRewards::Table& LeagueTierRewards::rubyLeagueRewards() { return SameRows(); }
const LeagueTierRewards::Table& LeagueTierRewards::diamondLeagueRewards() { return SameRows(); }

}  // namespace tamrik
