/*
 * Pins number formatting and composite format strings to exact expected texts. Single values run
 * through a table of argument, pattern and result, while composite texts add indexes, widths and
 * escaped braces on top of those patterns. Malformed input must end in one exception type,
 * std::invalid_argument.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Format.h"

namespace {

using tamrik::Format;
using tamrik::FormatArg;
using tamrik::FormatValue;

struct ValueCase {
    // The literal's type is part of the case: -1 is a 32-bit int, so "X" gives eight F digits.
    FormatArg arg;
    const char* format;
    const char* expected;
};

// Digits fill a pattern from the right, so 1234 in "##-##" is 12-34. A comma after the last digit
// place divides by a thousand: 1234567 becomes 1234.567, rounds to 1,235 and takes the K.
TEST(FormatValueTest, PatternsTheGameUses) {
    const ValueCase cases[] = {
        // "00": at least two integer digits.
        {7, "00", "07"}, {123, "00", "123"}, {-7, "00", "-07"}, {0, "00", "00"}, {5.5, "00", "06"},
        // "#,###0": grouped, at least one digit, no decimals (floats rounded halves away from zero).
        {0, "#,###0", "0"}, {1234567, "#,###0", "1,234,567"}, {999, "#,###0", "999"}, {1000, "#,###0", "1,000"},
        {-1234, "#,###0", "-1,234"}, {999.5f, "#,###0", "1,000"}, {2.5f, "#,###0", "3"}, {-0.4f, "#,###0", "0"},
        {int64_t(9007199254740993), "#,###0", "9,007,199,254,740,993"},
        // "n0" and friends: the invariant culture's grouped number.
        {1234567, "n0", "1,234,567"}, {-1234, "N0", "-1,234"}, {1234.5678, "N2", "1,234.57"}, {0.5, "n0", "1"},
        {1234.5, "n", "1,234.50"}, {12, "F2", "12.00"}, {2.675, "F2", "2.68"}, {-0.001, "F2", "0.00"},
        {0.125, "P1", "12.5 %"}, {42, "D5", "00042"}, {-42, "D5", "-00042"}, {255, "X", "FF"}, {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"}, {1234.5, "E2", "1.23E+003"},
        // Decimals and sections.
        {1.5, "0.0", "1.5"}, {1.25, "0.0", "1.3"}, {1.0, "0.##", "1"}, {1.237, "0.##", "1.24"}, {0.5, "#.##", ".5"},
        {0.25, "0%", "25%"}, {1234567, "#,##0,K", "1,235K"}, {-3, "0;(0)", "(3)"}, {0, "0;(0);zero", "zero"},
        {12, "'#'0", "#12"}, {12, "\\#0", "#12"}, {1234, "##-##", "12-34"},
        // Without a format: shortest round trip, integers as they are.
        {1.5f, "", "1.5"}, {0.1f, "", "0.1"}, {0.1, "", "0.1"}, {1e20, "", "1E+20"}, {1e-7, "", "1E-07"},
        {123456789012345.0, "", "123456789012345"}, {1234567.0f, "", "1234567"}, {12345678.0f, "", "1.2345678E+07"},
        {-2.5, "", "-2.5"}, {int64_t(-9223372036854775807 - 1), "", "-9223372036854775808"},
        {uint64_t(18446744073709551615ull), "", "18446744073709551615"},
        // Texts, booleans and nothing ignore the format.
        {"text", "00", "text"}, {true, "", "True"}, {false, "0", "False"}, {nullptr, "00", ""}, {'c', "", "c"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatValue(c.arg, c.format), c.expected) << "format \"" << c.format << "\"";
}

TEST(FormatTest, CompositeItems) {
    EXPECT_EQ(Format("{0}", 5), "5");
    EXPECT_EQ(Format("{1} {0} {1}", "a", "b"), "b a b");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 1, 2, 3), "01:02:03");
    // The width applies after the value's own format: 1.25 becomes "1.3", then gets one space on
    // the left to reach 4. A negative width pads on the right.
    EXPECT_EQ(Format("[{0,5}] [{0,-5}] [{1,4:0.0}]", "ab", 1.25f), "[   ab] [ab   ] [ 1.3]");
    EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("{ 0 }", 9), "9");
    // An enum argument prints as its number, not its name.
    enum class Colour { Red = 1, Blue = 2 };
    EXPECT_EQ(Format("{0}", Colour::Blue), "2");
    // A format text is never read from an argument.
    EXPECT_EQ(Format("{0}", "{1} {{"), "{1} {{");
}

TEST(FormatTest, MalformedFormatsThrow) {
    // Each text is given one argument, so index 0 is the sole valid one. The last index is also
    // too large for 32 bits and must throw the same exception.
    const char* bad[] = {"{1}", "{0", "}", "{x}", "{}", "{0,x}", "a } b", "{99999999999}"};
    for (const char* f : bad) EXPECT_THROW(Format(f, 1), std::invalid_argument) << f;
    EXPECT_THROW(Format("{0:Q}", 1), std::invalid_argument);
    // D takes integers; a double is refused even though 42 with "D5" is fine.
    EXPECT_THROW(Format("{0:D}", 1.5), std::invalid_argument);
}

}  // namespace
