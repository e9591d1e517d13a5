// The fortune wheel's rules: the wheel of eight prizes, the draw and the claim. Each prize can
// be won once per wheel: a won prize keeps its sector with weight 0 and is not drawn again.
// The wheel's event (its row, its time left and its saved table) belongs to the timed events,
// which hand the table to Init and tell the helper how long the wheel runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/InventoryItemType.h"
#include "engine/Event.h"
#include "engine/StaticState.h"

namespace tamrik {

struct WheelPrizeData {
    int Id = 0;
    int Type = 0;
    tamrik::InventoryItemType InventoryItemType = tamrik::InventoryItemType::Coins;
    int Amount = 0;
    float Weight = 0.0f;  // 0: already won on this wheel

    WheelPrizeData() = default;
    WheelPrizeData(int id, int type, int amount, float weight)
        : Id(id), Type(type), InventoryItemType(static_cast<tamrik::InventoryItemType>(type)), Amount(amount),
          Weight(weight) {}
    std::string ToString() const;
    bool operator==(const WheelPrizeData&) const = default;
};

struct FortuneWheelData {
    int64_t LastClaimDate = 0;     // Unix seconds
    int64_t LastReminderDate = 0;  // Unix seconds
    int LastClaimId = 0;

    FortuneWheelData() = default;
    FortuneWheelData(int64_t lastSpinDate, int64_t lastReminderDate)
        : LastClaimDate(lastSpinDate), LastReminderDate(lastReminderDate) {}
    bool ShouldSetNotification() const;
    bool operator==(const FortuneWheelData& other) const {
        return LastClaimDate == other.LastClaimDate && LastReminderDate == other.LastReminderDate;
    }
};

class FortuneWheelHelper {
public:
    static constexpr int PrizeCount = 8;
    static inline int ShowInterval = 86400;
    static constexpr const char* KEY_LAST_SHOW_FORTUNE_WHEEL = "KeyLastShowFortuneWheel";
    static constexpr const char* KEY_LAST_SPIN_FORTUNE_WHEEL_BY_AD = "KeyLastSpinFortuneWheelByAd";
    static constexpr const char* KEY_LAST_SPIN_FORTUNE_WHEEL_BY_WEEKLY_VIP_TIMES = "KeyLastSpinFortuneWheelByWeeklyVipTimes";
    // Sender and origin of the inbox messages that carry the wheel's lives.
    static constexpr const char* LifeSender = "Treasure Hunt";

    // The one wheel helper of the process, made on first use.
    static FortuneWheelHelper& Instance();
    static void ResetStatics();

    int Id = 0;
    int Cost = 0;
    // The live table, in sector order; none while no wheel runs or its table did not parse.
    std::optional<std::vector<WheelPrizeData>> Items;
    std::optional<WheelPrizeData> drawnPrize;
    engine::Event<> OnInited;
    engine::Event<> OnClaimed;
    // Seconds the wheel event has left, none while no wheel event runs (installed by the timed
    // events; plain: no wheel event).
    std::function<std::optional<int64_t>()> wheelDuration;

    void Init(int id, std::optional<std::vector<WheelPrizeData>> items, int cost, const FortuneWheelData& data, bool flag);
    // Draws one open prize (seeded by the wheel id and the user id) and keeps it as drawnPrize;
    // none without a table.
    std::optional<WheelPrizeData> GetReward();
    void Use();
    bool CanBeUsed() const { return m_canBeUsed; }
    // Grants drawnPrize: coins to the balance, boosters to the inventory, lives as inbox
    // messages (one per life, and nowhere else).
    void Claim();
    int64_t LeftDuration() const;
    bool ShouldShowMapButton() const;
    bool CanSeeFortuneWheel() const;
    int GetAvailablePrizeCount() const;
    bool HasFreeSpin() const { return true; }
    bool ShouldShowTutorial() const { return false; }
    void ClearFortuneWheelData() {}
    // The weight a prize is drawn with now: a life prize counts a tenth while the inbox is full.
    float DrawWeight(const WheelPrizeData& prize) const;

    // The built-in table (two sectors differ in the mainland edition).
    static std::vector<WheelPrizeData> CreateNewFortuneWheelPrizeData();
    static std::string PrizeTableToJson(const std::vector<WheelPrizeData>& table);
    // A wheel event's table: none when the text is not a JSON array of prizes; a table of
    // another length than eight, or one granting what a wheel cannot, is refused with a logged
    // error and the built-in table takes its place.
    static std::optional<std::vector<WheelPrizeData>> ParsePrizeTable(const std::string& json);

private:
    bool m_canBeUsed = false;
};

TAMRIK_RESET_STATICS(FortuneWheelHelper);

}  // namespace tamrik
