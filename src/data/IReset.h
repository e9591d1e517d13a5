// A player-data service that the reset manager clears. Reset raises database errors, so that
// the reset manager can roll the whole reset back.
#pragma once

namespace tamrik {

class IReset {
public:
    virtual ~IReset() = default;
    virtual void Reset() = 0;
};

}  // namespace tamrik
