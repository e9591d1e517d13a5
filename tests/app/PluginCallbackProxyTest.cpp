// The plugin's results wait in the proxy until a delivery finds both the result and who takes
// it; however the two come, each result is handed over once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/PluginCallbackProxy.h"

using tamrik::PluginCallbackProxy;

namespace {

struct Kind {
    const char* name;
    // Records the plugin's result.
    std::function<void(PluginCallbackProxy&)> result;
    // Holds the callback that takes it, counting its runs.
    std::function<void(PluginCallbackProxy&, int&)> hold;
};

const Kind kKinds[] = {
    {"interstitial", [](PluginCallbackProxy& p) { p.onInterstitialAdClosed(""); },
     [](PluginCallbackProxy& p, int& runs) { p.SetShowInterstitialAdAction([&runs](bool) { ++runs; }); }},
    {"rewarded", [](PluginCallbackProxy& p) { p.onRewardedAdClosed(true, ""); },
     [](PluginCallbackProxy& p, int& runs) { p.SetShowRewardAdAction([&runs](bool) { ++runs; }); }},
    {"purchase", [](PluginCallbackProxy& p) { p.onBuyItemResponse(true, "coins_small", "A", "{}"); },
     [](PluginCallbackProxy& p, int& runs) {
         p.SetPurchaseHandler([&runs](const PluginCallbackProxy::PurchaseReport&) { ++runs; });
     }},
    {"exit advert", [](PluginCallbackProxy& p) { p.OnExitAdClosed(); },
     [](PluginCallbackProxy& p, int& runs) { p.SetExitAdAction([&runs] { ++runs; }); }},
};

TEST(PluginCallbackProxyTest, AResultIsHandedOverOnceWhetherItComesBeforeOrAfterItsCallback) {
    for (const Kind& kind : kKinds) {
        for (const bool resultFirst : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (resultFirst ? ", result first" : ", callback first"));
            PluginCallbackProxy proxy;
            int runs = 0;
            if (resultFirst) {
                kind.result(proxy);
                proxy.Deliver();
                EXPECT_EQ(runs, 0);  // nobody to take it yet: it waits
                proxy.Deliver();
                kind.hold(proxy, runs);
            } else {
                kind.hold(proxy, runs);
                proxy.Deliver();
                kind.result(proxy);
            }
            proxy.Deliver();
            EXPECT_EQ(runs, 1);
            proxy.Deliver();
            EXPECT_EQ(runs, 1);
            // The callback stays held: the next result runs it again.
            kind.result(proxy);
            proxy.Deliver();
            EXPECT_EQ(runs, 2);
        }
    }
}

TEST(PluginCallbackProxyTest, AResultRecordedWhileADeliveryRunsIsHandedOverByTheNext) {
    PluginCallbackProxy proxy;
    int rewarded = 0;
    // The exit advert's callback (run last) records a rewarded close, after the delivery has
    // looked for rewarded results.
    proxy.SetShowRewardAdAction([&](bool) { ++rewarded; });
    proxy.SetExitAdAction([&] { proxy.onRewardedAdClosed(false, ""); });
    proxy.OnExitAdClosed();
    proxy.Deliver();
    EXPECT_EQ(rewarded, 0);
    proxy.Deliver();
    EXPECT_EQ(rewarded, 1);
}

TEST(PluginCallbackProxyTest, PricesAndSubscriptionStatesAreHandedOverOnce) {
    PluginCallbackProxy proxy;
    EXPECT_TRUE(proxy.Deliver().prices.empty());
    proxy.onSkuDetailsResponse({std::string("coins_small")}, {std::string("0.99")});
    proxy.onSubsItemStateUpdate("vip", true, 42);
    const PluginCallbackProxy::Delivery first = proxy.Deliver();
    ASSERT_EQ(first.prices.size(), 1u);
    EXPECT_EQ(first.prices[0].price, "0.99");
    ASSERT_EQ(first.subscriptions.size(), 1u);
    EXPECT_EQ(first.subscriptions[0].purchaseTimeSeconds, 42);
    const PluginCallbackProxy::Delivery second = proxy.Deliver();
    EXPECT_TRUE(second.prices.empty());
    EXPECT_TRUE(second.subscriptions.empty());
}

}  // namespace
