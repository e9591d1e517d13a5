/*
 * Turns the application's version text into a number and builds a device id that differs on each
 * call. Parsing works by hand on a 64-bit value, so that bad or oversized text gives -1 instead of
 * an exception.
 */
#include "app/AppIdentity.h"

#include <cstdint>

#include "core/RandomGenerator.h"
#include "engine/Application.h"

namespace tamrik {

int AppIdentity::ParseVersionNo(const std::string& version) {
    std::string digits;
    // Dots go first and blanks are trimmed afterwards, so " 1.2.10 " becomes "1210"; a blank
    // between digits still fails the digit test below.
    for (char c : version)
        if (c != '.') digits.push_back(c);
    size_t start = 0;
    while (start < digits.size() && (digits[start] == ' ' || digits[start] == '\t')) ++start;
    size_t end = digits.size();
    while (end > start && (digits[end - 1] == ' ' || digits[end - 1] == '\t')) --end;
    bool negative = false;
    if (start < end && (digits[start] == '+' || digits[start] == '-')) {
        negative = digits[start] == '-';
        ++start;
    }
    if (start == end) return -1;
    int64_t value = 0;
    for (size_t i = start; i < end; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return -1;
        value = value * 10 + (digits[i] - '0');
        // The limit is one above INT32_MAX so that -2147483648 can still be read; a positive
        // 2147483648 passes here and is refused after the sign is applied.
        if (value > int64_t(INT32_MAX) + 1) return -1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return -1;
    return static_cast<int>(value);
}

int AppIdentity::VersionNo() { return ParseVersionNo(engine::Application::version()); }

namespace {
// A new version 4 GUID in its standard text form (8-4-4-4-12 hexadecimal digits).
std::string NewGuid() {
    const std::string hex = RandomGenerator::GenerateUniqueID();
    // Needs at least 20 characters, because substr throws std::out_of_range when its start lies
    // past the end.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}
}  // namespace

std::string AppIdentity::DeviceId() { return engine::Application::deviceUniqueIdentifier() + "|" + NewGuid(); }

}  // namespace tamrik
