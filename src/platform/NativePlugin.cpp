/*
 * Supplies the plugin object and reads boxed arguments. A factory kept under a mutex decides which
 * implementation is built, and while it is empty the desktop plugin is made. The argument readers
 * take a position and answer empty for one that is out of range or holds another type, so a caller
 * needs no check of its own before reading.
 */
#include "platform/NativePlugin.h"

#include <mutex>
#include <sstream>

#include "platform/DesktopPlugin.h"

namespace platform {

namespace {
std::mutex g_factoryMutex;
NativePlugin::Factory g_factory;
}  // namespace

std::unique_ptr<INativePlugin> NativePlugin::CreateForCurrentActivity() {
    Factory factory;
    {
        // The lock covers only the copy. The factory runs after release, so one that calls
        // SetFactory itself does not deadlock on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(g_factoryMutex);
        factory = g_factory;
    }
    if (factory) return factory();
    return std::make_unique<DesktopPlugin>();
}

void NativePlugin::SetFactory(Factory factory) {
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    g_factory = std::move(factory);
}

std::string ArgText(const PluginArg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            std::ostringstream out;
            // The classic locale keeps the decimal point whatever the global locale is; with the
            // stream's default six significant digits 3.14159265 becomes "3.14159".
            out.imbue(std::locale::classic());
            out << v;
            return out.str();
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::vector<std::string>& list) const {
            std::string out = "[";
            for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + list[i];
            return out + "]";
        }
        std::string operator()(const std::map<std::string, std::string>& map) const {
            std::string out = "{";
            bool first = true;
            // The map iterates in key order, so equal dictionaries give equal text: b=2 and a=1
            // become "{a=1,b=2}".
            for (const auto& [k, v] : map) {
                out += (first ? "" : ",") + k + "=" + v;
                first = false;
            }
            return out + "}";
        }
        std::string operator()(IPluginCallback*) const { return "callback"; }
    };
    return std::visit(Visitor{}, arg);
}

std::optional<std::string> ArgString(const PluginArgs& args, size_t index) {
    if (index >= args.size()) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(&args[index])) return *s;
    return std::nullopt;
}

std::vector<std::string> ArgList(const PluginArgs& args, size_t index) {
    // Unlike ArgString, the answer does not tell a missing argument from a list that is really
    // empty.
    if (index >= args.size()) return {};
    if (const auto* list = std::get_if<std::vector<std::string>>(&args[index])) return *list;
    return {};
}

}  // namespace platform
