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
    // The level in play is left for the map without a result: the restore brought another
    // account's progress while it was opening, so it is no level the map returns to (plain:
    // nothing is kept of it).
    virtual void ForgetLevelInPlay() {}
    // A lives-cheat report is held by the ping reply.
    virtual bool IsHacked();
    // A full synchronisation command whose callback gets (success, clientChosen) (plain: the
    // back end's own SyncFullCommand).
    virtual CommandPtr CreateSyncFullCommand(std::function<void(bool success, bool clientChosen)> onDone);
    // The identity changed after a login (cloud record, "LastDeviceId").
    virtual void UserIdChanged() {}
    // The text a login sends as its auto-login id.
    virtual std::string AutoLoginId();
    // The app version without its dots, -1 when that is not a number.
    virtual int32_t VersionNo();

    // The shell's focus counter: answers to requests of an older focus apply nothing (plain:
    // no focus changes, always 0).
    virtual int32_t FocusCounter() { return 0; }
    // The scene shown before the current one was the map.
    virtual bool IsPreviousSceneMap() { return false; }
    // The champions league's current level number, 0 outside the league (plain: no league).
    virtual int32_t ChampionsLeagueLevelNo() { return 0; }
    virtual int64_t ChampionsLeagueId() { return 0; }
    // The chest level the full synchronisation and the chest upload send (plain: no chests, 0).
    virtual int32_t ChestLevel() { return 0; }
    // The server holds the chest level (plain: no chests, nothing to send).
    virtual bool IsChestSynced() { return true; }
    // The league and the timed events add their commands to the game-start batch, after the
    // chest upload and the daily bonus claim, and run their local event checks (plain: none of these
    // subsystems is in this build). fromMap: the previous scene was the map; levelWinSent: a
    // level-win batch already carried the league progress.
    virtual void AppendGameStartFeatureCommands(CommandList& batch, bool fromMap, bool levelWinSent) {
        (void)batch, (void)fromMap, (void)levelWinSent;
    }
    // The league's progress upload after a won level (plain: no league).
    virtual void AppendLevelWinFeatureCommands(CommandList& batch) { (void)batch; }
    // The league's commands after a full synchronisation (plain: no league).
    virtual void AppendAfterFullSyncCommands(CommandList& batch) { (void)batch; }
    // The server's chest value from a full synchronisation (plain: no chests in this build).
    virtual void SyncChestsFromBackend(int32_t chest) { (void)chest; }
    // The server accepted the chest level `sent` by a chest upload (plain: no chests).
    virtual void ChestUploaded(int32_t sent) { (void)sent; }
    // The daily bonus the server information announces, and the bonus display prepared after
    // the forced-update check (plain: told to the daily bonus through DailyBonusLink).
    virtual void InformDailyBonusAvailability(bool available);
    virtual void PrepareDailyBonusDisplay();
    // The forced update, for an app older than the server's minimum: whether the new-version
    // dialog may show at all (not yet shown in this run, not the mainland edition, the
    // champions league closed; plain: there are no dialogs, so no); the native tools' own
    // message withdrawn; the dialog opened on the map when the map shows no other dialog, its
    // OK opening the store page, and marked as shown (plain: nothing to show it on).
    virtual bool MayShowNewVersionDialog() { return false; }
    virtual void CancelForceUpdateMessage() {}
    virtual void ShowNewVersionDialog() {}
    // Ping orders: send the compressed log as a support ticket; clear the cloud record (plain:
    // logged only).
    // (plain: the compressed logs go as a support ticket to the address of "support_email")
    static constexpr const char* kSupportEmailSetting = "support_email";
    virtual void ForcedLogTicket();
    virtual void ClearCloudData();
    // Coins granted by the game, reported to the native plugin's analytics (plain: logged).
    virtual void ReportBonusCoins(double coins, int32_t source);
};

class BackendLinks {
public:
    static IBackendLinks& Get();
    // Installs a link (null puts the plain one back). The caller keeps ownership.
    static void Set(IBackendLinks* links);
    // A link other than the plain one is installed.
    static bool IsSet();
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(BackendLinks);

}  // namespace tamrik
