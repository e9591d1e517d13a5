/*
 * Fills analytics records from the game's current state and turns them into JSON. ToJson hands an
 * empty object to the virtual Write, and a derived Write runs its base's first, which puts the
 * base keys in front. The values are snapshots taken by the constructors and the Fill methods;
 * writing reads only the record's own fields. A record therefore has to be filled before it is
 * written, and one kept for long reports old balances.
 */
#include "app/AnalyticsPayloads.h"

#include <sys/utsname.h>

#include "app/ShellLinks.h"
#include "app/VyxAnalytics.h"
#include "core/device/SystemInfo.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"
#include "app/AppIdentity.h"

namespace tamrik {

namespace {
// Only an unset text becomes null; an empty one is written as "".
JsonObject TextValue(const JsonText& t) { return t ? JsonObject(*t) : JsonObject(nullptr); }
bool Online() { return ShellLinks::Backend().IsThereConnection(); }
}  // namespace

// Starting from an explicit object makes a record that writes nothing come out as {} and not as
// null.
JsonObject JsonEventData::ToJson() const {
    JsonObject out = JsonObject::object();
    Write(out);
    return out;
}

// Compact output on one line. The replace handler puts U+FFFD in place of invalid UTF-8, where the
// default one would throw, so a stray byte in a name or device model does not cost the whole
// event.
std::string JsonEventData::ToJsonText() const {
    return ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonInventory::FillInventoryData() {
    auto& inventory = InventoryHelper::Instance();
    c = inventory.GetItemAmount(InventoryItemType::Coins);
    nL = LifeStatusHelper::Instance().CurrentLifeData().LivesCount;
    // Rounded down: 119 gives 1 and 59 gives 0, so a 0 here can still mean that some unlimited
    // time is left.
    uL = LifeStatusHelper::Instance().GetUnlimitedLifeTime() / 60;
    dB = inventory.GetItemAmount(InventoryItemType::ZorbelBall);
    dF = inventory.GetItemAmount(InventoryItemType::ZorbelFire);
    dT = inventory.GetItemAmount(InventoryItemType::ZorbelTwister);
    sB = inventory.GetItemAmount(InventoryItemType::StartBomb);
    sR = inventory.GetItemAmount(InventoryItemType::StartRocket);
}

JsonObject JsonInventory::ToJson() const {
    JsonObject o;
    o["c"] = c;
    o["nL"] = nL;
    o["uL"] = uL;
    o["dB"] = dB;
    o["dF"] = dF;
    o["dT"] = dT;
    o["sB"] = sB;
    o["sR"] = sR;
    return o;
}

JsonCpu JsonCpu::Current() {
    JsonCpu cpu;
    cpu.user_id = std::to_string(UserIdHelper::Instance().UserId());
    switch (engine::Application::internetReachability()) {
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: cpu.wifi = std::string("mobile"); break;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: cpu.wifi = std::string("wifi"); break;
        // Covers NotReachable and any value not named above, so wifi is never left null by this
        // method.
        default: cpu.wifi = std::string("offline"); break;
    }
    return cpu;
}

JsonObject JsonCpu::ToJson() const {
    JsonObject o;
    o["user_id"] = TextValue(user_id);
    o["wifi"] = TextValue(wifi);
    return o;
}

JsonObject JsonDailyBonusGifts::ToJson() const {
    JsonObject o;
    o["coin"] = coin;
    o["startRocket"] = startRocket;
    o["starBomb"] = starBomb;
    o["zorbelBall"] = zorbelBall;
    o["zorbelFire"] = zorbelFire;
    o["zorbelTwister"] = zorbelTwister;
    o["life"] = life;
    return o;
}

// Not the same shape as the daily bonus gifts: the last key is life_refill where that one writes
// life.
JsonObject JsonStarChestGifts::ToJson() const {
    JsonObject o;
    o["coin"] = coin;
    o["startRocket"] = startRocket;
    o["starBomb"] = starBomb;
    o["zorbelBall"] = zorbelBall;
    o["zorbelFire"] = zorbelFire;
    o["zorbelTwister"] = zorbelTwister;
    o["life_refill"] = life_refill;
    return o;
}

JsonObject JsonMirlChestGifts::ToJson() const {
    JsonObject o;
    o["coin"] = coin;
    o["startRocket"] = startRocket;
    o["starBomb"] = starBomb;
    o["zorbelBall"] = zorbelBall;
    o["zorbelFire"] = zorbelFire;
    o["zorbelTwister"] = zorbelTwister;
    return o;
}

JsonObject JsonSocialInventoryHC::ToJson() const {
    JsonObject o;
    o["HC"] = HC;
    return o;
}

JsonObject JsonPingContent::ToJson() const {
    JsonObject o;
    o["result1"] = result1;
    o["result2"] = result2;
    o["result3"] = result3;
    return o;
}

JsonObject JsonPingData::ToJson() const {
    JsonObject o;
    o["google"] = google.ToJson();
    o["drovik"] = drovik.ToJson();
    return o;
}

// The league fields and online are not read here. They stay 0 until FillChampionsLeagueData is
// called, so a record written without that call looks offline and outside the league.
JsonBaseData::JsonBaseData() : aid(std::string()), device_id(AppIdentity::DeviceId()), app_version(std::string("100")) {}

// Sets all three fields each time, so a second call after the player has left the league puts the
// stage and id back to 0.
void JsonBaseData::FillChampionsLeagueData() {
    IShellMeta& meta = ShellLinks::Meta();
    const bool inLeague = meta.IsInChampionsLeague();
    cl_stage = inLeague ? meta.ChampionsLeagueLevelNo() : 0;
    cl_id = inLeague ? meta.ChampionsLeagueId() : 0;
    online = Online() ? 1 : 0;
}

void JsonBaseData::Write(JsonObject& out) const {
    out["aid"] = TextValue(aid);
    out["device_id"] = TextValue(device_id);
    out["app_version"] = TextValue(app_version);
    out["cl_stage"] = cl_stage;
    out["cl_id"] = cl_id;
    out["online"] = online;
}

void JsonSessionData::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["game_session_id"] = TextValue(game_session_id);
    out["gameplay_id"] = TextValue(gameplay_id);
}

// Derives from JsonBaseData, not JsonSessionData, so it writes the two session keys itself; the
// default texts of those fields differ between the two records.
void JsonSessionDataWithInventory::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["game_session_id"] = TextValue(game_session_id);
    out["gameplay_id"] = TextValue(gameplay_id);
    out["inventory"] = inventory.ToJson();
}

// The level is kept as text, so 42 is written as "42". if_life_refill is not set here and is
// written as null until the caller gives it a value.
JsonBuyCoinsData::JsonBuyCoinsData() : max_level(std::to_string(LevelHelper::Instance().GetMaxReachedCoreLevel())) {
    inventory.FillInventoryData();
}

void JsonBuyCoinsData::Write(JsonObject& out) const {
    JsonSessionData::Write(out);
    out["max_level"] = TextValue(max_level);
    out["if_life_refill"] = TextValue(if_life_refill);
    out["inventory"] = inventory.ToJson();
}

// The inventory is left unset, unlike in the records that fill it on construction; the caller has
// to supply it. A crown of -1 means that there is no crown rush, which keeps it apart from a stage
// numbered 0.
JsonStartLevel::JsonStartLevel() : device_model(SystemInfo::Current().deviceModel), os_version(OSVersion()) {
    auto stage = ShellLinks::Meta().CrownRush();
    crown = stage ? stage->stage : -1;
}

const std::string& JsonStartLevel::OSVersion() {
    // Initialised by the first caller, which the language makes thread-safe; the returned
    // reference stays valid while the program runs.
    static const std::string version = [] {
        std::string description;
        struct utsname u {};
        // If uname fails the description stays empty, and the empty text is then kept for the
        // whole run.
        if (uname(&u) == 0) description = std::string(u.sysname) + " " + u.release + " " + u.version;
        const size_t paren = description.find('(');
        // For example "Linux 6.1 #1 SMP (host) x" is cut to "Linux 6.1 #1 SMP ", with the space
        // before the bracket kept.
        return paren == std::string::npos ? description : description.substr(0, paren);
    }();
    return version;
}

void JsonStartLevel::Write(JsonObject& out) const {
    JsonSessionData::Write(out);
    out["device_model"] = TextValue(device_model);
    out["os_version"] = TextValue(os_version);
    out["number_of_inbox_lives"] = TextValue(number_of_inbox_lives);
    // The key is written even without an inventory, as null, so the set of keys does not change.
    out["inventory"] = inventory ? inventory->ToJson() : JsonObject(nullptr);
    out["crown"] = crown;
}

void JsonChangeName::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["old_name"] = TextValue(old_name);
    out["new_name"] = TextValue(new_name);
}

void JsonDailyBonus::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["gifts"] = gifts.ToJson();
    out["inventory"] = inventory.ToJson();
}

void JsonFacebookConnectData::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["max_level_after"] = max_level_after;
    out["connect_from"] = TextValue(connect_from);
}

// Goes through the connect record's Write, so max_level_after and connect_from are also present,
// ahead of discon_type.
void JsonFacebookDisconnectData::Write(JsonObject& out) const {
    JsonFacebookConnectData::Write(out);
    out["discon_type"] = TextValue(discon_type);
}

void JsonLevelChest::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["gifts"] = gifts.ToJson();
    out["inventory"] = inventory.ToJson();
}

void JsonLevelStarChest::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["gifts"] = gifts.ToJson();
    out["inventory"] = inventory.ToJson();
}

// Both inventories have the same keys and only the outer name tells them apart. The constructor
// fills just the current one; hacked_inventory holds zeros until the caller sets it.
void JsonLifeHack::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["hacked_cl_stage"] = hacked_cl_stage;
    out["hacked_inventory"] = hacked_inventory.ToJson();
    out["inventory"] = inventory.ToJson();
}

// Takes the session id at construction, so the record keeps it if the session changes before
// writing. The other texts of its own stay null until set.
JsonPurchaseData::JsonPurchaseData() : game_session_id(VyxAnalytics::SessionId()) { inventory.FillInventoryData(); }

void JsonPurchaseData::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["game_session_id"] = TextValue(game_session_id);
    out["product_id"] = TextValue(product_id);
    out["error_code"] = TextValue(error_code);
    out["hc_before_purchase"] = TextValue(hc_before_purchase);
    out["trigger_reason"] = TextValue(trigger_reason);
    out["max_level"] = TextValue(max_level);
    out["if_life_refill"] = TextValue(if_life_refill);
    out["transaction_id"] = TextValue(transaction_id);
    out["orderId"] = TextValue(orderId);
    out["inventory"] = inventory.ToJson();
}

// The inventory here is the small record with the single key HC, not the eight balances other
// payloads carry under this name. It is 0 until the caller sets it.
void JsonSocialNickname::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["country"] = TextValue(country);
    out["inventory"] = inventory.ToJson();
}

// The balances date from construction, so making the record before or after the spending decides
// which state they show. The session id is not filled by the constructor, unlike in
// JsonPurchaseData, and is null until set.
void JsonSpendData::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["game_session_id"] = TextValue(game_session_id);
    out["hc_before_spending"] = TextValue(hc_before_spending);
    out["max_level"] = TextValue(max_level);
    out["if_life_refill"] = TextValue(if_life_refill);
    out["inventory"] = inventory.ToJson();
}

void JsonTimeout::Write(JsonObject& out) const {
    JsonBaseData::Write(out);
    out["ping"] = ping.ToJson();
}

// Leaves the inventory alone, which needs its own FillInventoryData call. The crown is the
// previous stage, where JsonStartLevel reports the current one; before this call it is 0, not -1.
void JsonLevelEndInventory::FillExtraData() {
    online = Online() ? 1 : 0;
    auto crownRush = ShellLinks::Meta().CrownRush();
    crown = crownRush ? crownRush->previousStage : -1;
}

JsonObject JsonLevelEndInventory::ToJson() const {
    JsonObject o;
    o["inventory"] = inventory.ToJson();
    o["online"] = online;
    o["crown"] = crown;
    return o;
}

// Does not share JsonBaseData, so it sets the common fields itself and takes the version from
// AppIdentity. Without a facade, aid and device_id stay empty texts and not null. The nested data
// is not filled here.
JsonLevelEndData::JsonLevelEndData()
    : aid(std::string()),
      device_id(std::string()),
      app_version(std::to_string(AppIdentity::VersionNo())),
      game_session_id(VyxAnalytics::SessionId()),
      gameplay_id(std::string()) {
    if (VyxAnalytics::Facade()) {
        aid = VyxAnalytics::AdvertisingId();
        device_id = VyxAnalytics::GetDeviceId();
    }
}

// Unlike the method of this name in JsonBaseData it does not touch the network state, which this
// payload carries inside data.
void JsonLevelEndData::FillChampionsLeagueData() {
    IShellMeta& meta = ShellLinks::Meta();
    const bool inLeague = meta.IsInChampionsLeague();
    cl_stage = inLeague ? meta.ChampionsLeagueLevelNo() : 0;
    cl_id = inLeague ? meta.ChampionsLeagueId() : 0;
}

// Writes the complete key list itself, as its base adds none. The frame rates are texts and may be
// null, while under_50_fps is a number.
void JsonLevelEndData::Write(JsonObject& out) const {
    out["aid"] = TextValue(aid);
    out["device_id"] = TextValue(device_id);
    out["app_version"] = TextValue(app_version);
    out["cl_stage"] = cl_stage;
    out["cl_id"] = cl_id;
    out["game_session_id"] = TextValue(game_session_id);
    out["gameplay_id"] = TextValue(gameplay_id);
    out["user_id"] = TextValue(user_id);
    out["level"] = level;
    out["level_max"] = level_max;
    out["level_name"] = TextValue(level_name);
    out["number_of_ego_shown"] = number_of_ego_shown;
    out["result"] = result;
    out["user_score"] = user_score;
    out["moves_given"] = moves_given;
    out["moves_made"] = moves_made;
    out["duration"] = duration;
    out["min_fps"] = TextValue(min_fps);
    out["avg_fps"] = TextValue(avg_fps);
    out["max_fps"] = TextValue(max_fps);
    out["under_50_fps"] = under_50_fps;
    out["data"] = data.ToJson();
}

}  // namespace tamrik
