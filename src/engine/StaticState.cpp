#include "engine/StaticState.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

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

// Changes whenever an entry is added or removed.
uint64_t g_entriesVersion = 0;

// Each phase's entries as they were when its walk last began, taken again only once the list
// changed: the resets run at every level of a run, and the list rarely changes between them.
struct PhaseEntries {
    uint64_t version = 0;
    std::shared_ptr<const std::vector<Entry>> entries;
};
PhaseEntries& Taken(StaticState::Phase phase) {
    static PhaseEntries taken[3];
    return taken[static_cast<int>(phase)];
}

void RunPhase(StaticState::Phase phase) {
    // A reset may make an object that registers its own (a generator used for the first time):
    // the walk goes over the entries as they were when it began (held here, so a walk begun
    // inside a reset may take the list again), and the new one runs from the next walk on.
    PhaseEntries& taken = Taken(phase);
    if (!taken.entries || taken.version != g_entriesVersion) {
        auto entries = std::make_shared<std::vector<Entry>>();
        for (const Entry& e : Entries())
            if (e.phase == phase) entries->push_back(e);
        taken.entries = std::move(entries);
        taken.version = g_entriesVersion;
    }
    const std::shared_ptr<const std::vector<Entry>> entries = taken.entries;
    const std::vector<std::string>& skipped = Skipped();
    for (const Entry& e : *entries) {
        if (phase == StaticState::Phase::Wiring && std::find(skipped.begin(), skipped.end(), e.name) != skipped.end())
            continue;
        e.reset();
    }
}
}  // namespace

bool StaticState::Register(const char* name, Reset reset, Phase phase) {
    Entries().push_back({name, reset, phase, 0});
    ++g_entriesVersion;
    return true;
}

int StaticState::RegisterObject(const char* name, std::function<void()> reset, Phase phase) {
    const int id = g_nextId++;
    Entries().push_back({name, std::move(reset), phase, id});
    ++g_entriesVersion;
    return id;
}

void StaticState::Unregister(int id) {
    std::vector<Entry>& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }),
                  entries.end());
    ++g_entriesVersion;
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
