/*
 * Holds one fortune wheel's table and turns it into a reward. Init stores the table and decides
 * whether the wheel may be used, GetReward picks a prize by weight into drawnPrize, and Claim
 * grants whatever drawnPrize holds, so a draw has to come before a claim. Neither the draw nor the
 * claim changes a weight in Items or calls Use, so those steps are left to the caller. Tables
 * travel as JSON text through PrizeTableToJson and ParsePrizeTable, the latter with a built-in
 * table to fall back on.
 */
#include "meta/FortuneWheelHelper.h"

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/PindleGame.h"
#include "backend/SalesData.h"
#include "core/DateTimeExtensions.h"
#include "core/Format.h"
#include "core/LogManager.h"
#include "core/RandomGenerator.h"
#include "data/DataText.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "meta/chests/RewardTable.h"
#include "data/UserIdHelper.h"
#include "level/WGameSettings.h"

namespace tamrik {

namespace {

// Owning the helper through a pointer lets ResetStatics destroy it and Instance build a fresh one
// later.
std::unique_ptr<FortuneWheelHelper>& Slot() {
    static std::unique_ptr<FortuneWheelHelper> slot;
    return slot;
}

// The list of kinds a parsed table may grant. A new kind has to be added here, or ParsePrizeTable
// replaces the whole table holding it.
bool IsWheelPrizeKind(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Coins:
        case InventoryItemType::ZorbelBall:
        case InventoryItemType::ZorbelFire:
        case InventoryItemType::ZorbelTwister:
        case InventoryItemType::StartBomb:
        case InventoryItemType::StartRocket:
        case InventoryItemType::FortuneWheelLife: return true;
        default: return false;
    }
}

}  // namespace

FortuneWheelHelper& FortuneWheelHelper::Instance() {
    if (!Slot()) Slot() = std::make_unique<FortuneWheelHelper>();
    return *Slot();
}

// References obtained from Instance dangle after this, and the event handlers and wheelDuration go
// with the old helper. ShowInterval is static, so it needs its own reset.
void FortuneWheelHelper::ResetStatics() {
    Slot().reset();
    ShowInterval = 86400;
}

std::string WheelPrizeData::ToString() const {
    return Format("Id:{0} - Type:{1} - InventoryItemType:{2} - Amount:{3} - Weight:{4}", Id, Type,
                  static_cast<int>(InventoryItemType), Amount, FloatText(Weight));
}

bool FortuneWheelData::ShouldSetNotification() const {
    // Equal dates count as set, so fresh data with both dates at 0 gives true.
    const bool set = LastClaimDate >= LastReminderDate;
    LogManager::Debug(LogTags::WHEEL, "Last Claim Date: {0} - Last ReminderDate: {1} - Notificaiton Set: {2}",
                      LastClaimDate, LastReminderDate, set);
    return set;
}

void FortuneWheelHelper::Init(int id, std::optional<std::vector<WheelPrizeData>> items, int cost,
                              const FortuneWheelData& data, bool) {
    LogManager::Debug(LogTags::WHEEL, "FortuneWheelHelper > FortuneWheel {0} initted with cost of {1}", id, cost);
    Items = std::move(items);
    Id = id;
    Cost = cost;
    // A wheel already claimed stays closed: with LastClaimId 7, Init with id 7 gives false and id
    // 8 gives true.
    m_canBeUsed = id != data.LastClaimId;
    // Raised last, so handlers already see the new table, cost and usability.
    OnInited.Invoke();
}

float FortuneWheelHelper::DrawWeight(const WheelPrizeData& prize) const {
    if (prize.InventoryItemType != InventoryItemType::FortuneWheelLife) return prize.Weight;
    // A failed count leaves 0, so the life prize normally keeps its full weight and the draw still
    // goes ahead.
    int inbox = 0;
    try {
        inbox = InboxDAO::Instance().GetCount();
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::WHEEL, "The inbox could not be counted: {0}", e.what());
    }
    // With a full inbox a weight of 12.5 becomes 1.25; a won prize's 0 stays 0.
    return inbox >= WGameSettings::maxCanRewardLifeInboxCount ? prize.Weight / 10.0f : prize.Weight;
}

std::optional<WheelPrizeData> FortuneWheelHelper::GetReward() {
    if (!Items || Items->empty()) return std::nullopt;
    // The same player draws the same number on every draw of a wheel with this id; only the
    // weights of the prizes still open make successive draws differ.
    const int32_t seed = static_cast<int32_t>(static_cast<uint32_t>(Id) +
                                              static_cast<uint32_t>(UserIdHelper::Instance().UserId()));
    RandomGenerator random(seed);
    // Keys are sector indexes, not prize Ids, so the chosen key indexes Items directly.
    std::map<int, float> weights;
    for (size_t i = 0; i < Items->size(); ++i) weights[static_cast<int>(i)] = DrawWeight((*Items)[i]);
    drawnPrize = (*Items)[static_cast<size_t>(random.ChooseWithChance(weights))];
    return drawnPrize;
}

void FortuneWheelHelper::Use() {
    LogManager::Debug(LogTags::WHEEL, "FortuneWheelHelper > FortuneWheel marked as used.");
    m_canBeUsed = false;
}

// drawnPrize is kept afterwards, so a second call grants the same prize again; call it once per
// draw. Without a draw it grants nothing and raises no event.
void FortuneWheelHelper::Claim() {
    if (!drawnPrize) return;
    const WheelPrizeData prize = *drawnPrize;
    switch (prize.InventoryItemType) {
        case InventoryItemType::Coins:
            InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, prize.Amount, true);
            break;
        case InventoryItemType::FortuneWheelLife: {
            // The lives reach the player through the inbox only, one message per life.
            PindleGame::instance().UMBonus("FortuneWheelLife", prize.Amount, SalesData::Life.CostInCoins, 5);
            // Two wheels won in one second (the mainland wheel has two life prizes) each keep
            // their lives: a taken message id gets a suffix.
            AddInboxLives(LifeSender, static_cast<int32_t>(MessageOriginType::FromFortuneWheel), 2, prize.Amount,
                          "Adding life from fortune wheel. Current counts are: Daily:{0} Social:{1}");
            break;
        }
        default: InventoryItem(prize.InventoryItemType, prize.Amount).Claim(); break;
    }
    OnClaimed.Invoke();
}

int64_t FortuneWheelHelper::LeftDuration() const {
    // The test comes first because calling an empty std::function throws. No function, no running
    // wheel and a negative time all end up as 0.
    const std::optional<int64_t> left = wheelDuration ? wheelDuration() : std::nullopt;
    return left && *left > 0 ? *left : 0;
}

bool FortuneWheelHelper::ShouldShowMapButton() const { return LeftDuration() > 0; }

bool FortuneWheelHelper::CanSeeFortuneWheel() const { return LevelHelper::Instance().GetMaxReachedCoreLevel() >= 20; }

// Counts by the stored weight, not DrawWeight, so a full inbox does not alter the result.
int FortuneWheelHelper::GetAvailablePrizeCount() const {
    if (!Items) return 0;
    int n = 0;
    for (const WheelPrizeData& p : *Items)
        if (p.Weight > 0.0f) ++n;
    return n;
}

// The order of the rows is the sector order, which is why Id 7 stands fifth. The weights add up to
// 100 in both editions, as the mainland swaps keep 14.5 each.
std::vector<WheelPrizeData> FortuneWheelHelper::CreateNewFortuneWheelPrizeData() {
    const bool mainland = WGameSettings::isMainland;
    return {
        WheelPrizeData(1, 1, 20, 22.5f),
        WheelPrizeData(2, 2, 1, 12.5f),
        WheelPrizeData(3, 3, 1, 10.5f),
        WheelPrizeData(4, 4, 1, 8.5f),
        WheelPrizeData(7, 1, 100, 4.5f),
        mainland ? WheelPrizeData(5, 13, 5, 14.5f) : WheelPrizeData(5, 5, 1, 14.5f),
        mainland ? WheelPrizeData(6, 1, 60, 14.5f) : WheelPrizeData(6, 6, 1, 14.5f),
        WheelPrizeData(8, 13, 5, 12.5f),
    };
}

std::string FortuneWheelHelper::PrizeTableToJson(const std::vector<WheelPrizeData>& table) {
    // The ordered variant writes the keys in the order they are set below, not alphabetically.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const WheelPrizeData& p : table) {
        nlohmann::ordered_json o;
        o["Id"] = p.Id;
        o["Type"] = p.Type;
        o["InventoryItemType"] = static_cast<int>(p.InventoryItemType);
        o["Amount"] = p.Amount;
        o["Weight"] = p.Weight;
        out.push_back(std::move(o));
    }
    return out.dump();
}

// Unreadable text gives no table at all, while a readable but unsuitable one gives the built-in
// table. An empty array is readable, so it takes the second way.
std::optional<std::vector<WheelPrizeData>> FortuneWheelHelper::ParsePrizeTable(const std::string& json) {
    std::vector<WheelPrizeData> table;
    try {
        const nlohmann::json doc = nlohmann::json::parse(json);
        if (!doc.is_array()) throw std::runtime_error("not an array");
        for (const nlohmann::json& o : doc) {
            // A missing key or a value of the wrong type throws here and rejects the whole text,
            // not just this prize.
            WheelPrizeData p(o.at("Id").get<int>(), o.at("Type").get<int>(), o.at("Amount").get<int>(),
                             o.at("Weight").get<float>());
            // The constructor derived the kind from Type; the kind stored in the text overrides
            // it.
            p.InventoryItemType = static_cast<InventoryItemType>(o.at("InventoryItemType").get<int>());
            table.push_back(p);
        }
    } catch (const std::exception& e) {
        LogManager::Warning(LogTags::WHEEL, "The wheel's prize table can not be read: {0}", e.what());
        return std::nullopt;
    }
    if (table.size() != static_cast<size_t>(PrizeCount)) {
        LogManager::Error(LogTags::WHEEL, "A wheel of {0} prizes is refused (it has {1} sectors); the built-in table is used",
                          table.size(), PrizeCount);
        return CreateNewFortuneWheelPrizeData();
    }
    for (const WheelPrizeData& p : table) {
        // Written as a negated comparison so that a NaN weight is refused too. Weight 0 passes,
        // since it marks a prize already won.
        if (!IsWheelPrizeKind(p.InventoryItemType) || p.Amount < 0 || !(p.Weight >= 0.0f)) {
            LogManager::Error(LogTags::WHEEL, "The wheel prize {0} can not be granted; the built-in table is used",
                              p.ToString());
            return CreateNewFortuneWheelPrizeData();
        }
    }
    return table;
}

}  // namespace tamrik
