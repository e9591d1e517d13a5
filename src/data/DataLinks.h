// What player data asks of the other subsystems. Each link has a plain implementation that
// answers as the game does while that subsystem is absent (no back end, no plugin, no
// league); the owning subsystem installs its own at start-up.
#pragma once

#include <functional>
#include <string>
#include "engine/StaticState.h"

namespace tamrik {

// Back end and social network.
class IDataBackend {
public:
    virtual ~IDataBackend() = default;
    // Whether a network connection exists (plain: the device's reachability).
    virtual bool IsThereConnection();
    // Whether the lives check asks the inventory sync to wait (plain: no check runs).
    virtual bool WaitHackCheck() { return false; }
    // Sends one inventory sync command on its own; onComplete runs once it has completed or
    // failed. Its reply marks the rows synced (plain: there is no back end, so the command
    // fails at once and the rows stay unsynced).
    virtual void SendSyncInventory(std::function<void()> onComplete);
    // The social view shows the player's new name and badge.
    virtual void RefreshUser() {}
    // The cloud backup follows a switch to the kept old user.
    virtual void SwitchCloudUsers() {}
    // The cloud backup record is cleared.
    virtual void ClearCloudData() {}
    // Cached friends' scores and requests are dropped (friends helper, then friends manager).
    virtual void ResetFacebookFriendsHelper() {}
    virtual void ResetFBFriendsManager() {}
};

// Meta features: chests, the champions league and the timed events.
class IDataMeta {
public:
    virtual ~IDataMeta() = default;
    virtual void ResetChests() {}
    virtual void ResetChampionsLeague() {}
    // Every event manager reset after a logout.
    virtual void ResetEvents() {}
    // The league score a player's own leaderboard rows keep at least: the league level
    // progress + 1 while the league is connected or finished, else 0 (plain: no league).
    virtual int ChampionsLeagueFloor() { return 0; }
    // The daily bonus claim data is cleared.
    virtual void ResetDailyBonus() {}
};

// Application shell, plugin bridge and audio.
class IDataShell {
public:
    virtual ~IDataShell() = default;
    // The app's private folder, where the database lives (plain: the engine's data folder).
    virtual std::string PrivateFolder();
    // Plugin reports and queries (plain: no plugin, so nothing is reported and queries are false).
    virtual void EarnVirtualCurrency(const std::string& /*name*/, int /*amount*/) {}
    virtual void Event(const std::string& /*name*/, const std::string& /*value*/) {}
    virtual bool IsPayUser() { return false; }
    virtual bool IsRateUs() { return false; }
    virtual bool IsRewardedVideoLoaded() { return false; }
    virtual bool IsInterstitialLoaded() { return false; }
    // The event hub's coin-claim event.
    virtual void CoinClaimSucceed(int /*amount*/) {}
    // The real-time mark that bounds unlimited lives across runs (plain: kept in memory,
    // starting from the value saved under "RTSM").
    virtual void MarkTime();
    virtual float RealtimeSinceMark();
    // Sound switches of the audio manager.
    virtual void SetFxEnabled(bool /*on*/) {}
    virtual void SetMusicEnabled(bool /*on*/) {}

private:
    bool m_markLoaded = false;
    double m_markOffset = 0;
};

class DataLinks {
public:
    static IDataBackend& Backend();
    static IDataMeta& Meta();
    static IDataShell& Shell();
    // Installs a link (null puts the plain one back). The caller keeps ownership.
    static void SetBackend(IDataBackend* link);
    static void SetMeta(IDataMeta* link);
    static void SetShell(IDataShell* link);
    // Plain links back in place and their state dropped.
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(DataLinks);

}  // namespace tamrik
