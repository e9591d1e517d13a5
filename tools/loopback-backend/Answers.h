// The loopback back end's answers to the messages of a batch, one function per message type,
// grouped by what they serve (the account, synchronisation, the league, the tournament, the
// timed events and information, uploads). The batch around them (who asks, whether the
// account is in sync, faults) is LoopbackBackend's.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "LoopbackBackend.h"

namespace loopback {

// One account's row, read at the start of a batch and written back at its end.
struct Account {
    int64_t userId = 0;
    std::string token, fbId, nickname, avatar, lastDevice;
    int32_t syncId = 0;
    std::string inventory;  // a serialized InventoryMetaData, empty when none was sent
    int32_t chest = 0, clId = 0, dailyBonus = 1;
    bool exists = false;
    bool wrote = false;

    // The stored fields are equal (nothing to write back).
    bool SameRow(const Account& o) const {
        return userId == o.userId && token == o.token && fbId == o.fbId && nickname == o.nickname &&
               avatar == o.avatar && lastDevice == o.lastDevice && syncId == o.syncId && inventory == o.inventory &&
               chest == o.chest && clId == o.clId && dailyBonus == o.dailyBonus && exists == o.exists;
    }
};

// Reads the account's row into account; false when there is none.
bool LoadAccount(sqlite3* db, int64_t userId, Account& account);
// Writes the account's stored fields back.
void StoreAccount(sqlite3* db, const Account& account);

// What the answers keep between batches besides the database: the scripted league and
// tournament, the scenario and the server's information. `mutex` guards the plain members.
struct ServerScript {
    explicit ServerScript(std::function<int64_t()> clockMillis);
    // The server's clock (ServerOptions::clockMillis), in Unix milliseconds and seconds.
    int64_t NowMillis() const { return clock(); }
    int64_t NowSeconds() const { return clock() / 1000; }

    const std::function<int64_t()> clock;
    std::mutex mutex;
    Scenario scenario;
    LeagueScript league;
    int64_t leagueEntries = 0;  // join order of the season's members
    std::optional<TournamentScript> tournament;
    std::map<int64_t, int64_t> tournamentBaseStars;  // stars an account had when it joined
    std::map<int64_t, bool> tournamentClaimed;
    std::atomic<int> tournamentClaims{0};
    std::atomic<int32_t> maxLevel{2340};
    std::atomic<int32_t> forceMinVersion{0};
};

// One message of a batch being answered.
struct Exchange {
    sqlite3* db;
    Account& account;
    const pb::BaseRequest& request;
    const pb::GenericMessage& in;
    pb::GenericMessage& out;
    // Copies taken when the batch began: a batch sees one scenario and one season throughout.
    const Scenario& scenario;
    const LeagueScript& league;
    ServerScript& script;

    // The answer's data.
    void Pack(const google::protobuf::MessageLite& m);
    // Keeps the message's data as an upload of the account.
    void Record();
    // The account's id as the league names its members.
    std::string Me() const { return std::to_string(account.userId); }
};

// Answers one message into x.out; false when it cannot be answered (the answer then carries a
// failure). Every message but a login needs an account.
bool AnswerMessage(Exchange& x);

// Whether answering the message type may change what is stored (a batch of none of them is
// answered without taking the database's write lock).
bool MayWrite(int32_t type);

}  // namespace loopback
