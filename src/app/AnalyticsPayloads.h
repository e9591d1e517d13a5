// The payloads analytics events carry. Each record turns into one JSON object whose keys are
// its field names in declaration order, base-record fields first; nested records become nested
// objects, numbers stay numbers, texts are strings and an unset text is null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tamrik {

using JsonObject = nlohmann::ordered_json;
// A text field; none is written as null.
using JsonText = std::optional<std::string>;

// Base of every payload; no fields.
struct JsonEventData {
    virtual ~JsonEventData() = default;
    JsonObject ToJson() const;
    std::string ToJsonText() const;
    virtual void Write(JsonObject& /*out*/) const {}
};

// The player's balances when the record is filled.
struct JsonInventory {
    int c = 0;   // coins
    int nL = 0;  // lives now
    int uL = 0;  // unlimited-life time left, whole minutes
    int dB = 0, dF = 0, dT = 0;  // the three in-level boosters
    int sB = 0, sR = 0;          // start bombs and start rockets
    void FillInventoryData();
    JsonObject ToJson() const;
};

struct JsonCpu {
    JsonText user_id;  // the back-end user id
    JsonText wifi;     // "mobile", "wifi" or "offline"
    // Filled from the player's identity and the network's reachability.
    static JsonCpu Current();
    JsonObject ToJson() const;
};

struct JsonDailyBonusGifts {
    int coin = 0, startRocket = 0, starBomb = 0, zorbelBall = 0, zorbelFire = 0, zorbelTwister = 0, life = 0;
    JsonObject ToJson() const;
};
struct JsonStarChestGifts {
    int coin = 0, startRocket = 0, starBomb = 0, zorbelBall = 0, zorbelFire = 0, zorbelTwister = 0, life_refill = 0;
    JsonObject ToJson() const;
};
struct JsonMirlChestGifts {
    int coin = 0, startRocket = 0, starBomb = 0, zorbelBall = 0, zorbelFire = 0, zorbelTwister = 0;
    JsonObject ToJson() const;
};
struct JsonSocialInventoryHC {
    int HC = 0;  // coins
    JsonObject ToJson() const;
};
// Three probe timings in milliseconds.
struct JsonPingContent {
    int result1 = 0, result2 = 0, result3 = 0;
    JsonObject ToJson() const;
};
// Probes of a public web host and of the game's back end.
struct JsonPingData {
    JsonPingContent google;
    JsonPingContent drovik;
    JsonObject ToJson() const;
};

// Made with an empty advertising id, a fresh device id and the fixed app version.
struct JsonBaseData : JsonEventData {
    JsonText aid;
    JsonText device_id;
    JsonText app_version;
    int cl_stage = 0;
    int cl_id = 0;
    int online = 0;
    JsonBaseData();
    // The league's stage and id while the player is in it (else 0), and whether the network
    // is there.
    void FillChampionsLeagueData();
    void Write(JsonObject& out) const override;
};

struct JsonSessionData : JsonBaseData {
    JsonText game_session_id = std::string("VyxSessionID");
    JsonText gameplay_id = std::string("VyxGameID");
    void Write(JsonObject& out) const override;
};

struct JsonSessionDataWithInventory : JsonBaseData {
    JsonText game_session_id = std::string("SessionId");
    JsonText gameplay_id = std::string("GameId");
    JsonInventory inventory;
    JsonSessionDataWithInventory() { inventory.FillInventoryData(); }
    void Write(JsonObject& out) const override;
};

struct JsonBuyCoinsData : JsonSessionData {
    JsonText max_level;
    JsonText if_life_refill;
    JsonInventory inventory;
    JsonBuyCoinsData();
    void Write(JsonObject& out) const override;
};

struct JsonStartLevel : JsonSessionData {
    JsonText device_model;
    JsonText os_version;
    JsonText number_of_inbox_lives;
    std::optional<JsonInventory> inventory;
    int crown = -1;
    JsonStartLevel();
    // The operating system's description up to its first "(", worked out once.
    static const std::string& OSVersion();
    void Write(JsonObject& out) const override;
};

struct JsonChangeName : JsonBaseData {
    JsonText old_name;
    JsonText new_name;
    void Write(JsonObject& out) const override;
};

struct JsonDailyBonus : JsonBaseData {
    JsonDailyBonusGifts gifts;
    JsonInventory inventory;
    JsonDailyBonus() { inventory.FillInventoryData(); }
    void Write(JsonObject& out) const override;
};

struct JsonFacebookConnectData : JsonBaseData {
    int max_level_after = 0;
    JsonText connect_from;
    void Write(JsonObject& out) const override;
};

struct JsonFacebookDisconnectData : JsonFacebookConnectData {
    JsonText discon_type;
    void Write(JsonObject& out) const override;
};

struct JsonLevelChest : JsonBaseData {
    JsonMirlChestGifts gifts;
    JsonInventory inventory;
    JsonLevelChest() { inventory.FillInventoryData(); }
    void Write(JsonObject& out) const override;
};

struct JsonLevelStarChest : JsonBaseData {
    JsonStarChestGifts gifts;
    JsonInventory inventory;
    JsonLevelStarChest() { inventory.FillInventoryData(); }
    void Write(JsonObject& out) const override;
};

struct JsonLifeHack : JsonBaseData {
    int hacked_cl_stage = 0;
    JsonInventory hacked_inventory;
    JsonInventory inventory;
    JsonLifeHack() { inventory.FillInventoryData(); }
    void Write(JsonObject& out) const override;
};

struct JsonPurchaseData : JsonBaseData {
    JsonText game_session_id;
    JsonText product_id, error_code, hc_before_purchase, trigger_reason, max_level, if_life_refill, transaction_id,
        orderId;
    JsonInventory inventory;
    JsonPurchaseData();
    void Write(JsonObject& out) const override;
};

struct JsonSocialNickname : JsonBaseData {
    JsonText country;
    JsonSocialInventoryHC inventory;
    void Write(JsonObject& out) const override;
};

struct JsonSpendData : JsonBaseData {
    JsonText game_session_id;
    JsonText hc_before_spending, max_level, if_life_refill;
    JsonInventory inventory;
    JsonSpendData() { inventory.FillInventoryData(); }
    void Write(JsonObject& out) const override;
};

struct JsonTimeout : JsonBaseData {
    JsonPingData ping;
    void Write(JsonObject& out) const override;
};

struct JsonLevelEndInventory {
    JsonInventory inventory;
    int online = 0;
    int crown = 0;
    // Whether the network is there, and the crown rush's previous stage (-1 without one).
    void FillExtraData();
    JsonObject ToJson() const;
};

struct JsonLevelEndData : JsonEventData {
    JsonText aid, device_id, app_version;
    int cl_stage = 0, cl_id = 0;
    JsonText game_session_id, gameplay_id, user_id;
    int level = 0, level_max = 0;
    JsonText level_name;
    int number_of_ego_shown = 0, result = 0, user_score = 0, moves_given = 0, moves_made = 0, duration = 0;
    JsonText min_fps, avg_fps, max_fps;
    int under_50_fps = 0;
    JsonLevelEndInventory data;
    JsonLevelEndData();
    // The league's stage and id while the player is in it, else 0.
    void FillChampionsLeagueData();
    void Write(JsonObject& out) const override;
};

}  // namespace tamrik
