// Reacts when the player's user id changes (at start-up, after a social-network login or a
// switch of its account, after a successful back-end login).
#pragma once

namespace tamrik {

class UserIdChangeListener {
public:
    static constexpr const char* LastDeviceIdKey = "LastDeviceId";

    // Loads the identity when needed, refreshes the account record in the cloud store and
    // forgets the last device id.
    static void UserIdChanged();
};

}  // namespace tamrik
