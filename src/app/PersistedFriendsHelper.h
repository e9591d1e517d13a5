// The friends-related settings of the player's social-network account, and the entry to the
// profile pictures.
#pragma once

#include <cstdint>
#include <string>

#include "app/FacebookImageHelper.h"

namespace tamrik {

class PersistedFriendsHelper {
public:
    static constexpr const char* FriendsImageFolder = "/friends/img/";
    static constexpr int FRIENDS_REQUEST_CACHE_DUR_MINS_FOR_GAME_START = 60;
    static constexpr int FRIENDS_REQUEST_CACHE_DUR_MINS_FOR_MAP_START = 1440;
    static constexpr int GAME_FRIENDS_REQUEST_CACHE_DUR_MINS_FOR_MAP_START = 60;
    static constexpr int FRIENDS_IMAGE_CACHE_DUR_MINS = 4320;
    static constexpr int USER_IMAGE_CACHE_DUR_MINS = 1440;

    virtual ~PersistedFriendsHelper() = default;

    void Init();
    // The picture of the id from "/friends/img/", refreshed from the network when the own
    // picture's hourly refresh is due. Nothing for an empty id.
    void SetFacebookImage(const std::string& facebookId, FacebookImageSetterCallback callback);

    int RawFbFriendsHash() const { return m_rawFbFriendsHash; }
    const std::string& RawFbFriendsToken() const { return m_rawFbFriendsToken; }
    int MyRank() const { return m_myRank; }
    bool wasConnectedToFb = false;
    bool initialised = false;
    int friendsRequestCacheMinutes = 0;
    int64_t lastFriendsRequestTime = 0;  // the minimum date-time after Init

private:
    int m_rawFbFriendsHash = 0;
    std::string m_rawFbFriendsToken;
    int m_myRank = 0;
};

}  // namespace tamrik
