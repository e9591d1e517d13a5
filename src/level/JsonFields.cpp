#include "level/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tamrik::json_fields {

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

void Read(const nlohmann::ordered_json& obj, const char* key, int& out) {
    const nlohmann::ordered_json* v = Find(obj, key);
    if (!v) return;
    if (v->is_number_integer() || v->is_number_unsigned()) {
        const int64_t n = v->get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) throw JsonFieldError(std::string("\"") + key + "\" is out of range");
        out = static_cast<int>(n);
    } else if (v->is_number_float()) {
        const double d = v->get<double>();
        if (!std::isfinite(d) || d != std::trunc(d) || d < INT32_MIN || d > INT32_MAX) Fail(key, "a whole number", *v);
        out = static_cast<int>(d);
    } else {
        Fail(key, "a whole number", *v);
    }
}

void Read(const nlohmann::ordered_json& obj, const char* key, float& out) {
    const nlohmann::ordered_json* v = Find(obj, key);
    if (!v) return;
    if (!v->is_number()) Fail(key, "a number", *v);
    out = static_cast<float>(v->get<double>());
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

void RequireObject(const nlohmann::ordered_json& value, const char* what) {
    if (!value.is_object()) throw JsonFieldError(std::string(what) + " must be a JSON object, not " + value.type_name());
}

nlohmann::ordered_json Float(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

nlohmann::ordered_json Floats(const std::vector<float>& values) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (float f : values) a.push_back(Float(f));
    return a;
}

}  // namespace tamrik::json_fields
