#include "core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tamrik {

namespace {

// Shortest text that reads back as the same value, in the invariant culture.
std::string ShortestDouble(double v, bool isFloat) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::to_chars_result r = isFloat ? std::to_chars(buf, buf + sizeof buf, float(v), std::chars_format::scientific)
                                     : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, r.ptr);
    // sci: d[.ddd]e[+-]XX
    size_t e = sci.find('e');
    int exp = std::stoi(sci.substr(e + 1));
    std::string mant = sci.substr(0, e);
    bool neg = false;
    if (!mant.empty() && mant[0] == '-') { neg = true; mant.erase(0, 1); }
    std::string digits;
    for (char c : mant) if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    int maxExp = isFloat ? 7 : 15;
    if (exp >= maxExp || exp < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        out += eb;
    } else if (exp < 0) {
        out = "0." + std::string(size_t(-exp - 1), '0') + digits;
    } else {
        if (int(digits.size()) <= exp + 1) {
            out = digits + std::string(size_t(exp + 1 - int(digits.size())), '0');
        } else {
            out = digits.substr(0, size_t(exp + 1)) + "." + digits.substr(size_t(exp + 1));
        }
    }
    if (neg && out != "0") out = "-" + out;
    return out;
}

std::string Group(const std::string& intDigits) {
    std::string out;
    int n = int(intDigits.size());
    for (int i = 0; i < n; ++i) {
        out += intDigits[size_t(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Fixed text of |v| with `decimals` fraction digits, halves away from zero as the runtime's
// number formatting does; splits into integer and fraction digits.
void FixedDigits(double v, int decimals, std::string& intPart, std::string& fracPart) {
    double a = std::fabs(v);
    char buf[512];
    // Nudge exact binary halves away from zero before printing.
    double scale = std::pow(10.0, decimals);
    double scaled = a * scale;
    double rounded = std::floor(scaled + 0.5);
    if (std::fabs(scaled - (std::floor(scaled) + 0.5)) < 1e-9 * std::max(1.0, scaled) && decimals <= 15) {
        a = rounded / scale;
    }
    std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
    std::string s = buf;
    size_t dot = s.find('.');
    intPart = dot == std::string::npos ? s : s.substr(0, dot);
    fracPart = dot == std::string::npos ? "" : s.substr(dot + 1);
}

bool IsIntegral(const FormatArg::Value& v) {
    return std::holds_alternative<int64_t>(v) || std::holds_alternative<uint64_t>(v);
}

double AsDouble(const FormatArg::Value& v) {
    if (auto p = std::get_if<int64_t>(&v)) return double(*p);
    if (auto p = std::get_if<uint64_t>(&v)) return double(*p);
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
    return 0;
}

std::string IntegerDigits(const FormatArg::Value& v, bool& negative) {
    negative = false;
    if (auto p = std::get_if<int64_t>(&v)) {
        negative = *p < 0;
        uint64_t u = negative ? uint64_t(0) - uint64_t(*p) : uint64_t(*p);
        return std::to_string(u);
    }
    if (auto p = std::get_if<uint64_t>(&v)) return std::to_string(*p);
    return "0";
}

std::string Standard(const FormatArg& arg, char kind, int precision) {
    const auto& v = arg.value();
    char k = char(std::toupper(static_cast<unsigned char>(kind)));
    bool neg = false;
    switch (k) {
        case 'D': {
            if (!IsIntegral(v)) throw std::invalid_argument("format D needs an integer");
            std::string d = IntegerDigits(v, neg);
            if (precision > int(d.size())) d = std::string(size_t(precision) - d.size(), '0') + d;
            return neg ? "-" + d : d;
        }
        case 'X': {
            if (!IsIntegral(v)) throw std::invalid_argument("format X needs an integer");
            uint64_t u = std::holds_alternative<int64_t>(v) ? uint64_t(std::get<int64_t>(v)) : std::get<uint64_t>(v);
            if (std::holds_alternative<int64_t>(v) && std::get<int64_t>(v) < 0 && std::get<int64_t>(v) >= INT32_MIN)
                u &= 0xFFFFFFFFull;
            char buf[32];
            std::snprintf(buf, sizeof buf, kind == 'x' ? "%llx" : "%llX", static_cast<unsigned long long>(u));
            std::string d = buf;
            if (precision > int(d.size())) d = std::string(size_t(precision) - d.size(), '0') + d;
            return d;
        }
        case 'N':
        case 'F':
        case 'P': {
            int dec = precision < 0 ? 2 : precision;
            double d = AsDouble(v);
            if (k == 'P') d *= 100.0;
            std::string ip, fp;
            FixedDigits(d, dec, ip, fp);
            std::string out = (k == 'F') ? ip : Group(ip);
            if (dec > 0) out += "." + fp;
            bool isZero = out.find_first_not_of("0.,") == std::string::npos;
            if (d < 0 && !isZero) out = "-" + out;
            if (k == 'P') out += " %";
            return out;
        }
        case 'G':
        case 'R': {
            if (IsIntegral(v)) {
                std::string d = IntegerDigits(v, neg);
                return neg ? "-" + d : d;
            }
            if (precision > 0 && k == 'G') {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.*G", precision, AsDouble(v));
                return buf;
            }
            return ShortestDouble(AsDouble(v), arg.isFloat());
        }
        case 'E': {
            int dec = precision < 0 ? 6 : precision;
            char buf[64];
            std::snprintf(buf, sizeof buf, kind == 'e' ? "%.*e" : "%.*E", dec, AsDouble(v));
            // The runtime writes three exponent digits.
            std::string s = buf;
            size_t e = s.find_first_of("eE");
            if (e != std::string::npos) {
                std::string sign = s.substr(e + 1, 1);
                std::string ex = s.substr(e + 2);
                while (ex.size() < 3) ex = "0" + ex;
                s = s.substr(0, e + 1) + sign + ex;
            }
            return s;
        }
        default:
            throw std::invalid_argument("unknown standard format");
    }
}

// Custom numeric pattern: 0 # . , % with literals ('..', "..", \x), sections split by ';'.
std::string Custom(const FormatArg& arg, std::string_view fmt) {
    double value = AsDouble(arg.value());
    // Split sections.
    std::vector<std::string> sections(1);
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '\\' && i + 1 < fmt.size()) { sections.back() += c; sections.back() += fmt[++i]; continue; }
        if (c == '\'' || c == '"') {
            size_t j = fmt.find(c, i + 1);
            if (j == std::string_view::npos) j = fmt.size() - 1;
            sections.back() += std::string(fmt.substr(i, j - i + 1));
            i = j;
            continue;
        }
        if (c == ';') { sections.emplace_back(); continue; }
        sections.back() += c;
    }
    std::string pat = sections[0];
    bool useNegSection = false;
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) { pat = sections[1]; useNegSection = true; }
    if (value == 0 && sections.size() >= 3 && !sections[2].empty()) pat = sections[2];

    // Tokenise: placeholders and literals.
    struct Tok { char kind; std::string lit; };  // kind: '0', '#', '.', ',', '%', 'L'
    std::vector<Tok> toks;
    for (size_t i = 0; i < pat.size(); ++i) {
        char c = pat[i];
        if (c == '\\' && i + 1 < pat.size()) { toks.push_back({'L', std::string(1, pat[++i])}); continue; }
        if (c == '\'' || c == '"') {
            size_t j = pat.find(c, i + 1);
            if (j == std::string::npos) j = pat.size();
            toks.push_back({'L', pat.substr(i + 1, j - i - 1)});
            i = j;
            continue;
        }
        if (c == '0' || c == '#' || c == '.' || c == ',' || c == '%') toks.push_back({c, ""});
        else toks.push_back({'L', std::string(1, c)});
    }
    // Locate the decimal point and analyse.
    int dotIdx = -1;
    for (size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind == '.') { dotIdx = int(i); break; }
    int intEnd = dotIdx < 0 ? int(toks.size()) : dotIdx;
    int firstDigit = -1, lastIntDigit = -1;
    for (int i = 0; i < intEnd; ++i)
        if (toks[size_t(i)].kind == '0' || toks[size_t(i)].kind == '#') { if (firstDigit < 0) firstDigit = i; lastIntDigit = i; }
    bool grouping = false;
    int scaleCommas = 0;
    for (int i = 0; i < intEnd; ++i) {
        if (toks[size_t(i)].kind != ',') continue;
        if (firstDigit >= 0 && i > firstDigit && i < lastIntDigit) grouping = true;
        else if (lastIntDigit >= 0 && i > lastIntDigit) ++scaleCommas;
    }
    int percents = 0;
    for (auto& t : toks) if (t.kind == '%') ++percents;
    int fracMin = 0, fracMax = 0;
    if (dotIdx >= 0)
        for (size_t i = size_t(dotIdx) + 1; i < toks.size(); ++i) {
            if (toks[i].kind == '0') { ++fracMax; fracMin = fracMax; }
            else if (toks[i].kind == '#') ++fracMax;
        }
    int intMin = 0;
    bool seenZero = false;
    for (int i = 0; i < intEnd; ++i) {
        if (toks[size_t(i)].kind == '0') seenZero = true;
        if (seenZero && (toks[size_t(i)].kind == '0' || toks[size_t(i)].kind == '#')) ++intMin;
    }
    double v = value;
    for (int i = 0; i < percents; ++i) v *= 100.0;
    for (int i = 0; i < scaleCommas; ++i) v /= 1000.0;

    std::string ip, fp;
    FixedDigits(v, fracMax, ip, fp);
    while (int(fp.size()) > fracMin && !fp.empty() && fp.back() == '0') fp.pop_back();
    if (ip == "0") ip = "";
    if (int(ip.size()) < intMin) ip = std::string(size_t(intMin) - ip.size(), '0') + ip;
    bool allZero = ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;

    // Integer part: lay digits over placeholders from the right; extra digits at the first one.
    std::string intOut;
    {
        std::vector<std::string> pieces(static_cast<size_t>(intEnd));
        int d = int(ip.size()) - 1;
        for (int i = intEnd - 1; i >= 0; --i) {
            const Tok& t = toks[size_t(i)];
            if (t.kind == '0' || t.kind == '#') {
                if (i == firstDigit) {
                    pieces[size_t(i)] = d >= 0 ? ip.substr(0, size_t(d + 1)) : "";
                    d = -1;
                } else if (d >= 0) {
                    pieces[size_t(i)] = std::string(1, ip[size_t(d)]);
                    --d;
                }
            } else if (t.kind == 'L') {
                pieces[size_t(i)] = t.lit;
            } else if (t.kind == '%') {
                pieces[size_t(i)] = "%";
            }
        }
        if (firstDigit < 0 && !ip.empty()) pieces.insert(pieces.begin() + 0, ip);
        if (grouping) {
            // Regroup the digit pieces: collect digits in order, group them, put them back.
            std::string digits;
            for (int i = 0; i < int(pieces.size()); ++i) {
                const Tok* t = i < intEnd ? &toks[size_t(i)] : nullptr;
                if (t && (t->kind == '0' || t->kind == '#')) digits += pieces[size_t(i)];
            }
            std::string grouped = Group(digits);
            bool placed = false;
            for (int i = 0; i < int(pieces.size()); ++i) {
                const Tok* t = i < intEnd ? &toks[size_t(i)] : nullptr;
                if (t && (t->kind == '0' || t->kind == '#')) {
                    pieces[size_t(i)] = placed ? "" : grouped;
                    placed = true;
                }
            }
        }
        for (auto& p : pieces) intOut += p;
    }
    std::string fracOut;
    if (dotIdx >= 0) {
        int k = 0;
        for (size_t i = size_t(dotIdx) + 1; i < toks.size(); ++i) {
            const Tok& t = toks[i];
            if (t.kind == '0' || t.kind == '#') {
                if (k < int(fp.size())) fracOut += fp[size_t(k)];
                ++k;
            } else if (t.kind == 'L') fracOut += t.lit;
            else if (t.kind == '%') fracOut += "%";
        }
        if (!fp.empty()) fracOut = "." + fracOut;
    }
    std::string out = intOut + fracOut;
    if (value < 0 && !useNegSection && !allZero) out = "-" + out;
    return out;
}

}  // namespace

std::string FormatValue(const FormatArg& arg, std::string_view format) {
    const auto& v = arg.value();
    if (std::holds_alternative<std::monostate>(v)) return "";
    if (auto p = std::get_if<bool>(&v)) return *p ? "True" : "False";
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (format.empty()) return Standard(arg, 'G', -1);
    // Standard format: a letter and an optional precision of up to two digits.
    if (std::isalpha(static_cast<unsigned char>(format[0]))) {
        bool standard = true;
        int prec = -1;
        if (format.size() > 1) {
            if (format.size() > 3) standard = false;
            for (size_t i = 1; i < format.size() && standard; ++i)
                if (!std::isdigit(static_cast<unsigned char>(format[i]))) standard = false;
            if (standard) prec = std::stoi(std::string(format.substr(1)));
        }
        if (standard) return Standard(arg, format[0], prec);
    }
    return Custom(arg, format);
}

std::string FormatWith(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') { out += '{'; i += 2; continue; }
            size_t close = format.find('}', i);
            if (close == std::string_view::npos) throw std::invalid_argument("format: missing '}'");
            std::string_view item = format.substr(i + 1, close - i - 1);
            size_t colon = item.find(':');
            std::string_view head = item.substr(0, colon);
            std::string_view spec = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
            size_t comma = head.find(',');
            std::string_view idxText = head.substr(0, comma);
            int align = 0;
            if (comma != std::string_view::npos) {
                std::string a(head.substr(comma + 1));
                try { align = std::stoi(a); } catch (...) { throw std::invalid_argument("format: bad alignment"); }
            }
            while (!idxText.empty() && idxText.front() == ' ') idxText.remove_prefix(1);
            while (!idxText.empty() && idxText.back() == ' ') idxText.remove_suffix(1);
            if (idxText.empty()) throw std::invalid_argument("format: missing index");
            size_t idx = 0;
            for (char d : idxText) {
                if (!std::isdigit(static_cast<unsigned char>(d))) throw std::invalid_argument("format: bad index");
                idx = idx * 10 + size_t(d - '0');
            }
            if (idx >= args.size()) throw std::invalid_argument("format: index out of range");
            std::string piece = FormatValue(args[idx], spec);
            if (align > 0 && int(piece.size()) < align) piece = std::string(size_t(align) - piece.size(), ' ') + piece;
            if (align < 0 && int(piece.size()) < -align) piece += std::string(size_t(-align) - piece.size(), ' ');
            out += piece;
            i = close + 1;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') { out += '}'; i += 2; continue; }
            throw std::invalid_argument("format: unmatched '}'");
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace tamrik
