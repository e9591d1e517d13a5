// What the shell's focus handling, notification planner, plugin bridge, analytics and scene
// switch ask of the back end, the timed events and the dialogs. Each link has a plain
// implementation that answers as the game does while that subsystem is absent (no back end, no
// social network, no running events, no dialogs); the start-up installs the real ones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "app/LevelProgressType.h"
#include "backend/Command.h"
#include "engine/StaticState.h"

namespace tamrik {

struct JsonPingData;
class ICloudService;

class IShellBackend {
public:
    virtual ~IShellBackend() = default;
    // Whether a network connection exists (plain: the device's reachability).
    virtual bool IsThereConnection();
    // Sends one event straight to the back end as a command of its own (plain: there is no
    // back end; the event is logged and dropped).
    virtual void SendEventCommand(const std::string& name, const std::string& value);
    // The focus-in batch: the info request and a ping (plain: nothing to send to).
    virtual void SendFocusInCommands();
    // The connectivity probe; onResult gets the timings once they are known (plain: the network
    // helper's probes; with no back end set none runs and onResult is never called).
    virtual void RequestPing(std::function<void(const JsonPingData&)> onResult);
    // The social network's SDK (the platform's; on the desktop its stand-in).
    virtual bool IsSocialSdkInitialised();
    // Reports the app as activated to the SDK, initialising it first when needed.
    virtual void ActivateSocialApp();
    // The cloud service the native tools start (plain: the cloud record reader of this build).
    virtual std::unique_ptr<ICloudService> CreateCloudService();
    // Start-up of the social network's SDK (initialised when it is not yet), the HTTP client (limits and logger; plain: set up,
    // with the first contact to the back end when "root_point" is set) and the bad-word lists
    // (the built-in list, or a newer downloaded one).
    virtual void InitSocialNetwork();
    virtual void InitHttpClient();
    virtual void InitBadWords();
    // One full synchronisation; onDone(success, clientChosen) runs with its reply (plain: there
    // is no back end, so the command fails at once and onDone never runs).
    virtual void SendFullSync(std::function<void(bool success, bool clientChosen)> onDone);
    // After a full sync: reloads the map when the server took this device's progress.
    virtual void ReloadMapIfNeeded(bool success, bool clientChosen);
    // The cloud record follows a change of user (plain: no account record to write).
    virtual void UpdateCloudData();
};

// The crown rush: its stages and the time left.
struct CrownRushState {
    int stage = 0;
    int previousStage = 0;
    double secondsLeft = 0;
};

class IShellMeta {
public:
    virtual ~IShellMeta() = default;
    // The champions league (plain: the player is in none).
    virtual bool IsInChampionsLeague() { return false; }
    // The level number to play for the current league level.
    virtual int ChampionsLeagueLevel() { return 0; }
    // The 1-based number of the current league level.
    virtual int ChampionsLeagueLevelNo() { return 0; }
    virtual int ChampionsLeagueId() { return 0; }
    virtual bool ChampionsLeagueCanPlay() { return false; }
    // The league's commands in the back end's batches: the progress upload and the status
    // request of the game-start batch, of the level-win batch and after a full sync (plain:
    // no league, nothing added).
    virtual void AppendLeagueGameStartCommands(CommandList& batch, bool fromMap, bool levelWinSent) {
        (void)batch, (void)fromMap, (void)levelWinSent;
    }
    virtual void AppendLeagueLevelWinCommands(CommandList& batch) { (void)batch; }
    virtual void AppendLeagueAfterFullSyncCommands(CommandList& batch) { (void)batch; }
    // The crown rush while it runs (plain: no timed events run, so none).
    virtual std::optional<CrownRushState> CrownRush() { return std::nullopt; }
    // After a crash during play, the timed events take back what they kept while the level ran
    // (plain: none runs).
    virtual void RestoreInterruptedLevel() {}
    // The running timed events' word in the level dialogs, as a text key; empty when none has
    // one (plain: none runs). Before a won level is replayed with these stars (the pre-level
    // dialog's warning), and when the level in play is given up with the stars its score has
    // reached (the quit and out-of-moves warning; the last life's warning is the dialogs' own).
    virtual std::string ReplayWarningKey(int /*stars*/) { return {}; }
    virtual std::string GiveUpWarningKey(LevelProgressType /*type*/, int /*level*/, int /*stars*/) { return {}; }
    // The weekly VIP subscription's state from the store (plain: the end of the current weekly
    // period is kept under "KeyWeeklyVipBuyTime").
    virtual void WeeklyVipSubsItemStateUpdate(bool active, int64_t purchaseTimeSeconds);
    // The timed events' clock: saved on a focus loss, checked on a focus gain.
    virtual void SaveEventDuration() {}
    virtual void CheckEventDuration() {}
    // Loads the timed events at start-up (plain: none runs).
    virtual void InitEvents() {}
    // The timed events and the daily rewards plan their local notifications, after the lives'
    // (plain: none runs, so none is planned).
    virtual void PlanEventNotifications() {}

    // What the plain weekly VIP update keeps (tests read it).
    bool weeklyVipActive() const { return m_vipActive; }

private:
    bool m_vipActive = false;
};

// The dialog system as the scene switch reaches it.
class IShellDialogs {
public:
    virtual ~IShellDialogs() = default;
    // A scene change gives the back key back to the dialogs (plain: there are no dialogs).
    virtual void EnableBackButton() {}
    // The social panel shows the player's current name and badge (plain: no panel).
    virtual void RefreshSocialUser() {}
};

class ShellLinks {
public:
    static IShellBackend& Backend();
    static IShellMeta& Meta();
    static IShellDialogs& Dialogs();
    // Installs a link (null puts the plain one back). The caller keeps ownership.
    static void SetBackend(IShellBackend* link);
    static void SetMeta(IShellMeta* link);
    static void SetDialogs(IShellDialogs* link);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(ShellLinks);

}  // namespace tamrik
