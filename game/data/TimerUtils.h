#pragma once
// Calendar-day gifts and countdowns over dates kept in the key-value store. Dates are local: the
// day changes at local midnight. The local clock comes through one seam (SetClock) so that tests can
// play a skipped day, two starts on one day, a clock set back or forward and midnight in between.
//
// A day gift pays when today is later than the stored day, so a clock set back pays nothing until
// the calendar is past the stored day again: it never pays twice.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

class TimerUtils {
public:
    // Local calendar time, to the second.
    using LocalTime = std::chrono::local_seconds;
    using Clock = std::function<LocalTime()>;

    // Replaces the clock; an empty one brings back the system's (UTC now in the machine's zone).
    static void SetClock(Clock clock);
    // The clock stands still at this local date and time.
    static void SetLocalNow(int year, int month, int day, int hour = 12, int minute = 0);
    static LocalTime Now();

    static void DailyGift(const std::string& key,
                          const std::function<void(const std::string&)>& nextDayCallback);
    static void GiftInDay(const std::string& key,
                          const std::function<void(const std::string&)>& nextDayCallback);
    static void SetGiftInDayReceived(const std::string& key);
    static void InitCountdown(const std::string& key);
    static void ResetCountDown(const std::string& key);
    static void DeleteCountDown(const std::string& key);
    static void CountDownTime(const std::string& key, int time,
                              const std::function<void(const std::string&, int)>& timeCallback,
                              const std::function<void(const std::string&)>& endTimeCallback);
    static std::chrono::seconds GetTimeGame(const std::string& key);

    // The stored forms: the long date ("Thursday, 24 December 2026") and the general date and
    // time ("12/24/2026 10:41:05"). Parsing returns none for text of another form.
    static std::string FormatLongDate(std::chrono::local_days day);
    static std::optional<std::chrono::local_days> ParseLongDate(const std::string& text);
    static std::string FormatDateTime(LocalTime time);
    static std::optional<LocalTime> ParseDateTime(const std::string& text);

private:
    static std::chrono::local_days Today();
    // True (and today stored) when the stored day is missing, unreadable or earlier than today.
    static bool IsNewDay(const std::string& key);
};
