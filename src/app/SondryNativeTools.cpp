#include "app/SondryNativeTools.h"

#include <memory>

#include "app/AndroidSondryNativeTools.h"
#include "engine/Application.h"

namespace tamrik {

namespace {
std::unique_ptr<ISondryNativeTools> g_tools;
int g_boot = -1;
}  // namespace

ISondryNativeTools* SondryNativeTools::CreateImplementation() { return new AndroidSondryNativeTools(); }

ISondryNativeTools& SondryNativeTools::Instance() {
    // A new engine start is a new run: its data folder and scene objects are new too.
    if (!g_tools || g_boot != engine::Application::bootCount()) {
        g_tools.reset();
        g_tools.reset(CreateImplementation());
        g_boot = engine::Application::bootCount();
    }
    return *g_tools;
}

void SondryNativeTools::ResetStatics() {
    g_tools.reset();
    g_boot = -1;
}

}  // namespace tamrik
