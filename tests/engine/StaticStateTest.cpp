/*
 * Registers two plain functions with the StaticState list through macros, then drives that list by
 * hand and checks who ran, and in what order. The functions report through file-level counters and
 * g_order, so a test clears or presets what it reads before it walks the list. The list itself
 * outlives a test: an entry or skip left in place is still there for the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/StaticState.h"

namespace engine_test {
namespace {

std::vector<std::string> g_order;
int g_counter = 7;

void ResetCounter() {
    g_counter = 0;
    g_order.push_back("state");
}
// A wiring step reads the state already reset.
void WireCounter() { g_order.push_back("wiring after " + std::to_string(g_counter)); }

// Placed ahead of the state reset, so a walk in plain registration order would log "wiring after
// 7" first.
TAMRIK_RESET_WIRING(StaticStateTestWiring, WireCounter);
TAMRIK_RESET_WITH(StaticStateTestCounter, ResetCounter);

TEST(StaticState, EveryRegisteredResetRunsAndTheWiringComesAfterTheState) {
    g_order.clear();
    // A non-zero start means the 0 checked below can only come from ResetCounter.
    g_counter = 7;
    const int before = engine::StaticState::ResetCount();
    engine::StaticState::ResetAll();
    EXPECT_EQ(g_counter, 0);
    EXPECT_EQ(g_order, (std::vector<std::string>{"state", "wiring after 0"}))
        << "the wiring was registered first but runs after every state reset";
    // The count goes up by one for a whole walk, not by one for each entry.
    EXPECT_EQ(engine::StaticState::ResetCount(), before + 1);
    const std::vector<std::string> names = engine::StaticState::Names();
    // Entries are listed by the function's name, not by the macro's first argument.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ResetCounter"), 1) << "registered once, however often included";
}

TEST(StaticState, ASkippedWiringStepIsLeftOutUntilTheListIsCleared) {
    engine::StaticState::SkipWiring({"WireCounter", "ResetCounter"});
    g_order.clear();
    engine::StaticState::ResetAll();
    EXPECT_EQ(g_order, (std::vector<std::string>{"state"})) << "only wiring is skipped, never a state reset";
    // An empty list replaces the earlier one; without it WireCounter would stay skipped in later
    // walks.
    engine::StaticState::SkipWiring({});
    g_order.clear();
    engine::StaticState::ResetAll();
    EXPECT_EQ(g_order, (std::vector<std::string>{"state", "wiring after 0"}));
}

// Entries registered while the resets run (by a reset itself) or between two runs are walked
// from the next run on, each once, and a removed one is walked no more.
int g_lateRuns = 0;
int g_betweenRuns = 0;
int g_objectRuns = 0;
bool g_registerLate = false;
void LateReset() { ++g_lateRuns; }
void BetweenReset() { ++g_betweenRuns; }
void RegisteringReset() {
    if (!g_registerLate) return;
    // Cleared before registering, so later walks do not add LateReset a second time.
    g_registerLate = false;
    engine::StaticState::Register("LateReset", LateReset);
}
TAMRIK_RESET_WITH(StaticStateTestRegistering, RegisteringReset);

TEST(StaticState, EntriesAddedOrRemovedAfterAWalkBeganCountFromTheNextWalk) {
    engine::StaticState::ResetAll();  // every phase walked once as the list stands
    g_registerLate = true;
    engine::StaticState::ResetAll();
    EXPECT_EQ(g_lateRuns, 0) << "registered during the walk: not walked in it";
    engine::StaticState::ResetAll();
    EXPECT_EQ(g_lateRuns, 1);
    engine::StaticState::Register("BetweenReset", BetweenReset);
    const int id = engine::StaticState::RegisterObject("ObjectReset", [] { ++g_objectRuns; }, engine::StaticState::Phase::Run);
    engine::StaticState::ResetAll();
    EXPECT_EQ(g_lateRuns, 2);
    EXPECT_EQ(g_betweenRuns, 1) << "registered between two walks: walked by the next";
    EXPECT_EQ(g_objectRuns, 1);
    engine::StaticState::StartRun();
    EXPECT_EQ(g_objectRuns, 2) << "a run reset runs at every start too";
    EXPECT_EQ(g_betweenRuns, 1) << "a state reset does not";
    // The id from RegisterObject is what removes the entry; the two entries added by Register stay
    // in the list.
    engine::StaticState::Unregister(id);
    engine::StaticState::ResetAll();
    EXPECT_EQ(g_objectRuns, 2) << "removed: walked no more";
    EXPECT_EQ(g_lateRuns, 3);
}

}  // namespace
}  // namespace engine_test
