// Advert pacing, check-ins and the typed settings-store wrappers.
#include "DataTestFixture.h"
#include "data/InventoryItemType.h"
#include "data/PlayerInfoManager.h"
#include "data/PlayerPrefsText.h"
#include "data/PrefDates.h"
#include "data/WPlayerPrefs.h"
#include "engine/SettingsStore.h"

using namespace tamrik;
using data_test::DataTest;

namespace {

// Pins the local time zone so that the calendar-day rules give the same result on any machine.
class PacingTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // SetLocal subtracts the same 3600 s, so the two values must change together.
        engine::WallClock::SetManualLocalOffset(3600);  // UTC+1
    }
    // Sets the device clock to a local date and time.
    void SetLocal(int y, int mo, int d, int h = 12, int mi = 0) {
        // Works in microseconds of local time, then shifts to UTC: 00:10 on 6 March is set as
        // 23:10 UTC on 5 March. The 64-bit cast matters because 12 hours is already 43,200,000,000
        // microseconds, too large for a 32-bit int.
        int64_t local = PrefDates::StartOf(LocalDay{y, mo, d}) + (int64_t(h) * 3600 + mi * 60) * 1000000;
        SetClock(local - 3600LL * 1000000);
    }
};

}  // namespace

TEST_F(PacingTest, TheDailyAwardAdvertOncePerCalendarDay) {
    EXPECT_TRUE(PlayerInfoManager::CanWatchDailyAwardVideo());
    SetLocal(2026, 3, 5, 23, 50);
    PlayerInfoManager::UpdateWatchDailyAwardVideoTime();
    EXPECT_LT(PlayerPrefsText::GetLong("last_watch_daily_award_video_time"), 0) << "a packed local time";
    EXPECT_FALSE(PlayerInfoManager::CanWatchDailyAwardVideo());
    // Only 20 minutes have passed, but midnight lies between, so the rule compares dates and not
    // elapsed hours.
    SetLocal(2026, 3, 6, 0, 10);
    EXPECT_TRUE(PlayerInfoManager::CanWatchDailyAwardVideo());
    SetLocal(2026, 4, 5, 23, 0);
    EXPECT_TRUE(PlayerInfoManager::CanWatchDailyAwardVideo()) << "the same day of the next month is another day";
}

TEST_F(PacingTest, ReviveAdvertsAreSpacedAndCountedPerDay) {
    SetLocal(2026, 3, 5, 8);
    EXPECT_TRUE(PlayerInfoManager::CanWatchReviveVideo());
    // The text is the local date, a colon and that day's count. Seeding 29 lets a single update
    // reach the limit.
    PlayerPrefsText::SetString("revive_by_video_number", "20260305:29");
    PlayerInfoManager::UpdateWatchReviveVideoTime();  // the 30th
    EXPECT_EQ(PlayerPrefsText::GetString("revive_by_video_number"), "20260305:30");
    // The spacing must be exceeded: exactly 2700 s is refused. At 2701 s the count of 30 still
    // refuses, and putting it back to 29 shows that the spacing alone would now allow the advert.
    AdvanceClock(2700);
    EXPECT_FALSE(PlayerInfoManager::CanWatchReviveVideo()) << "2700 s are not enough";
    AdvanceClock(1);
    EXPECT_FALSE(PlayerInfoManager::CanWatchReviveVideo()) << "30 today";
    PlayerPrefsText::SetString("revive_by_video_number", "20260305:29");
    EXPECT_TRUE(PlayerInfoManager::CanWatchReviveVideo());
    PlayerPrefsText::SetString("revive_by_video_number", "20260305:30");
    SetLocal(2026, 3, 6, 0, 1);
    EXPECT_TRUE(PlayerInfoManager::CanWatchReviveVideo()) << "the count restarts after midnight";
    // The check itself rewrites the counter for the new day, so CanWatchReviveVideo is not a pure
    // query.
    EXPECT_EQ(PlayerPrefsText::GetString("revive_by_video_number"), "20260306:0");
    PlayerPrefsText::SetString("revive_by_video_number", "garbage");
    // Text that is not a date and a count gives 0, and the increment is not written over it.
    EXPECT_EQ(PlayerInfoManager::UpdateReviveByVideoNumber(1), 0);
    EXPECT_EQ(PlayerPrefsText::GetString("revive_by_video_number"), "garbage");
}

TEST_F(PacingTest, AddLivesAdvertsStopAtTenADay) {
    SetLocal(2026, 3, 5, 9);
    PlayerInfoManager::UpdateWatchAddLivesVideoTime();
    AdvanceClock(599);
    EXPECT_FALSE(PlayerInfoManager::CanWatchAddLivesVideo());
    AdvanceClock(2);
    EXPECT_TRUE(PlayerInfoManager::CanWatchAddLivesVideo());
    // An hour is well past the spacing, which 601 s already satisfied, so only the count of ten
    // can refuse here.
    PlayerPrefsText::SetString("add_lives_by_video_number", "20260305:10");
    AdvanceClock(3600);
    EXPECT_FALSE(PlayerInfoManager::CanWatchAddLivesVideo());
}

TEST_F(PacingTest, EndOfLevelInterstitials) {
    EXPECT_TRUE(PlayerInfoManager::CanShowFullAdsAtEndGame());
    PlayerInfoManager::UpdateShowFullAdsAtEndGame();
    // Exactly 300 s is still refused; the next second allows it.
    AdvanceClock(300);
    EXPECT_FALSE(PlayerInfoManager::CanShowFullAdsAtEndGame());
    AdvanceClock(1);
    EXPECT_TRUE(PlayerInfoManager::CanShowFullAdsAtEndGame());
    // A paying user waits longer: 301 s no longer suffices, while 901 s does. The stored time is
    // the same, only the required wait differs.
    shell.payUser = true;
    EXPECT_FALSE(PlayerInfoManager::CanShowFullAdsAtEndGame());
    AdvanceClock(600);
    EXPECT_TRUE(PlayerInfoManager::CanShowFullAdsAtEndGame());
    // Enough time has passed, so this refusal comes from the lost connection alone.
    backend.connected = false;
    EXPECT_FALSE(PlayerInfoManager::CanShowFullAdsAtEndGame());
    EXPECT_FALSE(PlayerInfoManager::CanUpdateFacebookAvatar());
}

TEST_F(PacingTest, WithOnlyInterstitialsEveryThirtySecondCheckOffersAVideo) {
    // With neither kind of advert available, nothing is offered.
    EXPECT_FALSE(PlayerInfoManager::CanShowWatchVideo());
    shell.interstitial = true;
    int offered = 0, first = 0;
    // Each call advances the count, so asking is what brings the offer closer. In 64 calls the
    // first offer comes at call 32, and there are two in total.
    for (int i = 1; i <= 64; ++i)
        if (PlayerInfoManager::CanShowWatchVideo()) {
            ++offered;
            if (!first) first = i;
        }
    EXPECT_EQ(first, 32);
    EXPECT_EQ(offered, 2);
    // An available rewarded video is offered at once, without counting up to 32, and the failure
    // counter reads 0 afterwards.
    shell.rewarded = true;
    EXPECT_TRUE(PlayerInfoManager::CanShowWatchVideo());
    EXPECT_EQ(PlayerPrefsText::GetInt("LoadingVideoAdFailed"), 0);
}

TEST_F(PacingTest, TheRatePromptWaitsLongerAfterEachShowing) {
    EXPECT_TRUE(PlayerInfoManager::CanShowRateDialog());
    PlayerInfoManager::UpdateShowRateDialogTime();
    PlayerPrefsText::SetInt("show_rate_dialog_number", 1);
    // With one showing recorded the wait is 10800 * 2 = 21600 s, and it must be exceeded: 21600 is
    // refused and 21601 allowed.
    AdvanceClock(10800 * 2);
    EXPECT_FALSE(PlayerInfoManager::CanShowRateDialog());
    AdvanceClock(1);
    EXPECT_TRUE(PlayerInfoManager::CanShowRateDialog());
    PlayerPrefsText::SetInt("show_rate_dialog_number", 2);
    shell.rateUs = true;
    EXPECT_FALSE(PlayerInfoManager::CanShowRateDialog());
}

TEST_F(PacingTest, TakingTheThirdGiftBoxForgetsLastMonthsCheckIns) {
    SetLocal(2026, 3, 30);
    PlayerInfoManager::CheckInToday();
    SetLocal(2026, 3, 31);
    PlayerInfoManager::CheckInToday();
    SetLocal(2026, 4, 2);
    PlayerInfoManager::CheckInToday();
    // The total covers the current month only: the two March days are still stored but do not
    // count in April.
    EXPECT_EQ(PlayerInfoManager::GetTotalCheckInDays(), 1);
    EXPECT_TRUE(PlayerInfoManager::HasCheckIn("20260331"));
    // Box 2 leaves the March entries alone. Box 3 is the one that removes them, and it keeps those
    // of the current month.
    PlayerInfoManager::ReceiveCheckInGiftBox(2);
    EXPECT_TRUE(PlayerInfoManager::HasCheckIn("20260331"));
    PlayerInfoManager::ReceiveCheckInGiftBox(3);
    EXPECT_TRUE(PlayerInfoManager::HasReceiveCheckInGiftBox(3));
    EXPECT_FALSE(PlayerInfoManager::HasCheckIn("20260330"));
    EXPECT_FALSE(PlayerInfoManager::HasCheckIn("20260331"));
    EXPECT_TRUE(PlayerInfoManager::HasCheckIn("20260402"));

    // January's gift box clears December.
    SetLocal(2026, 12, 31);
    PlayerInfoManager::CheckInToday();
    SetLocal(2027, 1, 3);
    // The previous month has to wrap into the previous year: from January 2027 it is December
    // 2026, not a month 0 of 2027.
    PlayerInfoManager::ReceiveCheckInGiftBox(3);
    EXPECT_FALSE(PlayerInfoManager::HasCheckIn("20261231"));
}

TEST_F(PacingTest, CheckInStreaksAndBoosterCounts) {
    EXPECT_TRUE(PlayerInfoManager::CheckDailyBonus());
    // The check-in time is passed as decimal text of the packed local time.
    PlayerInfoManager::UpdateCheckInTime(std::to_string(PrefDates::Pack(PrefDates::LocalNowMicros())));
    EXPECT_EQ(PlayerPrefsText::GetInt("consecutive_checkIn_days"), 1);
    EXPECT_FALSE(PlayerInfoManager::CheckDailyBonus());
    AdvanceClock(13 * 3600);
    EXPECT_TRUE(PlayerInfoManager::CheckDailyBonus()) << "next day within 24 h keeps the streak";
    EXPECT_EQ(PlayerPrefsText::GetInt("consecutive_checkIn_days"), 1);
    // Now 61 hours after the check-in, the streak is broken. CheckDailyBonus itself resets the
    // stored count to 0, so calling it changes state.
    AdvanceClock(2 * 86400);
    EXPECT_TRUE(PlayerInfoManager::CheckDailyBonus());
    EXPECT_EQ(PlayerPrefsText::GetInt("consecutive_checkIn_days"), 0);

    PlayerInfoManager::UpdateBoosterNumber(3, "StartBomb");
    // 3 - 5 is stored as 0, not -2. Adding 2 afterwards gives 2, which shows that the stored value
    // was limited and not just the one returned.
    PlayerInfoManager::UpdateBoosterNumber(-5, "StartBomb");
    EXPECT_EQ(PlayerInfoManager::GetBoosterNumber(InventoryItemType::StartBomb), 0);
    PlayerInfoManager::UpdateBoosterNumber(2, "StartBomb");
    EXPECT_EQ(PlayerInfoManager::GetBoosterNumber(InventoryItemType::StartBomb), 2);
}

TEST_F(DataTest, TypedTextValuesParseInvariantlyAndFallBackToZero) {
    EXPECT_EQ(PlayerPrefsText::GetInt("absent", 7), 7);
    PlayerPrefsText::SetString("n", "abc");
    // The caller's default applies only when the key is missing. Text that is present but cannot
    // be parsed reads as 0 or false, not as 7 or true.
    EXPECT_EQ(PlayerPrefsText::GetInt("n", 7), 0);
    EXPECT_FALSE(PlayerPrefsText::GetBool("n", true));
    // The stored text must be short yet carry enough digits to read back as exactly the same
    // float, since the comparisons allow no tolerance.
    PlayerPrefsText::SetFloat("f", 0.1f);
    EXPECT_EQ(engine::SettingsStore::GetString("f"), "0.1");
    EXPECT_EQ(PlayerPrefsText::GetFloat("f"), 0.1f);
    PlayerPrefsText::SetFloat("f", -1234.5678f);
    EXPECT_EQ(PlayerPrefsText::GetFloat("f"), -1234.5678f);
    PlayerPrefsText::SetBool("b", true);
    EXPECT_EQ(engine::SettingsStore::GetString("b"), "True");
    EXPECT_TRUE(PlayerPrefsText::GetBool("b"));
    PlayerPrefsText::SetLong("l", -9223372036854775807LL);
    EXPECT_EQ(PlayerPrefsText::GetLong("l"), -9223372036854775807LL);
    // The largest unsigned 64-bit value does not fit a signed one, so it needs its own parsing.
    PlayerPrefsText::SetULong("u", 18446744073709551615ULL);
    EXPECT_EQ(PlayerPrefsText::GetULong("u"), 18446744073709551615ULL);
    PlayerPrefsText::SetString("x", "kept as given");
    EXPECT_EQ(engine::SettingsStore::GetString("x"), "kept as given");
    PlayerPrefsText::DeleteAll();
    EXPECT_FALSE(PlayerPrefsText::HasKey("x"));
}

TEST_F(DataTest, NamedValuesKeepTheirDefaultsAndDatesReadBack) {
    EXPECT_EQ(WPlayerPrefs::GetLastSessionLastLevel(), -1);
    EXPECT_FALSE(WPlayerPrefs::GetPrivacyPolicyAccepted());
    WPlayerPrefs::SetPrivacyPolicyAccepted(true);
    EXPECT_EQ(engine::SettingsStore::GetInt("privacyPolicyAccepted"), 1);
    EXPECT_TRUE(WPlayerPrefs::GetPrivacyPolicyAccepted());
    WPlayerPrefs::SetUserLevelPlayed("{\"12\":3}");
    EXPECT_EQ(WPlayerPrefs::GetUserLevelPlayed(), "{\"12\":3}");

    // An install date that was never set reads as kMinMicros, so callers can tell it from a real
    // date.
    EXPECT_EQ(WPlayerPrefs::GetInstallDate(), PrefDates::kMinMicros);
    // Whole seconds are used because the stored text has nothing finer. It puts the month first:
    // 07/04 is 4 July.
    int64_t when = PrefDates::StartOf(LocalDay{2026, 7, 4}) + (13LL * 3600 + 5 * 60 + 9) * 1000000;
    WPlayerPrefs::SetInstallDate(when);
    EXPECT_EQ(engine::SettingsStore::GetString("INSTALLDATE"), "07/04/2026 13:05:09");
    EXPECT_EQ(WPlayerPrefs::GetInstallDate(), when);

    m_log->Clear();
    // A date in another layout is not guessed at: the read logs a message and returns the same
    // value as for a missing date.
    engine::SettingsStore::SetString("INSTALLDATE", "4.7.2026 13:05");
    EXPECT_EQ(WPlayerPrefs::GetInstallDate(), PrefDates::kMinMicros);
    EXPECT_TRUE(m_log->Contains("ADS: Unable to convert dateTime"));

    WPlayerPrefs::SetPrefsForWeb("{\"a\":\"x\",\"b\":2}");
    EXPECT_EQ(WPlayerPrefs::PrefsForWeb().at("a"), "x");
    // Values come back as text, so the JSON number 2 is read as "2".
    EXPECT_EQ(WPlayerPrefs::PrefsForWeb().at("b"), "2");
    // Malformed JSON gives an empty map; the entries set before do not linger.
    WPlayerPrefs::SetPrefsForWeb("not json");
    EXPECT_TRUE(WPlayerPrefs::PrefsForWeb().empty());
}
