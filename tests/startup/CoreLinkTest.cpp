// The start-up's core link, which the core layer's own suites stand in for with a fake: the
// core layer's reports reach the plugin bridge, and the sound switches the audio manager asks
// for are the player's stored ones.
#include <gtest/gtest.h>

#include "app/PindleGame.h"
#include "app/ShellTest.h"
#include "core/CoreLinks.h"
#include "data/UserSettings.h"
#include "startup/GameLinks.h"

namespace {

using namespace tamrik;

class CoreLinkTest : public app_shell_test::ShellTest {};

TEST_F(CoreLinkTest, TheCoreLayersReportsReachThePluginBridge) {
    PindleGame::instance().ClearRecords();
    CoreLinks::Shell().Event("DevicePerformanceLevel", "Mid_8_2048_5724_Model X");
    const auto& records = PindleGame::instance().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "DevicePerformanceLevel");
    EXPECT_EQ(records[0].values.begin()->second, "Mid_8_2048_5724_Model X");
}

TEST_F(CoreLinkTest, TheSoundSwitchesAreThePlayersStoredOnesWhateverTheManagerHolds) {
    for (bool fx : {false, true})
        for (bool music : {false, true}) {
            UserSettings::Instance().SetFxEnabled(fx);
            UserSettings::Instance().SetMusicEnabled(music);
            for (bool current : {false, true}) {
                EXPECT_EQ(CoreLinks::Shell().IsFxEnabled(current), fx) << fx << music << current;
                EXPECT_EQ(CoreLinks::Shell().IsMusicEnabled(current), music) << fx << music << current;
            }
        }
}

}  // namespace
