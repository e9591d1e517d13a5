// Pacing of rewarded adverts, end-of-level interstitials, the rate prompt and the social
// avatar refresh, and the daily check-in bookkeeping, kept in the engine's settings store.
#pragma once

#include <cstdint>
#include <string>

#include "data/InventoryItemType.h"

namespace tamrik {

class PlayerInfoManager {
public:
    // Pacing constants of the game settings.
    static constexpr int timeToNextWatchReviveVideo = 2700;
    static constexpr int maxReviveByVideoNumber = 30;
    static constexpr int timeToNextWatchAddLivesVideo = 600;
    static constexpr int maxAddLivesByVideoNumber = 10;
    static constexpr int maxNoVideoNumber = 30;
    static constexpr int timeToShowRateDialog = 10800;
    static constexpr int maxNumberToShowRateDialog = 2;
    static constexpr int timeToShowFullAdsAtEndGame = 300;

    static bool CanWatchDailyAwardVideo();
    static void UpdateWatchDailyAwardVideoTime();
    static bool CanWatchReviveVideo();
    static void UpdateWatchReviveVideoTime();
    static bool CanWatchAddLivesVideo();
    static void UpdateWatchAddLivesVideoTime();
    static bool CanShowWatchVideo();
    // Free coins for an advert (the store's free-coins row and the coin panel's red dot): the
    // daily advert not watched today, more than 4 levels won, and an advert that can be shown.
    static bool CanWatchFreeCoinsVideo();
    static bool CanShowFullAdsAtEndGame();
    static void UpdateShowFullAdsAtEndGame();
    static bool CanUpdateFacebookAvatar();
    static void UpdateLastUpdateFacebookAvatarTime();
    static bool CanShowRateDialog();
    static void UpdateShowRateDialogTime();
    static void UpdateWatchLuckyWheelVideoTime();

    // Daily counters "yyyyMMdd:n": the count before the change (0 on a new day).
    static int UpdateReviveByVideoNumber(int delta);
    static int UpdateAddLivesByVideoNumber(int delta);
    static int UpdateSpinLuckyWheelByVideoNumber(int delta);
    static int UpdateDailyOnlineTime(int delta);

    static void UpdateBoosterNumber(int delta, const std::string& itemName);
    static int GetBoosterNumber(InventoryItemType type);

    static bool CheckDailyBonus();
    static void UpdateCheckInTime(const std::string& timestamp);
    static void CheckInToday();
    static bool HasCheckIn(const std::string& day);
    static int GetTotalCheckInDays();
    static bool HasReceiveCheckInGiftBox(int n);
    static void ReceiveCheckInGiftBox(int n);
    static void DeleteLastMonthCheckInInfo();

private:
    static int UpdateDailyCounter(const std::string& key, int delta);
    static void StoreNow(const std::string& key);
    // Seconds since the timestamp under key; none when the key is absent.
    static bool SecondsSince(const std::string& key, double& seconds);
};

// Key constants other parts of the game use.
struct PlayerPrefsKey {
    static constexpr const char* RESOLUTION_TIMEOUT = "resolution_timeout";
    static constexpr const char* FCM_OLD_USER = "fcm_old_user";
};

}  // namespace tamrik
