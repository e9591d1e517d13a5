// Named values directly on the engine's settings store: dates (local time, kept as the
// invariant text "MM/dd/yyyy HH:mm:ss"), flags (the integer 1 or 0), numbers and texts.
// Dates are microseconds since 1970-01-01 read on the local clock.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include "engine/StaticState.h"

namespace tamrik {

// Everything here is static: callers share one set of values, and no object exists whose
// destruction would clear them. The general pairs at the top take a key and fix the value's type
// through the function chosen, so a key has to be read with the same type it was written with. The
// named accessors below leave the key out of their signatures, which spares callers from repeating
// key texts.
class WPlayerPrefs {
public:
    using Date = int64_t;

    static std::string GetPrefString(const std::string& key, const std::string& defaultValue = "");
    static void SetPrefString(const std::string& key, const std::string& value);
    // With the default left at 0, an absent key and a stored 0 look alike. Where the difference
    // matters, pass a number the value can't take, such as -1 for a count.
    static int GetPrefInt(const std::string& key, int defaultValue = 0);
    static void SetPrefInt(const std::string& key, int value);
    static float GetPrefFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetPrefFloat(const std::string& key, float value);
    // There is no default parameter, so a caller can't tell an absent flag from a stored one by
    // the result.
    static bool GetPrefBool(const std::string& key);
    static void SetPrefBool(const std::string& key, bool value);
    // The stored date; the smallest date when absent or unreadable.
    static Date GetPrefDate(const std::string& key);
    // The text form holds whole seconds, so a fraction does not survive: 1,500,000 microseconds
    // can't read back as 1,500,000. Date is a plain 64-bit integer, so a count of seconds compiles
    // here too and would name a moment close to 1970.
    static void SetPrefDate(const std::string& key, Date date);
    // The date a text names; the smallest date (and an error line) when it names none.
    static Date ParsePrefDate(const std::string& text);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
    // Values handed over as a JSON object of texts to values; an unreadable text gives none.
    static void SetPrefsForWeb(const std::string& jsonText);
    // Returns a reference to the shared map, not a copy; take a copy if the values must outlast
    // later changes to it.
    static const std::map<std::string, std::string>& PrefsForWeb();

    // Compare these dates with another local reading, not with UTC: at UTC+3 the same moment
    // differs by 10,800,000,000 microseconds between the two.
    static Date GetLastInvitePopupDate();
    static void SetLastInvitePopupDate(Date date);
    static Date GetAdRewind();
    static void SetAdRewind(Date date);
    static Date GetAdRefill();
    static void SetAdRefill(Date date);
    static Date GetAdShop();
    static void SetAdShop(Date date);
    static Date GetRateLastShown();
    // Takes no date, unlike the other date setters here, so the caller has no say in the moment
    // recorded.
    static void SetRateLastShown();
    static Date GetInstallDate();
    static void SetInstallDate(Date date);
    static Date GetInfLivesArenaEndTime();
    static void SetInfLivesArenaEndTime(Date date);
    static Date GetLast5ArenaLivesTime();
    static void SetLast5ArenaLivesTime(Date date);

    static bool GetIntroPlayed();
    static void SetIntroPlayed(bool value);
    static bool GetNewIntroPlayed();
    static void SetNewIntroPlayed(bool value);
    static bool GetGameRated();
    static void SetGameRated(bool value);
    static bool GetAndroidPermissionCalled();
    static void SetAndroidPermissionCalled(bool value);
    static bool GetChestClaimed();
    static void SetChestClaimed(bool value);
    static bool GetPrivacyPolicyAccepted();
    static void SetPrivacyPolicyAccepted(bool value);
    static bool GetArenaPrefabsDownloadedFlag();
    static void SetArenaPrefabsDownloadedFlag(bool value);
    static bool GetArenaPopupFirstTime();
    static void SetArenaPopupFirstTime(bool value);

    static int GetShowNewChaptersNumber();
    // The value is an int, matching the getter above, and not one of the bool flags; a bool
    // argument would convert silently to 1 or 0.
    static void SetShowNewChaptersFlag(int value);
    static int GetShowCompletedChaptersNumber();
    static void SetCompletedChaptersNumber(int value);
    // The version getters give their default no preset value, so the caller has to decide which
    // number stands for "no version stored".
    static int GetLevelsBundleVersion(int defaultValue);
    static void SetLevelsBundleVersion(int value);
    static int GetArenaPrefabsVersion(int defaultValue);
    static void SetArenaPrefabsVersion(int value);
    static int GetArenaLives();
    static void SetArenaLives(int value);
    static int GetLastSessionLastLevel();
    static void SetLastSessionLastLevel(int value);

    static std::string GetEMAIL();
    static void SetEMAIL(const std::string& value);
    // The difficulty balancer's JSON of per-level fail counts.
    static std::string GetUserLevelPlayed();
    static void SetUserLevelPlayed(const std::string& value);
    static std::string GetDaysPlayedData();
    static void SetDaysPlayedData(const std::string& value);
    static std::string GetUserData();
    static void SetUserData(const std::string& value);
    static std::string GetDPRewardData();
    static void SetDPRewardData(const std::string& value);
    static std::string GetDPRewardDataInLevel();
    static void SetDPRewardDataInLevel(const std::string& value);
    static std::string GetSOData();
    static void SetSOData(const std::string& value);
    static void DeleteSODataKey();
    static std::string GetSOType2Data();
    static void SetSOType2Data(const std::string& value);
    static void DeleteSOType2DataKey();
    // The treasure-chest event's JSON.
    static std::string GetTCData();
    static void SetTCData(const std::string& value);
    static std::string GetUserInstallVersion();
    static void SetUserInstallVersion(const std::string& value);
    static std::string GetCampaignName();
    static std::string GetArenaData();
    static void SetArenaData(const std::string& value);
    static std::string GetSidebarTimerData();
    static void SetSidebarTimerData(const std::string& value);
    static std::string GetUserFBID();
    static void SetUserFBID();

    // Static state lasts as long as the process, so it needs an explicit reset to start afresh.
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(WPlayerPrefs);

}  // namespace tamrik
