// The clock's texts over any dial, seconds and weekday settings, as the
// saver's readers take them from a hand-edited file and as plain 16-bit
// numbers, at any time a clock can give: a dial without a meaning prints
// nothing, every other prints its hours in the dial's range and two-digit
// minutes and seconds; the date line names the day and its weekday; the day
// before a date is the calendar's day before.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/clock_text.h"
#include "fuzz_support.h"
#include "saver/clock_settings.h"
#include "settings/section_settings.h"

using namespace pokona;

namespace {

// A valid local time from the input (years as Windows keeps them).
LocalTime TimeFrom(fuzz::Input& input) {
    using namespace std::chrono;
    LocalTime t;
    t.year = 1601 + static_cast<std::uint16_t>(input.Int16()) % 29227;
    t.month = 1 + input.Byte() % 12;
    const auto last = year_month_day_last(year(t.year), month_day_last(month(static_cast<unsigned>(t.month))));
    t.day = 1 + static_cast<int>(input.Byte() % static_cast<unsigned>(last.day()));
    t.hour = input.Byte() % 24;
    t.minute = input.Byte() % 60;
    t.second = input.Byte() % 60;
    t.millisecond = static_cast<std::uint16_t>(input.Int16()) % 1000;
    t.weekday = weekday(sys_days(year_month_day(year(t.year), month(static_cast<unsigned>(t.month)),
                                                day(static_cast<unsigned>(t.day)))))
                    .c_encoding();
    return t;
}

// Each reading of the clock is the next of a few times of the input.
class InputClock final : public Clock {
public:
    explicit InputClock(std::vector<LocalTime> times) : times_(std::move(times)) {}
    LocalTime Now() override { return times_[next_++ % times_.size()]; }

private:
    std::vector<LocalTime> times_;
    std::size_t next_ = 0;
};

bool TwoDigits(std::string_view text, std::size_t at) {
    return text.size() >= at + 2 && text[at] >= '0' && text[at] <= '5' && text[at + 1] >= '0' && text[at + 1] <= '9';
}

void CheckTime(const std::string& text, std::int16_t mode, std::int16_t hideSeconds) {
    if (mode != 0 && mode != 2 && mode != 3 && mode != 4) {
        POKONA_FUZZ_CHECK(text.empty());
        return;
    }
    std::string_view rest = text;
    if (mode == 2) {
        POKONA_FUZZ_CHECK(rest.starts_with("AM ") || rest.starts_with("PM "));
        rest.remove_prefix(3);
    }
    int hour = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        hour = hour * 10 + (rest[digits++] - '0');
    POKONA_FUZZ_CHECK(digits == 1 || (digits == 2 && rest[0] != '0'));
    const int lowest = mode == 0 ? 0 : mode == 2 ? 1 : mode == 3 ? 6 : 5;
    const int highest = mode == 0 ? 23 : mode == 2 ? 12 : mode == 3 ? 29 : 28;
    POKONA_FUZZ_CHECK(hour >= lowest && hour <= highest);
    rest.remove_prefix(digits);
    POKONA_FUZZ_CHECK(rest.size() >= 3 && rest[0] == ':' && TwoDigits(rest, 1));
    rest.remove_prefix(3);
    if (hideSeconds == 1) {
        POKONA_FUZZ_CHECK(rest.empty());
    } else {
        POKONA_FUZZ_CHECK(rest.size() == 3 && rest[0] == ':' && TwoDigits(rest, 1));
    }
}

void CheckDate(const LocalTime& date, std::int16_t style) {
    const std::string line = FormatDateLine(date, style);
    if (style != 0 && style != 1) {
        POKONA_FUZZ_CHECK(line.empty());
        return;
    }
    static constexpr const char* kNames[2][7] = {{"日", "月", "火", "水", "木", "金", "土"},
                                                 {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}};
    POKONA_FUZZ_CHECK(line == std::to_string(date.month) + "/" + std::to_string(date.day) + " (" +
                                  kNames[style][date.weekday] + ")");
    POKONA_FUZZ_CHECK(fuzz::StrictUtf8(line));
}

void CheckPreviousDay(const LocalTime& date) {
    using namespace std::chrono;
    const LocalTime before = PreviousDay(date);
    const year_month_day expected(sys_days(year_month_day(year(date.year), month(static_cast<unsigned>(date.month)),
                                                          day(static_cast<unsigned>(date.day)))) -
                                  days(1));
    POKONA_FUZZ_CHECK(before.year == static_cast<int>(expected.year()));
    POKONA_FUZZ_CHECK(before.month == static_cast<int>(static_cast<unsigned>(expected.month())));
    POKONA_FUZZ_CHECK(before.day == static_cast<int>(static_cast<unsigned>(expected.day())));
    POKONA_FUZZ_CHECK(before.weekday == static_cast<int>(weekday(sys_days(expected)).c_encoding()));
    POKONA_FUZZ_CHECK(before.hour == date.hour && before.minute == date.minute && before.second == date.second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    // The three keys' texts as a hand-edited file holds them, then the
    // settings as plain numbers, then the clock's readings.
    std::map<std::string, std::string> texts;
    for (const SettingKey* key : {&keys::TOKEI, &keys::BYOUHYOUJI, &keys::YOUBIHYOUJI})
        if (std::string text = input.Text(); !text.empty()) texts[std::string(key->name)] = text;
    SectionSettings settings(texts);
    ClockSettings read;
    ReadClockDial(settings, read);
    ReadClockSeconds(settings, read);
    ReadClockWeekday(settings, read);
    const std::int16_t mode = input.Int16(), hideSeconds = input.Int16(), style = input.Int16();
    std::vector<LocalTime> times;
    for (int i = 0; i < 3; ++i) times.push_back(TimeFrom(input));

    for (const auto& [dial, seconds, weekdays] :
         {std::tuple{read.ClockMode, read.HideSeconds, read.WeekdayStyle}, std::tuple{mode, hideSeconds, style}}) {
        InputClock clock(times);
        CheckTime(FormatClockText(clock, dial, seconds), dial, seconds);
        CheckDate(times[0], weekdays);
    }
    for (const LocalTime& time : times) CheckPreviousDay(time);
    return 0;
}
