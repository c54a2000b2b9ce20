// The date and time over the fish, the clock's look, and every reader of
// the clock's settings (clock_settings.h).
#include <utility>
#include <vector>

#include "core/clock_text.h"
#include "saver/clock_settings.h"
#include "saver/form1.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {
constexpr SettingReader kSaver = SettingReader::Saver;
}  // namespace

// At set-up, each in its place among the scene's keys.
void ReadClockDial(SettingsStore& settings, ClockSettings& clock) {
    clock.ClockMode = ReadInt16Setting(settings, keys::TOKEI, kSaver);
}

void ReadClockSeconds(SettingsStore& settings, ClockSettings& clock) {
    clock.HideSeconds = ReadInt16Setting(settings, keys::BYOUHYOUJI, kSaver);
}

void ReadClockWeekday(SettingsStore& settings, ClockSettings& clock) {
    clock.WeekdayStyle = ReadInt16Setting(settings, keys::YOUBIHYOUJI, kSaver);
}

// At set-up, after the scene's keys: the text size in points, a real number
// held to the key's range, at the scene's scale.
void ReadClockSize(SettingsStore& settings, double sceneScale, ClockSettings& clock) {
    clock.Points = ScaledClockPoints(ReadNumberSetting(settings, keys::MOJIOOKISA, kSaver), sceneScale);
}

// At the first clock.
void ReadClockSwitches(SettingsStore& settings, ClockSettings& clock) {
    if (!clock.DateHidden) clock.DateHidden = ReadNumberSetting(settings, keys::HIDUKEHYOUJI, kSaver);
    if (!clock.ClockHidden) clock.ClockHidden = ReadNumberSetting(settings, keys::TOKEIWOHYOUJISURUKA, kSaver);
}

void Form1::DrawClock(ClockPrinter& printer) { DrawOverlays(&printer, nullptr, {}); }

void Form1::DrawClockAndPassRate(ClockPrinter& printer, ClockPrinter& ratePrinter,
                                 const std::vector<std::string>& rateLines) {
    DrawOverlays(&printer, &ratePrinter, rateLines);
}

std::vector<std::string> Form1::ClockLines() {
    ClockSettings& clockSettings = read_.Clock;
    ReadClockSwitches(settings_, clockSettings);
    if (*clockSettings.ClockHidden != 0) return {};

    // On the 30- and 29-hour dials the small hours still belong to the day
    // before. Both hours are read, each a reading of its own.
    const int firstHour = clock_.Now().hour;
    const int secondHour = clock_.Now().hour;
    const bool yesterday =
        (clockSettings.ClockMode == 3 && firstHour < 6) || (clockSettings.ClockMode == 4 && secondHour < 5);

    std::vector<std::string> lines;  // no date line unless it is shown
    if (*clockSettings.DateHidden == 0) {
        LocalTime today = clock_.Now();
        if (yesterday) today = PreviousDay(today);
        if (clockSettings.WeekdayStyle == 0 || clockSettings.WeekdayStyle == 1)
            lines.push_back(FormatDateLine(today, clockSettings.WeekdayStyle));
        else
            messages_.ShowMessage(BugMessageWithValue("3003/20011018", std::to_string(clockSettings.WeekdayStyle)));
    }
    lines.push_back(FormatClockText(clock_, clockSettings.ClockMode, clockSettings.HideSeconds));
    return lines;
}

void Form1::DrawOverlays(ClockPrinter* clockPrinter, ClockPrinter* ratePrinter, std::vector<std::string> rateLines) {
    OverlayLines lines;
    if (clockPrinter) lines[kClockOverlay] = ClockLines();
    if (ratePrinter) lines[kRateOverlay] = std::move(rateLines);
    const OverlayPrinters printers{clockPrinter, ratePrinter};
    overlaysApart_ = clockPrinter && clockPrinter->PrintsApart() && (!ratePrinter || ratePrinter->PrintsApart());
    if (overlaysApart_)
        PrintApart(printers, lines);
    else
        PrintInPlace(printers, lines);
}

template <typename PrintLine>
void Form1::PlaceLines(int i, ClockPrinter& printer, const std::vector<std::string>& lines, PrintLine print) {
    const Rect primary = stage_.Monitors.empty() ? Rect{} : stage_.Monitors.front();
    if (i == kClockOverlay) {
        // The clock margin (20 pixels on the saver) right of and below the
        // primary monitor's top-left corner.
        const int left = clockMarginPx_ * stage_.TwipsPerPixelX;
        int y = clockMarginPx_ * stage_.TwipsPerPixelY;
        for (const std::string& text : lines) {
            const int xPx = primary.left + left / stage_.TwipsPerPixelX;
            const int yPx = primary.top + y / stage_.TwipsPerPixelY;
            const int lineHeightPx = print(xPx, yPx, text);
            y += lineHeightPx * stage_.TwipsPerPixelY;
        }
    } else {
        // The same margin right of and above the primary monitor's
        // bottom-left corner, the last line lowest, each line's box right
        // above the next one's.
        const int xPx = primary.left + clockMarginPx_;
        int bottom = primary.bottom - clockMarginPx_;
        for (auto text = lines.rbegin(); text != lines.rend(); ++text) {
            const Rect at0 = printer.LineBox(xPx, 0, *text);
            const int yPx = bottom - at0.bottom;
            print(xPx, yPx, *text);
            bottom = yPx + at0.top;
        }
    }
}

void Form1::PrintInPlace(const OverlayPrinters& printers, OverlayLines& lines) {
    // The same text over pixels that were not redrawn is already there.
    std::array<bool, kOverlays> print{};
    for (int i = 0; i < kOverlays; ++i) print[i] = overlays_[i].dirty || lines[i] != overlays_[i].lines;
    // Where an overlay's lines may reach: they keep their place and their
    // height and only their width changes; anywhere before they are first
    // printed. Overlays that may touch are printed again together, in their
    // order, so that the later one stays over the earlier one as a full
    // redraw leaves them.
    const Rect frame{0, 0, bands_.Frame().width, bands_.Frame().height};
    auto reach = [&](const Overlay& overlay) {
        return overlay.box.Empty() ? frame : Rect{overlay.box.left, overlay.box.top, frame.right, overlay.box.bottom};
    };
    for (bool more = true; more;) {
        more = false;
        for (int i = 0; i < kOverlays; ++i)
            for (int j = 0; j < kOverlays; ++j) {
                const bool shown = !lines[j].empty() || !overlays_[j].box.Empty();
                if (!print[i] || print[j] || !shown || !Overlaps(reach(overlays_[i]), reach(overlays_[j]))) continue;
                print[j] = true;
                more = true;
            }
    }
    // Not dirty: nothing under an overlay was redrawn, so its box holds the
    // background and the text alone, and the background wipes the text.
    for (int i = 0; i < kOverlays; ++i) {
        if (!print[i]) continue;
        if (!overlays_[i].dirty) bands_.Restore(background_.View(), overlays_[i].box);
        bands_.MarkChanged(overlays_[i].box);
    }
    for (int i = 0; i < kOverlays; ++i) {
        if (!print[i]) continue;
        Rect box;
        if (!lines[i].empty())
            PlaceLines(i, *printers[i], lines[i], [&](int xPx, int yPx, const std::string& text) {
                box = Bounds(box, printers[i]->LineBox(xPx, yPx, text));
                return printers[i]->PrintLine(xPx, yPx, text);
            });
        bands_.MarkChanged(box);
        overlays_[i].dirty = false;
        overlays_[i].box = box;
        overlays_[i].lines = std::move(lines[i]);
    }
}

// Only the lines whose text or place changed are printed; under each, the
// background and the fish go back over its old and new boxes and every
// overlay is laid again there, in order. Elsewhere the overlays go again
// over whatever the frame redrew under them. An overlay that is dirty (after
// a frame that drew everything, in an image whose look may be new) is
// printed afresh.
void Form1::PrintApart(const OverlayPrinters& printers, OverlayLines& lines) {
    std::vector<Rect> redo;
    Rect reach;
    for (int i = 0; i < kOverlays; ++i) {
        Overlay& overlay = overlays_[i];
        reach = Bounds(reach, overlay.box);
        if (overlay.dirty) {
            redo.push_back(overlay.box);
            overlay.layer.Keep(0);
        }
        std::size_t count = 0;
        Rect box;
        if (!lines[i].empty())
            PlaceLines(i, *printers[i], lines[i], [&](int xPx, int yPx, const std::string& text) {
                if (!overlay.layer.Holds(count, xPx, yPx, text)) {
                    const Rect old = count < overlay.layer.Count() ? overlay.layer.LineBox(count) : Rect{};
                    overlay.layer.Set(count, xPx, yPx, text, printers[i]->PrintLineApart(xPx, yPx, text));
                    redo.push_back(Bounds(old, overlay.layer.LineBox(count)));
                }
                box = Bounds(box, overlay.layer.LineBox(count));
                return overlay.layer.LineHeight(count++);
            });
        for (std::size_t gone = count; gone < overlay.layer.Count(); ++gone) redo.push_back(overlay.layer.LineBox(gone));
        overlay.layer.Keep(count);
        overlay.dirty = false;
        overlay.box = box;
        overlay.lines = std::move(lines[i]);
        reach = Bounds(reach, box);
    }
    bands_.ForEachChangedIn(reach, [&](Rect part) { LayOverlays(part); });
    for (const Rect& r : redo) {
        if (r.Empty()) continue;
        RedrawUnder(r);
        LayOverlays(r);
        bands_.MarkChanged(r);
    }
}

void Form1::LayOverlays(Rect r) const {
    for (const Overlay& overlay : overlays_) overlay.layer.LayOver(bands_.Frame(), r);
}

// When the front end asks, after the first frame.
ClockAppearance Form1::ReadClockAppearance() {
    ClockAppearance look;
    look.points = read_.Clock.Points;
    // The key's rule gives its default, white, for an index without a colour.
    look.colour = PaletteColour(ReadInt16Setting(settings_, keys::TOKEISHOKU, kSaver));
    look.font = ReadTextSetting(settings_, keys::TOKEIFONT, kSaver);
    look.bold = ReadNumberSetting(settings_, keys::TOKEIBOLD, kSaver) != 0;
    look.italic = ReadNumberSetting(settings_, keys::TOKEIITALIC, kSaver) != 0;
    return look;
}

}  // namespace pokona
