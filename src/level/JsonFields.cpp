/*
 * Reads typed fields out of parsed JSON objects and turns floats back into JSON numbers. The Read
 * overloads look a key up through Find, check and convert the value, and assign the target last,
 * so a missing key or a thrown error leaves it as it was. List readers pass a per-element
 * converter to ReadList, which lets single numbers and list elements share the same checks.
 */
#include "level/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tamrik::json_fields {

// The pointer refers into `obj` and holds only while that object lives unchanged. A value that is
// not an object also yields null here.
const nlohmann::ordered_json* Find(const nlohmann::ordered_json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

namespace {
[[noreturn]] void Fail(const char* key, const char* expected, const nlohmann::ordered_json& v) {
    throw JsonFieldError(std::string("\"") + key + "\" must be " + expected + ", not " + v.type_name());
}
}  // namespace

int WholeNumber(const nlohmann::ordered_json& v, const std::string& what) {
    // Must come before the signed test, which accepts unsigned numbers too: 18446744073709551615
    // read as int64_t would wrap to -1 and pass the range check.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(INT32_MAX)) throw JsonFieldError("\"" + what + "\" is out of range");
        return static_cast<int>(v.get<uint64_t>());
    }
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) throw JsonFieldError("\"" + what + "\" is out of range");
        return static_cast<int>(n);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested before the cast, since casting a double outside int's range is
        // undefined.
        if (std::isfinite(d) && d == std::trunc(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int>(d);
        throw JsonFieldError("\"" + what + "\" must be a whole number, not " + v.dump());
    }
    throw JsonFieldError("\"" + what + "\" must be a whole number, not " + v.type_name());
}

float FiniteFloat(const nlohmann::ordered_json& v, const std::string& what) {
    if (!v.is_number()) throw JsonFieldError("\"" + what + "\" must be a number, not " + v.type_name());
    const double d = v.get<double>();
    // A number past a float's range (1e39, or one the parser took as infinite) has no float.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        throw JsonFieldError("\"" + what + "\" must be a finite number within a float's range, not " + v.dump());
    return static_cast<float>(d);
}

void Read(const nlohmann::ordered_json& obj, const char* key, int& out) {
    if (const nlohmann::ordered_json* v = Find(obj, key)) out = WholeNumber(*v, key);
}

void Read(const nlohmann::ordered_json& obj, const char* key, float& out) {
    if (const nlohmann::ordered_json* v = Find(obj, key)) out = FiniteFloat(*v, key);
}

namespace {
// Collects into a separate vector, so a bad element late in the array leaves `out` untouched. An
// empty array does replace `out`, unlike a null key, and a null element is an error because each
// converter refuses it.
template <typename T, typename Convert>
void ReadList(const nlohmann::ordered_json& obj, const char* key, std::vector<T>& out, Convert convert) {
    const nlohmann::ordered_json* v = Find(obj, key);
    if (!v) return;
    if (!v->is_array()) throw JsonFieldError(std::string("\"") + key + "\" must be an array, not " + v->type_name());
    std::vector<T> values;
    values.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) values.push_back(convert((*v)[i], std::string(key) + "[" + std::to_string(i) + "]"));
    out = std::move(values);
}
}  // namespace

void Read(const nlohmann::ordered_json& obj, const char* key, std::vector<int>& out) { ReadList(obj, key, out, WholeNumber); }

void Read(const nlohmann::ordered_json& obj, const char* key, std::vector<float>& out) {
    ReadList(obj, key, out, FiniteFloat);
}

void Read(const nlohmann::ordered_json& obj, const char* key, std::vector<bool>& out) {
    ReadList(obj, key, out, [](const nlohmann::ordered_json& v, const std::string& what) {
        if (!v.is_boolean()) throw JsonFieldError("\"" + what + "\" must be true or false, not " + std::string(v.type_name()));
        return v.get<bool>();
    });
}

void Read(const nlohmann::ordered_json& obj, const char* key, std::vector<std::string>& out) {
    ReadList(obj, key, out, [](const nlohmann::ordered_json& v, const std::string& what) {
        if (!v.is_string()) throw JsonFieldError("\"" + what + "\" must be a text, not " + std::string(v.type_name()));
        return v.get<std::string>();
    });
}

void Read(const nlohmann::ordered_json& obj, const char* key, bool& out) {
    const nlohmann::ordered_json* v = Find(obj, key);
    if (!v) return;
    if (!v->is_boolean()) Fail(key, "true or false", *v);
    out = v->get<bool>();
}

void Read(const nlohmann::ordered_json& obj, const char* key, std::string& out) {
    const nlohmann::ordered_json* v = Find(obj, key);
    if (!v) return;
    if (!v->is_string()) Fail(key, "a text", *v);
    out = v->get<std::string>();
}

// Worth calling before any Read: on an array or a number Find would find nothing, and every field
// would quietly keep its default.
void RequireObject(const nlohmann::ordered_json& value, const char* what) {
    if (!value.is_object()) throw JsonFieldError(std::string(what) + " must be a JSON object, not " + value.type_name());
}

nlohmann::ordered_json Float(float value) {
    // JSON has no infinity or NaN; the null written instead reads back as an absent key.
    if (!std::isfinite(value)) return nullptr;
    char buf[64];
    // Writes the fewest digits that give the same float again, without a terminator, which strtod
    // needs. Parsing those digits as a double makes 0.1f the double 0.1, where a direct widening
    // would carry the float's rounding error into the output.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

nlohmann::ordered_json Floats(const std::vector<float>& values) {
    // Starts as an array so that an empty list is written as [] and not as null.
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (float f : values) a.push_back(Float(f));
    return a;
}

}  // namespace tamrik::json_fields
