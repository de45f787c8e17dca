/*
 * Keeps dates as text under caller-chosen keys and measures them against one replaceable local
 * clock. Day gifts go through IsNewDay, which compares the stored long date with Today and moves
 * it forward; countdowns store a start time and work out the elapsed seconds on each call, so
 * nothing runs between calls. Every reading of the time goes through Now, and the Format and Parse
 * pairs must stay in step because one reads back what the other stored.
 */
#include "data/TimerUtils.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "data/VumSave.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

using engine::Prefs;
namespace chr = std::chrono;

namespace {

// Indexed by the C weekday number, where Sunday is 0. The names are fixed here, so stored dates do
// not depend on the machine's language.
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// The clock set by SetClock or SetLocalNow; empty means the system clock. Being a local static, it
// is ready at its first use, whenever that is.
TimerUtils::Clock& localClock() {
    static TimerUtils::Clock c;
    return c;
}

// Local time of a UTC instant by the machine's time zone.
TimerUtils::LocalTime toLocal(chr::system_clock::time_point at) {
    const std::time_t t = chr::system_clock::to_time_t(at);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: tm_year 126 and tm_mon 11 are December 2026.
    const chr::local_days day{chr::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
    return day + chr::hours{tm.tm_hour} + chr::minutes{tm.tm_min} + chr::seconds{tm.tm_sec};
}

std::string storedText(const std::string& key) {
    return Prefs::getString(key);
}

}  // namespace

void TimerUtils::SetClock(Clock c) {
    localClock() = std::move(c);
}

void TimerUtils::SetLocalNow(int year, int month, int day, int hour, int minute) {
    const LocalTime at =
        chr::local_days{chr::year{year} / month / day} + chr::hours{hour} + chr::minutes{minute};
    // Captured by value, since the lambda is called long after this function has returned.
    localClock() = [at] { return at; };
}

TimerUtils::LocalTime TimerUtils::Now() {
    return localClock() ? localClock()() : toLocal(chr::system_clock::now());
}

chr::local_days TimerUtils::Today() {
    // Rounds down to local midnight, so any two times on one calendar day compare equal.
    return chr::floor<chr::days>(Now());
}

std::string TimerUtils::FormatLongDate(chr::local_days day) {
    const chr::year_month_day ymd{day};
    const chr::weekday wd{day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02u %s %d", kWeekdays[wd.c_encoding()],
                  static_cast<unsigned>(ymd.day()), kMonths[static_cast<unsigned>(ymd.month()) - 1],
                  static_cast<int>(ymd.year()));
    return buf;
}

std::optional<chr::local_days> TimerUtils::ParseLongDate(const std::string& text) {
    std::istringstream in(text);
    std::string weekday, month;
    unsigned d = 0;
    int y = 0;
    // The weekday is read up to the comma but not compared with the date; the day, month and year
    // alone decide the result.
    if (!std::getline(in, weekday, ',') || !(in >> d >> month >> y)) return std::nullopt;
    std::string rest;
    if (in >> rest) return std::nullopt;
    for (unsigned m = 0; m < kMonths.size(); ++m) {
        if (month != kMonths[m]) continue;
        const chr::year_month_day ymd{chr::year{y}, chr::month{m + 1}, chr::day{d}};
        // Refuses days the month does not have, such as 31 February.
        if (!ymd.ok()) return std::nullopt;
        return chr::local_days{ymd};
    }
    return std::nullopt;
}

std::string TimerUtils::FormatDateTime(LocalTime time) {
    const chr::local_days day = chr::floor<chr::days>(time);
    const chr::year_month_day ymd{day};
    // Splits the seconds since midnight: 38465 becomes 10:41:05.
    const chr::hh_mm_ss<chr::seconds> hms{time - day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02lld:%02lld:%02lld", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()),
                  static_cast<long long>(hms.hours().count()), static_cast<long long>(hms.minutes().count()),
                  static_cast<long long>(hms.seconds().count()));
    return buf;
}

std::optional<TimerUtils::LocalTime> TimerUtils::ParseDateTime(const std::string& text) {
    unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int y = 0;
    char tail = 0;
    // The last %c is there to fail: a complete time fills six fields, and any character after it
    // makes seven, so trailing text is refused.
    if (std::sscanf(text.c_str(), "%u/%u/%d %u:%u:%u%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    const chr::year_month_day ymd{chr::year{y}, chr::month{mo}, chr::day{d}};
    // The time fields need their own check, because hours{25} would simply roll over into the next
    // day.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return chr::local_days{ymd} + chr::hours{h} + chr::minutes{mi} + chr::seconds{s};
}

bool TimerUtils::IsNewDay(const std::string& key) {
    const std::string stored = storedText(key);
    const chr::local_days today = Today();
    bool fresh = stored.empty();
    if (!fresh) {
        const std::optional<chr::local_days> last = ParseLongDate(stored);
        if (!last)
            engine::logError("timer: '", key, "' holds no date ('", stored.substr(0, 40),
                             stored.size() > 40 ? "...'" : "'", "); counting today as a new day");
        // A text that cannot be read counts as a new day, and the store below replaces it with a
        // date the next call can read.
        fresh = !last || today > *last;
    }
    // Written only for a new day. With 24 December stored and the clock set back to the 23rd, the
    // later date stays, and the next new day is the 25th.
    if (fresh) Prefs::setString(key, FormatLongDate(today));
    return fresh;
}

void TimerUtils::DailyGift(const std::string& key,
                           const std::function<void(const std::string&)>& nextDayCallback) {
    // Today's date and what the new day changes are one commit: a kill between them loses no day.
    const VumSave::WriteBatch oneWrite;
    // IsNewDay is called first, so the stored day moves on even when there is no callback, and it
    // is already set when the callback runs.
    if (IsNewDay(key) && nextDayCallback) nextDayCallback(key);
}

void TimerUtils::GiftInDay(const std::string& key,
                           const std::function<void(const std::string&)>& nextDayCallback) {
    // The flag beside the date: 0 while the day's gift is waiting, 1 once SetGiftInDayReceived has
    // been called.
    const std::string received = key + "_a";
    {
        const VumSave::WriteBatch oneWrite;  // the date and the day's flag go together
        if (IsNewDay(key)) Prefs::setInt(received, 0);
    }
    // Outside the block, so the batch has ended before the callback runs. It is called again on
    // each visit that day until the gift is marked received.
    if (Prefs::getInt(received) == 0 && nextDayCallback) nextDayCallback(key);
}

void TimerUtils::SetGiftInDayReceived(const std::string& key) {
    Prefs::setInt(key + "_a", 1);
}

void TimerUtils::InitCountdown(const std::string& key) {
    // Only a missing start is written, so repeated calls do not restart a running countdown.
    if (storedText(key).empty()) Prefs::setString(key, FormatDateTime(Now()));
}

void TimerUtils::ResetCountDown(const std::string& key) {
    // The opposite test to InitCountdown: only a countdown that already has an entry is restarted,
    // and none is created.
    if (!storedText(key).empty()) Prefs::setString(key, FormatDateTime(Now()));
}

void TimerUtils::DeleteCountDown(const std::string& key) {
    // With the entry gone, the next CountDownTime starts afresh from that moment.
    if (engine::KeyValueStore* store = Prefs::store()) store->remove(key);
}

void TimerUtils::CountDownTime(const std::string& key, int time,
                               const std::function<void(const std::string&, int)>& timeCallback,
                               const std::function<void(const std::string&)>& endTimeCallback) {
    // The first call starts the countdown, so the caller needs no separate InitCountdown.
    InitCountdown(key);
    const std::optional<LocalTime> start = ParseDateTime(storedText(key));
    if (!start) {
        engine::logError("timer: '", key, "' holds no start time; the countdown is left alone");
        return;
    }
    const LocalTime now = Now();
    const auto elapsed = chr::duration_cast<chr::seconds>(now - *start).count();
    if (timeCallback) timeCallback(key, time - static_cast<int>(elapsed));
    // Strictly later than the end: with time 60, a call at 60 seconds reports 0 left and does not
    // end; at 61 it reports -1 and ends. The entry stays, so later calls end again until it is
    // reset or deleted.
    if (now - chr::seconds{time} > *start && endTimeCallback) endTimeCallback(key);
}

chr::seconds TimerUtils::GetTimeGame(const std::string& key) {
    const std::optional<LocalTime> start = ParseDateTime(storedText(key));
    // Seconds since the stored start, without creating one; a missing or unreadable start gives 0,
    // and a clock set back before it gives a negative value.
    return start ? chr::duration_cast<chr::seconds>(Now() - *start) : chr::seconds{0};
}
