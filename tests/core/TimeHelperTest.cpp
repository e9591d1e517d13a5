/*
 * Checks the time helpers: duration texts, day names, minute steps, Unix conversions, the server
 * clock and the one-time start of the clock task. The fixture loads the language after the engine
 * is up, because the worded durations come from localized strings. Where the current time matters,
 * the test sets the wall clock by hand or advances the host, and it puts back the local offset and
 * removes the listener it added.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/TaskManager.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "support/EngineTest.h"

namespace {

using namespace tamrik;

class TimeHelperTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WLocalization::InitLanguage();
    }
};

TEST_F(TimeHelperTest, PrettyTimes) {
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(3, 4, 5), false), "03:04:05");
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(3, 4, 5), true), "Time left: 03:04:05");
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(0, 0, 0, 9), false), "00:00:09");
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(1, 2, 0, 0), false), "2 days");  // 1 day 2 hours shows 2
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(1, 2, 0, 0), true), "2 days left");
    // Days are folded into the hours here: 24 + 2 = 26.
    EXPECT_EQ(TimeHelper::GetPrettyTimeOnlyDigits(TimeSpan(1, 2, 3, 4)), "26:03:04");
    EXPECT_EQ(TimeHelper::GetPrettyTimeOnlyDigits(TimeSpan(0, 0, 0, 0)), "00:00:00");
}

TEST_F(TimeHelperTest, TextThatDoesNotFitIsLoggedAndTheValueShown) {
    // The text asks for placeholder {1}, but a duration supplies only one value, {0}. The
    // formatting failure must not escape; the bare time is returned instead.
    engine::Resources::SetOverride("Languages/EN/strings", std::string(R"(<r><string name="TimeLeft">{1} left</string></r>)"));
    // SetUp has already loaded the language, so it must be loaded again for the override to count.
    WLocalization::InitLanguage();
    EXPECT_EQ(TimeHelper::GetPrettyTime(TimeSpan(0, 1, 0), true), "00:01:00");
    EXPECT_TRUE(core_test::Logged(dataDir(), "Error | TIME:Text TimeLeft does not fit its value"));
}

TEST_F(TimeHelperTest, DayNamesAndMinuteSteps) {
    EXPECT_EQ(TimeHelper::GetDayEnum("Sunday"), DayOfWeek::Sunday);
    EXPECT_EQ(TimeHelper::GetDayEnum("saturday"), DayOfWeek::Saturday);
    EXPECT_EQ(TimeHelper::GetDayEnum("FRIDAY"), DayOfWeek::Friday);
    // Matching ignores case, and an unknown name falls back to Monday rather than failing.
    EXPECT_EQ(TimeHelper::GetDayEnum("someday"), DayOfWeek::Monday);
    // Seconds are cleared while milliseconds are kept, as the next case shows. A time already on a
    // step moves to the following one, so the result is always later in these cases.
    EXPECT_EQ(TimeHelper::GetNextNthMinute(DateTime(2026, 1, 5, 10, 7, 30), 5), DateTime(2026, 1, 5, 10, 10, 0));
    EXPECT_EQ(TimeHelper::GetNextNthMinute(DateTime(2026, 1, 5, 10, 55, 0, 250), 15), DateTime(2026, 1, 5, 11, 0, 0, 250));
    EXPECT_EQ(TimeHelper::GetNextNthMinute(DateTime(2026, 1, 5, 10, 10, 0), 5), DateTime(2026, 1, 5, 10, 15, 0));
    EXPECT_EQ(TimeHelper::GetNextDay(DateTime(2026, 12, 31, 18, 0, 0)), DateTime(2027, 1, 1));
}

TEST_F(TimeHelperTest, UnixConversions) {
    // The manual clock counts microseconds. The extra 900000 checks that the fraction is cut off
    // and not rounded up.
    engine::WallClock::SetManual(1767607200LL * 1000000 + 900000);  // 2026-01-05 10:00:00.9 UTC
    EXPECT_EQ(TimeHelper::UnixTimeUtcNow(), 1767607200);
    EXPECT_EQ(TimeHelper::ToTimeStamp(DateTime(2026, 1, 5, 10, 0, 0, 0, DateTimeKind::Local)), 1767607200);
    // This is half a second before the epoch, -0.5; rounding down would give -1.
    EXPECT_EQ(TimeHelper::AsTimeStamp(DateTime(1969, 12, 31, 23, 59, 59, 500)), 0);  // toward zero
    EXPECT_EQ(TimeHelper::FromTimestamp(86400.5), DateTime(1970, 1, 2, 0, 0, 0, 500));
    EXPECT_EQ(TimeHelper::AsDateTime(-1), DateTime(1969, 12, 31, 23, 59, 59));
}

TEST_F(TimeHelperTest, ServerClockRunsOnRealTime) {
    int received = 0;
    auto token = TimeHelper::ServerTimeReceived.Add([&] { ++received; });
    // 1000 seconds are 16 minutes and 40 seconds, the time expected below.
    TimeHelper::SetServerTime(1000);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(TimeHelper::GetServerTimeUTC(), DateTime(1970, 1, 1, 0, 16, 40));
    host().AdvanceSeconds(5.0);
    const double ran = (TimeHelper::GetServerTimeUTC() - DateTime(1970, 1, 1, 0, 16, 40)).TotalSeconds();
    EXPECT_NEAR(ran, 5.0, 0.02);
    engine::WallClock::SetManualLocalOffset(3600);
    // With one hour of offset, about 00:16:45 UTC becomes 01:16:45.
    EXPECT_EQ(TimeHelper::GetServerTimeLocal().Hour(), 1);
    engine::WallClock::SetManualLocalOffset(0);
    // The listener captures a local variable by reference and the event is static, so it must be
    // removed before the test returns.
    TimeHelper::ServerTimeReceived.Remove(token);
}

TEST_F(TimeHelperTest, InitStartsOneAppTask) {
    TimeHelper::Init();
    EXPECT_TRUE(TimeHelper::initialized());
    ASSERT_NE(TaskManager::zombieHost(), nullptr);
    // The count is taken after the first Init, so a second clock task would show as one more
    // routine.
    const size_t routines = engine::World::Get().runningRoutineCount();
    TimeHelper::Init();
    EXPECT_EQ(engine::World::Get().runningRoutineCount(), routines);
    host().AdvanceSeconds(3.0);
    EXPECT_EQ(engine::World::Get().runningRoutineCount(), routines) << "the clock task waits for ever";
}

}  // namespace
