// The typed senders of analytics events.
#include <algorithm>

#include "app/EventSender.h"
#include "app/ShellLinks.h"
#include "app/VyxAnalytics.h"
#include "core/LogManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"

namespace tamrik {

namespace {
// One past the highest level won: a player whose best win is level 24 is reported as 25.
int32_t HighestPlusOne() { return LevelHelper::Instance().GetHighestLevelUserWon() + 1; }
std::string UserIdText() { return std::to_string(UserIdHelper::Instance().UserId()); }

// Counts bytes, so a text of exactly 100 passes whole at a limit of 100 and one of 101 loses its
// last byte.
std::string Cut(const std::string& text, size_t length) { return text.size() > length ? text.substr(0, length) : text; }

// The separator follows each name, the last one too: types A and B give "A B " with a space and
// "AB" with an empty separator.
std::string TypeNames(const std::vector<AnalyticsCommandInfo>& commands, const std::string& separator) {
    std::string out;
    for (const auto& c : commands) out += c.typeName + separator;
    return out;
}

// A template because the gift structs of different payloads share these field names. Counts are
// assigned, not added, so a type listed twice keeps its last count. Life has no case here: the
// senders that report it set their own field before falling back to this function, and other types
// without a case change nothing.
template <typename Gift>
void SetCommonGift(Gift& g, InventoryItemType type, int count) {
    switch (type) {
        case InventoryItemType::Coins: g.coin = count; break;
        case InventoryItemType::ZorbelBall: g.zorbelBall = count; break;
        case InventoryItemType::ZorbelFire: g.zorbelFire = count; break;
        case InventoryItemType::ZorbelTwister: g.zorbelTwister = count; break;
        case InventoryItemType::StartBomb: g.starBomb = count; break;
        case InventoryItemType::StartRocket: g.startRocket = count; break;
        default: break;
    }
}

// Queues a probe-based event once the connectivity probe has answered.
void WithPing(std::function<void(const JsonPingData&)> then) { ShellLinks::Backend().RequestPing(std::move(then)); }
}  // namespace

// The connect source travels only in the payload, while the other text takes the third text slot,
// after the user id and the Facebook id.
void EventSender::SendFacebookConnectEvent(std::optional<int32_t> value, const Text& text, const Text& connectFrom) {
    auto p = std::make_shared<JsonFacebookConnectData>();
    p->max_level_after = HighestPlusOne();
    p->connect_from = connectFrom;
    // The payload is filled completely before it is handed over: the event thread may take the
    // event as soon as it is queued, and after the move p no longer owns anything.
    EnqueueEvent("FacebookConnect", HighestPlusOne(), value, UserIdText(), UserIdHelper::Instance().FacebookId(), text,
                 std::move(p));
}

// The disconnect type is fixed, so callers can vary only the value and the last two texts.
void EventSender::SendFacebookDisconnectEvent(std::optional<int32_t> value, const Text& text2, const Text& text3) {
    auto p = std::make_shared<JsonFacebookDisconnectData>();
    p->discon_type = std::string("UserDisconnect");
    p->max_level_after = HighestPlusOne();
    p->FillChampionsLeagueData();
    EnqueueEvent("FacebookDisconnect", HighestPlusOne(), value, UserIdText(), text2, text3, std::move(p));
}

// The level slot carries the level being started, and the usual highest + 1 moves to the value
// slot. Starting level 12 with level 30 as the highest win sends 12 and 31.
void EventSender::SendLevelStartEvent(int32_t level, const Text& text2, const Text& text3) {
    EnqueueEvent("LevelStart", level, HighestPlusOne(), UserIdText(), text2, text3, nullptr);
    VyxAnalytics::SendRetentionEvents();
}

// Goes out under the name "_custom" with its real name in the first text slot, so neither the user
// id nor the level slot is filled; the level is found only in the payload.
void EventSender::SendLevelEndEvent(std::shared_ptr<const JsonLevelEndData> data) {
    // Null data counts as level 0, which keeps the level 25 check below from dereferencing it.
    const int level = data ? data->level : 0;
    EnqueueEvent("_custom", std::nullopt, std::nullopt, std::string("level_end"), std::nullopt, std::nullopt, data);
    if (level == 25) VyxAnalytics::SendD1Level25();
}

// Gift types 0 and 7 are left out silently, while a type above 7 is logged and left out. Either
// way the loop goes on, so one unexpected gift does not cost the event its other gifts.
void EventSender::SendMirlChestEvent(const Gifts& gifts) {
    auto p = std::make_shared<JsonLevelChest>();
    for (const auto& [type, count] : gifts) {
        const int t = int(type);
        if (t == 0 || t == 7) continue;
        if (t > 7) {
            LogManager::Warning(LogTags::Events, "Error creating SendChest Event");
            continue;
        }
        SetCommonGift(p->gifts, type, count);
    }
    p->FillChampionsLeagueData();
    EnqueueEvent("MirlChest", HighestPlusOne(), std::nullopt, UserIdText(), std::nullopt, std::nullopt, std::move(p));
}

void EventSender::SendStarChestEvent(const Gifts& gifts) {
    auto p = std::make_shared<JsonLevelStarChest>();
    // Set before the loop, so a chest without a Life gift reports 0.
    p->gifts.life_refill = 0;
    for (const auto& [type, count] : gifts) {
        const int t = int(type);
        if (t < 1 || t > 9) continue;
        // Life is reported as a flag, not an amount: a Life gift with a count of 30 still gives 1.
        if (type == InventoryItemType::Life) p->gifts.life_refill = 1;
        else SetCommonGift(p->gifts, type, count);
    }
    p->FillChampionsLeagueData();
    EnqueueEvent("StarChest", HighestPlusOne(), std::nullopt, UserIdText(), std::nullopt, std::nullopt, std::move(p));
}

// Life reports its amount here, unlike in the star chest event. An item type without a gift field
// still sends the event, and its name in the third text slot then tells what was claimed.
void EventSender::SendDailyBonusEvent(InventoryItemType itemType, int amount) {
    auto p = std::make_shared<JsonDailyBonus>();
    if (itemType == InventoryItemType::Life) p->gifts.life = amount;
    else SetCommonGift(p->gifts, itemType, amount);
    p->FillChampionsLeagueData();
    EnqueueEvent("DailyBonusClaim", HighestPlusOne(), std::nullopt, UserIdText(), std::nullopt,
                 InventoryItemTypeName(itemType), std::move(p));
}

// The caller's payload is queued as it is. It is const, so anything it should carry, league data
// included, has to be filled in before the call.
void EventSender::SendCLRewardClaimEvent(std::shared_ptr<const JsonLevelStarChest> data) {
    EnqueueEvent("CLRewardClaim", HighestPlusOne(), std::nullopt, UserIdText(), std::nullopt, std::nullopt,
                 std::move(data));
}

// The number goes out as text in the third slot, after the nickname: 3 becomes "3".
void EventSender::SendStClaimEvent(int number, std::optional<int32_t> value, std::shared_ptr<const JsonLevelStarChest> data) {
    EnqueueEvent("STClaim", HighestPlusOne(), value, UserIdText(), UserIdHelper::Instance().NickName(),
                 std::to_string(number), std::move(data));
}

// The recorded level goes into the value slot and not into the payload, which holds the league
// stage and the inventory. The second text is "1" for a restored state and "0" otherwise.
void EventSender::SendLifeHackEvent(const LifeHackRecord& lifeHack, bool restored) {
    auto p = std::make_shared<JsonLifeHack>();
    p->hacked_cl_stage = lifeHack.stage;
    p->hacked_inventory = lifeHack.inventory;
    p->FillChampionsLeagueData();
    EnqueueEvent("LifeHackRestore", HighestPlusOne(), lifeHack.level, UserIdText(), std::string(restored ? "1" : "0"),
                 std::nullopt, std::move(p));
}

// Both names are in the payload only; the second and third text slots stay unset.
void EventSender::SendChangeNameEvent(const Text& oldName, const Text& newName) {
    auto p = std::make_shared<JsonChangeName>();
    p->old_name = oldName;
    p->new_name = newName;
    p->FillChampionsLeagueData();
    EnqueueEvent("ChangeName", HighestPlusOne(), std::nullopt, UserIdText(), std::nullopt, std::nullopt, std::move(p));
}

void EventSender::SendNickEvent(const Text& nick, std::optional<int32_t> createType) {
    LogManager::Debug(LogTags::VyxAnalytics, "Event Triggered Nickname >UserId:{0} Nick:{1} CreateType:{2}", UserIdText(),
                      nick.value_or(""), createType ? std::to_string(*createType) : std::string());
    auto p = std::make_shared<JsonSocialNickname>();
    p->country = std::string("");
    // The coin balance is read at the moment of the call, not when the event is sent.
    p->inventory.HC = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    p->FillChampionsLeagueData();
    EnqueueEvent("Nickname", HighestPlusOne(), createType, UserIdText(), std::string(""), nick, std::move(p));
}

// Absent ids become empty texts, so both id slots are always set. The answer is the value slot: 1
// for accepted, 0 for refused.
void EventSender::SendJoinRequestResponseEvent(bool accepted, std::optional<int64_t> teamId, std::optional<int64_t> leaderId) {
    const std::string team = teamId ? std::to_string(*teamId) : std::string();
    const std::string leader = leaderId ? std::to_string(*leaderId) : std::string();
    LogManager::Debug(LogTags::VyxAnalytics, "Event Triggered {0} > Accepted:{1} TeamId:{2} Leader:{3}",
                      "ClosedTeamRespond", accepted ? "True" : "False", team, leader);
    EnqueueEvent("ClosedTeamRespond", HighestPlusOne(), accepted ? 1 : 0, UserIdText(), team, leader, nullptr);
}

void EventSender::SendSuggestedTeamFullEvent(int number, std::optional<int32_t> value) {
    EnqueueEvent("SuggestedTeamFull", HighestPlusOne(), value, UserIdText(), std::to_string(number), std::nullopt, nullptr);
}

void EventSender::SendServerTimeOutEvent(const std::vector<AnalyticsCommandInfo>& commands) {
    // An empty list has to stop here, because the callback below calls back() on it. Without a
    // connection no probe is requested and the event is dropped.
    if (commands.empty() || !ShellLinks::Backend().IsThereConnection()) return;
    // The commands are captured by value, since the answer may come after the caller's list is
    // gone. The level and user id are read when the probe answers.
    WithPing([commands](const JsonPingData& ping) {
        auto p = std::make_shared<JsonTimeout>();
        p->ping = ping;
        p->FillChampionsLeagueData();
        // Names every command but gives the time-out of the last one only: time-outs of 15 and 30
        // send "30".
        EnqueueEvent("ServerTimeout", HighestPlusOne(), std::nullopt, UserIdText(), TypeNames(commands, " "),
                     std::to_string(commands.back().timeout), std::move(p));
    });
}

// Like the time-out event, but the names are joined without a separator and the third text is the
// error, cut to 100 bytes.
void EventSender::SendServerErrorEvent(const std::vector<AnalyticsCommandInfo>& commands, const std::string& error) {
    if (commands.empty() || !ShellLinks::Backend().IsThereConnection()) return;
    WithPing([commands, error](const JsonPingData& ping) {
        auto p = std::make_shared<JsonTimeout>();
        p->ping = ping;
        p->FillChampionsLeagueData();
        EnqueueEvent("ServerError", HighestPlusOne(), std::nullopt, UserIdText(), TypeNames(commands, ""), Cut(error, 100),
                     std::move(p));
    });
}

// The third text is the fixed word "Aborted", as there is no error text to report.
void EventSender::SendServerAbortEvent(const std::vector<AnalyticsCommandInfo>& commands) {
    if (commands.empty() || !ShellLinks::Backend().IsThereConnection()) return;
    WithPing([commands](const JsonPingData& ping) {
        auto p = std::make_shared<JsonTimeout>();
        p->ping = ping;
        p->FillChampionsLeagueData();
        EnqueueEvent("ServerAbort", HighestPlusOne(), std::nullopt, UserIdText(), TypeNames(commands, ""),
                     std::string("Aborted"), std::move(p));
    });
}

// Unlike the command events, this one asks for the probe without checking the connection first.
// Without an error both text slots stay unset; with one, only the message is cut, not the code
// name.
void EventSender::SendSocketDisconnectedEvent(const std::optional<AnalyticsSocketError>& error) {
    WithPing([error](const JsonPingData& ping) {
        auto p = std::make_shared<JsonTimeout>();
        p->ping = ping;
        p->FillChampionsLeagueData();
        EnqueueEvent("SocketDisconnected", HighestPlusOne(), std::nullopt, UserIdText(),
                     error ? Text(error->codeName) : std::nullopt, error ? Text(Cut(error->message, 100)) : std::nullopt,
                     std::move(p));
    });
}

// The second text slot stays unset, so the time-out lands in the third slot, where the server
// time-out event has it too.
void EventSender::SendSocketConnectionErrorEvent(int timeout) {
    WithPing([timeout](const JsonPingData& ping) {
        auto p = std::make_shared<JsonTimeout>();
        p->ping = ping;
        p->FillChampionsLeagueData();
        EnqueueEvent("SocketConnectionError", HighestPlusOne(), std::nullopt, UserIdText(), std::nullopt,
                     std::to_string(timeout), std::move(p));
    });
}

// Only the coin balance and the life refill text are used; the unnamed parameters do not reach the
// result. Numbers are stored as text, so 250 coins become "250".
JsonSpendData EventSender::SendSpendingData(const std::string&, int coinsBefore, int, int, const Text& lifeRefill) {
    JsonSpendData p;
    p.game_session_id = VyxAnalytics::SessionId();
    p.hc_before_spending = std::to_string(coinsBefore);
    p.max_level = std::to_string(HighestPlusOne());
    p.if_life_refill = lifeRefill;
    p.FillChampionsLeagueData();
    return p;
}

// Returns the whole match, with both marker words. The pattern is greedy and runs from the first
// "Code" to the last "UserInfo" on the same line: "Domain=X Code=2 UserInfo={}" gives "Code=2
// UserInfo".
std::string EventSender::ErrorCodeOf(const Text& errorText) {
    if (!errorText) return "";
    // Static, so the pattern is compiled on the first call that has a text and then reused.
    static const std::regex errorCodePattern("(Code.*)UserInfo");
    std::smatch m;
    if (!std::regex_search(*errorText, m, errorCodePattern)) return "";
    return m.str(0);
}

// Callers must test the result: it is empty when the product id is absent or empty, and also when
// building the payload throws, for example from the regular expression search. Both cases are
// logged.
std::optional<JsonPurchaseData> EventSender::SendPurchaseAnalyticsData(int, const Text& productId, const Text& transactionId,
                                                                       const Text& orderId, int coinsBefore,
                                                                       const Text& errorText) {
    if (!productId || productId->empty()) {
        LogManager::Error(LogTags::SondryBillingHelper, "Null empty billing product.");
        return std::nullopt;
    }
    try {
        JsonPurchaseData p;
        p.hc_before_purchase = std::to_string(coinsBefore);
        p.product_id = productId;
        p.error_code = ErrorCodeOf(errorText);
        p.max_level = std::to_string(HighestPlusOne());
        p.transaction_id = transactionId;
        p.orderId = orderId;
        p.FillChampionsLeagueData();
        return p;
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::SondryBillingHelper, "Can not send purchase event: {0}", e.what());
        return std::nullopt;
    }
}

// Neither argument is used; the result carries the league data and the defaults of its type.
JsonBuyCoinsData EventSender::SendBuyCoinsDialogOpenEvent(int, const Text&) {
    JsonBuyCoinsData p;
    p.FillChampionsLeagueData();
    return p;
}

}  // namespace tamrik
