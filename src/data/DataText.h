// Numbers as the player data stores them: invariant decimal text, whatever the device's
// locale says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tamrik {

// A decimal integer with an optional sign and surrounding blanks; none when the text is
// missing, not a number or out of range.
std::optional<int64_t> ParseInt64(const std::optional<std::string>& text);
std::optional<int32_t> ParseInt32(const std::optional<std::string>& text);
// A floating-point number in invariant form ("1.5", "-2e-3"); none when it is not one.
std::optional<double> ParseDouble(const std::optional<std::string>& text);
// The shortest text that reads back to the same float / double.
std::string FloatText(float value);
std::string DoubleText(double value);

}  // namespace tamrik
