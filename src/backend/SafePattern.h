// A regular expression that comes with data (the word lists, which may be downloaded), run
// with hard limits so that no pattern can freeze the game: a pattern that does not compile is
// reported with the reason, and a search that would need more than a bounded amount of
// backtracking stops and reports `TooComplex` instead of running on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tamrik {

class SafePattern {
public:
    enum class Result { NoMatch, Match, TooComplex };

    // Longest pattern and longest searched text accepted (bytes).
    static constexpr size_t kMaxPatternBytes = 1024;
    static constexpr size_t kMaxSubjectBytes = 1024;
    // Backtracking budget of one search: steps, nesting depth and backtracking memory (KiB).
    static constexpr uint32_t kMatchLimit = 50000;
    static constexpr uint32_t kDepthLimit = 1000;
    static constexpr uint32_t kHeapLimitKiB = 512;

    // The compiled pattern (UTF-8, case-sensitive), or null with the reason in `error`.
    static std::shared_ptr<const SafePattern> Compile(const std::string& pattern, std::string* error = nullptr);
    // Whether the pattern finds a match anywhere in `subject`. A subject above the size bound
    // or a search over its budget gives `TooComplex`.
    Result Search(std::string_view subject) const;
    const std::string& source() const { return m_source; }

    // `text` as a pattern that matches exactly that text.
    static std::string Escape(std::string_view text);

    ~SafePattern();
    SafePattern(const SafePattern&) = delete;
    SafePattern& operator=(const SafePattern&) = delete;

private:
    SafePattern() = default;
    struct Impl;
    std::string m_source;
    Impl* m_impl = nullptr;
};

}  // namespace tamrik
