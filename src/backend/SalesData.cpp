/*
 * Fills the static price tables with fixed values and lets a server record overwrite part of them.
 * Records reach the tables through InitFromRemote, whether they came in an HTTP answer or were
 * read back from disk, and only the HTTP path writes the file again. The refresh sends the current
 * Version, and a 204 answer leaves tables and file as they are. Build resets all the tables and
 * the version, so it must run before a record is applied, or that record's prices are lost.
 */
#include "backend/SalesData.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "backend/BackendCaller.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/net/HttpClient.h"
#include "messages.pb.h"

namespace tamrik {

using IT = InventoryItemType;

const std::vector<InventoryItemType> BundlePackage::Boosters = {IT::ZorbelBall, IT::ZorbelFire, IT::ZorbelTwister,
                                                                IT::StartBomb, IT::StartRocket};
const std::vector<InventoryItemType> BundlePackage::BoostersWithUnlimitedLife = {
    IT::UnlimitedLife, IT::ZorbelBall, IT::ZorbelFire, IT::ZorbelTwister, IT::StartBomb, IT::StartRocket};

CoinData::CoinData(const pb::RemoteCoins& remote)
    : PackageName(remote.package()), CoinAmount(remote.amount()), LifeTime(remote.lifetime()), No(remote.no()) {}

void SalesData::Build(bool mainland) {
    // Set so that a later EnsureBuilt does not replace a mainland build with the dollar one.
    built = true;
    // The two bytes are the UTF-8 form of the yen sign, written out so that the source file's
    // encoding does not matter.
    currency = mainland ? "\xC2\xA5" : "$";
    const std::string& c = currency;
    // The index is the number of revives already used, which EgoPrice relies on.
    EgoSteps = {{80, 1, IT::StartBomb}, {150, 1, IT::StartBomb}, {240, 1, IT::StartBomb},
                {450, 1, IT::StartBomb}, {600, 1, IT::StartBomb}};
    // Kept out of Coins, so its id does not enter ProductBundleIds below.
    FreeCoinPackage = CoinData("quenthis.coins.free15", 15, 0, 1);
    Ego = {100, 1, IT::StartBomb};
    Life = {100, 5, IT::StartBomb};
    Coins = {{"quenthis.coins.99", 100, 0, 1},    {"quenthis.coins.499", 550, 0, 2},
             {"quenthis.coins.999", 1300, 0, 3},  {"quenthis.coins.1999", 3000, 0, 4},
             {"quenthis.coins.3999", 6500, 0, 5}, {"quenthis.coins.7499", 13000, 0, 6}};
    // A copy, not a view: a remote record replaces Coins but leaves this list at the built-in
    // packs.
    BundleCoins = Coins;
    // Opens a size tag in front of the currency sign, and the suffix has to bring the closing tag.
    // The sign is then shown at 78 percent and the amount at normal size.
    const auto price = [&](const char* suffix) { return "<size=78%>" + c + suffix; };
    using B = BundlePackage::Badge;
    // The values go by position: id, order, coins, booster count, hours of unlimited lives, price
    // text, badge. The 15.99 bundle is third in order and holds 1300 coins, a booster count of 3
    // and 1 hour.
    Bundles = {
        {"quenthis.bundle.199", 1, 100, 1, 0, price("</size> 1.99"), B::Sale},
        {"quenthis.bundle.699", 2, 550, 2, 0, price("</size> 6.99"), B::None},
        {"quenthis.bundle.1599", 3, 1300, 3, 1, price("</size> 15.99"), B::MostPopular},
        {"quenthis.bundle.3499", 4, 3000, 7, 3, price("</size> 34.99"), B::None},
        {"quenthis.bundle.5499", 5, 6500, 10, 7, price("</size> 54.99"), B::None},
        {"quenthis.bundle.9999", 6, 13000, 21, 24, price("</size> 99.99"), B::Best},
    };
    Packages = {
        {"quenthis.package.199", 1, 100, 2, 1, price("</size> 1.99"), B::Sale},
        {"quenthis.package.799", 2, 300, 5, 2, price("</size> 7.99"), B::None},
    };
    // Cleared first because Build can run more than once and would otherwise append the ids again.
    // The result is 6 coin packs followed by 6 bundles, 12 ids; the special packages and the
    // weekly product are not among them.
    ProductBundleIds.clear();
    for (const CoinData& coin : Coins) ProductBundleIds.push_back(coin.PackageName);
    for (const BundlePackage& bundle : Bundles) ProductBundleIds.push_back(bundle.BundleId);
    WeeklyVipSKU = "quenthis.vip.799";
    DefaultPrices = {
        {"quenthis.coins.99", c + " 0.99"},
        {"quenthis.coins.499", c + " 4.99"},
        {"quenthis.coins.999", c + " 9.99"},
        {"quenthis.coins.1999", c + " 19.99"},
        {"quenthis.coins.3999", c + " 39.99"},
        {"quenthis.coins.7499", c + " 74.99"},
        {"quenthis.bundle.199", c + " 1.99"},
        {"quenthis.bundle.699", c + " 6.99"},
        {"quenthis.bundle.1599", c + " 15.99"},
        {"quenthis.bundle.3499", c + "</size> 34.99"},
        {"quenthis.bundle.5499", c + "</size> 54.99"},
        {"quenthis.bundle.9999", c + " 99.99"},
        {"quenthis.package.199", c + " 1.99"},
        {"quenthis.package.799", c + " 7.99"},
        {"quenthis.vip.799", c + " 7.99"},
        {"quenthis.weekly.vip.799.old", c + " 7.99"},
    };
    ZorbelBallPackage = {250, 3, IT::ZorbelBall};
    ZorbelFirePackage = {250, 3, IT::ZorbelFire};
    ZorbelTwisterPackage = {400, 3, IT::ZorbelTwister};
    StartBombPackage = {200, 3, IT::StartBomb};
    StartRocketPackage = {150, 3, IT::StartRocket};
    OthersPackage = {250, 3, IT::StartBomb};
    SocialHelp = {1, 1, IT::StartBomb};
    TeamCreate = {100, 1, IT::StartBomb};
    TeamPrize = {100, 1, IT::StartBomb};
    // Goes back together with the tables. Keeping the number of a dropped record would tell the
    // back end that its prices are still held here.
    Version = 0;
}

void SalesData::EnsureBuilt() {
    if (!built) Build(false);
}

// The tables hold their built-in values from the start (defined after the members above, so
// they are set up first).
static const bool g_salesBuilt = (SalesData::EnsureBuilt(), true);

// Returns a copy, so a record applied later does not change a package the caller already holds.
Package SalesData::GetBoosterPackage(InventoryItemType type) {
    EnsureBuilt();
    switch (type) {
        case IT::ZorbelBall: return ZorbelBallPackage;
        case IT::ZorbelFire: return ZorbelFirePackage;
        case IT::ZorbelTwister: return ZorbelTwisterPackage;
        case IT::StartBomb: return StartBombPackage;
        case IT::StartRocket: return StartRocketPackage;
        default: return OthersPackage;
    }
}

int32_t SalesData::EgoPrice(int usedRevives) {
    EnsureBuilt();
    // Also keeps the size() - 1 below from wrapping round on an empty list.
    if (EgoSteps.empty()) return Ego.CostInCoins;
    // Clamps at both ends: -1 counts as 0 and costs 80, 2 costs 240, and 7 stays on index 4 and
    // costs 600 with the built-in steps.
    const size_t step = std::min<size_t>(static_cast<size_t>(std::max(usedRevives, 0)), EgoSteps.size() - 1);
    return EgoSteps[step].CostInCoins;
}

void SalesData::InitFromRemote(const pb::RemoteSaleData& record) {
    EnsureBuilt();
    LogManager::Debug(LogTags::SalesData, "SalesData refreshing..");
    // Works on the present values, not the built-in ones: a package the record does not name keeps
    // its price, and an unknown name is skipped. If a name occurs twice the later entry wins. The
    // item type is left alone.
    for (const pb::RemotePurchase& purchase : record.purchases()) {
        const std::string& name = purchase.name();
        Package* target = nullptr;
        if (name == "ZorbelBall") target = &ZorbelBallPackage;
        else if (name == "ZorbelFire") target = &ZorbelFirePackage;
        else if (name == "ZorbelTwister") target = &ZorbelTwisterPackage;
        else if (name == "StartBomb") target = &StartBombPackage;
        else if (name == "StartRocket") target = &StartRocketPackage;
        else if (name == "Others") target = &OthersPackage;
        else if (name == "SocialHelp") target = &SocialHelp;
        else if (name == "TeamCreate") target = &TeamCreate;
        else if (name == "TeamPrize") target = &TeamPrize;
        else if (name == "Life") target = &Life;
        else if (name == "EgoPackage") target = &Ego;
        else if (name.size() == 4 && name.compare(0, 3, "Ego") == 0 && name[3] >= '1' && name[3] <= '5') {
            // "Ego1" to "Ego5" map to indexes 0 to 4, so "Ego3" changes the third step. The length
            // test in the condition keeps longer names out of this branch.
            const size_t i = static_cast<size_t>(name[3] - '1');
            if (i < EgoSteps.size()) target = &EgoSteps[i];
        }
        if (target == nullptr) continue;
        target->CostInCoins = purchase.amount();
        target->Count = purchase.count();
    }
    // A record without coin packs leaves the current ones in place; otherwise the whole list is
    // replaced, not merged.
    if (record.coins_size() > 0) {
        std::vector<CoinData> coins;
        for (const pb::RemoteCoins& remote : record.coins()) coins.emplace_back(remote);
        // Shown order follows No, and the stable sort keeps packs with an equal No in the record's
        // order.
        std::stable_sort(coins.begin(), coins.end(), [](const CoinData& a, const CoinData& b) { return a.No < b.No; });
        Coins = std::move(coins);
    }
    Version = record.version();
    LogManager::Debug(LogTags::SalesData, "SalesData refreshing done, version:{0}", Version);
}

void SalesData::RefreshFromBackend() {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = BackendCaller::SalesData();
    request.connectTimeoutSeconds = 5.0;
    request.timeoutSeconds = 5.0;
    request.headers = {{"Accept", "application/x-protobuf"}};
    request.formFields = {{"version", std::to_string(Version)}};
    // The request is moved away and the answer arrives in the callback. The lambda captures
    // nothing, since what it changes is static.
    engine::HttpClient::Send(std::move(request), [](const engine::HttpResponse& response) {
        // Only a finished request counts as answered; timeouts, aborts and errors all go down the
        // no-response path.
        const bool answered = response.state == engine::HttpRequestState::Finished;
        OnSalesDataResponse(answered, response.statusCode, response.error, response.body);
    });
}

void SalesData::OnSalesDataResponse(bool hasResponse, int statusCode, const std::string& message,
                                    const std::string& body) {
    if (!hasResponse) {
        LogManager::Debug(LogTags::SalesData, "SalesData can not be fetched; response is null.");
        return;
    }
    // Handled before the body is looked at, because an empty body is normal for this status.
    if (statusCode == 204) {
        LogManager::Debug(LogTags::SalesData, "SalesData seems same since last time.");
        return;
    }
    if (statusCode != 200) {
        LogManager::Debug(LogTags::SalesData, "SalesData protocol problem, status code: {0}, {1}", statusCode, message);
        return;
    }
    LogManager::Debug(LogTags::SalesData, "SalesData has new content.");
    try {
        // Empty bytes are a valid protobuf message with default fields. Without this test they
        // would parse, set Version to 0 and overwrite the saved record.
        if (body.empty()) throw std::runtime_error("Backend return 200 without sales data!");
        pb::RemoteSaleData record;
        if (!record.ParseFromString(body)) throw std::runtime_error("the body is no sales record");
        // Applied before saving, and WriteSalesData catches its own exceptions, so a failed write
        // still leaves the new prices in use for this run.
        InitFromRemote(record);
        WriteSalesData(record);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::BackendRequestHandler, "Can not parse sales data response: {0}.", std::string(e.what()));
    }
}

std::string SalesData::SalesFilePath() {
    return engine::Application::persistentDataPath() + "/sales.dat";
}

void SalesData::WriteSalesData(const pb::RemoteSaleData& record) {
    LogManager::Debug(LogTags::SalesData, "Saving persistent sales data");
    try {
        const std::string message = record.SerializeAsString();
        const uint32_t n = static_cast<uint32_t>(message.size());
        // Highest byte first, whatever the machine's byte order: a length of 300 is written as 0,
        // 0, 1, 44.
        const char prefix[4] = {char((n >> 24) & 0xFF), char((n >> 16) & 0xFF), char((n >> 8) & 0xFF), char(n & 0xFF)};
        const std::string path = SalesFilePath();
        // Written over from the start without truncating: the length prefix says where it ends.
        if (!std::filesystem::exists(path)) std::ofstream(path, std::ios::binary).close();
        // Opening with both in and out keeps the old content but fails on a missing file, hence
        // the creation just above. A 200-byte record written over a 300-byte one leaves old bytes
        // from offset 204 on, which ReadSalesData does not read.
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        if (!out) throw std::runtime_error("cannot open " + path);
        out.write(prefix, 4);
        out.write(message.data(), static_cast<std::streamsize>(message.size()));
        if (!out) throw std::runtime_error("cannot write " + path);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::SalesData, "Can not write sales data from file system: {0}", std::string(e.what()));
    }
}

void SalesData::ReadSalesData() {
    const std::string path = SalesFilePath();
    // With an error code exists() does not throw; the call stands outside the try block.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        LogManager::Debug(LogTags::SalesData, "No persistent sales data found!");
        return;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + path);
        // Unsigned, so that bytes from 128 up are not sign-extended when the length is put
        // together.
        unsigned char prefix[4];
        if (!in.read(reinterpret_cast<char*>(prefix), 4)) throw std::runtime_error("the file has no length");
        const uint32_t n = (uint32_t(prefix[0]) << 24) | (uint32_t(prefix[1]) << 16) | (uint32_t(prefix[2]) << 8) | prefix[3];
        const auto size = std::filesystem::file_size(path);
        // The prefix has been read, so the size is at least 4 and the subtraction does not wrap.
        // Testing before the allocation keeps a damaged length from asking for up to 4 GiB. Extra
        // bytes after the record are accepted.
        if (n > size - 4) throw std::runtime_error("the length runs past the file's end");
        std::string message(n, '\0');
        if (n > 0 && !in.read(message.data(), n)) throw std::runtime_error("the record is cut short");
        pb::RemoteSaleData record;
        if (!record.ParseFromString(message)) throw std::runtime_error("the record does not parse");
        // Restores Version too, so the next refresh asks from the saved record's version. A
        // failure before this point leaves the tables as they were.
        InitFromRemote(record);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::SalesData, "Can not read sales data from file system: {0}", std::string(e.what()));
    }
}

}  // namespace tamrik
