/*
 * Picks a language, parses its XML table into a map and answers key lookups from that map.
 * InitLanguage reduces the system language to a code and calls LoadLanguage, which goes through
 * ReadTable and Collect to fill the static table, language code and font name. The getters read
 * that shared state on each call, so they show keys instead of texts until a table is loaded.
 * Escapes stay raw in the table and are resolved in Get.
 */
#include "core/WLocalization.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "core/LogManager.h"
#include "core/TextCase.h"
#include "core/Utf16.h"
#include "engine/Resources.h"

namespace tamrik {

namespace {

// Continues after the inserted text, so a replacement is not scanned again within the same pass.
// `from` must not be empty: an empty pattern matches everywhere and the loop would not end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    size_t at = 0;
    while ((at = s.find(from, at)) != std::string::npos) {
        s.replace(at, from.size(), to);
        at += to.size();
    }
}

// Deeper nesting than this is not a text table: the shipped ones nest three deep.
constexpr int kMaxNesting = 100;

// Visits every node below root in document order without recursion (a table nested
// thousands deep must not exhaust the stack). visit(node, depth) returns whether to go into
// the node's children; depth is 1 for root's children.
template <typename Visit>
void ForEachBelow(const pugi::xml_node& root, Visit&& visit) {
    pugi::xml_node node = root.first_child();
    int depth = 1;
    while (node) {
        // Refusing a node skips only what is below it; its siblings are still visited.
        if (visit(node, depth) && node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until some ancestor has a next sibling. Reaching root means all is visited, and
        // the test against root keeps the walk from going on to root's own siblings.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
}

// Joins text and CDATA pieces in document order, including those inside nested elements, so markup
// within an entry is dropped but its words stay. Comments add nothing.
void InnerText(const pugi::xml_node& element, std::string& out) {
    ForEachBelow(element, [&out](const pugi::xml_node& child, int) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
        return child.type() == pugi::node_element;
    });
}

void Collect(const pugi::xml_document& doc, const std::string& path, WLocalization::Table& table) {
    ForEachBelow(doc, [&](const pugi::xml_node& child, int depth) {
        if (child.type() != pugi::node_element) return false;
        // Depth 100 is still accepted and 101 throws, which rejects the whole table rather than
        // skipping the branch.
        if (depth > kMaxNesting)
            throw std::runtime_error("text table " + path + " nests its elements more than " +
                                     std::to_string(kMaxNesting) + " deep");
        if (std::string_view(child.name()) == "string") {
            if (pugi::xml_attribute name = child.attribute("name")) {
                std::string value;
                InnerText(child, value);
                table.emplace(name.value(), std::move(value));  // the first occurrence stays
            }
        }
        // Goes into string elements too, so one nested in another becomes its own entry while its
        // text also counts in the outer value.
        return true;
    });
}

// The languages the engine can report that the game tells apart; every other is English.
engine::SystemLanguage Supported(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    switch (language) {
        case L::Chinese: case L::Danish: case L::Dutch: case L::English: case L::French: case L::German:
        case L::Italian: case L::Japanese: case L::Norwegian: case L::Portuguese: case L::Russian:
        case L::Spanish: case L::Swedish: case L::Turkish: case L::ChineseSimplified: case L::ChineseTraditional:
            return language;
        default: return L::English;
    }
}

}  // namespace

std::string WLocalization::SelectLanguage(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    return language == L::Chinese || language == L::ChineseSimplified || language == L::ChineseTraditional ? "CH" : "EN";
}

WLocalization::Table WLocalization::ReadTable(const std::string& language) {
    const std::string path = ResourcePath(language);
    auto text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error("no text table " + path);
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed) throw std::runtime_error("malformed text table " + path + ": " + parsed.description());
    Table table;
    Collect(doc, path, table);
    return table;
}

void WLocalization::LoadLanguage(const std::string& language) {
    s_activeLanguage = language;
    // Emptied before the read because ReadTable can throw: the texts of the previous language must
    // not remain under the new code. The font name changes only after a successful read.
    s_texts = Table();
    s_texts = ReadTable(language);
    s_fontMain = language == "CH" ? "Fonts/CJK" : "Fonts/Latin";
    LogManager::Debug(LogTags::Common, "Language loaded: {0}", s_activeLanguage);
}

void WLocalization::InitLanguage() {
    // This build is the phone build: neither the web player nor the desktop Windows player,
    // so the system language decides.
    const std::string language = SelectLanguage(Supported(engine::Application::systemLanguage()));
    try {
        LoadLanguage(language);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::Common, "Cannot load language {0}: {1}", language, e.what());
        try {
            LoadLanguage("EN");
        } catch (const std::exception& e2) {
            // Without any table every text shows its key.
            LogManager::Error(LogTags::Common, "Cannot load language EN: {0}", e2.what());
        }
    }
}

std::string WLocalization::Get(const std::string& key, bool capitalizeFirst) {
    std::string value;
    auto it = s_texts.find(key);
    if (it != s_texts.end()) {
        value = it->second;
        // Runs on the raw value, so the length counts an unresolved \n as two units.
        if (capitalizeFirst && Utf16Length(value) > 1) value = CapitalizeFirst(value);
        ReplaceAll(value, "\\\\", "\\");
        ReplaceAll(value, "\\N", "\n");
        ReplaceAll(value, "\\n", "\n");
    } else {
        // Unlike a found text, a missing key keeps its double backslashes.
        value = key;
        ReplaceAll(value, "\\N", "\n");
        ReplaceAll(value, "\\n", "\n");
    }
    ReplaceAll(value, "\\'", "'");
    return value;
}

// Upper-cases last, on the text with its escapes already resolved.
std::string WLocalization::GetWithCaps(const std::string& key) { return ToUpperInvariant(Get(key, false)); }

std::string WLocalization::GetWithoutCaps(const std::string& key) {
    // Checked here because Get would resolve the escapes of a missing key instead of giving it
    // back unchanged.
    if (s_texts.find(key) == s_texts.end()) return key;
    return Get(key, false);
}

// Compares the code exactly; "EN" and "CH" both reach the last return.
std::string WLocalization::GetFontLow() {
    const std::string& l = s_activeLanguage;
    if (l == "KO") return "nanumgothic";
    if (l == "JA") return "kozukagothicpro";
    if (l == "BY" || l == "RU" || l == "SR" || l == "UK") return "firasans";
    return "komikaaxis";
}

}  // namespace tamrik
