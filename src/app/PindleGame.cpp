#include "app/PindleGame.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/WallClock.h"

namespace tamrik {

PindleGame& PindleGame::instance() {
    static PindleGame p;
    return p;
}

void PindleGame::Write(const Record& r) {
    m_records.push_back(r);
    nlohmann::ordered_json j;
    j["time_ms"] = engine::WallClock::UtcNowMicros() / 1000;
    j["call"] = r.call;
    j["name"] = r.name;
    if (!r.values.empty()) j["values"] = r.values;
    std::ofstream out(engine::Application::persistentDataPath() + "/analytics.jsonl", std::ios::app);
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    LogManager::Debug(LogTags::PLUGINS, "{0} {1}", r.call, r.name);
}

void PindleGame::Event(const std::string& name, const std::string& value) { Write({"UMEvent", name, {{"value", value}}}); }
void PindleGame::Event(const std::string& name, const std::map<std::string, std::string>& values) { Write({"UMEvent", name, values}); }
void PindleGame::StartLevel(const std::string& level) { Write({"UMStartLevel", level, {}}); }
void PindleGame::UMUse(const std::string& itemName, int amount, double price) {
    Write({"UMUse", itemName, {{"amount", std::to_string(amount)}, {"price", std::to_string(price)}}});
}

}  // namespace tamrik
