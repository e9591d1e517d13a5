// Bridge to the native plugin. This build has no native plugin: analytics calls are written
// as JSON lines to "analytics.jsonl" in the data folder (and logged), where tests can read them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tamrik {

class PindleGame {
public:
    // The one bridge object; created on first use.
    static PindleGame& instance();

    // A named analytics event with one text value.
    void Event(const std::string& name, const std::string& value);
    void Event(const std::string& name, const std::map<std::string, std::string>& values);
    // A level start reported to the plugin's analytics.
    void StartLevel(const std::string& level);
    // A booster used.
    void UMUse(const std::string& itemName, int amount, double price);

    // What was reported in this run, oldest first (tests).
    struct Record {
        std::string call;
        std::string name;
        std::map<std::string, std::string> values;
    };
    const std::vector<Record>& records() const { return m_records; }
    void ClearRecords() { m_records.clear(); }

private:
    PindleGame() = default;
    void Write(const Record& r);
    std::vector<Record> m_records;
};

}  // namespace tamrik
