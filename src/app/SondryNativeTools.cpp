/*
 * Creates the native tools on the first Instance call and owns them until ResetStatics destroys
 * them; references taken before that must not be used afterwards.
 */
#include "app/SondryNativeTools.h"

#include <memory>

#include "app/AndroidSondryNativeTools.h"

namespace tamrik {

namespace {
std::unique_ptr<ISondryNativeTools> g_tools;
}  // namespace

ISondryNativeTools* SondryNativeTools::CreateImplementation() { return new AndroidSondryNativeTools(); }

ISondryNativeTools& SondryNativeTools::Instance() {
    if (!g_tools) g_tools.reset(CreateImplementation());
    return *g_tools;
}

void SondryNativeTools::ResetStatics() { g_tools.reset(); }

}  // namespace tamrik
