/*
 * Decides whether names and chat words are acceptable, using word lists kept per language.
 * LoadData compiles the JSON into read-only nodes and publishes them in one step; Check looks up
 * the language, normalizes the text and tests it against that node and then the "dflt" node. A
 * text refused by a node can still be allowed by a whitelist. The look-alike test serves
 * validation, while masking compares whole words. List entries and tested texts must pass through
 * the same lower-casing, or they would not meet.
 */
#include "backend/BadWordFilter.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string_view>

#include "backend/SafePattern.h"
#include "core/LogManager.h"
#include "engine/Debug.h"
#include "engine/render/RichText.h"

namespace tamrik {

// Index i means the same entry in words, lookAlikes and lists.justWord, and likewise in regexes
// and lists.regex. Entries that do not compile must be left out of all of them together.
struct BadWordFilter::CompiledNode {
    BadWordLanguageNode lists;
    // Parallel to the usable justWord entries: the entry and its look-alike pattern.
    std::vector<std::string> words;
    std::vector<std::shared_ptr<const SafePattern>> lookAlikes;
    std::vector<std::shared_ptr<const SafePattern>> regexes;
};

namespace {

// Covers only the ranges listed; other code points come back unchanged. In the extended Latin
// ranges capitals and small letters alternate, with the capital on even numbers in some ranges
// (0x100 gives 0x101) and on odd numbers in others (0x139 gives 0x13A).
uint32_t LowerCodePoint(uint32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1 capitals
    // Has to stand before the even/odd rule, which would turn 0x130 into 0x131, the dotless i,
    // instead of a plain 'i'.
    if (c == 0x130) return 'i';                 // capital I with dot
    if (c >= 0x100 && c <= 0x137) return (c % 2 == 0) ? c + 1 : c;
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return (c % 2 == 0) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

std::string Lower(std::string_view text) {
    std::string s(text), out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) engine::utf8::Append(out, LowerCodePoint(engine::utf8::Next(s, i)));
    return out;
}

// Tests single bytes, which is sound for UTF-8 because the bytes of a multi-byte character are all
// 0x80 or above and cannot equal an ASCII sign. The blank is not in the set, so Normalize keeps
// word boundaries for Split.
bool Deleted(char c) {
    static constexpr std::string_view kDeleted = "_+,-.!@#$%^&*();/|<>\"'";
    return kDeleted.find(c) != std::string_view::npos;
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

// Length in UTF-16 units, as the length rule of the look-alike test counts.
long Utf16Length(const std::string& s) {
    long n = 0;
    for (size_t i = 0; i < s.size();) n += engine::utf8::Next(s, i) > 0xFFFF ? 2 : 1;
    return n;
}

// The last part takes whatever is left, blanks included: "a b c" with maxParts 2 gives "a" and "b
// c". Neighbouring blanks give empty parts, and an empty text gives one empty part, so the result
// is not empty.
std::vector<std::string> Split(const std::string& text, int maxParts) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (int(parts.size()) < maxParts - 1) {
        const size_t blank = text.find(' ', start);
        if (blank == std::string::npos) break;
        parts.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Expects lower-case input. Null means the letter has no substitutes, and the caller then escapes
// the character itself.
const char* LookAlikeOf(char c) {
    switch (c) {
    case 'a': return "[a @]";
    case 'b': return "[b I3 l3]";
    case 'c': return "(?:[c (]|[k])";
    case 'd': return "[d]";
    case 'e': return "[e 3]";
    case 'f': return "(?:[f]|(ph))";
    case 'g': return "[g 6]";
    case 'i': return "[i I l 1]";
    case 'k': return "(?:[c ( q]|[k])";
    case 'l': return "[l 1]";
    case 'o': return "[o 0]";
    case 's': return "[s $ 5]";
    case 't': return "[t 7]";
    case 'u': return "[u v]";
    case 'v': return "[v u]";
    case 'w': return "[w vv]";
    case 'z': return "[z 2]";
    default: return nullptr;
    }
}

// A missing or null list is simply empty. A value that is no array, or an item that is no string,
// throws, and LoadData then rejects the whole document.
std::vector<std::string> TextArray(const nlohmann::json& node, const char* name) {
    std::vector<std::string> out;
    auto it = node.find(name);
    if (it == node.end() || it->is_null()) return out;
    for (const auto& item : it->get_ref<const nlohmann::json::array_t&>()) out.push_back(item.get<std::string>());
    return out;
}

// Two kinds of bad input are treated differently: a wrong JSON shape throws and fails the load,
// while a single word or regex that SafePattern refuses is logged and skipped so that the rest
// stays in use.
std::shared_ptr<const BadWordFilter::CompiledNode> Compile(const std::string& language, const nlohmann::json& json) {
    auto node = std::make_shared<BadWordFilter::CompiledNode>();
    if (!json.is_object()) throw std::runtime_error("the entry \"" + language + "\" is not an object");
    // Tested texts are lower-cased and blank-free where the lists are compared with them, so
    // the list entries are too; an entry that would otherwise never match still counts.
    for (std::string& w : TextArray(json, "justWord")) {
        w = BadWordFilter::Normalize(w);
        if (WithoutBlanks(w).empty()) continue;  // an empty entry would refuse every word
        std::string error;
        auto pattern = SafePattern::Compile(BadWordFilter::LookAlikePattern(w), &error);
        if (!pattern) {
            LogManager::Error(LogTags::BadWordController, "Word \"{0}\" of \"{1}\" is left out: {2}", w, language, error);
            continue;
        }
        // All three lists grow together and only after the pattern has compiled, which keeps their
        // indexes aligned.
        node->lists.justWord.push_back(w);
        node->words.push_back(w);
        node->lookAlikes.push_back(std::move(pattern));
    }
    for (const std::string& s : TextArray(json, "wholeSentence")) {
        std::string t = WithoutBlanks(Lower(s));
        if (!t.empty()) node->lists.wholeSentence.push_back(std::move(t));
    }
    for (const std::string& r : TextArray(json, "regex")) {
        std::string error;
        auto pattern = SafePattern::Compile(r, &error);
        if (!pattern) {
            LogManager::Error(LogTags::BadWordController, "Pattern \"{0}\" of \"{1}\" is left out: {2}", r, language,
                              error);
            continue;
        }
        node->lists.regex.push_back(r);
        node->regexes.push_back(std::move(pattern));
    }
    for (const std::string& s : TextArray(json, "whitelist")) {
        std::string t = WithoutBlanks(Lower(s));
        if (!t.empty()) node->lists.whitelist.push_back(std::move(t));
    }
    return node;
}

// True when the search found something or could not tell (a refused search counts as found).
bool Finds(const SafePattern& pattern, std::string_view text) {
    const SafePattern::Result r = pattern.Search(text);
    if (r == SafePattern::Result::TooComplex) {
        LogManager::Error(LogTags::BadWordController, "Pattern \"{0}\" ran over its budget; the word is refused",
                          pattern.source());
        return true;
    }
    return r == SafePattern::Result::Match;
}

// A true result means no list of this node matched; the whitelist is left to Check. Words are
// compared part by part, whereas sentences and regexes see the text with its blanks removed, so a
// phrase is found however it was spaced.
bool IsClean(const std::string& text, const BadWordFilter::CompiledNode& node, bool exact) {
    const std::vector<std::string> parts = Split(text, BadWordFilter::kMaxParts);
    const std::string joined = WithoutBlanks(text);
    for (size_t w = 0; w < node.words.size(); ++w) {
        const long wordLength = Utf16Length(node.words[w]);
        for (const std::string& part : parts) {
            if (exact) {
                if (part == node.words[w]) return false;
            } else if (Utf16Length(part) - wordLength < 2 && Finds(*node.lookAlikes[w], part)) {
                return false;
            }
        }
    }
    for (const std::string& sentence : node.lists.wholeSentence)
        if (joined.find(sentence) != std::string::npos) return false;
    // The joined text holds no blanks of its own, so the added ones let a regex recognise its
    // start and end. The exact test searches the text without them.
    const std::string padded = exact ? joined : " " + joined + " ";
    for (const auto& regex : node.regexes)
        if (Finds(*regex, padded)) return false;
    return true;
}

// One whitelist entry found anywhere in the joined text allows the whole text, not just the part
// that was refused.
bool WhitelistAllows(const std::string& text, const BadWordFilter::CompiledNode& node) {
    const std::string joined = WithoutBlanks(text);
    for (const std::string& entry : node.lists.whitelist)
        if (joined.find(entry) != std::string::npos) return true;
    return false;
}

}  // namespace

BadWordFilter& BadWordFilter::GetFilter() {
    static BadWordFilter filter;
    return filter;
}

void BadWordFilter::ResetStatics() {
    languageNodes.reset();
    FreeChat = false;
    s_warnedNoLists = false;
    s_warnedNoDefault = false;
}

bool BadWordFilter::HasLists() { return languageNodes != nullptr; }

std::string BadWordFilter::Normalize(const std::string& word) {
    std::string out;
    for (char c : Lower(word))
        if (!Deleted(c)) out.push_back(c);
    return out;
}

// The pattern is anchored at the start only; the length rule in IsClean limits what may follow.
// Blanks in the entry are dropped, because the parts it is tested against are themselves split at
// blanks.
std::string BadWordFilter::LookAlikePattern(const std::string& word) {
    std::string pattern = "^";
    for (size_t i = 0; i < word.size();) {
        const size_t start = i;
        const uint32_t c = engine::utf8::Next(word, i);
        if (c == ' ') continue;
        // Without the 0x80 test, narrowing to char could turn a foreign letter into an ASCII one:
        // U+0161 would become 0x61, 'a', and take that letter's substitutes.
        if (const char* entry = c < 0x80 ? LookAlikeOf(char(c)) : nullptr) pattern += entry;
        else pattern += SafePattern::Escape(std::string_view(word).substr(start, i - start));
    }
    return pattern;
}

// Everything is built in local variables first. If parsing or Compile throws, the function returns
// false and the lists and the FreeChat value loaded earlier stay in force.
bool BadWordFilter::LoadData(const std::string& json) {
    try {
        const nlohmann::json root = nlohmann::json::parse(json);
        if (!root.is_object()) throw std::runtime_error("the lists are not a JSON object");
        const bool freeChat = root.value("freeChat", false);
        LogManager::Debug(LogTags::BadWordController, "Free Chat is:{0}", freeChat ? "True" : "False");
        std::map<std::string, std::shared_ptr<const CompiledNode>> byName;
        for (const char* name : {"en", "tr", "it", "fr", "pt", "de", "es", "dflt"}) {
            auto it = root.find(name);
            // The key is stored even when the language is missing from the JSON. Check tells the
            // two cases apart: a null node goes on to "dflt", a missing key accepts the text.
            byName[name] = (it == root.end() || it->is_null()) ? nullptr : Compile(name, *it);
        }
        auto nodes = std::make_shared<NodeMap>(byName);
        (*nodes)["pt-br"] = byName["pt"];
        (*nodes)["ru"] = byName["dflt"];
        (*nodes)["ja"] = byName["dflt"];
        FreeChat = freeChat;
        languageNodes = std::move(nodes);
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("There is an error loading bad word filter data! ") + e.what() +
                                " Stack:");
        return false;
    }
}

// Returns true when the word is acceptable. With no lists loaded, or for a language that has no
// key, everything is accepted; the missing lists are logged once until ResetStatics clears the
// flag.
bool BadWordFilter::Check(const std::string& word, const std::string& language, bool exact) const {
    // The local copy keeps the nodes alive for the whole check, even if languageNodes is replaced
    // or reset meanwhile.
    const std::shared_ptr<const NodeMap> nodes = languageNodes;
    if (!nodes) {
        if (!s_warnedNoLists) {
            s_warnedNoLists = true;
            LogManager::Error(LogTags::BadWordController, "No bad-word lists are loaded: names are not filtered");
        }
        return true;
    }
    auto entry = nodes->find(Lower(language));
    if (entry == nodes->end()) return true;
    // Counts the raw bytes before any normalizing, so an overlong input is refused without running
    // the patterns on it.
    if (word.size() > kMaxWordBytes) return false;
    const std::string text = Normalize(word);
    const std::shared_ptr<const CompiledNode>& node = entry->second;
    // at() finds the key because LoadData always stores "dflt", though its node may be null.
    const std::shared_ptr<const CompiledNode>& fallback = nodes->at("dflt");
    // A refusal by the language's own lists is settled here by a whitelist alone; the default
    // lists are consulted only when the language node is null or found nothing.
    if (node && !IsClean(text, *node, exact)) {
        // The exact test (used to mask words) asks the default whitelist.
        const CompiledNode& whitelist = exact && fallback ? *fallback : *node;
        return WhitelistAllows(text, whitelist);
    }
    if (!fallback) {
        if (!s_warnedNoDefault) {
            s_warnedNoDefault = true;
            LogManager::Error(LogTags::BadWordController, "The bad-word lists have no \"dflt\" entry");
        }
        return true;
    }
    if (IsClean(text, *fallback, exact)) return true;
    return WhitelistAllows(text, *fallback);
}

bool BadWordFilter::IsWordValid(const std::string& word, const std::string& language) const {
    return Check(word, language, false);
}

// A text of n bytes splits into at most n + 1 parts, so size + 2 means no limit. One-unit words
// are passed over, and the first refused word refuses the message.
bool BadWordFilter::IsMessageValid(const std::string& message, const std::string& language) const {
    for (const std::string& part : Split(message, int(message.size()) + 2))
        if (Utf16Length(part) > 1 && !IsWordValid(part, language)) return false;
    return true;
}

// Words of one or two units are left alone. In a refused word each character becomes one '*',
// however many bytes it takes, and digits stay: "ab1c" becomes "**1*". A blank follows every part,
// the last one included, so the result ends with a blank.
std::string BadWordFilter::ReplaceWordsWithCharacters(const std::string& text, const std::string& language) const {
    std::string out;
    for (const std::string& part : Split(text, int(text.size()) + 2)) {
        if (Utf16Length(part) > 2 && !Check(part, language, true)) {
            for (size_t i = 0; i < part.size();) {
                const uint32_t c = engine::utf8::Next(part, i);
                if (c >= '0' && c <= '9') out.push_back(char(c));
                else out.push_back('*');
            }
        } else {
            out += part;
        }
        out.push_back(' ');
    }
    return out;
}

}  // namespace tamrik
