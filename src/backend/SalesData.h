// Every price of the game: what boosters, revives, life refills and team actions cost in coins,
// the coin packs, bundles and special packages sold for real money with their store product ids,
// the default price texts and a version. The tables start from their built-in values; a record
// from the back end (or its copy in "sales.dat") replaces the coin prices and the coin packs.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/InventoryItemType.h"
#include "engine/StaticState.h"

namespace zorbel::protobuf::message {
class RemoteSaleData;
class RemoteCoins;
}  // namespace zorbel::protobuf::message
namespace pb = zorbel::protobuf::message;

namespace tamrik {

// How many of an item a price in coins buys.
struct Package {
    int32_t CostInCoins = 0;
    int32_t Count = 0;
    InventoryItemType ItemType = InventoryItemType::None;

    // The unit price reported with a use: the cost over the count in whole coins (0 for none).
    int32_t UnitPrice() const { return Count != 0 ? CostInCoins / Count : 0; }
    bool operator==(const Package&) const = default;
};

// A coin pack sold for real money.
struct CoinData {
    std::string PackageName;
    int32_t CoinAmount = 0;
    int32_t LifeTime = 0;
    int32_t No = 0;

    CoinData() = default;
    CoinData(std::string packageName, int32_t coinAmount, int32_t lifeTime, int32_t no)
        : PackageName(std::move(packageName)), CoinAmount(coinAmount), LifeTime(lifeTime), No(no) {}
    explicit CoinData(const pb::RemoteCoins& remote);
    bool operator==(const CoinData&) const = default;
};

// A bundle (coins, boosters and unlimited lives) sold for real money.
class BundlePackage {
public:
    enum class Badge : int { None = 0, Sale = 1, MostPopular = 2, Best = 3 };

    std::string BundleId;
    int32_t Order = 0;
    int32_t Coins = 0;
    int32_t BoosterCount = 0;
    int32_t UnlimitedLivesDuration = 0;  // hours
    std::string DefaultPrice;
    Badge CurrentBadge = Badge::None;

    BundlePackage(std::string bundleId, int32_t order, int32_t coins, int32_t boosterCount,
                  int32_t unlimitedLivesDuration, std::string defaultPrice, Badge badge)
        : BundleId(std::move(bundleId)), Order(order), Coins(coins), BoosterCount(boosterCount),
          UnlimitedLivesDuration(unlimitedLivesDuration), DefaultPrice(std::move(defaultPrice)),
          CurrentBadge(badge) {}

    // The icons of a bundle row, in order.
    static const std::vector<InventoryItemType> Boosters;
    static const std::vector<InventoryItemType> BoostersWithUnlimitedLife;
};

class SalesData {
public:
    static inline std::string currency = "$";
    // The coin price of the first to fifth revive of one level.
    static inline std::vector<Package> EgoSteps;
    static inline CoinData FreeCoinPackage;
    static inline Package Ego;
    // A refill of the lives.
    static inline Package Life;
    static inline std::vector<std::string> ProductBundleIds;
    static inline std::vector<CoinData> Coins;
    static inline std::vector<CoinData> BundleCoins;
    static inline std::vector<BundlePackage> Bundles;
    static inline std::vector<BundlePackage> Packages;
    static inline std::string WeeklyVipSKU;
    static inline std::map<std::string, std::string> DefaultPrices;
    static inline Package ZorbelBallPackage;
    static inline Package ZorbelFirePackage;
    static inline Package ZorbelTwisterPackage;
    static inline Package StartBombPackage;
    static inline Package StartRocketPackage;
    static inline Package OthersPackage;
    static inline Package SocialHelp;
    static inline Package TeamCreate;
    static inline Package TeamPrize;
    static inline int32_t Version = 0;

    // Builds the built-in tables; the mainland edition prices in "¥", every other in "$".
    // Runs on first use with the other edition's sign; the start-up calls it again for the
    // mainland edition. Also the tests' reset.
    static void Build(bool mainland);
    // Builds the tables when nothing has yet.
    static void EnsureBuilt();
    // The built-in tables again, as at a fresh start.
    static void ResetStatics() { Build(false); }

    // The package of a booster; every type without one of its own gives the others package.
    static Package GetBoosterPackage(InventoryItemType type);
    // The coin price of the revive after `usedRevives` paid ones (the last step once past it).
    static int32_t EgoPrice(int usedRevives);

    // Applies a back-end record: coin prices of the named packages and the coin pack list.
    static void InitFromRemote(const pb::RemoteSaleData& record);
    // Asks the back end for a newer record (answered through OnSalesDataResponse).
    static void RefreshFromBackend();
    // Handles the refresh's answer: 200 with a body applies and saves it; anything else logs.
    static void OnSalesDataResponse(bool hasResponse, int statusCode, const std::string& message,
                                    const std::string& body);
    // "sales.dat": a 4-byte big-endian length, then the record.
    static void WriteSalesData(const pb::RemoteSaleData& record);
    static void ReadSalesData();
    static std::string SalesFilePath();

private:
    static inline bool built = false;
};

TAMRIK_RESET_STATICS(SalesData);

}  // namespace tamrik
