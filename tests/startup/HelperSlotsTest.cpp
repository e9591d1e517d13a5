// The helper locator's slots that layers above the shell define: the start of the game (the
// start-up's) and the fortune wheel (the meta layer's). The shell's own slots are checked in
// the shell's suite.
#include <gtest/gtest.h>

#include "app/HelperLocator.h"
#include "app/ShellTest.h"
#include "meta/FortuneWheelHelper.h"
#include "startup/GameStarterHelper.h"

namespace {

using namespace tamrik;

using HelperSlotsTest = app_shell_test::ShellTest;

TEST_F(HelperSlotsTest, TheStartUpsAndTheMetaLayersSlotsHandOutOneObjectEach) {
    EXPECT_EQ(&HelperLocator::GameStarterHelper(), &HelperLocator::GameStarterHelper());
    EXPECT_EQ(&HelperLocator::FortuneWheelHelper(), &HelperLocator::FortuneWheelHelper());
}

}  // namespace
