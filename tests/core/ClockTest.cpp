/*
 * Checks the game's clock code, from plain calendar arithmetic up to the stored pair of server and
 * device times that shows when a clock was set back. The ClockTest cases set and move a manual
 * wall clock and read the results from a property table owned by the fixture, from the log and
 * from counting fakes. A server reply enters through UpdateServerTimeAndResetEarnedLifeCount,
 * which gives Now() an online part beside the device's offline part. RecordTime then judges the
 * current pair against the stored one: a consistent pair replaces it, an inconsistent one ends
 * unlimited life. Without a server reply Now() has no online part, so most storing tests send one
 * first.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Constants.h"
#include "core/DateTime.h"
#include "core/DateTimeExtensions.h"
#include "core/DoubleDate.h"
#include "core/CoreLinks.h"
#include "core/SondryDateTime.h"
#include "core/TimeCheatHelper.h"
#include "engine/WallClock.h"
#include "support/EngineTest.h"

namespace {

using namespace tamrik;
using core_test::Logged;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc); }

void SetDeviceClock(DateTime utc) {
    // A tick is 100 ns and the manual clock takes microseconds since the Unix epoch, hence the
    // division by 10: one second is 10,000,000 ticks and 1,000,000 microseconds.
    engine::WallClock::SetManual((utc.Ticks() - DateTime::UnixEpochTicks) / 10);
}

TEST(DateTimeTest, CalendarFieldsAndLimits) {
    DateTime d(2016, 1, 4, 8, 0, 0);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Monday);
    // 2024 is a leap year: 31 days of January plus 29 make 60.
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfYear(), 60);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    // The maximum is the very last tick of the year 9999, so adding a single tick must throw
    // instead of wrapping round.
    EXPECT_EQ(max.ToString("HH:mm:ss.fffffff"), "23:59:59.9999999");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(max.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2027, 1, 1));
    EXPECT_EQ((DateTime(2026, 1, 2) - DateTime(2026, 1, 1)).TotalHours(), 24.0);
}

TEST(DateTimeTest, InvariantTextsAndParsing) {
    DateTime d(2026, 3, 5, 17, 4, 9, 250, DateTimeKind::Utc);
    EXPECT_EQ(d.ToString(), "03/05/2026 17:04:09");
    EXPECT_EQ(d.ToString("dd-MM-yyyy | HH:mm:ss.fff"), "05-03-2026 | 17:04:09.250");
    EXPECT_EQ(d.ToString("yyyy-MM-dd-HH"), "2026-03-05-17");
    // Single letters drop the leading zero, so 17:04 becomes 5:04 PM. Quoted text is copied
    // without its quotes, and K prints Z for a UTC date.
    EXPECT_EQ(d.ToString("ddd d MMM yy h:mm tt 'at' K"), "Thu 5 Mar 26 5:04 PM at Z");
    const std::pair<const char*, DateTime> good[] = {
        {"2026-03-05T17:04:09Z", DateTime(2026, 3, 5, 17, 4, 9)},
        {"2026-03-05 17:04:09.25", DateTime(2026, 3, 5, 17, 4, 9, 250)},
        {"2026-03-05", DateTime(2026, 3, 5)},
        {"03/05/2026 17:04:09", DateTime(2026, 3, 5, 17, 4, 9)},
        {"2026-03-05T17:04", DateTime(2026, 3, 5, 17, 4, 0)},
    };
    // The expected dates are built without a kind, while a text ending in Z parses as UTC, so
    // equality here goes by the time alone. The kind is checked separately below.
    for (auto& [text, want] : good) {
        DateTime got;
        ASSERT_TRUE(DateTime::TryParse(text, got)) << text;
        EXPECT_EQ(got, want) << text;
    }
    EXPECT_EQ(DateTime::Parse("2026-03-05T17:04:09Z").Kind(), DateTimeKind::Utc);
    // Each text fails for its own reason: nothing to read, a month 13, a day February lacks, no
    // date at all, a wrong separator, an hour past 23. TryParse answers false to these, whereas
    // Parse throws.
    for (const char* bad : {"", "2026-13-01", "2026-02-30", "yesterday", "2026-03-05X10:00", "2026-03-05T25:00:00"}) {
        DateTime got;
        EXPECT_FALSE(DateTime::TryParse(bad, got)) << bad;
    }
    EXPECT_THROW(DateTime::Parse("soon"), std::invalid_argument);
    DateTime exact;
    EXPECT_TRUE(DateTime::TryParseExact("05-03-2026", "dd-MM-yyyy", exact));
    EXPECT_EQ(exact, DateTime(2026, 3, 5));
    // "dd" demands two digits, so a bare 5 is refused where 05 was accepted.
    EXPECT_FALSE(DateTime::TryParseExact("5-03-2026", "dd-MM-yyyy", exact));
}

class ClockTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The reset put the plain in-memory table back: the test's own answers from here on.
        CoreLinks::SetProperties(&props.table);
        // Makes local time equal to UTC whatever zone the machine is in; tests that need an offset
        // set their own afterwards.
        engine::WallClock::SetManualLocalOffset(0);
    }
    core_test::ScopedPropertyTable props;
};

TEST_F(ClockTest, LocalTimeFollowsTheDeviceOffset) {
    SetDeviceClock(Utc(2026, 1, 5, 23, 30));
    // One hour is enough to carry 23:30 over midnight, so the date has to change along with the
    // hour.
    engine::WallClock::SetManualLocalOffset(3600);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 1, 6, 0, 30));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UtcNow().ToLocalTime(), DateTime(2026, 1, 6, 0, 30));
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime(2026, 1, 5, 23, 30));
}

TEST(DoubleDateTest, TextForm) {
    // In the text form the online seconds come first and the offline seconds second, and an online
    // 0 means there is no server time. 86400 s is one day, hence 2 January 1970.
    DoubleDate d("0 86400");
    EXPECT_FALSE(d.IsOnlineDateSet());
    EXPECT_EQ(d.OfflineDate, DateTime(1970, 1, 2));
    EXPECT_EQ(d.AsString(), "0 86400");
    DoubleDate both("1700000000 1700000100");
    EXPECT_EQ(both.AsString(), "1700000000 1700000100");
    EXPECT_EQ(both.EffectiveDate(), both.OnlineDate);
    // 1700000100 - 1700000000: the distance between the two parts in seconds.
    EXPECT_FLOAT_EQ(both.Diff(), 100.0f);
    DoubleDate junk("-5 abc");  // a side that does not read counts as 0; online only above 0
    EXPECT_FALSE(junk.IsOnlineDateSet());
    EXPECT_EQ(junk.OfflineDate, DateTime(1970, 1, 1));
    EXPECT_TRUE(DoubleDate("").IsNotSet());
    // An empty text means "not set", but a text without the space between two numbers is an error
    // and throws.
    EXPECT_THROW(DoubleDate("12345"), std::invalid_argument);
    // rfind with position 0 matches only at the start, so this is a prefix test that leaves the
    // difference itself open. An unset online part prints as the minimum date.
    EXPECT_EQ(DoubleDate(Utc(2026, 1, 5)).ToString().rfind("Online: 01/01/0001 00:00:00, Offline: 01/05/2026 00:00:00 with Diff: ", 0), 0u);
}

TEST(DoubleDateTest, UnixSecondsRoundHalvesToEven) {
    // Ten million ticks make a second, so these are 0.5, 1.5, 2.5 and so on. An exact half goes to
    // the even neighbour (1.5 and 2.5 both give 2), and a single tick more tips 2.5 over to 3.
    const std::pair<int64_t, int64_t> cases[] = {  // ticks after the epoch -> seconds
        {5000000, 0}, {15000000, 2}, {25000000, 2}, {25000001, 3}, {-5000000, 0}, {-15000000, -2}, {4999999, 0}};
    for (auto [ticks, seconds] : cases)
        EXPECT_EQ(DoubleDate::ToUnixTime(DateTime(DateTime::UnixEpochTicks + ticks)), seconds) << ticks;
    EXPECT_EQ(DoubleDate::FromUnixTimeInSeconds(86400), Utc(1970, 1, 2));
}

TEST(DoubleDateTest, ConsistencyRules) {
    // Built from dates, a DoubleDate takes the offline part first and the optional online part
    // second, the reverse of its text form. Mixing up the two orders would swap device and server
    // time in every case below.
    const DateTime t0 = Utc(2026, 1, 5, 10);
    struct Case {
        const char* what;
        DoubleDate before, after;
        bool consistent;
    };
    // The rows sit on both sides of each limit. The device may fall back by less than 30 s, the
    // server by up to and including 120 s. The gap between the two parts may change too: by 899 s
    // (100 to 999) it passes, by 1000 s (100 to 1100) it fails. Without an online part before,
    // nine days between device and server pass, as there is no earlier server time or gap to
    // compare with.
    const Case cases[] = {
        {"device back 29 s", DoubleDate(t0), DoubleDate(t0.AddSeconds(-29)), true},
        {"device back 30 s", DoubleDate(t0), DoubleDate(t0.AddSeconds(-30)), false},
        {"device back 30 s with server", DoubleDate(t0, t0), DoubleDate(t0.AddSeconds(-30), t0.AddSeconds(60)), false},
        {"server back 120 s", DoubleDate(t0, t0), DoubleDate(t0.AddSeconds(10), t0.AddSeconds(-120)), true},
        {"server back 121 s", DoubleDate(t0, t0), DoubleDate(t0.AddSeconds(10), t0.AddSeconds(-121)), false},
        {"gap 100 s to 999 s", DoubleDate(t0, t0.AddSeconds(100)), DoubleDate(t0.AddSeconds(1), t0.AddSeconds(1000)), true},
        {"gap 100 s to 1000 s", DoubleDate(t0, t0.AddSeconds(100)), DoubleDate(t0.AddSeconds(1), t0.AddSeconds(1101)), false},
        {"no server before", DoubleDate(t0), DoubleDate(t0.AddSeconds(5), t0.AddDays(9)), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.before.CompareWithDiff(c.after), c.consistent) << c.what;

    // With online parts on both sides only those decide: the device's 1000 s backwards does not
    // matter. The limit is strict here, so 120 s back already fails, while CompareWithDiff still
    // accepts it. Pairs with offline parts alone use the 30 s limit.
    EXPECT_TRUE(DoubleDate(t0, t0).SmallerThan(DoubleDate(t0.AddSeconds(-1000), t0.AddSeconds(-119))));
    EXPECT_FALSE(DoubleDate(t0, t0).SmallerThan(DoubleDate(t0, t0.AddSeconds(-120))));
    EXPECT_TRUE(DoubleDate(t0).SmallerThan(DoubleDate(t0.AddSeconds(-29))));
    EXPECT_FALSE(DoubleDate(t0).SmallerThan(DoubleDate(t0.AddSeconds(-30))));
    DoubleDate a(t0, t0.AddSeconds(50)), b(t0.AddSeconds(5), t0.AddSeconds(70));
    // 70 - 50 = 20 from the online parts. If one side has no online part, as on the next line, the
    // offline parts are subtracted instead: 5 - 0 = 5.
    EXPECT_EQ((b - a).TotalSeconds(), 20.0);            // online parts
    EXPECT_EQ((DoubleDate(t0.AddSeconds(5)) - a).TotalSeconds(), 5.0);  // offline parts
    // Both parts move by the same minute, so the gap between them stays at 50 s.
    a.AddTime(TimeSpan::FromMinutes(1));
    EXPECT_EQ(a.OnlineDate, t0.AddSeconds(110));
    EXPECT_EQ(a.OfflineDate, t0.AddSeconds(60));
    DoubleDate offlineOnly(t0);
    // An unset online part stands at the minimum date, and a date below that throws, so the
    // subtraction must leave it alone.
    offlineOnly.SubstractTime(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(offlineOnly.IsOnlineDateSet());
}

TEST_F(ClockTest, NowRunsFromTheLastServerTime) {
    SetDeviceClock(Utc(2026, 1, 5, 10));
    DoubleDate offline = SondryDateTime::Now();
    EXPECT_FALSE(offline.IsOnlineDateSet());
    EXPECT_EQ(offline.OfflineDate, Utc(2026, 1, 5, 10));

    const DateTime server = Utc(2026, 1, 5, 9, 0, 0);
    // Server times arrive in milliseconds, and 10000 ticks make one. The server is an hour behind
    // the device on purpose, so the two parts cannot be confused.
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount((server.Ticks() - DateTime::UnixEpochTicks) / 10000, std::nullopt);
    EXPECT_TRUE(SondryDateTime::IsSet());
    engine::WallClock::Advance(10'000'000);  // 10 s
    EXPECT_EQ(SondryDateTime::Now().OnlineDate, server.AddSeconds(10));
    // The device clock moved back an hour: the online part never runs backwards.
    SetDeviceClock(Utc(2026, 1, 5, 9));
    // The reply came when the device showed 10:00. With the device now at 9:00 the elapsed time
    // would be minus one hour; it counts as zero, so the online part is the reply's own 9:00 and
    // not 8:00. The offline part simply follows the device.
    DoubleDate now = SondryDateTime::Now();
    EXPECT_EQ(now.OnlineDate, server);
    EXPECT_EQ(now.OfflineDate, Utc(2026, 1, 5, 9));
    SondryDateTime::GoOffline();
    EXPECT_FALSE(SondryDateTime::Now().IsOnlineDateSet());
    EXPECT_FALSE(SondryDateTime::IsSet());
}

TEST_F(ClockTest, ServerWeekCountsFromTheWeekStart) {
    EXPECT_EQ(Constants::WeekStartDate, DateTime(2016, 1, 4, 8, 0, 0));
    // One second short of seven days after the start, so still week 0; the next second begins week
    // 1.
    SetDeviceClock(Utc(2016, 1, 11, 7, 59, 59));
    EXPECT_EQ(SondryDateTime::GetServerWeek(), 0);
    SetDeviceClock(Utc(2016, 1, 11, 8, 0, 0));
    EXPECT_EQ(SondryDateTime::GetServerWeek(), 1);
    SetDeviceClock(Utc(2016, 1, 4, 7, 0, 0));
    // An hour before the start is a small negative fraction of a week, which truncation turns into
    // 0; rounding down would give -1.
    EXPECT_EQ(SondryDateTime::GetServerWeek(), 0);  // truncated toward zero
    engine::WallClock::SetManualLocalOffset(7200);
    // The argument is read as local time: 10:00 at two hours ahead is 08:00 UTC, exactly 21 days
    // after the start. One second earlier is still week 2.
    EXPECT_EQ(SondryDateTime::GetServerWeekTest(DateTime(2016, 1, 25, 10, 0, 0)), 3);  // 08:00 UTC
    EXPECT_EQ(SondryDateTime::GetServerWeekTest(DateTime(2016, 1, 25, 9, 59, 59)), 2);
}

// Stands in for the game's lives and counts the two resets apart, since a server reply ends in one
// and a clock set back in the other.
struct CountingLives : ILifeStatusResets {
    int unlimitedResets = 0;
    int earnedResets = 0;
    void ResetUnlimitedLife() override { ++unlimitedResets; }
    void ResetEarnedLifeCount() override { ++earnedResets; }
};

int64_t MillisOf(DateTime d) { return (d.Ticks() - DateTime::UnixEpochTicks) / 10000; }

TEST_F(ClockTest, ServerTimeIsStoredAndEarnedLivesReset) {
    CountingLives lives;
    CoreLinks::SetLives(&lives);
    SetDeviceClock(Utc(2026, 1, 5, 10));
    // The extra 999 ms must be cut off: the stored value is in whole seconds, and rounding would
    // make it one too many.
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(MillisOf(Utc(2026, 1, 5, 10)) + 999, std::nullopt);
    EXPECT_EQ(props.table.FindValueByKey("ServerPingTime"), std::to_string(MillisOf(Utc(2026, 1, 5, 10)) / 1000));
    EXPECT_EQ(SondryDateTime::RecordedServerTime(), MillisOf(Utc(2026, 1, 5, 10)) / 1000);
    EXPECT_EQ(lives.earnedResets, 1);
    EXPECT_TRUE(Logged(dataDir(), "Log | SondryDateTime:Time from server is updated as:01/05/2026 10:00:00"));
    // A reply with a time outside the date range changes nothing.
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(INT64_MAX, std::nullopt);
    EXPECT_EQ(lives.earnedResets, 1);
    EXPECT_TRUE(Logged(dataDir(), "Error | SondryDateTime:Server time"));
    // A stored value that is not a number and a missing one both read as 0, so callers cannot tell
    // them apart.
    props.table.UpdateOrCreateValueByKey("ServerPingTime", "garbage");
    EXPECT_EQ(SondryDateTime::RecordedServerTime(), 0);
    props.table.RemoveKey("ServerPingTime");
    EXPECT_EQ(SondryDateTime::RecordedServerTime(), 0);
}

TEST_F(ClockTest, PreviousTimeIsKeptWhileTimeRunsConsistently) {
    CountingLives lives;
    CoreLinks::SetLives(&lives);
    const DateTime t0 = Utc(2026, 1, 5, 10);
    SetDeviceClock(t0);
    // Offline, with nothing stored and no server text: nothing can be stored yet.
    SondryDateTime::RecordTime(std::nullopt);
    EXPECT_FALSE(props.table.FindValueByKey("key_chc"));
    // First server time: the server's previous time is empty, so now is stored.
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(MillisOf(t0), std::string(""));
    EXPECT_EQ(props.table.FindValueByKey("key_chc"), SondryDateTime::Now().AsString());
    // Ten minutes later, consistent: the stored pair moves on.
    engine::WallClock::Advance(600'000'000);
    SondryDateTime::RecordTime(std::nullopt);
    EXPECT_EQ(props.table.FindValueByKey("key_chc"), SondryDateTime::Now().AsString());
    EXPECT_TRUE(Logged(dataDir(), "SondryDateTime:Previous stored time was Online: 01/05/2026 10:00:00"));
    EXPECT_EQ(lives.unlimitedResets, 0);
    // The device clock goes back a minute: unlimited life ends, the stored pair stays.
    const auto stored = props.table.FindValueByKey("key_chc");
    // Minus 60,000,000 microseconds is one minute back, beyond the 30 s a device may lose, so the
    // new pair is inconsistent with the stored one.
    engine::WallClock::Advance(-60'000'000);
    SondryDateTime::RecordTime(std::nullopt);
    EXPECT_EQ(lives.unlimitedResets, 1);
    // Keeping the old pair matters: had the earlier time replaced it, the next comparison would
    // find nothing wrong with the clock.
    EXPECT_EQ(props.table.FindValueByKey("key_chc"), stored);
}

TEST_F(ClockTest, ServerPreviousTimeFillsAnEmptyStore) {
    CountingLives lives;
    CoreLinks::SetLives(&lives);
    const DateTime t0 = Utc(2026, 1, 5, 10);
    SetDeviceClock(t0);
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(MillisOf(t0), std::nullopt);
    // Empties the store again whatever the update above wrote, because the server's text is used
    // only when the client has no time of its own.
    props.table.RemoveKey("key_chc");
    // The server's pair from an hour ago, in a text with more after the second number.
    const int64_t hourAgo = MillisOf(t0) / 1000 - 3600;
    SondryDateTime::RecordTime(std::to_string(hourAgo) + " " + std::to_string(hourAgo));
    EXPECT_TRUE(Logged(dataDir(), "No previous time in client, use from server."));
    // The server's pair serves just for the comparison here; as it is consistent, the current time
    // is stored and not the pair itself.
    EXPECT_EQ(props.table.FindValueByKey("key_chc"), SondryDateTime::Now().AsString());
    EXPECT_EQ(lives.unlimitedResets, 0);
    // The server's pair says the device clock stood two hours later: the clock went back.
    props.table.RemoveKey("key_chc");
    const int64_t later = MillisOf(t0) / 1000 + 7200;
    SondryDateTime::RecordTime(std::to_string(later) + " " + std::to_string(later));
    EXPECT_EQ(lives.unlimitedResets, 1);
    // With an inconsistent pair it is the server's own later time that gets stored, so the clock
    // goes on being measured against it.
    EXPECT_EQ(props.table.FindValueByKey("key_chc"), std::to_string(later) + " " + std::to_string(later));
    // Whatever else a server text holds, only the pair it reads as is stored.
    props.table.RemoveKey("key_chc");
    SondryDateTime::RecordTime(std::to_string(hourAgo) + " x'); DROP TABLE simple_properties; --");
    // The second part does not read as a number and becomes 0. That leaves a gap of over 1.7
    // billion seconds between the two parts against none now, so the pair is inconsistent and is
    // itself stored, written anew from its two numbers.
    EXPECT_EQ(props.table.FindValueByKey("key_chc"), std::to_string(hourAgo) + " 0");
}

TEST_F(ClockTest, UnreadableTimesAreLoggedAndReplaced) {
    const DateTime t0 = Utc(2026, 1, 5, 10);
    SetDeviceClock(t0);
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(MillisOf(t0), std::nullopt);
    props.table.RemoveKey("key_chc");
    // Without a space the text cannot be read as a pair. It is treated like no previous time: a
    // warning is logged and the current time stored. A damaged value in the client's own store
    // ends the same way, but is logged as an error.
    SondryDateTime::RecordTime(std::string("no-space"));
    EXPECT_TRUE(Logged(dataDir(), "Warning | SondryDateTime:Server previous time no-space cannot be read"));
    EXPECT_EQ(props.table.FindValueByKey("key_chc"), SondryDateTime::Now().AsString());
    props.table.UpdateOrCreateValueByKey("key_chc", "damaged");
    SondryDateTime::RecordTime(std::nullopt);
    EXPECT_TRUE(Logged(dataDir(), "Error | SondryDateTime:Stored previous time damaged cannot be read"));
    EXPECT_EQ(props.table.FindValueByKey("key_chc"), SondryDateTime::Now().AsString());
}

TEST_F(ClockTest, ResetTimeStoresOrForgets) {
    const DateTime t0 = Utc(2026, 1, 5, 10);
    SetDeviceClock(t0);
    props.table.UpdateOrCreateValueByKey("key_chc", "1 2");
    // Offline there is no server time worth keeping, so a reset removes the key. After a server
    // reply the same call stores the current pair instead.
    SondryDateTime::ResetTime();
    EXPECT_FALSE(props.table.FindValueByKey("key_chc"));
    EXPECT_TRUE(Logged(dataDir(), "Resetting previous time since online date is not available."));
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(MillisOf(t0), std::nullopt);
    SondryDateTime::ResetTime();
    EXPECT_EQ(props.table.FindValueByKey("key_chc"), SondryDateTime::Now().AsString());
    EXPECT_TRUE(Logged(dataDir(), "Previous time is set:Online: 01/05/2026 10:00:00"));
}

TEST_F(ClockTest, DateTimeExtensions) {
    EXPECT_EQ(DateTimeExtensions::FormatTimeLeft(65, ":"), "01:05");
    // Minutes are not folded into hours: 3725 = 62 * 60 + 5. Both numbers are padded to two
    // digits.
    EXPECT_EQ(DateTimeExtensions::FormatTimeLeft(3725, ":"), "62:05");
    EXPECT_EQ(DateTimeExtensions::FormatTimeLeft(9, " "), "00 09");
    // This is 1.5 s before the epoch. Truncation gives -1 here, whereas DoubleDate::ToUnixTime
    // rounds the same moment to -2, so the two conversions are not interchangeable.
    EXPECT_EQ(DateTimeExtensions::TotalSeconds(DateTime(DateTime::UnixEpochTicks - 15000000)), -1);  // toward zero
    EXPECT_EQ(DateTimeExtensions::FromUnixTimeMiliseconds(1500), Utc(1970, 1, 1, 0, 0, 1).AddMilliseconds(500));
    SetDeviceClock(Utc(2026, 1, 5, 10));
    EXPECT_EQ(DateTimeExtensions::NowInTotalSeconds(), 1767607200);
}

// Keeps the custom events in the order they were sent and drops log lines and exceptions, which
// these checks do not look at.
struct RecordingCrashReport : ICrashReportHelper {
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    void Log(const std::string&) override {}
    void RecordCustomException(const std::string&, const std::string&, const std::string&) override {}
    void SendCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        events.emplace_back(name, params);
    }
};

TEST_F(ClockTest, TimeCheatHelperReportsUnexpectedFocusChanges) {
    RecordingCrashReport report;
    TimeCheatHelper early(&report);
    early.OnApplicationFocus(false);  // a loss before any gain
    ASSERT_EQ(report.events.size(), 1u);
    EXPECT_EQ(report.events[0].first, "Time Cheat Focus Error");
    EXPECT_EQ(report.events[0].second.at("Focus"), "False");

    report.events.clear();
    // Lets two seconds pass before the first focus, so that the recorded time can be told from a
    // field left at 0.
    host().AdvanceSeconds(2);
    TimeCheatHelper helper(&report);
    helper.OnApplicationFocus(true);
    EXPECT_TRUE(helper.focusedOnce());
    EXPECT_NEAR(helper.firstFocusTime(), 2.0f, 0.05f);
    // After the first gain a loss is expected and goes unreported, but the gain that follows it is
    // reported with Focus "True".
    helper.OnApplicationFocus(false);
    EXPECT_TRUE(report.events.empty());
    helper.OnApplicationFocus(true);
    ASSERT_EQ(report.events.size(), 1u);
    EXPECT_EQ(report.events[0].second.at("Focus"), "True");
    TimeCheatHelper silent;
    silent.OnApplicationFocus(false);  // no reporter: nothing happens
}

}  // namespace
