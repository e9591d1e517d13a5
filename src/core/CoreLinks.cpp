#include "core/CoreLinks.h"

#include "core/LogManager.h"

namespace tamrik {

namespace {
ICoreShell g_plainShell;
ICoreShell* g_shell = nullptr;
}  // namespace

void ICoreShell::Event(const std::string& name, const std::string&) {
    LogManager::Debug(LogTags::Common, "No plugin bridge: the report {0} is not sent", name);
}

ICoreShell& CoreLinks::Shell() { return g_shell ? *g_shell : g_plainShell; }
void CoreLinks::SetShell(ICoreShell* link) { g_shell = link; }
void CoreLinks::ResetStatics() { g_shell = nullptr; }

}  // namespace tamrik
