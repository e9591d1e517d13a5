// One analytics event on its way to the facade: as queued, and as kept while the facade
// cannot take it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/AnalyticsPayloads.h"

namespace tamrik {

struct QueuedEvent {
    std::string N;                // the event's name
    std::optional<int32_t> L;     // level slot
    std::optional<int32_t> V;     // value slot
    std::optional<std::string> St1, St2, St3;
    std::shared_ptr<const JsonEventData> JsonData;  // none: no payload
};

struct CachedEvent {
    std::string n;
    std::optional<int32_t> l, v;
    std::optional<std::string> st1, st2, st3;
    std::string data;  // the payload as JSON text ("" without one)
};

}  // namespace tamrik
