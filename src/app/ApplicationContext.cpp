/*
 * Stores and finds values of mixed types by key, and gives typed reads that never throw on a
 * missing key or a wrong type.
 */
#include "app/ApplicationContext.h"

namespace tamrik {

const std::any* ApplicationContext::Get(ApplicationContextKeys key) const {
    auto it = m_values.find(key);
    // The pointer leads into the map and stays valid while other keys are added; a later Set on
    // the same key changes the value behind it.
    return it == m_values.end() ? nullptr : &it->second;
}

void ApplicationContext::Set(ApplicationContextKeys key, std::any value) { m_values[key] = std::move(value); }

namespace {
template <typename T>
std::optional<T> Read(const std::any* v) {
    if (!v) return std::nullopt;
    // The pointer form of any_cast gives null on a mismatch and converts nothing: a HintType is
    // not read by GetInt, nor a const char* by GetString.
    if (const T* p = std::any_cast<T>(v)) return *p;
    return std::nullopt;
}
}  // namespace

std::optional<bool> ApplicationContext::GetBool(ApplicationContextKeys key) const { return Read<bool>(Get(key)); }
std::optional<int> ApplicationContext::GetInt(ApplicationContextKeys key) const { return Read<int>(Get(key)); }
std::optional<std::string> ApplicationContext::GetString(ApplicationContextKeys key) const {
    return Read<std::string>(Get(key));
}

}  // namespace tamrik
