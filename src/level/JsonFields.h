// Helpers shared by the level, chapter, path and decoration records: an absent or null key
// leaves the field at its default, a value of the wrong kind throws JsonFieldError naming the
// key, and floats are written in their shortest form ("0.1", not "0.10000000149011612").
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tamrik::json_fields {

class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The object's value under key, or null when there is none.
const nlohmann::ordered_json* Find(const nlohmann::ordered_json& obj, const char* key);

// Each reads obj[key] into out: an int must be a whole number within 32 bits (2.0 is taken,
// 2.5 is not), a float a finite number within a float's range, a list a JSON array of such
// values (the message names the element: "scoreStars[1]").
void Read(const nlohmann::ordered_json& obj, const char* key, int& out);
void Read(const nlohmann::ordered_json& obj, const char* key, float& out);
void Read(const nlohmann::ordered_json& obj, const char* key, bool& out);
void Read(const nlohmann::ordered_json& obj, const char* key, std::string& out);
void Read(const nlohmann::ordered_json& obj, const char* key, std::vector<int>& out);
void Read(const nlohmann::ordered_json& obj, const char* key, std::vector<float>& out);
void Read(const nlohmann::ordered_json& obj, const char* key, std::vector<std::string>& out);
void Read(const nlohmann::ordered_json& obj, const char* key, std::vector<bool>& out);

// One value as the readers above take it; `what` names it in the error.
int WholeNumber(const nlohmann::ordered_json& v, const std::string& what);
float FiniteFloat(const nlohmann::ordered_json& v, const std::string& what);

// An array whose absence means "none" (left empty when absent or null).
template <typename T>
void ReadOptionalArray(const nlohmann::ordered_json& obj, const char* key, std::optional<std::vector<T>>& out) {
    const nlohmann::ordered_json* v = Find(obj, key);
    if (!v) return;
    std::vector<T> values;
    Read(obj, key, values);
    out = std::move(values);
}

// The object form that every record is read from; anything else throws.
void RequireObject(const nlohmann::ordered_json& value, const char* what);

// A float as the JSON number with its shortest decimal form.
nlohmann::ordered_json Float(float value);
nlohmann::ordered_json Floats(const std::vector<float>& values);

}  // namespace tamrik::json_fields
