// What the back end asks of the layers above it (cloud backup, native tools, scenes, the full
// synchronisation, the lives check). Each has a plain answer for a build where that part is
// absent; the start-up layer installs the game's own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/Command.h"
#include "engine/StaticState.h"

namespace tamrik {

class IBackendLinks {
public:
    virtual ~IBackendLinks() = default;
    // The platform's cloud service exists and has read its record (plain: no cloud service in
    // this build, so nothing waits for one).
    virtual bool IsCloudServiceReady() { return true; }
    // The account kept in the cloud record, sent with a login (plain: none).
    virtual int64_t CloudUserId() { return 0; }
    virtual std::optional<std::string> CloudUserToken() { return std::nullopt; }
    // The native tools' traceroute (plain: logged only).
    virtual void StartTraceroute(const std::string& host);
    // The map scene is shown / is loaded again; the level scene is shown.
    virtual bool IsMapSceneCurrent() { return false; }
    virtual bool IsLevelSceneCurrent() { return false; }
    virtual void LoadMapScene();
    // A lives-cheat report is held by the ping reply (plain: none).
    virtual bool IsHacked() { return false; }
    // A full synchronisation command whose callback gets (success, clientChosen) (plain: none
    // in this build; the caller then goes on as after a failed one).
    virtual CommandPtr CreateSyncFullCommand(std::function<void(bool success, bool clientChosen)> onDone);
    // The identity changed after a login (cloud record, "LastDeviceId").
    virtual void UserIdChanged() {}
    // The text a login sends as its auto-login id.
    virtual std::string AutoLoginId();
    // The app version without its dots, -1 when that is not a number.
    virtual int32_t VersionNo();
};

class BackendLinks {
public:
    static IBackendLinks& Get();
    // Installs a link (null puts the plain one back). The caller keeps ownership.
    static void Set(IBackendLinks* links);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(BackendLinks);

}  // namespace tamrik
