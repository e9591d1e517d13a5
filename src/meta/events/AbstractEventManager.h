// The base of every timed event's manager: the event row it runs and the operations the hub
// drives it with.
#pragma once

#include <cstdint>

#include "data/EventDAO.h"

namespace tamrik {

class AbstractEventManager {
public:
    virtual ~AbstractEventManager() = default;

    // Id of the event row the manager runs; 0 while none.
    int32_t EventId = 0;

    // Seconds the event has left, never below 0.
    virtual int64_t Duration() = 0;
    // Takes over an eligible event row.
    virtual void ProcessData(const EventEntity& row) = 0;
    // Forgets the event and removes the manager's stored state.
    virtual void Reset() = 0;
    virtual void ResetAfterLogout() { Reset(); }
    // Whether the manager may be dropped; agreeing resets it.
    virtual bool TryReset() {
        Reset();
        return true;
    }
};

}  // namespace tamrik
