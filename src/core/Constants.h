// Constants shared across the game's subsystems.
#pragma once

#include "core/DateTime.h"

namespace tamrik {

class Constants {
public:
    // Start of server week 0: 2016-01-04 08:00:00, compared as UTC.
    static inline const DateTime WeekStartDate{2016, 1, 4, 8, 0, 0};
};

}  // namespace tamrik
