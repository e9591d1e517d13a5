#include "engine/StaticState.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
struct Entry {
    std::string name;
    StaticState::Reset reset;
    StaticState::Phase phase;
};
// Built on first use, so registrations from any translation unit's initialisers find it.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
std::atomic<int> g_resets{0};
std::vector<std::string>& Skipped() {
    static std::vector<std::string> skipped;
    return skipped;
}
}  // namespace

bool StaticState::Register(const char* name, Reset reset, Phase phase) {
    Entries().push_back({name, reset, phase});
    return true;
}

void StaticState::ResetAll() {
    // A reset may register nothing new, but copy anyway so the loop never walks a moving list.
    const std::vector<Entry> entries = Entries();
    const std::vector<std::string>& skipped = Skipped();
    for (Phase phase : {Phase::State, Phase::Wiring})
        for (const Entry& e : entries) {
            if (e.phase != phase) continue;
            if (phase == Phase::Wiring && std::find(skipped.begin(), skipped.end(), e.name) != skipped.end()) continue;
            e.reset();
        }
    ++g_resets;
}

void StaticState::SkipWiring(std::vector<std::string> names) { Skipped() = std::move(names); }

std::vector<std::string> StaticState::Names() {
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.push_back(e.name);
    return out;
}

int StaticState::ResetCount() { return g_resets.load(); }

}  // namespace engine
