// Calendar-day detection over stored dates, on a clock the test sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveFixture.h"
#include "data/LoginRewardModels.h"
#include "data/TimerUtils.h"
#include "engine/core/Log.h"

namespace {

// Runs on a clock the tests set. That clock is shared by the whole program, so TearDown hands back
// an empty one; otherwise the last date set here would reach whatever test runs next.
class TimerUtilsTest : public SaveFixture {
protected:
    void TearDown() override {
        TimerUtils::SetClock({});
        SaveFixture::TearDown();
    }
    // One start of the menu at this local time: whether the daily gift and the in-day gift answered.
    int daily(int y, int m, int d, int h = 12, int mi = 0) {
        // Sets the time before asking, then counts the calls made by the time DailyGift returns; 0
        // means the day was not new.
        TimerUtils::SetLocalNow(y, m, d, h, mi);
        int calls = 0;
        TimerUtils::DailyGift("LoginReward", [&](const std::string& key) {
            EXPECT_EQ(key, "LoginReward");
            ++calls;
        });
        return calls;
    }
    bool available(int y, int m, int d, int h = 12) {
        TimerUtils::SetLocalNow(y, m, d, h);
        // Stays false unless the callback runs, so silence from GiftInDay counts as not available.
        bool open = false;
        TimerUtils::GiftInDay("FreeMeatReward", [&](const std::string&) { open = true; });
        return open;
    }
};

TEST_F(TimerUtilsTest, TheDailyGiftAdvancesOncePerCalendarDay) {
    struct Start {
        int y, m, d, h, mi;
        int calls;
        const char* what;
    };
    // The rows run in order on one store, and each depends on the date left by those before it.
    // The row set back to the 20th must not store its date: if it did, the 27th after it would
    // count as new and pay a second time.
    const Start starts[] = {
        {2026, 12, 24, 10, 0, 1, "the first start ever counts as a new day"},
        {2026, 12, 24, 18, 0, 0, "a second start on the same day"},
        {2026, 12, 24, 23, 59, 0, "just before midnight"},
        {2026, 12, 25, 0, 1, 1, "just after midnight"},
        {2026, 12, 27, 9, 0, 1, "a skipped day advances once, not twice"},
        {2026, 12, 20, 9, 0, 0, "a clock set back pays nothing"},
        {2026, 12, 27, 9, 30, 0, "the clock put right again: the stored day is still today"},
        {2027, 1, 3, 9, 0, 1, "a clock set forward a week counts one day"},
        {2027, 1, 3, 9, 5, 0, "and no more that day"},
    };
    for (const Start& s : starts) EXPECT_EQ(daily(s.y, s.m, s.d, s.h, s.mi), s.calls) << s.what;
    EXPECT_EQ(engine::Prefs::getString("LoginReward"), "Sunday, 03 January 2027");
}

TEST_F(TimerUtilsTest, TheInDayGiftOpensEachDayUntilItIsReceived) {
    EXPECT_TRUE(available(2026, 12, 24)) << "never taken";
    // Asking does not use the gift up; it stays open until SetGiftInDayReceived is called.
    EXPECT_TRUE(available(2026, 12, 24, 15)) << "not taken today";
    TimerUtils::SetGiftInDayReceived("FreeMeatReward");
    EXPECT_FALSE(available(2026, 12, 24, 16)) << "taken today";
    EXPECT_FALSE(available(2026, 12, 24, 23)) << "the shop reopened the same day";
    EXPECT_TRUE(available(2026, 12, 25, 0)) << "a new day";
    TimerUtils::SetGiftInDayReceived("FreeMeatReward");
    // The gift was taken on the 25th, so an earlier date is no new day, and returning to the 25th
    // finds it still taken.
    EXPECT_FALSE(available(2026, 12, 23)) << "a clock set back does not give it again";
    EXPECT_FALSE(available(2026, 12, 25, 20));
    EXPECT_TRUE(available(2026, 12, 26));
}

// A kill between the new date and what the day changes would lose the day: they are one commit.
TEST_F(TimerUtilsTest, ANewDayIsOneCommitWithWhatItChanges) {
    engine::KeyValueStore& prefs = *engine::Prefs::store();
    TimerUtils::SetLocalNow(2026, 12, 24, 9);
    // Stores a first date and marks the gift as taken, so that each later day has both a date to
    // replace and a flag to clear.
    TimerUtils::GiftInDay("FreeMeatReward", {});
    TimerUtils::SetGiftInDayReceived("FreeMeatReward");
    for (int day : {25, 26}) {
        TimerUtils::SetLocalNow(2026, 12, day, 9);
        int64_t before = prefs.commits();
        // The callback changes a different record, the login calendar, yet the counter may rise by
        // only one: the callback's write has to fall inside the commit that stores the date.
        TimerUtils::DailyGift("LoginReward", [](const std::string&) { LoginRewardModels::NextDay(); });
        EXPECT_EQ(prefs.commits(), before + 1) << "the date and the calendar's day, on the " << day;
        before = prefs.commits();
        TimerUtils::GiftInDay("FreeMeatReward", {});
        EXPECT_EQ(prefs.commits(), before + 1) << "the date and the cleared flag, on the " << day;
        EXPECT_EQ(engine::Prefs::getInt("FreeMeatReward_a"), 0);
        // Sets the flag again for the next round, where clearing it must once more share the
        // date's commit.
        TimerUtils::SetGiftInDayReceived("FreeMeatReward");
    }
    // One step for each of the two new days.
    EXPECT_EQ(LoginRewardModels::GetData().Day, 2);
}

TEST_F(TimerUtilsTest, AStoredDayThatCannotBeReadCountsAsANewDayWithOneErrorLine) {
    engine::Prefs::setString("LoginReward", "not a date");
    // Hides the error line this text is expected to cause. The first call also stores a readable
    // date over it, so the second one on that day answers 0.
    engine::Log::setQuiet(true);
    EXPECT_EQ(daily(2026, 12, 24), 1);
    engine::Log::setQuiet(false);
    EXPECT_EQ(daily(2026, 12, 24, 13), 0);
}

TEST_F(TimerUtilsTest, DatesAndTimesReadBackAsWritten) {
    using namespace std::chrono;
    // A leap day, which a wrong month length would turn into 1 March.
    const local_days day{year{2024} / 2 / 29};
    EXPECT_EQ(TimerUtils::FormatLongDate(day), "Thursday, 29 February 2024");
    EXPECT_EQ(TimerUtils::ParseLongDate("Thursday, 29 February 2024"), day);
    // In turn: nothing at all, a missing weekday, a day February never has, and a shortened month
    // name.
    for (const char* bad : {"", "29 February 2024", "Thursday, 30 February 2024", "Thursday, 29 Febr 2024"})
        EXPECT_FALSE(TimerUtils::ParseLongDate(bad).has_value()) << bad;
    // Single-digit hour, minute and second, so the text must pad them with zeros.
    const TimerUtils::LocalTime at = day + hours{7} + minutes{5} + seconds{9};
    EXPECT_EQ(TimerUtils::FormatDateTime(at), "02/29/2024 07:05:09");
    EXPECT_EQ(TimerUtils::ParseDateTime("02/29/2024 07:05:09"), at);
    EXPECT_FALSE(TimerUtils::ParseDateTime("02/29/2024 25:05:09").has_value());
}

TEST_F(TimerUtilsTest, ACountdownReportsWhatIsLeftAndEndsOnceItsTimeHasPassed) {
    TimerUtils::SetLocalNow(2026, 12, 24, 10, 0);
    std::vector<int> left;
    int ended = 0;
    const auto tick = [&] {
        TimerUtils::CountDownTime(
            "free_monster", 600, [&](const std::string&, int s) { left.push_back(s); },
            [&](const std::string&) { ++ended; });
    };
    // The first call starts the countdown at 10:00 with the full 600 seconds. At 10:04, 240 have
    // passed and 360 are left; at 10:11, 660 have passed, so -60 is reported and the end callback
    // runs as well.
    tick();
    TimerUtils::SetLocalNow(2026, 12, 24, 10, 4);
    tick();
    TimerUtils::SetLocalNow(2026, 12, 24, 10, 11);
    tick();
    EXPECT_EQ(left, (std::vector<int>{600, 360, -60}));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(TimerUtils::GetTimeGame("free_monster"), std::chrono::minutes{11});
    // Resetting starts the count again from the present time, so the elapsed 11 minutes drop to 0;
    // deleting takes the key out of the store.
    TimerUtils::ResetCountDown("free_monster");
    EXPECT_EQ(TimerUtils::GetTimeGame("free_monster"), std::chrono::seconds{0});
    TimerUtils::DeleteCountDown("free_monster");
    EXPECT_FALSE(engine::Prefs::hasKey("free_monster"));
}

}  // namespace
