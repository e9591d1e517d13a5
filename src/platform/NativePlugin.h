// The native plugin as the game reaches it: methods called by name with boxed arguments, and a
// callback interface the plugin answers through on a thread of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>
#include "engine/StaticState.h"

namespace platform {

class IPluginCallback;

// One boxed argument. std::monostate is a null; a text dictionary goes over as a hash map.
using PluginArg = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::vector<std::string>,
                               std::map<std::string, std::string>, IPluginCallback*>;
using PluginArgs = std::vector<PluginArg>;

// What the plugin calls back with. Called on the plugin's own thread, never the main thread.
class IPluginCallback {
public:
    virtual ~IPluginCallback() = default;
    virtual void onInitOver() = 0;
    virtual void onInterstitialAdClosed(const std::string& info) = 0;
    virtual void onRewardedAdClosed(bool rewarded, const std::string& info) = 0;
    // A paid purchase carries the store's order id and its receipt (the store's own record of
    // the order); a failed one carries the store's text in place of the product id and empty
    // order and receipt.
    virtual void onBuyItemResponse(bool success, const std::string& productId, const std::string& orderId,
                                   const std::string& receipt) = 0;
    virtual void OnExitAdClosed() = 0;
    // Ids and prices of the same length; a null entry stands for what the store left out.
    virtual void onSkuDetailsResponse(const std::vector<std::optional<std::string>>& productIds,
                                      const std::vector<std::optional<std::string>>& prices) = 0;
    virtual void onSubsItemStateUpdate(const std::string& productId, bool active, int64_t purchaseTimeSeconds) = 0;
};

// The plugin's entry points, called on the main thread.
class INativePlugin {
public:
    virtual ~INativePlugin() = default;
    virtual void Call(const std::string& method, const PluginArgs& args) = 0;
    // Null when the plugin answers null.
    virtual std::optional<std::string> CallText(const std::string& method, const PluginArgs& args) = 0;
    virtual bool CallBool(const std::string& method, const PluginArgs& args) = 0;
    // The installed package's version code.
    virtual int32_t VersionCode() = 0;
};

class NativePlugin {
public:
    using Factory = std::function<std::unique_ptr<INativePlugin>()>;
    // The plugin of the running activity: the desktop stand-in unless a factory was put in
    // place; none when the factory gives none (a build without the plugin).
    static std::unique_ptr<INativePlugin> CreateForCurrentActivity();
    // Null puts the desktop stand-in back.
    static void SetFactory(Factory factory);
};

// Texts of boxed arguments for logs and records: a text as it is, numbers in invariant
// decimal, booleans "true"/"false", null as "null".
std::string ArgText(const PluginArg& arg);
// The argument as a text, or none when it holds something else.
std::optional<std::string> ArgString(const PluginArgs& args, size_t index);
std::vector<std::string> ArgList(const PluginArgs& args, size_t index);

TAMRIK_RESET_WITH(NativePlugin, [] { NativePlugin::SetFactory(nullptr); });

}  // namespace platform
