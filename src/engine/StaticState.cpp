#include "engine/StaticState.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
    StaticState::Phase phase;
    int id;
};
// Built on first use, so registrations from any translation unit's initialisers find it.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
int g_nextId = 1;
std::atomic<int> g_resets{0};
std::vector<std::string>& Skipped() {
    static std::vector<std::string> skipped;
    return skipped;
}

void RunPhase(StaticState::Phase phase) {
    // A reset may make an object that registers its own (a generator used for the first time):
    // walk a copy, so the loop never walks a moving list.
    const std::vector<Entry> entries = Entries();
    const std::vector<std::string>& skipped = Skipped();
    for (const Entry& e : entries) {
        if (e.phase != phase) continue;
        if (phase == StaticState::Phase::Wiring && std::find(skipped.begin(), skipped.end(), e.name) != skipped.end())
            continue;
        e.reset();
    }
}
}  // namespace

bool StaticState::Register(const char* name, Reset reset, Phase phase) {
    Entries().push_back({name, reset, phase, 0});
    return true;
}

int StaticState::RegisterObject(const char* name, std::function<void()> reset, Phase phase) {
    const int id = g_nextId++;
    Entries().push_back({name, std::move(reset), phase, id});
    return id;
}

void StaticState::Unregister(int id) {
    std::vector<Entry>& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }),
                  entries.end());
}

void StaticState::ResetAll() {
    for (Phase phase : {Phase::Run, Phase::State, Phase::Wiring}) RunPhase(phase);
    ++g_resets;
}

void StaticState::StartRun() { RunPhase(Phase::Run); }

void StaticState::SkipWiring(std::vector<std::string> names) { Skipped() = std::move(names); }

std::vector<std::string> StaticState::Names() {
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.push_back(e.name);
    return out;
}

int StaticState::ResetCount() { return g_resets.load(); }

}  // namespace engine
