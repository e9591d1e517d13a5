#include "core/EmojiHelper.h"

#include <charconv>
#include <memory>
#include <stdexcept>

#include "core/LogManager.h"
#include "core/Utf16.h"
#include "engine/Resources.h"

namespace tamrik {

namespace {

std::unique_ptr<std::unordered_map<std::u16string, char16_t>> g_table;

void AppendCodePoint(std::u16string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw std::invalid_argument("code point out of range");
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += char16_t(0xD800 + (cp >> 10));
        out += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
        out += char16_t(cp);
    }
}

template <typename T>
T ParseNumber(std::string_view text, int base) {
    T v{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        throw std::invalid_argument("not a number: " + std::string(text));
    return v;
}

}  // namespace

void EmojiHelper::LoadEmojiLib() {
    g_table = std::make_unique<std::unordered_map<std::u16string, char16_t>>();
    try {
        auto text = engine::Resources::LoadText(ResourcePath);
        if (!text) throw std::runtime_error(std::string("no resource ") + ResourcePath);
        std::string_view rest = *text;
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.size() < 2) break;
            const size_t colon = line.find(':');
            if (colon == std::string_view::npos) throw std::invalid_argument("a line without ':'");
            std::u16string key;
            std::string_view points = line.substr(0, colon);
            while (true) {
                const size_t dash = points.find('-');
                AppendCodePoint(key, ParseNumber<uint32_t>(points.substr(0, dash), 16));
                if (dash == std::string_view::npos) break;
                points.remove_prefix(dash + 1);
            }
            const int code = ParseNumber<int>(line.substr(colon + 1), 10);
            if (code < 0 || code > 65535) throw std::out_of_range("character code out of range");
            (*g_table)[key] = char16_t(code);
        }
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::EmojiHelper, "Error Loading Emoji Lib. Error:{0}", e.what());
    }
}

const std::unordered_map<std::u16string, char16_t>& EmojiHelper::Table() {
    if (!g_table) LoadEmojiLib();
    return *g_table;
}

bool EmojiHelper::IsEmoji(std::string_view text) {
    const auto& table = Table();
    return table.count(ToUtf16(text)) > 0;
}

std::string EmojiHelper::ParseEmojis(std::string_view text) {
    if (text.empty()) return {};
    const auto& table = Table();
    const std::u16string u = ToUtf16(text);
    std::u16string out;
    out.reserve(u.size());
    std::u16string key;
    size_t i = 0;
    while (i < u.size()) {
        bool replaced = false;
        for (size_t len = 4; len >= 1; --len) {
            if (i + len > u.size()) continue;
            key.assign(u, i, len);
            auto it = table.find(key);
            if (it != table.end()) {
                out += it->second;
                i += len;
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        if (u[i] != 0xFE0F) out += u[i];
        ++i;
    }
    return ToUtf8(out);
}

}  // namespace tamrik
