// Time texts of the dialogs and panels: nine label sets over two layouts, each for a count of
// seconds or for a date (its day of the month, hour, minute and second), and a localized one.
#pragma once

#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/TimeSpan.h"

namespace tamrik {

class WUtil {
public:
    // days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60, seconds = s % 60.
    static TimeSpan SecondsToTimeSpan(int seconds);

    // Numbers without leading zeros, each followed by its label. The short form shows the two
    // largest units (a ":" label counting as empty at the end); the full form every unit from
    // the largest one present. Fewer than four labels are filled up with empty ones.
    static std::string FormatTimeSpan(TimeSpan span, const std::vector<std::string>& labels, bool shortForm);
    // As FormatTimeSpan, but the full form leaves out the seconds when there are days or
    // hours, joins minutes and seconds with ":", and shows bare seconds without a label.
    static std::string FormatTimeSpanCompact(TimeSpan span, const std::vector<std::string>& labels, bool shortForm);

    static std::string FormatTime1(int seconds, bool shortForm);   // d h m s
    static std::string FormatTime1(DateTime date, bool shortForm);
    static std::string FormatTime2(int seconds, bool shortForm);   // D H M S
    static std::string FormatTime2(DateTime date, bool shortForm);
    static std::string FormatTime3(int seconds, bool shortForm);   // 1:2:5
    static std::string FormatTime3(DateTime date, bool shortForm);
    static std::string FormatTime4(int seconds, bool shortForm);   // Days Hours Minutes Seconds
    static std::string FormatTime4(DateTime date, bool shortForm);
    static std::string FormatTime5(int seconds, bool shortForm);   // Days Hours Mins Secs
    static std::string FormatTime5(DateTime date, bool shortForm);
    static std::string FormatTime6(int seconds, bool shortForm);   // "Days " "Hours " "Mins " "Secs "
    static std::string FormatTime6(DateTime date, bool shortForm);
    static std::string FormatTime7(int seconds, bool shortForm);   // "Days " "Hours " "Minutes " "Seconds "
    static std::string FormatTime7(DateTime date, bool shortForm);
    static std::string FormatTime8(int seconds, bool shortForm);   // "D " "H " "M " "S"
    static std::string FormatTime8(DateTime date, bool shortForm);
    static std::string FormatTime9(int seconds, bool shortForm);   // compact: 1d:1h:1m
    static std::string FormatTime9(DateTime date, bool shortForm);

    // The localized labels "days", "hours", "minutes" and "seconds" with two-digit parts:
    // "1d 05h:07m", "5h:07m:09s", "7m:09s", "9s" in English.
    static std::string GetFormatedTime(TimeSpan span);
    // "0" before n when n < 10.
    static std::string GetTimeWithStartingZeroIfLessThan10(int n);

    // The device and the platform, as the phone build answers (core/device/WUtilDevice.cpp).
    static bool IsAndroid();
    static bool IsIOS();
    static bool IsAmazonStore();
    static std::string GetPlayingPlatform();
    static bool IsEditor();
    static bool IsFBPlatform();
    static bool IsWebGLPlatform();
    static bool IsWebGLplatform();
    // The screen's long side over its short side (1 or more).
    static float GetAspectRatio();
    static float GetActualWidth();
    static float GetActualHeight();
    static bool IsWideScreen();
    static bool IsTablet();
    static bool CheckInternetConnectivity();
    static std::string GetDeviceID();
    // Frame rate, screen sleep and the device class reported to analytics, once at start-up.
    static void SetFramRate();
    static void FrameRateUIPause() {}
    static void FrameRateUIResume() {}
    static void FrameRateUIRun() {}
};

}  // namespace tamrik
