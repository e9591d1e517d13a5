// The level's end-of-level adverts over the plugin bridge, with the shell's scripted plugin.
#include <algorithm>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "app/PluginBridgeFixture.h"
#include "level_features/EndLevelAdverts.h"

namespace {

using platform::IPluginCallback;

using EndLevelAdvertsTest = shell_test::BridgeTest;

// The level's end-of-level adverts go through the plugin: loaded as the plugin says, shown
// with their position, closed once however often the plugin reports the close; with nothing
// loaded a show closes at once without asking the plugin, so the level's end goes on.
TEST_F(EndLevelAdvertsTest, TheEndLevelAdvertsGoThroughThePluginAndCloseOnce) {
    Bridge();
    tamrik::IEndLevelAdverts::Set(nullptr);
    tamrik::IEndLevelAdverts& adverts = tamrik::IEndLevelAdverts::Current();
    auto count = [&](const std::string& method) {
        const auto names = CallNames();
        return std::count(names.begin(), names.end(), method);
    };
    struct Case {
        bool house;
        const char* position;
        const char* method;
    };
    for (Case c : {Case{false, "LevelFinish", "ShowInterstitial"}, Case{true, "LevelFail", "ShowFullHouseAd"}}) {
        SCOPED_TRACE(c.method);
        plugin->payUser = true;  // the plugin's answer to every yes-or-no question
        EXPECT_TRUE(c.house ? adverts.IsHouseAdLoaded() : adverts.IsInterstitialLoaded());
        int closes = 0;
        auto closed = [&] { ++closes; };
        if (c.house) adverts.ShowHouseAd(c.position, closed);
        else adverts.ShowInterstitial(c.position, closed);
        EXPECT_EQ(std::get<std::string>(ArgsOf(c.method).at(0)), c.position);
        EXPECT_EQ(closes, 0) << "open until the plugin reports the close";
        FromPlugin([](IPluginCallback& cb) { cb.onInterstitialAdClosed(""); });
        host().RunFrames(1);
        FromPlugin([](IPluginCallback& cb) { cb.onInterstitialAdClosed(""); });
        host().RunFrames(1);
        EXPECT_EQ(closes, 1);

        plugin->payUser = false;
        const auto shows = count(c.method);
        if (c.house) adverts.ShowHouseAd(c.position, closed);
        else adverts.ShowInterstitial(c.position, closed);
        EXPECT_EQ(closes, 2) << "nothing loaded: closed at once";
        EXPECT_EQ(count(c.method), shows);
    }
    tamrik::IEndLevelAdverts::Set(nullptr);
}

}  // namespace
