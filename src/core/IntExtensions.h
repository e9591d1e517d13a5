// Grouped integer texts.
#pragma once

#include <string>

namespace tamrik {

class IntExtensions {
public:
    // "{0:n0}": the grouped number without decimals, "1,234,567".
    static std::string FormatInt(int value);
};

}  // namespace tamrik
