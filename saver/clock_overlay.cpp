// The date and time over the fish, and the clock's look.
#include "core/clock_text.h"
#include "saver/form1.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {
constexpr SettingReader kSaver = SettingReader::Saver;
}  // namespace

void Form1::DrawClock(ClockPrinter& printer) {
    if (!dateHidden_) dateHidden_ = ReadNumberSetting(settings_, keys::HIDUKEHYOUJI, kSaver);
    if (!clockHidden_) clockHidden_ = ReadNumberSetting(settings_, keys::TOKEIWOHYOUJISURUKA, kSaver);
    if (*clockHidden_ != 0) return;

    // On the 30- and 29-hour dials the small hours still belong to the day
    // before. Both hours are read, each a reading of its own.
    const int firstHour = clock_.Now().hour;
    const int secondHour = clock_.Now().hour;
    const bool yesterday = (read_.ClockMode == 3 && firstHour < 6) || (read_.ClockMode == 4 && secondHour < 5);

    std::string date;  // empty: no date line
    if (*dateHidden_ == 0) {
        LocalTime today = clock_.Now();
        if (yesterday) today = PreviousDay(today);
        if (read_.WeekdayStyle == 0 || read_.WeekdayStyle == 1)
            date = FormatDateLine(today, read_.WeekdayStyle);
        else
            messages_.ShowMessage(BugMessageWithValue("3003/20011018", std::to_string(read_.WeekdayStyle)));
    }
    std::string time = FormatClockText(clock_, read_.ClockMode, read_.HideSeconds);

    // The same text over pixels that were not redrawn is already there.
    if (!clockDirty_ && date == clockDate_ && time == clockTime_) return;
    // Not dirty: nothing under the clock was redrawn, so its box holds the
    // background and the old text alone, and the background wipes the text.
    if (!clockDirty_) bands_.Restore(background_.View(), clockBox_);
    bands_.MarkChanged(clockBox_);

    // The clock margin (20 pixels on the saver) right of and below the primary
    // monitor's top-left corner.
    const Rect primary = stage_.Monitors.empty() ? Rect{} : stage_.Monitors.front();
    const int left = clockMarginPx_ * stage_.TwipsPerPixelX;
    int y = clockMarginPx_ * stage_.TwipsPerPixelY;
    Rect box;
    auto print = [&](const std::string& text) {
        const int xPx = primary.left + left / stage_.TwipsPerPixelX, yPx = primary.top + y / stage_.TwipsPerPixelY;
        box = Bounds(box, printer.LineBox(xPx, yPx, text));
        const int lineHeightPx = printer.PrintLine(xPx, yPx, text);
        y += lineHeightPx * stage_.TwipsPerPixelY;
    };
    if (!date.empty()) print(date);
    print(time);

    bands_.MarkChanged(box);
    clockBox_ = box;
    clockDirty_ = false;
    clockDate_ = std::move(date);
    clockTime_ = std::move(time);
}

ClockAppearance Form1::ReadClockAppearance() {
    ClockAppearance look;
    look.points = clockPoints_;
    // The key's rule gives its default, white, for an index without a colour.
    look.colour = PaletteColour(ReadInt16Setting(settings_, keys::TOKEISHOKU, kSaver));
    look.font = ReadTextSetting(settings_, keys::TOKEIFONT, kSaver);
    look.bold = ReadNumberSetting(settings_, keys::TOKEIBOLD, kSaver) != 0;
    look.italic = ReadNumberSetting(settings_, keys::TOKEIITALIC, kSaver) != 0;
    return look;
}

}  // namespace pokona
