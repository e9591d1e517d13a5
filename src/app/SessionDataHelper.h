// Flags of the running session.
#pragma once

namespace tamrik {

class SessionDataHelper {
public:
    // A new player goes from level 1 straight on to level 2.
    bool JumpFromLevel1ToLevel2 = false;
};

}  // namespace tamrik
