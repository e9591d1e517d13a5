// Special balls that leave their chain and travel back to one.
#pragma once

namespace tamrik {

class WDetachableBall {
public:
    // Detached balls still on their way back; the win test waits while it is not 0.
    static inline int unchainedCntr = 0;
};

}  // namespace tamrik
