/*
 * Compile builds the pattern together with a match context that carries the limits, and hands both
 * out in one shared, constant object. Search allocates its own match data for the call and leaves
 * that object unchanged. Escape stands apart and only prepares text for use inside a pattern.
 */
#include "backend/SafePattern.h"

// Must come before the include: it makes the generic pcre2 names stand for the 8-bit library,
// whose units are bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace tamrik {

struct SafePattern::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
};

SafePattern::~SafePattern() {
    // Null when the object is destroyed before Compile has attached the compiled pattern.
    if (!m_impl) return;
    if (m_impl->context) pcre2_match_context_free(m_impl->context);
    if (m_impl->code) pcre2_code_free(m_impl->code);
    delete m_impl;
}

std::shared_ptr<const SafePattern> SafePattern::Compile(const std::string& pattern, std::string* error) {
    if (pattern.size() > kMaxPatternBytes) {
        if (error) *error = "pattern longer than " + std::to_string(kMaxPatternBytes) + " bytes";
        return nullptr;
    }
    int code = 0;
    PCRE2_SIZE offset = 0;
    // Invalid UTF-8 in a searched text never matches instead of failing the search; \C (one
    // byte inside a character) is refused.
    const uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;
    pcre2_code* compiled =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &code, &offset, nullptr);
    if (!compiled) {
        if (error) {
            PCRE2_UCHAR buffer[256];
            pcre2_get_error_message(code, buffer, sizeof(buffer));
            *error = std::string(reinterpret_cast<const char*>(buffer)) + " at offset " + std::to_string(offset);
        }
        return nullptr;
    }
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    if (!context) {
        // No SafePattern owns the compiled code yet, so it has to be freed by hand here.
        pcre2_code_free(compiled);
        if (error) *error = "out of memory";
        return nullptr;
    }
    // Going over one of these limits makes pcre2_match return a negative code, which Search turns
    // into TooComplex.
    pcre2_set_match_limit(context, kMatchLimit);
    pcre2_set_depth_limit(context, kDepthLimit);
    pcre2_set_heap_limit(context, kHeapLimitKiB);
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<SafePattern> out(new SafePattern());
    out->m_source = pattern;
    out->m_impl = new Impl{compiled, context};
    return out;
}

SafePattern::Result SafePattern::Search(std::string_view subject) const {
    if (subject.size() > kMaxSubjectBytes) return Result::TooComplex;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(m_impl->code, nullptr);
    if (!data) return Result::TooComplex;
    const int rc = pcre2_match(m_impl->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, data,
                               m_impl->context);
    pcre2_match_data_free(data);
    // Only the sign matters; the captured groups are not read.
    if (rc >= 0) return Result::Match;
    if (rc == PCRE2_ERROR_NOMATCH) return Result::NoMatch;
    // Over a limit, or any other failure of the search: not an answer to trust.
    return Result::TooComplex;
}

std::string SafePattern::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // A backslash before a letter or digit could give it a special meaning, as in \d, so those
        // stay bare. Bytes from 0x80 up belong to multi-byte characters and pass through whole.
        // "a+b" becomes "a\+b".
        const bool plain = u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == ' ';
        if (!plain) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

}  // namespace tamrik
