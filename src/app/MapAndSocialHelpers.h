// The helpers of the map screen and the friends' data, as the locator hands
// them out. Those features are not part of this build yet: each plain helper holds nothing
// and nobody calls on it. The features' own helpers take their place through HelperFactory.
#pragma once

#include "app/FacebookImageHelper.h"
#include "app/PersistedFriendsHelper.h"

namespace tamrik {

// Prepares the map screen's pages when the map starts.
class MapInitializeHelper {
public:
    virtual ~MapInitializeHelper() = default;
};


}  // namespace tamrik
