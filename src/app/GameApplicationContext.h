// The local-notification planner on the persistent object "GameAppContext". Every focus gain
// cancels the planned notifications; every focus loss (and a quit with nothing planned)
// cancels them and plans up to nineteen kinds again: the come-back and lives reminders here,
// then those of the bonuses and the timed events, which the shell's meta link plans with the
// calls below. Each is kept out of the night (00:00 to 08:59 local time): moved into the
// 9 o'clock hour, or skipped, by kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace tamrik {

class GameApplicationContext : public engine::Component {
public:
    // Settings-store keys of the last planned reminders (a packed local date as decimal text).
    static constexpr const char* KeyLastFortuneWheelReminder = "last_reminder_fortune_wheel_data";
    static constexpr const char* KeyLastDailyBonusReminder = "last_reminder_daily_bonus_data";
    // The day window is 9:00 to 23:59 local time.
    static constexpr int kFirstDayHour = 9;

    // The notification ids, one per kind.
    enum Kind : int32_t {
        ComeBackAfterDay = 1,
        LivesFull = 2,
        FirstLifeBack = 3,
        ComeBackAfterWeek = 4,
        UnlimitedLivesEnding = 5,
        FortuneWheelReminder = 6,
        DailyBonusReminder = 7,
        Tournament1Day = 8,
        Tournament6Hours = 9,
        Crown1Day = 10,
        Crown6Hours = 11,
        League1Week = 12,
        League3Days = 13,
        League1Day = 14,
        League1Hour = 15,
        StarChest = 16,
        TreasureUnclaimed = 17,
        Treasure1Day = 18,
        TreasureEndingSoon = 19,
    };

    // The player's notification setting.
    static bool IsNotificationsEnabled();
    // The delay, or, when now + delay falls in the night, the delay moved on into the
    // 9 o'clock hour with the same minutes and seconds.
    static double CheckAndPostponeNightByDelay(double delaySeconds);
    // Whether now + delay falls in the night.
    static bool IsInQuietHours(double delaySeconds);
    // Plans one kind: the delay truncated to whole seconds, the title key (none: the game's
    // title) and the message key.
    static void Create(Kind id, double delaySeconds, const std::optional<std::string>& titleKey,
                       const std::string& messageKey);
    // Whether a reminder under the key may be planned today; it marks today when it may.
    static bool TakeReminderDay(const char* key);

    bool notificationsScheduled() const { return m_notificationsScheduled; }
    bool hasFocus() const { return m_hasFocus; }

protected:
    void Awake() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

private:
    void HandleFocusChange(bool focused);
    void CancelLocalNotifications(bool focused);
    void ReplanLocalNotifications();
    void ScheduleLocalNotifications();
    static std::optional<std::string> GetLocalizedText(const std::string& key);

    void PlanComeBack();
    void PlanLives();

    bool m_notificationsScheduled = false;
    bool m_hasFocus = false;
};

}  // namespace tamrik
