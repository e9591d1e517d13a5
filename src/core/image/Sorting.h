// A sorting of drawn pieces: sorting layer and order.
#pragma once

namespace tamrik {

struct Sorting {
    int LayerId = 0;
    int Order = 0;
    bool operator==(const Sorting&) const = default;
};

}  // namespace tamrik
