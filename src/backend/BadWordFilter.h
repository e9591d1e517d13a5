// The shared bad-word filter: decides whether a nickname (or any word) is acceptable in the
// player's language, by the word lists of each language: words tested with look-alike
// spellings ("k" for "c", "7" for "t"...), texts that must not appear anywhere, regular
// expressions and a whitelist that rescues a word the other lists refuse.
//
// Everything from the lists that becomes a pattern is escaped or compiled under hard limits
// (SafePattern): a list entry that does not compile is dropped with an error line, and a test
// that runs over its budget refuses the word. Words above kMaxWordBytes are refused.
//
// With no lists loaded at all (no readable built-in or downloaded list) words are accepted,
// so that a player is never stuck in a name popup that cannot be cancelled, and an error line
// says once per run that names go unfiltered. Lists without a "dflt" entry check a language
// by its own lists only, also said once.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/StaticState.h"

namespace tamrik {

class SafePattern;

struct BadWordLanguageNode {
    std::vector<std::string> justWord;
    std::vector<std::string> wholeSentence;
    std::vector<std::string> regex;
    std::vector<std::string> whitelist;
};

class BadWordFilter {
public:
    // Longest word (UTF-8 bytes) the filter tests; a longer one is refused.
    static constexpr size_t kMaxWordBytes = 256;
    // At most this many blank-separated parts are tested one by one; the last keeps the rest.
    static constexpr int kMaxParts = 100;

    static BadWordFilter& GetFilter();

    // Reads the lists' JSON text and installs them as a whole; false (lists kept as they
    // were, error logged) when the text cannot be read.
    bool LoadData(const std::string& json);
    bool IsWordValid(const std::string& word, const std::string& language) const;
    // Every blank-separated part longer than one character is a valid word.
    bool IsMessageValid(const std::string& message, const std::string& language) const;
    // Each part longer than two characters that fails the exact test has every character but
    // the digits replaced by "*"; each part is followed by one blank.
    std::string ReplaceWordsWithCharacters(const std::string& text, const std::string& language) const;

    // Lists are installed.
    static bool HasLists();
    // The look-alike pattern of a list word: "^" and, per character, its look-alike class;
    // other characters stand for themselves (escaped).
    static std::string LookAlikePattern(const std::string& word);
    // The word lower-cased, with the punctuation the test ignores deleted.
    static std::string Normalize(const std::string& word);

    static inline bool FreeChat = false;
    static void ResetStatics();

    struct CompiledNode;
    using NodeMap = std::map<std::string, std::shared_ptr<const CompiledNode>>;

private:
    BadWordFilter() = default;
    bool Check(const std::string& word, const std::string& language, bool exact) const;

    static inline std::shared_ptr<const NodeMap> languageNodes;
    static inline bool s_warnedNoLists = false;
    static inline bool s_warnedNoDefault = false;
};

TAMRIK_RESET_STATICS(BadWordFilter);

}  // namespace tamrik
