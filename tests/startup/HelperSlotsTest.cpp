// The helpers that live above the shell and so are not the locator's: the start of the game
// (the start-up's) and the fortune wheel (the meta layer's). The locator's own slots are checked
// in the shell's suite.
#include <gtest/gtest.h>

#include "app/ShellTest.h"
#include "meta/FortuneWheelHelper.h"
#include "startup/GameStarterHelper.h"

namespace {

using namespace tamrik;

using HelperSlotsTest = app_shell_test::ShellTest;

TEST_F(HelperSlotsTest, TheStartUpsAndTheMetaLayersHelpersAreOneObjectEach) {
    EXPECT_EQ(&GameStarterHelper::Instance(), &GameStarterHelper::Instance());
    EXPECT_EQ(&FortuneWheelHelper::Instance(), &FortuneWheelHelper::Instance());
}

}  // namespace
