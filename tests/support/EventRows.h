// An event row as the back end sends it: open to every filter bit, to levels 1 to 10,000 and
// to every client version.
#pragma once

#include <cstdint>

#include "messages.pb.h"

namespace testing_support {

inline zorbel::protobuf::message::EventData EventRow(int64_t id, int32_t type, int64_t duration, int32_t filter = 15,
                                                    int32_t version = 1) {
    zorbel::protobuf::message::EventData e;
    e.set_id(id);
    e.set_type(type);
    e.set_duration(duration);
    e.set_minlevel(1);
    e.set_maxlevel(10000);
    e.set_filter(filter);
    e.set_version(version);
    e.set_minclientversion(0);
    e.set_maxclientversion(0);
    return e;
}

}  // namespace testing_support
