// Composite formatting of texts such as "{0}", "{0:00}", "{0:#,###0}", "{0:n0}" with
// culture-invariant numbers. Outside text is always an argument, never a format.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tamrik {

// One argument of a composite format: null, bool, integer, floating point or text.
class FormatArg {
public:
    using Value = std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : m_value(v) {}
    FormatArg(char v) : m_value(std::string(1, v)) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T v) : m_value(int64_t(v)) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : m_value(uint64_t(v)) {}
    FormatArg(float v) : m_value(double(v)), m_isFloat(true) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(const char* v) : m_value(v ? Value(std::string(v)) : Value()) {}
    FormatArg(std::string v) : m_value(std::move(v)) {}
    FormatArg(std::string_view v) : m_value(std::string(v)) {}
    template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    FormatArg(E v) : m_value(int64_t(static_cast<std::underlying_type_t<E>>(v))) {}

    const Value& value() const { return m_value; }
    bool isFloat() const { return m_isFloat; }  // single precision: printed with 7 significant digits

private:
    Value m_value;
    bool m_isFloat = false;
};

// Fills "{index[,alignment][:format]}" items; "{{" and "}}" are literal braces. A malformed
// format or an index without an argument throws std::invalid_argument.
std::string FormatWith(std::string_view format, const std::vector<FormatArg>& args);

template <typename... A>
std::string Format(std::string_view format, A&&... args) {
    return FormatWith(format, std::vector<FormatArg>{FormatArg(std::forward<A>(args))...});
}

// One value with a .NET-style format text ("00", "#,###0", "n0", "F2", "D3", "0.0"...).
std::string FormatValue(const FormatArg& arg, std::string_view format);

}  // namespace tamrik
