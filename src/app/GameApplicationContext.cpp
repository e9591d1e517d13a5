/*
 * Rebuilds the plan of local notifications around focus changes, always cancelling before
 * planning. HandleFocusChange does the session bookkeeping, then CancelLocalNotifications clears
 * the old plan and, on a focus loss, leads through ReplanLocalNotifications to
 * ScheduleLocalNotifications. Two flags steer this: m_hasFocus filters out repeated reports, and
 * m_notificationsScheduled prevents planning twice and must be cleared before a new plan. Delays
 * are seconds from now, and the night rules are worked out on the local wall clock. The static
 * calls are also the tools with which event reminders get planned.
 */
#include "app/GameApplicationContext.h"

#include <cmath>
#include <exception>

#include "app/HelperLocator.h"
#include "app/PindleGame.h"
#include "app/ShellLinks.h"
#include "core/LogManager.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "data/LifeStatusHelper.h"
#include "data/PlayerPrefsText.h"
#include "data/PrefDates.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"
#include "engine/WallClock.h"

namespace tamrik {

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 86400;

double LocalNowSeconds() { return double(engine::WallClock::LocalNowMicros()) / 1e6; }

// The local hour (0..23) of now + delay.
int HourAfter(double delaySeconds) {
    // Whole hours on the local clock; the remainder by 24 is the hour of the day. At 22:30 a delay
    // of three hours gives 1.
    const double t = std::floor((LocalNowSeconds() + delaySeconds) / kHour);
    int hour = int(std::fmod(t, 24.0));
    // fmod keeps the sign of its first argument, so a clock value below zero would give -1, which
    // becomes 23.
    if (hour < 0) hour += 24;
    return hour;
}

// No upper bound is needed, because the hour never passes 23.
bool InDayWindow(double delaySeconds) { return HourAfter(delaySeconds) >= GameApplicationContext::kFirstDayHour; }

// The first whole-hour step from `from` seconds on that lies in the day window.
double WholeHourWindow(double from) {
    // At 03:20 a start of 86400 s lands at 03:20 the next day. Six steps make it 108000 s, which
    // is 09:20. Midnight is the worst case with nine steps, so the loop ends.
    double delay = from;
    while (!InDayWindow(delay)) delay += kHour;
    return delay;
}

std::string LocalMomentText(double delaySeconds) {
    return PrefDates::DateText(engine::WallClock::LocalNowMicros() + int64_t(delaySeconds * 1e6));
}

}  // namespace

bool GameApplicationContext::IsNotificationsEnabled() { return UserSettings::Instance().IsNotificationsEnabled(); }

// The exact opposite of InDayWindow, for callers that skip a reminder instead of moving it.
bool GameApplicationContext::IsInQuietHours(double delaySeconds) { return HourAfter(delaySeconds) < kFirstDayHour; }

double GameApplicationContext::CheckAndPostponeNightByDelay(double delaySeconds) {
    LogManager::Debug(LogTags::TOURNAMENT, "> CheckAndPostponeNightByDelay > DateTime.Now: {0} Seconds: {1} ServerToLocal: {2}",
                      PrefDates::DateText(engine::WallClock::LocalNowMicros()), delaySeconds,
                      TimeHelper::GetServerTimeLocal().ToString());
    const int hour = HourAfter(delaySeconds);
    if (hour > kFirstDayHour - 1) return delaySeconds;
    // At 23:10 a delay of 14400 s lands at 03:10, so hour is 3 and six hours are added: 36000 s,
    // which is 09:10. Only whole hours are added, which keeps the minutes and seconds.
    return delaySeconds + (kFirstDayHour - hour) * kHour;
}

void GameApplicationContext::Awake() {
    // Being created counts as a focus gain: whatever was planned is cancelled.
    if (!m_hasFocus) {
        m_hasFocus = true;
        HandleFocusChange(true);
    }
}

void GameApplicationContext::OnApplicationFocus(bool focus) {
    // A repeated report must not count another focus session or rebuild the plan. The flag starts
    // false, so a focus loss reported before Awake is ignored as well.
    if (focus == m_hasFocus) return;
    m_hasFocus = focus;
    HandleFocusChange(focus);
}

void GameApplicationContext::OnApplicationQuit() {
    LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Application quit");
    // A focus loss just before the quit has normally planned already, and that plan is kept.
    if (!m_notificationsScheduled) ReplanLocalNotifications();
}

void GameApplicationContext::HandleFocusChange(bool focused) {
    LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Game focused: {0}", focused ? "True" : "False");
    try {
        if (focused) {
            SessionDataHelper& session = HelperLocator::SessionDataHelper();
            ++session.FocusSessionId;
            LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Focus session {0}", session.FocusSessionId);
        } else {
            LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Focus lost");
        }
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("GameApplicationContext",
                                                                   "Can not resume or pause HollinApi", "");
        LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Can not resume or pause HollinApi:{0}", e.what());
    }
    // Outside the try block, so the notifications and the time check are still handled after a
    // caught failure above.
    CancelLocalNotifications(focused);
    HelperLocator::TimeCheatHelper().OnApplicationFocus(focused);
}

void GameApplicationContext::CancelLocalNotifications(bool focused) {
    LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Cancel Local Notifications");
    PindleGame::instance().CancelNotifications();
    // Cleared before replanning, since ScheduleLocalNotifications returns at once while the flag
    // is set.
    m_notificationsScheduled = false;
    if (!focused) ReplanLocalNotifications();
}

void GameApplicationContext::ReplanLocalNotifications() {
    // Cancels before looking at the setting, so a player who has turned notifications off keeps
    // none from an earlier plan.
    PindleGame::instance().CancelNotifications();
    if (IsNotificationsEnabled()) ScheduleLocalNotifications();
}

// A failed lookup is reported and becomes an empty value, so one bad text does not stop the other
// notifications from being planned.
std::optional<std::string> GameApplicationContext::GetLocalizedText(const std::string& key) {
    try {
        return WLocalization::Get(key);
    } catch (const std::exception&) {
        HelperLocator::GetCrashReportHelper().RecordCustomException("GameApplicationContext", "Error Fetching Text", "");
        LogManager::Error(LogTags::APP_FOCUS, "GameApplicationContext > Error Fetching Text: {0}", key);
        return std::nullopt;
    }
}

void GameApplicationContext::Create(Kind id, double delaySeconds, const std::optional<std::string>& titleKey,
                                    const std::string& messageKey) {
    // No title key and a failed title lookup look the same from here on: both pass an empty title.
    const std::optional<std::string> title = titleKey ? GetLocalizedText(*titleKey) : std::nullopt;
    PindleGame::instance().CreateLocalNotification(int32_t(delaySeconds), title, false, false,
                                                   GetLocalizedText(messageKey), int32_t(id));
}

// Asking uses up the day, so call it only when the reminder will really be planned. A second call
// on the same day returns false.
bool GameApplicationContext::TakeReminderDay(const char* key) {
    const int64_t now = engine::WallClock::LocalNowMicros();
    if (PlayerPrefsText::HasKey(key)) {
        // A stored value that cannot be unpacked counts as no earlier reminder and is overwritten
        // below.
        if (auto last = PrefDates::Unpack(PlayerPrefsText::GetLong(key, 0))) {
            // Whole dates are compared: the same day of another month is another day.
            if (PrefDates::SameDay(PrefDates::DayOf(*last), PrefDates::DayOf(now))) return false;
        }
    }
    PlayerPrefsText::SetLong(key, PrefDates::Pack(now));
    return true;
}

void GameApplicationContext::ScheduleLocalNotifications() {
    // Without a user id nothing is planned and the flag stays false, so a later quit tries again.
    if (m_notificationsScheduled || UserIdHelper::Instance().UserId() == 0) return;
    m_notificationsScheduled = true;
    PlanComeBack();
    PlanLives();
    ShellLinks::Meta().PlanEventNotifications();
}

void GameApplicationContext::PlanComeBack() {
    const double day = WholeHourWindow(kDay);
    LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Create 24 hour local notification: {0}", LocalMomentText(day));
    Create(ComeBackAfterDay, day, std::nullopt, "Not24Hour");
}

void GameApplicationContext::PlanLives() {
    LifeStatusHelper& lives = LifeStatusHelper::Instance();
    const int32_t unlimited = lives.GetUnlimitedLifeTime();
    // Reminders about full lives and the first life back make no sense while unlimited lives run,
    // so both are left out.
    if (unlimited <= 0) {
        const int32_t untilFull = lives.GetLifeFullRemainingSeconds();
        if (untilFull > 0) {
            // This reminder is moved out of the night, while the one for the first life below is
            // skipped when the life returns at night.
            const double delay = CheckAndPostponeNightByDelay(untilFull);
            LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Create Full Life Notification: {0}",
                              LocalMomentText(delay));
            Create(LivesFull, delay, std::nullopt, "NotLivesFull");
        }
        const LifeData life = lives.CurrentLifeData();
        if (life.LivesCount > 0) {
            LogManager::Debug(LogTags::APP_FOCUS,
                              "GameApplicationContext > Skipping first life recovered message since there are lives. "
                              "Unlimited:{0} Number:{1}",
                              unlimited, life.LivesCount);
        } else if (life.TimeLeft > 0 && InDayWindow(life.TimeLeft)) {
            // The extra five seconds put the message just after the life is due back, not at the
            // same moment.
            const double delay = life.TimeLeft + 5.0;
            LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Create first level notification: {0}",
                              LocalMomentText(delay));
            Create(FirstLifeBack, delay, std::nullopt, "NotFirstLive");
        }
    }
    // Planned whatever the state of the lives, seven days ahead or up to nine hours later to leave
    // the night.
    const double week = WholeHourWindow(7 * kDay);
    LogManager::Debug(LogTags::APP_FOCUS, "GameApplicationContext > Create one week notification notification: {0}",
                      LocalMomentText(week));
    Create(ComeBackAfterWeek, week, std::nullopt, "NotAfterWeek");
    // 3660 s is 61 minutes, the smallest value that leaves a full minute before the message: 61 *
    // 60 - 3600 = 60 s.
    if (unlimited >= 3660) {
        // Drops the odd seconds: 7250 s becomes 120 minutes and a delay of 3600 s.
        const int32_t minutes = unlimited / 60;
        // The tested moment equals the delay below. A night hit is skipped, not moved, because a
        // moved message would no longer come an hour before the end.
        if (InDayWindow((minutes - 60) * 60.0)) {
            const double delay = minutes * 60.0 - kHour;
            LogManager::Debug(LogTags::APP_FOCUS,
                              "GameApplicationContext > Create 1h left for unlimited lives notification: {0}",
                              LocalMomentText(delay));
            Create(UnlimitedLivesEnding, delay, std::nullopt, "NotUnlimitedLivesAnHourLeft");
        }
    }
}

}  // namespace tamrik
