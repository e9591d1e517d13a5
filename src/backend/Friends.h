// What the game keeps about the player's social-network friends: their lists and names (no
// request fills them in this game, so every name reads "No Name"), the friends' scores per
// level that the back end returns, and the plain-text form of leaderboard rows.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/StaticState.h"
#include "backend/Command.h"

namespace tamrik {

struct FacebookFriend {
    std::string Name;
    std::string ImagePath;
    std::string Id;
};

class FBFriendsManager {
public:
    static constexpr const char* KeyGameFriendsCount = "GameFriendsCount";

    static FBFriendsManager& Instance();
    static void ResetStatics();

    std::optional<std::vector<FacebookFriend>> GameFriends() const { return gameFriends; }
    std::optional<std::vector<FacebookFriend>> InvitableFriends() const { return invitableFriends; }
    // Call back with the cached list; without one nothing happens and nobody is called.
    void GetOrRequestGameFriendList(const std::function<void(const std::vector<FacebookFriend>&)>& callback);
    void GetOrRequestInvitableFriendList(const std::function<void(const std::vector<FacebookFriend>&)>& callback);
    std::string GetFullNameWithFacebookId(const std::string& id) const;
    std::string GetShortNameWithFacebookId(const std::string& id) const;
    void Reset();

    // The short display form of a full name: "Jane Q Public" -> "Jane P.", "Jane" -> "Jane ".
    static std::string FormatFacebookName(const std::optional<std::string>& name);

    std::map<std::string, std::string> shortNames, fullNames;
    std::optional<std::vector<FacebookFriend>> gameFriends, invitableFriends;
};

// A map that forgets its oldest keys: the capacity counts places in the key queue, and a key
// put twice takes two places (the eviction of the older one removes the entry).
template <typename K, typename V>
class SimpleLimitedCache {
public:
    explicit SimpleLimitedCache(int capacity) : m_capacity(capacity) {}
    void Put(const K& key, V value) {
        if (int(m_queue.size()) >= m_capacity && !m_queue.empty()) {
            m_map.erase(m_queue.front());
            m_queue.pop_front();
        }
        m_queue.push_back(key);
        m_map[key] = std::move(value);
    }
    V Get(const K& key) const {
        auto it = m_map.find(key);
        return it == m_map.end() ? V{} : it->second;
    }
    bool HasKey(const K& key) const { return m_map.count(key) > 0; }
    void Clear() {
        m_queue.clear();
        m_map.clear();
    }
    const std::map<K, V>& GetKeyValuePairs() const { return m_map; }

private:
    int m_capacity;
    std::deque<K> m_queue;
    std::map<K, V> m_map;
};

class FacebookFriendsHelper {
public:
    static constexpr int kCapacity = 1000;

    static FacebookFriendsHelper& Instance();
    static void ResetStatics();
    // Empties the cache and drops the shared instance; an error is logged and passed on.
    static void Reset();

    void AddScores(int level, std::vector<pb::FriendScore> scores);
    // The scores kept for the level, or none.
    std::optional<std::vector<pb::FriendScore>> GetScores(int level) const;

private:
    FacebookFriendsHelper();
    SimpleLimitedCache<int, std::optional<std::vector<pb::FriendScore>>> m_cache{kCapacity};
};

struct WLeaderboardEntry {
    std::string id;
    int32_t score = 0;
    std::string publicName;
    std::string fbid;

    // One line per entry: "id,score,publicName-without-commas,fbid\n".
    static std::string SerializeLeaderboard(const std::optional<std::vector<WLeaderboardEntry>>& entries);
    // Lines of at most one character, and lines that are not four fields with a decimal
    // score, are skipped (logged). None for an absent or empty text.
    static std::optional<std::vector<WLeaderboardEntry>> DeserializeLeaderboard(const std::optional<std::string>& text);
};

TAMRIK_RESET_STATICS(FBFriendsManager);
TAMRIK_RESET_STATICS(FacebookFriendsHelper);

}  // namespace tamrik
