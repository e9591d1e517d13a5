/*
 * Gives typed, named access to the engine's key-value settings. Each named accessor passes a fixed
 * key to one of the generic text, number, bool or date methods, which hand it to SettingsStore;
 * bools travel as integers and dates as text. Nothing is cached for these values, so a getter
 * reads the store each time. A separate in-memory map holds preferences that arrive as JSON, and
 * it neither reads nor changes the store.
 */
#include "data/WPlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "data/PrefDates.h"
#include "engine/Debug.h"
#include "engine/SettingsStore.h"

namespace tamrik {

namespace {
using engine::SettingsStore;

// Created on first use and shared by the three web methods below, so it is ready even if one of
// them is called during static initialization.
std::map<std::string, std::string>& prefsForWeb() {
    static std::map<std::string, std::string> m;
    return m;
}
}  // namespace

std::string WPlayerPrefs::GetPrefString(const std::string& key, const std::string& defaultValue) { return SettingsStore::GetString(key, defaultValue); }
void WPlayerPrefs::SetPrefString(const std::string& key, const std::string& value) { SettingsStore::SetString(key, value); }
int WPlayerPrefs::GetPrefInt(const std::string& key, int defaultValue) { return SettingsStore::GetInt(key, defaultValue); }
void WPlayerPrefs::SetPrefInt(const std::string& key, int value) { SettingsStore::SetInt(key, value); }
float WPlayerPrefs::GetPrefFloat(const std::string& key, float defaultValue) { return SettingsStore::GetFloat(key, defaultValue); }
void WPlayerPrefs::SetPrefFloat(const std::string& key, float value) { SettingsStore::SetFloat(key, value); }
// Only a stored 1 is true. A missing key reads as 0 and so as false, and so does any other number,
// such as 2.
bool WPlayerPrefs::GetPrefBool(const std::string& key) { return SettingsStore::GetInt(key, 0) == 1; }
void WPlayerPrefs::SetPrefBool(const std::string& key, bool value) { SettingsStore::SetInt(key, value ? 1 : 0); }

// Text that cannot be parsed is logged and becomes kMinMicros, so callers get the earliest date
// instead of a failure.
WPlayerPrefs::Date WPlayerPrefs::ParsePrefDate(const std::string& text) {
    if (auto d = PrefDates::ParseDateText(text)) return *d;
    engine::Debug::LogError("ADS: Unable to convert dateTime");
    return PrefDates::kMinMicros;
}

// A missing key is replaced by the text of the minimum date and goes through the same parse as a
// stored one. A date never set therefore looks very old, and code that measures the time since
// then finds a long span.
WPlayerPrefs::Date WPlayerPrefs::GetPrefDate(const std::string& key) {
    return ParsePrefDate(SettingsStore::GetString(key, PrefDates::DateText(PrefDates::kMinMicros)));
}

// DateText writes the form that ParseDateText must read back, so a change to the format has to
// keep older stored texts readable.
void WPlayerPrefs::SetPrefDate(const std::string& key, Date date) { SettingsStore::SetString(key, PrefDates::DateText(date)); }
void WPlayerPrefs::DeleteKey(const std::string& key) { SettingsStore::DeleteKey(key); }
// Named getters return their defaults after this. The web map lives outside SettingsStore and is
// left alone; ResetStatics clears that one.
void WPlayerPrefs::DeleteAll() { SettingsStore::DeleteAll(); }
// None of the setters here calls this, so a caller that wants an explicit save must ask for it and
// check the result.
bool WPlayerPrefs::Save() { return SettingsStore::Save(); }

// Replaces the whole map; keys from an earlier call do not survive.
void WPlayerPrefs::SetPrefsForWeb(const std::string& jsonText) {
    auto& m = prefsForWeb();
    // Cleared before parsing, so text that is not valid JSON, or whose top level is not an object,
    // leaves the map empty rather than stale.
    m.clear();
    // The last argument turns exceptions off: bad input gives a discarded value, which the next
    // line tests.
    auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return;
    // Strings are stored without their quotes and everything else as JSON text. For example,
    // {"a":"x","b":5,"c":[1,2]} gives x, 5 and [1,2]. The text 5 and the number 5 thus end up the
    // same.
    for (auto it = doc.begin(); it != doc.end(); ++it) m[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
}

// Returns the shared map itself, so the next SetPrefsForWeb or ResetStatics changes what the
// caller holds and ends the life of references to its entries.
const std::map<std::string, std::string>& WPlayerPrefs::PrefsForWeb() { return prefsForWeb(); }
// Empties the map but keeps the object, so a reference from PrefsForWeb() stays valid.
void WPlayerPrefs::ResetStatics() { prefsForWeb().clear(); }

// The key text here and in the pairs below is what finds a value saved by an earlier run. If one
// is changed, the old value is no longer found and the getter returns its default.
WPlayerPrefs::Date WPlayerPrefs::GetLastInvitePopupDate() { return GetPrefDate("LASTINVITEPOPUPDATE"); }
void WPlayerPrefs::SetLastInvitePopupDate(Date date) { SetPrefDate("LASTINVITEPOPUPDATE", date); }
WPlayerPrefs::Date WPlayerPrefs::GetAdRewind() { return GetPrefDate("pref_adRewindAd"); }
void WPlayerPrefs::SetAdRewind(Date date) { SetPrefDate("pref_adRewindAd", date); }
WPlayerPrefs::Date WPlayerPrefs::GetAdRefill() { return GetPrefDate("pref_adRefillAd"); }
void WPlayerPrefs::SetAdRefill(Date date) { SetPrefDate("pref_adRefillAd", date); }
WPlayerPrefs::Date WPlayerPrefs::GetAdShop() { return GetPrefDate("pref_adshop"); }
void WPlayerPrefs::SetAdShop(Date date) { SetPrefDate("pref_adshop", date); }
WPlayerPrefs::Date WPlayerPrefs::GetRateLastShown() { return GetPrefDate("LastRatePopupShown"); }
// Takes no date: it stamps the current local time, so comparisons with GetRateLastShown() should
// use local time too.
void WPlayerPrefs::SetRateLastShown() { SetPrefDate("LastRatePopupShown", PrefDates::LocalNowMicros()); }
WPlayerPrefs::Date WPlayerPrefs::GetInstallDate() { return GetPrefDate("INSTALLDATE"); }
void WPlayerPrefs::SetInstallDate(Date date) { SetPrefDate("INSTALLDATE", date); }
WPlayerPrefs::Date WPlayerPrefs::GetInfLivesArenaEndTime() { return GetPrefDate("INFLIVESARENAEND"); }
void WPlayerPrefs::SetInfLivesArenaEndTime(Date date) { SetPrefDate("INFLIVESARENAEND", date); }
WPlayerPrefs::Date WPlayerPrefs::GetLast5ArenaLivesTime() { return GetPrefDate("LAST5ARENALIVETIME"); }
void WPlayerPrefs::SetLast5ArenaLivesTime(Date date) { SetPrefDate("LAST5ARENALIVETIME", date); }

// These flags have no state for never set: a missing key and a stored false both read as false.
bool WPlayerPrefs::GetIntroPlayed() { return GetPrefBool("IntroPlayed"); }
void WPlayerPrefs::SetIntroPlayed(bool value) { SetPrefBool("IntroPlayed", value); }
bool WPlayerPrefs::GetNewIntroPlayed() { return GetPrefBool("NewIntroPlayed"); }
void WPlayerPrefs::SetNewIntroPlayed(bool value) { SetPrefBool("NewIntroPlayed", value); }
bool WPlayerPrefs::GetGameRated() { return GetPrefBool("IsGameRatedFlag"); }
void WPlayerPrefs::SetGameRated(bool value) { SetPrefBool("IsGameRatedFlag", value); }
bool WPlayerPrefs::GetAndroidPermissionCalled() { return GetPrefBool("androidPermissionCalled"); }
void WPlayerPrefs::SetAndroidPermissionCalled(bool value) { SetPrefBool("androidPermissionCalled", value); }
bool WPlayerPrefs::GetChestClaimed() { return GetPrefBool("CLAIMED"); }
void WPlayerPrefs::SetChestClaimed(bool value) { SetPrefBool("CLAIMED", value); }
bool WPlayerPrefs::GetPrivacyPolicyAccepted() { return GetPrefBool("privacyPolicyAccepted"); }
void WPlayerPrefs::SetPrivacyPolicyAccepted(bool value) { SetPrefBool("privacyPolicyAccepted", value); }
bool WPlayerPrefs::GetArenaPrefabsDownloadedFlag() { return GetPrefBool("ARENAPREFABSDOWNLOADEDFLAG"); }
void WPlayerPrefs::SetArenaPrefabsDownloadedFlag(bool value) { SetPrefBool("ARENAPREFABSDOWNLOADEDFLAG", value); }
bool WPlayerPrefs::GetArenaPopupFirstTime() { return GetPrefBool("ARENAPOPUPFIRSTTIME"); }
void WPlayerPrefs::SetArenaPopupFirstTime(bool value) { SetPrefBool("ARENAPOPUPFIRSTTIME", value); }

int WPlayerPrefs::GetShowNewChaptersNumber() { return GetPrefInt("ShowNewChaptersNumber", 0); }
// Despite its name it stores a full integer, under the key that GetShowNewChaptersNumber() reads.
void WPlayerPrefs::SetShowNewChaptersFlag(int value) { SetPrefInt("ShowNewChaptersNumber", value); }
int WPlayerPrefs::GetShowCompletedChaptersNumber() { return GetPrefInt("ShowCompletedNumber", 0); }
// Pairs with GetShowCompletedChaptersNumber(); the two names differ but the key is the same.
void WPlayerPrefs::SetCompletedChaptersNumber(int value) { SetPrefInt("ShowCompletedNumber", value); }
// The caller supplies the value for a missing key, so it can choose one that stands apart from the
// versions it uses. GetArenaPrefabsVersion works the same way.
int WPlayerPrefs::GetLevelsBundleVersion(int defaultValue) { return GetPrefInt("LEVELSBUNDLEVERSION", defaultValue); }
void WPlayerPrefs::SetLevelsBundleVersion(int value) { SetPrefInt("LEVELSBUNDLEVERSION", value); }
int WPlayerPrefs::GetArenaPrefabsVersion(int defaultValue) { return GetPrefInt("ARENAPREFABSVERSION", defaultValue); }
void WPlayerPrefs::SetArenaPrefabsVersion(int value) { SetPrefInt("ARENAPREFABSVERSION", value); }
int WPlayerPrefs::GetArenaLives() { return GetPrefInt("ARENALIVES", 0); }
void WPlayerPrefs::SetArenaLives(int value) { SetPrefInt("ARENALIVES", value); }
// The default is -1 and not 0, so nothing stored can be told from a stored level 0.
int WPlayerPrefs::GetLastSessionLastLevel() { return GetPrefInt("LASTSESSIONLASTLEVEL", -1); }
void WPlayerPrefs::SetLastSessionLastLevel(int value) { SetPrefInt("LASTSESSIONLASTLEVEL", value); }

// The text getters from here on return an empty string for a missing key, so a caller cannot tell
// it from a stored empty text.
std::string WPlayerPrefs::GetEMAIL() { return GetPrefString("EMAIL", ""); }
void WPlayerPrefs::SetEMAIL(const std::string& value) { SetPrefString("EMAIL", value); }
// The key differs from the method name; the setter below uses the same one, and the two must stay
// in step.
std::string WPlayerPrefs::GetUserLevelPlayed() { return GetPrefString("userLevelFail", ""); }
void WPlayerPrefs::SetUserLevelPlayed(const std::string& value) { SetPrefString("userLevelFail", value); }
std::string WPlayerPrefs::GetDaysPlayedData() { return GetPrefString("DAYSPLAYEDDATA", ""); }
void WPlayerPrefs::SetDaysPlayedData(const std::string& value) { SetPrefString("DAYSPLAYEDDATA", value); }
std::string WPlayerPrefs::GetUserData() { return GetPrefString("userData", ""); }
void WPlayerPrefs::SetUserData(const std::string& value) { SetPrefString("userData", value); }
std::string WPlayerPrefs::GetDPRewardData() { return GetPrefString("DP_REWARD_DATA", ""); }
void WPlayerPrefs::SetDPRewardData(const std::string& value) { SetPrefString("DP_REWARD_DATA", value); }
std::string WPlayerPrefs::GetDPRewardDataInLevel() { return GetPrefString("DP_REWARD_DATA_IN_LEVEL", ""); }
void WPlayerPrefs::SetDPRewardDataInLevel(const std::string& value) { SetPrefString("DP_REWARD_DATA_IN_LEVEL", value); }
std::string WPlayerPrefs::GetSOData() { return GetPrefString("SO_DATA", ""); }
void WPlayerPrefs::SetSOData(const std::string& value) { SetPrefString("SO_DATA", value); }
// Removes the key itself instead of storing an empty text; GetSOData() returns an empty string
// either way.
void WPlayerPrefs::DeleteSODataKey() { DeleteKey("SO_DATA"); }
std::string WPlayerPrefs::GetSOType2Data() { return GetPrefString("SOTYPE2_DATA", ""); }
void WPlayerPrefs::SetSOType2Data(const std::string& value) { SetPrefString("SOTYPE2_DATA", value); }
void WPlayerPrefs::DeleteSOType2DataKey() { DeleteKey("SOTYPE2_DATA"); }
std::string WPlayerPrefs::GetTCData() { return GetPrefString("TC_DATA", ""); }
void WPlayerPrefs::SetTCData(const std::string& value) { SetPrefString("TC_DATA", value); }
std::string WPlayerPrefs::GetUserInstallVersion() { return GetPrefString("installVersion", ""); }
void WPlayerPrefs::SetUserInstallVersion(const std::string& value) { SetPrefString("installVersion", value); }
std::string WPlayerPrefs::GetCampaignName() { return GetPrefString("CampaignName", ""); }
std::string WPlayerPrefs::GetArenaData() { return GetPrefString("ARENADATA", ""); }
void WPlayerPrefs::SetArenaData(const std::string& value) { SetPrefString("ARENADATA", value); }
std::string WPlayerPrefs::GetSidebarTimerData() { return GetPrefString("SIDEBARTIMERDATA", ""); }
void WPlayerPrefs::SetSidebarTimerData(const std::string& value) { SetPrefString("SIDEBARTIMERDATA", value); }
std::string WPlayerPrefs::GetUserFBID() { return GetPrefString("fbid", ""); }
void WPlayerPrefs::SetUserFBID() { SetPrefString("fbid", ""); }

}  // namespace tamrik
