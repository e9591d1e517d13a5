/*
 * Decides when the player may see videos, ads, the rating dialog and the daily check-in, from
 * times and counters kept in the player preferences. Most features pair a Can... method, which
 * compares the stored time with the local clock, with an Update... method that the caller runs
 * after the event to start the next wait. Daily limits share UpdateDailyCounter, which keeps the
 * day and the count in one text. Several of the Can... and Check... methods also write
 * preferences, so calling them more often can change later answers.
 */
#include "data/PlayerInfoManager.h"

#include "data/DataLinks.h"
#include "data/DataText.h"
#include "data/LevelHelper.h"
#include "data/PlayerPrefsText.h"
#include "data/PrefDates.h"

namespace tamrik {

namespace {
const char* const kDailyAward = "last_watch_daily_award_video_time";
const char* const kRevive = "last_watch_revive_video_time";
const char* const kReviveNumber = "revive_by_video_number";
const char* const kAddLives = "last_watch_add_lives_video_time";
const char* const kAddLivesNumber = "add_lives_by_video_number";
const char* const kLuckyWheel = "last_watch_lucky_wheel_video_time";
const char* const kLuckyWheelNumber = "spin_lucky_wheel_by_video_number";
const char* const kDailyOnline = "daily_online_time";
const char* const kFullAds = "last_show_full_ads_at_end_game_time";
const char* const kRateTime = "last_show_rate_dialog_time";
const char* const kRateNumber = "show_rate_dialog_number";
const char* const kAvatar = "LastUpdateFacebookAvatarTime";
const char* const kVideoFailed = "LoadingVideoAdFailed";
const char* const kBoosters = "number_boosters_";
const char* const kCheckInTime = "last_checkIn_time";
const char* const kCheckInDays = "consecutive_checkIn_days";
const char* const kCheckIn = "checkIn_";
const char* const kGiftBox = "checkInGiftBox_";

// Callers check that the key exists first, so the default of 0 is not taken for a real time.
int64_t StoredTime(const std::string& key) {
    // A text that is no number reads as the smallest date, so its pacing has long passed.
    return PrefDates::Unpack(PlayerPrefsText::GetLong(key, 0)).value_or(PrefDates::kMinMicros);
}


std::string TodayKey() { return PrefDates::DayKey(PrefDates::DayOf(PrefDates::LocalNowMicros())); }
}  // namespace

void PlayerInfoManager::StoreNow(const std::string& key) { PlayerPrefsText::SetLong(key, PrefDates::Pack(PrefDates::LocalNowMicros())); }

// False means that no time was stored, and seconds is then left untouched; callers treat that as
// no wait. If the clock was moved back the result is negative, so the waits last until the clock
// has caught up.
bool PlayerInfoManager::SecondsSince(const std::string& key, double& seconds) {
    if (!PlayerPrefsText::HasKey(key)) return false;
    seconds = double(PrefDates::LocalNowMicros() - StoredTime(key)) / 1e6;
    return true;
}

bool PlayerInfoManager::CanWatchDailyAwardVideo() {
    if (!PlayerPrefsText::HasKey(kDailyAward)) return true;
    // Once per calendar day (the whole date is compared, so the same day of the next month counts as new).
    return !PrefDates::SameDay(PrefDates::DayOf(StoredTime(kDailyAward)), PrefDates::DayOf(PrefDates::LocalNowMicros()));
}

void PlayerInfoManager::UpdateWatchDailyAwardVideoTime() { StoreNow(kDailyAward); }

bool PlayerInfoManager::CanWatchReviveVideo() {
    double elapsed = 0;
    if (!SecondsSince(kRevive, elapsed)) return true;
    // A delta of 0 reads today's count without raising it. The wait is tested first, so the
    // counter is not touched while it still runs.
    return elapsed > timeToNextWatchReviveVideo && UpdateReviveByVideoNumber(0) < maxReviveByVideoNumber;
}

void PlayerInfoManager::UpdateWatchReviveVideoTime() {
    UpdateReviveByVideoNumber(1);
    StoreNow(kRevive);
}

bool PlayerInfoManager::CanWatchAddLivesVideo() {
    double elapsed = 0;
    if (!SecondsSince(kAddLives, elapsed)) return true;
    if (UpdateAddLivesByVideoNumber(0) >= maxAddLivesByVideoNumber) return false;
    return elapsed > timeToNextWatchAddLivesVideo;
}

void PlayerInfoManager::UpdateWatchAddLivesVideoTime() {
    UpdateAddLivesByVideoNumber(1);
    StoreNow(kAddLives);
}

void PlayerInfoManager::UpdateWatchLuckyWheelVideoTime() {
    UpdateSpinLuckyWheelByVideoNumber(1);
    StoreNow(kLuckyWheel);
}

// Not a plain query: each call with only an interstitial loaded adds to a failure count. If
// maxNoVideoNumber were 2, calls finding 0, 1 and 2 would answer false and the fourth, finding 3,
// would answer true and start again at 0.
bool PlayerInfoManager::CanShowWatchVideo() {
    auto& shell = DataLinks::Shell();
    if (shell.IsRewardedVideoLoaded()) {
        PlayerPrefsText::SetInt(kVideoFailed, 0);
        return true;
    }
    // With neither kind of ad loaded the failure count stays as it is.
    if (!shell.IsInterstitialLoaded()) return false;
    int failed = PlayerPrefsText::GetInt(kVideoFailed, 0);
    if (failed <= maxNoVideoNumber) {
        PlayerPrefsText::SetInt(kVideoFailed, failed + 1);
        return false;
    }
    PlayerPrefsText::SetInt(kVideoFailed, 0);
    return true;
}

bool PlayerInfoManager::CanWatchFreeCoinsVideo() {
    // CanShowWatchVideo comes last because it may raise the failure count; it runs only when the
    // other conditions hold. The level test passes from a highest won level of 5.
    return CanWatchDailyAwardVideo() && LevelHelper::Instance().GetHighestLevelUserWon() > 4 && CanShowWatchVideo();
}

bool PlayerInfoManager::CanShowFullAdsAtEndGame() {
    if (!DataLinks::Backend().IsThereConnection()) return false;
    double elapsed = 0;
    if (!SecondsSince(kFullAds, elapsed)) return true;
    // Users for whom IsPayUser() is true wait more than 900 seconds instead of the usual time.
    return elapsed > (DataLinks::Shell().IsPayUser() ? 900 : timeToShowFullAdsAtEndGame);
}

void PlayerInfoManager::UpdateShowFullAdsAtEndGame() { StoreNow(kFullAds); }

bool PlayerInfoManager::CanUpdateFacebookAvatar() {
    if (!DataLinks::Backend().IsThereConnection()) return false;
    double elapsed = 0;
    if (!SecondsSince(kAvatar, elapsed)) return true;
    return elapsed > 3600;
}

void PlayerInfoManager::UpdateLastUpdateFacebookAvatarTime() { StoreNow(kAvatar); }

bool PlayerInfoManager::CanShowRateDialog() {
    int shown = PlayerPrefsText::GetInt(kRateNumber, 0);
    // The limit on showings applies only while IsRateUs() is true; otherwise only the wait below
    // holds the dialog back.
    if (DataLinks::Shell().IsRateUs() && shown >= maxNumberToShowRateDialog) return false;
    double elapsed = 0;
    if (!SecondsSince(kRateTime, elapsed)) return true;
    // The wait grows with the stored number: at 0 it is one timeToShowRateDialog, at 2 it is
    // three.
    return elapsed > double(timeToShowRateDialog) * (shown + 1);
}

void PlayerInfoManager::UpdateShowRateDialogTime() { StoreNow(kRateTime); }

// Answers the count before delta is added. With 2 stored for today, a delta of 1 stores 3 and
// returns 2. A count from another day is replaced by today's delta and reads as 0. The split at
// the first colon relies on the day key holding none.
int PlayerInfoManager::UpdateDailyCounter(const std::string& key, int delta) {
    std::string today = TodayKey();
    if (!PlayerPrefsText::HasKey(key)) {
        PlayerPrefsText::SetString(key, today + ":" + std::to_string(delta));
        return 0;
    }
    std::string stored = PlayerPrefsText::GetString(key);
    size_t colon = stored.find(':');
    if (colon == std::string::npos) return 0;
    if (stored.substr(0, colon) == today) {
        std::string rest = stored.substr(colon + 1);
        // Takes the digits up to a further colon, if there is one, and counts a text that is no
        // number as 0.
        int n = ParseInt32(rest.substr(0, rest.find(':'))).value_or(0);
        PlayerPrefsText::SetString(key, today + ":" + std::to_string(n + delta));
        return n;
    }
    PlayerPrefsText::SetString(key, today + ":" + std::to_string(delta));
    return 0;
}

int PlayerInfoManager::UpdateReviveByVideoNumber(int delta) { return UpdateDailyCounter(kReviveNumber, delta); }
int PlayerInfoManager::UpdateAddLivesByVideoNumber(int delta) { return UpdateDailyCounter(kAddLivesNumber, delta); }
int PlayerInfoManager::UpdateSpinLuckyWheelByVideoNumber(int delta) { return UpdateDailyCounter(kLuckyWheelNumber, delta); }
int PlayerInfoManager::UpdateDailyOnlineTime(int delta) { return UpdateDailyCounter(kDailyOnline, delta); }

void PlayerInfoManager::UpdateBoosterNumber(int delta, const std::string& itemName) {
    std::string key = kBoosters + itemName;
    // Adds in 64 bits and then clamps, so 1 minus 3 stores 0 and a sum above INT32_MAX stores
    // INT32_MAX.
    int64_t value = int64_t(PlayerPrefsText::GetInt(key, 0)) + delta;
    PlayerPrefsText::SetInt(key, int32_t(std::max<int64_t>(0, std::min<int64_t>(value, INT32_MAX))));
}

// Finds what UpdateBoosterNumber stored only if its itemName was the same text as
// InventoryItemTypeName gives for the type.
int PlayerInfoManager::GetBoosterNumber(InventoryItemType type) { return PlayerPrefsText::GetInt(kBoosters + InventoryItemTypeName(type), 0); }

// True when a new check-in is due. Checked in at 20:00, the player gets true at 19:00 the next day
// and keeps the run of days. At 21:00, 25 hours have passed, so the run is set to 0 first. No
// stored time also sets it to 0.
bool PlayerInfoManager::CheckDailyBonus() {
    double elapsed = 0;
    if (SecondsSince(kCheckInTime, elapsed) && elapsed <= 86400.0)
        return !PrefDates::SameDay(PrefDates::DayOf(StoredTime(kCheckInTime)), PrefDates::DayOf(PrefDates::LocalNowMicros()));
    PlayerPrefsText::SetInt(kCheckInDays, 0);
    return true;
}

// Call after CheckDailyBonus, which may set the run of days to 0 before this adds one. The
// timestamp must be the packed number that StoredTime reads; another text counts as a very old
// check-in and ends the run.
void PlayerInfoManager::UpdateCheckInTime(const std::string& timestamp) {
    PlayerPrefsText::SetInt(kCheckInDays, PlayerPrefsText::GetInt(kCheckInDays, 0) + 1);
    PlayerPrefsText::SetString(kCheckInTime, timestamp);
}

// The key's presence is the mark; HasCheckIn does not look at the value 1.
void PlayerInfoManager::CheckInToday() { PlayerPrefsText::SetInt(kCheckIn + TodayKey(), 1); }

bool PlayerInfoManager::HasCheckIn(const std::string& day) { return PlayerPrefsText::HasKey(kCheckIn + day); }

// Counts the marked days of the current month up to today, whether or not they follow each other.
int PlayerInfoManager::GetTotalCheckInDays() {
    LocalDay today = PrefDates::DayOf(PrefDates::LocalNowMicros());
    std::string month = PrefDates::MonthKey(today);
    int total = 0;
    for (int d = 1; d <= today.day; ++d) {
        // Pads to two digits, so day 3 becomes "03". The result must equal what DayKey gives for
        // that date, since CheckInToday stores under that key.
        std::string day = month + (d < 10 ? "0" : "") + std::to_string(d);
        if (HasCheckIn(day)) ++total;
    }
    return total;
}

// The month is part of the key, so each box can be received again in a new month.
bool PlayerInfoManager::HasReceiveCheckInGiftBox(int n) {
    LocalDay today = PrefDates::DayOf(PrefDates::LocalNowMicros());
    return PlayerPrefsText::HasKey(kGiftBox + PrefDates::MonthKey(today) + "_" + std::to_string(n));
}

void PlayerInfoManager::ReceiveCheckInGiftBox(int n) {
    LocalDay today = PrefDates::DayOf(PrefDates::LocalNowMicros());
    PlayerPrefsText::SetInt(kGiftBox + PrefDates::MonthKey(today) + "_" + std::to_string(n), 1);
    // Receiving box 3 is what triggers the cleanup of last month's marks.
    if (n == 3) DeleteLastMonthCheckInInfo();
}

void PlayerInfoManager::DeleteLastMonthCheckInInfo() {
    LocalDay today = PrefDates::DayOf(PrefDates::LocalNowMicros());
    // January steps back to December of the year before: 2024 month 1 gives 2023 month 12. The day
    // starts at 1 and is set in the loop.
    LocalDay last{today.month == 1 ? today.year - 1 : today.year, today.month == 1 ? 12 : today.month - 1, 1};
    for (int d = 1; d <= PrefDates::DaysInMonth(last.year, last.month); ++d) {
        last.day = d;
        // Removes the day marks only; last month's gift box keys stay.
        PlayerPrefsText::DeleteKey(kCheckIn + PrefDates::DayKey(last));
    }
}

}  // namespace tamrik
