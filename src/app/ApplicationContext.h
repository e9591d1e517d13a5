// What one scene hands to the next: values by key. Reading a key that was never set gives no
// value; setting one stores or replaces it.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

#include "app/ApplicationContextKeys.h"

namespace tamrik {

class ApplicationContext {
public:
    const std::any* Get(ApplicationContextKeys key) const;
    void Set(ApplicationContextKeys key, std::any value);
    bool Contains(ApplicationContextKeys key) const { return m_values.count(key) != 0; }
    bool Has(ApplicationContextKeys key) const { return Contains(key); }

    // Typed reads: none when the key is absent or holds another type.
    std::optional<bool> GetBool(ApplicationContextKeys key) const;
    std::optional<int> GetInt(ApplicationContextKeys key) const;
    std::optional<std::string> GetString(ApplicationContextKeys key) const;

private:
    std::map<ApplicationContextKeys, std::any> m_values;
};

}  // namespace tamrik
