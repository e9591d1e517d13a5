// The player's small persistent key/value properties, as the lower layers see them
// (CoreLinks::Properties()). The player-data layer installs its database-backed table while its
// database is open; until then (and in tests that do not open a database) a table in memory
// answers.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tamrik {

class IPropertyTable {
public:
    virtual ~IPropertyTable() = default;
    // The stored text, or none when the key has no row.
    virtual std::optional<std::string> FindValueByKey(const std::string& key) = 0;
    // Updates the key's row or inserts one.
    virtual void UpdateOrCreateValueByKey(const std::string& key, const std::string& value) = 0;
    virtual void RemoveKey(const std::string& key) = 0;
};

class MemoryPropertyTable : public IPropertyTable {
public:
    std::optional<std::string> FindValueByKey(const std::string& key) override {
        auto it = m_values.find(key);
        if (it == m_values.end()) return std::nullopt;
        return it->second;
    }
    void UpdateOrCreateValueByKey(const std::string& key, const std::string& value) override { m_values[key] = value; }
    void RemoveKey(const std::string& key) override { m_values.erase(key); }

private:
    std::map<std::string, std::string> m_values;
};

}  // namespace tamrik
