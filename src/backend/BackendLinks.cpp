/*
 * Supplies the fallback answers used while no other link is installed, and the switch between the
 * two. Get() returns the installed object or a plain one, so callers need no null test; Set()
 * stores only a raw pointer, so the installed object must outlive its use or be removed with
 * Set(nullptr).
 */
#include "backend/BackendLinks.h"

#include "backend/LifeHackHelper.h"
#include "backend/SyncFullCommand.h"
#include "core/LogManager.h"
#include "core/RandomGenerator.h"
#include "engine/Application.h"

namespace tamrik {

namespace {
IBackendLinks*& Installed() {
    static IBackendLinks* links = nullptr;
    return links;
}
IBackendLinks& Plain() {
    static IBackendLinks plain;
    return plain;
}
}  // namespace

void IBackendLinks::StartTraceroute(const std::string& host) {
    LogManager::Debug(LogTags::BackendRequestHandler, "Traceroute requested to {0}", host);
}

void IBackendLinks::LoadMapScene() {
    LogManager::Warning(LogTags::BackendRequestHandler, "No map scene in this build to load");
}

CommandPtr IBackendLinks::CreateSyncFullCommand(std::function<void(bool, bool)> onDone) {
    return std::make_shared<SyncFullCommand>(std::move(onDone));
}

bool IBackendLinks::IsHacked() { return LifeHackHelper::IsHacked(); }

void IBackendLinks::ForcedLogTicket() {
    LogManager::Debug(LogTags::PingReply, "No support ticket service in this build: the forced log is not sent");
}

void IBackendLinks::ClearCloudData() {
    LogManager::Debug(LogTags::PingReply, "No cloud service in this build: nothing to clear");
}

// The random part is cut into groups of 8, 4, 4, 4 and the rest, so 32 characters end in a group
// of 12. It must have at least 20 characters, as substr throws when it starts past the end.
std::string IBackendLinks::AutoLoginId() {
    const std::string hex = RandomGenerator::GenerateUniqueID();
    return engine::Application::deviceUniqueIdentifier() + "|" + hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" +
           hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

// "1.23.4" gives 1234, while "1.2b" or an empty version gives -1. The limit of nine digits keeps
// the largest result, 999999999, within int32_t and is tested before stol runs.
int32_t IBackendLinks::VersionNo() {
    std::string digits;
    for (char c : engine::Application::version())
        if (c != '.') digits.push_back(c);
    if (digits.empty() || digits.size() > 9) return -1;
    for (char c : digits)
        if (c < '0' || c > '9') return -1;
    return int32_t(std::stol(digits));
}

IBackendLinks& BackendLinks::Get() { return Installed() ? *Installed() : Plain(); }
void BackendLinks::Set(IBackendLinks* links) { Installed() = links; }
bool BackendLinks::IsSet() { return Installed() != nullptr; }
void BackendLinks::ResetStatics() { Installed() = nullptr; }

}  // namespace tamrik
