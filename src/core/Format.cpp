#include "core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace tamrik {

namespace {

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

// Decimal digits of |integer| and its sign.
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

// A number as significant digits with the position of the decimal point: value =
// 0.d1d2d3... × 10^point. Floating values keep 15 significant digits (7 for single
// precision), as the runtime's number formatting does before it rounds.
struct DecimalNumber {
    std::string digits;  // no leading zeros; empty for zero
    int point = 0;
    bool negative = false;
};

DecimalNumber ToDecimal(const FormatArg& arg) {
    DecimalNumber n;
    const auto& v = arg.value();
    if (IsIntegral(v)) {
        n.digits = IntegerDigits(v, n.negative);
        n.point = int(n.digits.size());
    } else {
        double d = AsDouble(v);
        n.negative = std::signbit(d);
        d = std::fabs(d);
        if (d == 0 || !std::isfinite(d)) {
            n.digits.clear();
            return n;
        }
        const int precision = arg.isFloat() ? 7 : 15;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, d);
        // buf: d.dddde[+-]XX
        std::string_view s(buf);
        size_t e = s.find('e');
        int exp = std::atoi(buf + e + 1);
        for (size_t i = 0; i < e; ++i)
            if (s[i] != '.') n.digits += s[i];
        n.point = exp + 1;
    }
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    size_t lead = n.digits.find_first_not_of('0');
    if (lead == std::string::npos) n.digits.clear();
    else if (lead > 0) {
        n.digits.erase(0, lead);
        n.point -= int(lead);
    }
    return n;
}

// Rounds to `decimals` fraction digits, halves away from zero; gives the integer digits
// (no leading zeros, empty for 0) and exactly `decimals` fraction digits.
void RoundTo(const DecimalNumber& n, int decimals, std::string& intPart, std::string& fracPart) {
    std::string all;  // digits of the number up to `decimals` places after the point
    const int keep = n.point + decimals;  // how many significant digits survive
    if (keep <= 0) {
        // Everything lies past the last kept place: it rounds to 0 or to one unit.
        bool up = keep == 0 && !n.digits.empty() && n.digits[0] >= '5';
        all = up ? "1" : "";
    } else {
        all = n.digits.substr(0, std::min<size_t>(size_t(keep), n.digits.size()));
        if (int(all.size()) < keep) all.append(size_t(keep) - all.size(), '0');
        if (size_t(keep) < n.digits.size() && n.digits[size_t(keep)] >= '5') {
            int i = int(all.size()) - 1;
            while (i >= 0 && all[size_t(i)] == '9') all[size_t(i--)] = '0';
            if (i >= 0) ++all[size_t(i)];
            else all.insert(all.begin(), '1');
        }
    }
    if (int(all.size()) < decimals) all.insert(0, size_t(decimals) - all.size(), '0');
    intPart = all.substr(0, all.size() - size_t(decimals));
    fracPart = all.substr(all.size() - size_t(decimals));
    size_t lead = intPart.find_first_not_of('0');
    intPart = lead == std::string::npos ? std::string() : intPart.substr(lead);
}

void AppendGrouped(std::string& out, const std::string& digits) {
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
}

// Shortest text that reads back as the same value, in the invariant culture.
std::string ShortestDouble(double v, bool isFloat) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::to_chars_result r = isFloat ? std::to_chars(buf, buf + sizeof buf, float(v), std::chars_format::scientific)
                                     : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, size_t(r.ptr - buf));  // [-]d[.ddd]e[+-]XX
    size_t e = sci.find('e');
    int exp = 0;
    const char* expAt = buf + e + 1;
    if (*expAt == '+') ++expAt;
    std::from_chars(expAt, r.ptr, exp);
    bool neg = sci[0] == '-';
    std::string digits;
    for (size_t i = neg ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    if (neg && digits != "0") out += '-';
    const int maxExp = isFloat ? 7 : 15;
    if (exp >= maxExp || exp < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        out += eb;
    } else if (exp < 0) {
        out += "0.";
        out.append(size_t(-exp - 1), '0');
        out += digits;
    } else if (int(digits.size()) <= exp + 1) {
        out += digits;
        out.append(size_t(exp + 1 - int(digits.size())), '0');
    } else {
        out.append(digits, 0, size_t(exp + 1));
        out += '.';
        out.append(digits, size_t(exp + 1), std::string::npos);
    }
    return out;
}

std::string Exponent(double v, int decimals, bool lower) {
    char buf[64];
    std::snprintf(buf, sizeof buf, lower ? "%.*e" : "%.*E", decimals, v);
    std::string s = buf;
    size_t e = s.find_first_of("eE");
    if (e == std::string::npos) return s;
    std::string ex = s.substr(e + 2);
    while (ex.size() < 3) ex.insert(ex.begin(), '0');  // the runtime writes three exponent digits
    return s.substr(0, e + 2) + ex;
}

std::string Standard(const FormatArg& arg, char kind, int precision) {
    const auto& v = arg.value();
    const char k = char(std::toupper(static_cast<unsigned char>(kind)));
    bool neg = false;
    switch (k) {
        case 'D': {
            if (!IsIntegral(v)) throw std::invalid_argument("format D needs an integer");
            std::string d = IntegerDigits(v, neg);
            if (precision > int(d.size())) d.insert(0, size_t(precision) - d.size(), '0');
            if (neg) d.insert(d.begin(), '-');
            return d;
        }
        case 'X': {
            if (!IsIntegral(v)) throw std::invalid_argument("format X needs an integer");
            uint64_t u = std::holds_alternative<int64_t>(v) ? uint64_t(std::get<int64_t>(v)) : std::get<uint64_t>(v);
            // A negative value of 32-bit range shows its 32-bit pattern, as an int does.
            if (std::holds_alternative<int64_t>(v) && std::get<int64_t>(v) < 0 && std::get<int64_t>(v) >= INT32_MIN)
                u &= 0xFFFFFFFFull;
            char buf[32];
            std::snprintf(buf, sizeof buf, kind == 'x' ? "%llx" : "%llX", static_cast<unsigned long long>(u));
            std::string d = buf;
            if (precision > int(d.size())) d.insert(0, size_t(precision) - d.size(), '0');
            return d;
        }
        case 'N':
        case 'F':
        case 'P': {
            const int dec = precision < 0 ? 2 : precision;
            DecimalNumber n = ToDecimal(arg);
            if (k == 'P' && !n.digits.empty()) n.point += 2;
            std::string ip, fp;
            RoundTo(n, dec, ip, fp);
            if (ip.empty()) ip.push_back('0');
            std::string out;
            const bool zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
            if (n.negative && !zero) out += '-';
            if (k == 'F') out += ip;
            else AppendGrouped(out, ip);
            if (dec > 0) {
                out += '.';
                out += fp;
            }
            if (k == 'P') out += " %";
            return out;
        }
        case 'G':
        case 'R': {
            if (IsIntegral(v)) {
                std::string d = IntegerDigits(v, neg);
                if (neg) d.insert(d.begin(), '-');
                return d;
            }
            if (precision > 0 && k == 'G') {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.*G", precision, AsDouble(v));
                std::string s = buf;
                size_t e = s.find('E');
                if (e != std::string::npos) {  // E+05 rather than E+005
                    std::string ex = s.substr(e + 2);
                    while (ex.size() > 2 && ex[0] == '0') ex.erase(0, 1);
                    s = s.substr(0, e + 2) + ex;
                }
                return s;
            }
            return ShortestDouble(AsDouble(v), arg.isFloat());
        }
        case 'E': return Exponent(AsDouble(v), precision < 0 ? 6 : precision, kind == 'e');
        default: throw std::invalid_argument("unknown standard format");
    }
}

// One token of a custom numeric pattern.
struct Token {
    enum Kind : char { Zero = '0', Hash = '#', Point = '.', Comma = ',', Percent = '%', Literal = 'L' } kind;
    std::string text;  // literal text
};

std::vector<std::string> SplitSections(std::string_view fmt) {
    std::vector<std::string> sections(1);
    for (size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        if (c == '\\' && i + 1 < fmt.size()) {
            sections.back() += c;
            sections.back() += fmt[++i];
        } else if (c == '\'' || c == '"') {
            size_t j = fmt.find(c, i + 1);
            if (j == std::string_view::npos) j = fmt.size() - 1;
            sections.back().append(fmt.substr(i, j - i + 1));
            i = j;
        } else if (c == ';') {
            sections.emplace_back();
        } else {
            sections.back() += c;
        }
    }
    return sections;
}

std::vector<Token> Tokenise(const std::string& pat) {
    std::vector<Token> toks;
    for (size_t i = 0; i < pat.size(); ++i) {
        const char c = pat[i];
        if (c == '\\' && i + 1 < pat.size()) {
            toks.push_back({Token::Literal, std::string(1, pat[++i])});
        } else if (c == '\'' || c == '"') {
            size_t j = pat.find(c, i + 1);
            if (j == std::string::npos) j = pat.size();
            toks.push_back({Token::Literal, pat.substr(i + 1, j - i - 1)});
            i = j;
        } else if (c == '0' || c == '#' || c == '.' || c == ',' || c == '%') {
            toks.push_back({static_cast<Token::Kind>(c), {}});
        } else {
            toks.push_back({Token::Literal, std::string(1, c)});
        }
    }
    return toks;
}

// The section that formats the number: the second for a negative one and the third for zero,
// when the pattern has them. A negative number's own section writes no minus sign.
std::string ChooseSection(const std::vector<std::string>& sections, bool isNegative, bool isZero, bool& signInPattern) {
    signInPattern = false;
    if (isNegative && sections.size() >= 2 && !sections[1].empty()) {
        signInPattern = true;
        return sections[1];
    }
    if (isZero && sections.size() >= 3 && !sections[2].empty()) return sections[2];
    return sections[0];
}

bool IsPlaceholder(const Token& t) { return t.kind == Token::Zero || t.kind == Token::Hash; }

// What a tokenised pattern asks of the number.
struct PatternShape {
    int point = -1;        // index of the decimal point, -1 for none
    int intEnd = 0;        // end of the integer part's tokens
    bool grouping = false; // a comma between two integer placeholders
    int scale = 0;         // powers of ten the number is moved by (thousands commas, percent)
    int intMin = 0;        // integer digits always shown (from the first 0 on)
    int fracMin = 0;       // fraction digits always shown
    int fracMax = 0;       // fraction digits at most
    int placeholders = 0;  // integer placeholders
};

PatternShape ReadShape(const std::vector<Token>& toks) {
    PatternShape s;
    for (size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind == Token::Point) { s.point = int(i); break; }
    s.intEnd = s.point < 0 ? int(toks.size()) : s.point;
    int firstDigit = -1, lastDigit = -1, firstZero = -1;
    for (int i = 0; i < s.intEnd; ++i) {
        const auto k = toks[size_t(i)].kind;
        if (k == Token::Zero || k == Token::Hash) {
            if (firstDigit < 0) firstDigit = i;
            lastDigit = i;
            if (k == Token::Zero && firstZero < 0) firstZero = i;
        }
    }
    for (int i = 0; i < s.intEnd; ++i) {
        if (toks[size_t(i)].kind != Token::Comma) continue;
        if (firstDigit >= 0 && i > firstDigit && i < lastDigit) s.grouping = true;
        else if (lastDigit >= 0 && i > lastDigit) s.scale -= 3;
    }
    for (size_t i = size_t(s.point + 1); s.point >= 0 && i < toks.size(); ++i) {
        if (toks[i].kind == Token::Zero) s.fracMin = ++s.fracMax;
        else if (toks[i].kind == Token::Hash) ++s.fracMax;
    }
    for (const Token& t : toks)
        if (t.kind == Token::Percent) s.scale += 2;
    for (int i = firstZero; firstZero >= 0 && i < s.intEnd; ++i)
        if (IsPlaceholder(toks[size_t(i)])) ++s.intMin;
    for (int i = 0; i < s.intEnd; ++i)
        if (IsPlaceholder(toks[size_t(i)])) ++s.placeholders;
    return s;
}

// The integer part: digits go over the placeholders from the right; the leftmost takes the rest.
void EmitInteger(std::string& out, const std::vector<Token>& toks, const PatternShape& shape, const std::string& ip) {
    const int digitCount = int(ip.size());
    int next = 0;        // index into ip
    int seen = 0;        // placeholders passed so far
    auto emitDigit = [&](int idx) {
        out += ip[size_t(idx)];
        const int fromRight = digitCount - 1 - idx;
        if (shape.grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
    };
    for (int i = 0; i < shape.intEnd; ++i) {
        const Token& t = toks[size_t(i)];
        if (IsPlaceholder(t)) {
            ++seen;
            // Digits this placeholder shows: all surplus digits at the first one.
            const int remainingPlaceholders = shape.placeholders - seen;
            const int upTo = digitCount - remainingPlaceholders;
            while (next < upTo) emitDigit(next++);
        } else if (t.kind == Token::Literal) {
            out += t.text;
        } else if (t.kind == Token::Percent) {
            out += '%';
        }
    }
    if (shape.placeholders == 0) {
        // A pattern without integer placeholders still shows a non-zero integer part.
        for (; next < digitCount; ++next) emitDigit(next);
    }
}

// The fraction after the point: its digits over the placeholders, with the literals between.
void EmitFraction(std::string& out, const std::vector<Token>& toks, const PatternShape& shape, const std::string& fp) {
    if (shape.point < 0) return;
    std::string frac;
    size_t k = 0;
    for (size_t i = size_t(shape.point) + 1; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (IsPlaceholder(t)) {
            if (k < fp.size()) frac += fp[k];
            ++k;
        } else if (t.kind == Token::Literal) {
            frac += t.text;
        } else if (t.kind == Token::Percent) {
            frac += '%';
        }
    }
    if (!fp.empty()) out += '.';
    out += frac;
}

// Custom numeric patterns: 0 and # placeholders, one decimal point, "," for grouping (between
// digit placeholders) or for thousands scaling (right before the point or the end), %,
// literals in quotes or after a backslash, and up to three sections split by ';'.
std::string Custom(const FormatArg& arg, std::string_view fmt) {
    DecimalNumber n = ToDecimal(arg);
    const bool isNegative = n.negative && !n.digits.empty();
    bool signInPattern = false;
    const std::vector<Token> toks = Tokenise(ChooseSection(SplitSections(fmt), isNegative, n.digits.empty(), signInPattern));
    const PatternShape shape = ReadShape(toks);

    if (!n.digits.empty()) n.point += shape.scale;
    std::string ip, fp;
    RoundTo(n, shape.fracMax, ip, fp);
    while (int(fp.size()) > shape.fracMin && fp.back() == '0') fp.pop_back();
    if (int(ip.size()) < shape.intMin) ip.insert(0, size_t(shape.intMin) - ip.size(), '0');
    const bool zero = ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;

    std::string out;
    if (isNegative && !signInPattern && !zero) out += '-';
    EmitInteger(out, toks, shape, ip);
    EmitFraction(out, toks, shape, fp);
    return out;
}

}  // namespace

std::string FormatValue(const FormatArg& arg, std::string_view format) {
    const auto& v = arg.value();
    if (std::holds_alternative<std::monostate>(v)) return "";
    if (auto p = std::get_if<bool>(&v)) return *p ? "True" : "False";
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (format.empty()) return Standard(arg, 'G', -1);
    // A standard format is one letter with an optional precision of up to two digits.
    if (std::isalpha(static_cast<unsigned char>(format[0])) && format.size() <= 3) {
        bool standard = true;
        for (size_t i = 1; i < format.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(format[i]))) standard = false;
        if (standard) return Standard(arg, format[0], format.size() > 1 ? std::atoi(std::string(format.substr(1)).c_str()) : -1);
    }
    return Custom(arg, format);
}

std::string FormatWith(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            const size_t close = format.find('}', i);
            if (close == std::string_view::npos) throw std::invalid_argument("format: missing '}'");
            const std::string_view item = format.substr(i + 1, close - i - 1);
            const size_t colon = item.find(':');
            const std::string_view head = item.substr(0, colon);
            const std::string_view spec = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
            const size_t comma = head.find(',');
            std::string_view idxText = head.substr(0, comma);
            int align = 0;
            if (comma != std::string_view::npos) {
                std::string_view a = head.substr(comma + 1);
                while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
                while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
                auto [ptr, ec] = std::from_chars(a.data(), a.data() + a.size(), align);
                if (ec != std::errc() || ptr != a.data() + a.size()) throw std::invalid_argument("format: bad alignment");
            }
            while (!idxText.empty() && idxText.front() == ' ') idxText.remove_prefix(1);
            while (!idxText.empty() && idxText.back() == ' ') idxText.remove_suffix(1);
            if (idxText.empty()) throw std::invalid_argument("format: missing index");
            size_t idx = 0;
            for (char d : idxText) {
                if (!std::isdigit(static_cast<unsigned char>(d))) throw std::invalid_argument("format: bad index");
                idx = idx * 10 + size_t(d - '0');
                if (idx > 1000000) throw std::invalid_argument("format: bad index");
            }
            if (idx >= args.size()) throw std::invalid_argument("format: index out of range");
            std::string piece = FormatValue(args[idx], spec);
            if (align > 0 && int(piece.size()) < align) piece.insert(0, size_t(align) - piece.size(), ' ');
            if (align < 0 && int(piece.size()) < -align) piece.append(size_t(-align) - piece.size(), ' ');
            out += piece;
            i = close + 1;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw std::invalid_argument("format: unmatched '}'");
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace tamrik
