// Keys of the text tables that the foundation code asks for. The tests check that every key
// here, and every key in the lists of the other subsystems, is in both tables.
#pragma once

#include <array>

namespace tamrik::TextKeys {

inline constexpr const char* TimeLeft = "TimeLeft";
inline constexpr const char* DaysLeft = "DaysLeft";
inline constexpr const char* Days = "Days";
inline constexpr const char* days = "days";
inline constexpr const char* hours = "hours";
inline constexpr const char* minutes = "minutes";
inline constexpr const char* seconds = "seconds";

inline constexpr std::array<const char*, 7> All = {TimeLeft, DaysLeft, Days, days, hours, minutes, seconds};

}  // namespace tamrik::TextKeys
