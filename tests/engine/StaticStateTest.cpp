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

TAMRIK_RESET_WIRING(StaticStateTestWiring, WireCounter);
TAMRIK_RESET_WITH(StaticStateTestCounter, ResetCounter);

TEST(StaticState, EveryRegisteredResetRunsAndTheWiringComesAfterTheState) {
    g_order.clear();
    g_counter = 7;
    const int before = engine::StaticState::ResetCount();
    engine::StaticState::ResetAll();
    EXPECT_EQ(g_counter, 0);
    EXPECT_EQ(g_order, (std::vector<std::string>{"state", "wiring after 0"}))
        << "the wiring was registered first but runs after every state reset";
    EXPECT_EQ(engine::StaticState::ResetCount(), before + 1);
    const std::vector<std::string> names = engine::StaticState::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "ResetCounter"), 1) << "registered once, however often included";
}

TEST(StaticState, ASkippedWiringStepIsLeftOutUntilTheListIsCleared) {
    engine::StaticState::SkipWiring({"WireCounter", "ResetCounter"});
    g_order.clear();
    engine::StaticState::ResetAll();
    EXPECT_EQ(g_order, (std::vector<std::string>{"state"})) << "only wiring is skipped, never a state reset";
    engine::StaticState::SkipWiring({});
    g_order.clear();
    engine::StaticState::ResetAll();
    EXPECT_EQ(g_order, (std::vector<std::string>{"state", "wiring after 0"}));
}

}  // namespace
}  // namespace engine_test
