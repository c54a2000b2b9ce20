/*
 * Tests the clock font dialog (FontDialog) against the fakes, with FontWorld supplying five
 * platform fonts, two of them beginning with "@". Opening it first loads the clock format dialog
 * hidden, reading that dialog's five keys and then the four font keys. It fills lstMatchFonts from
 * the platform list, running pending events before each font and leaving out "@" names, and
 * selects the stored font, colour row and style checks. Timer1, at interval 100, then redraws
 * lblFontDemo in the format chosen in the clock format dialog. OK writes four keys in order, and
 * the font row is kept in the application's ChosenFontRow for later openings.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/clock_font_dialog.h"
#include "dialogs/clock_format_dialog.h"
#include "fakes.h"

namespace pokona {
namespace {

using testing::DialogWorld;
using Writes = std::vector<std::pair<std::string, std::string>>;

// The clock reads 13:05:07; the platform lists vertical-writing variants
// beside the ordinary fonts.
struct FontWorld : DialogWorld {
    // Five platform names, of which three become list rows once the "@" names are left out.
    FontWorld() { fonts.names = {"ＭＳ ゴシック", "@ＭＳ 明朝", "ＭＳ 明朝", "@Yu Gothic", "Arial"}; }
    // Loads the dialog through the application without showing it.
    FontDialog& Open() { return app.Dialog<FontDialog>(); }
};

TEST(DialogClockFontLoad, NoSettingsPreviewTheStoredLookInTheClockFormat) {
    FontWorld w;
    FontDialog& dialog = w.Open();

    // The clock format keys come first because that dialog is loaded before the font keys are
    // read.
    EXPECT_EQ(w.settings.reads,
              (std::vector<std::string>{"TOKEI", "MOJIOOKISA", "BYOUHYOUJI", "HIDUKEHYOUJI", "YOUBIHYOUJI", "TOKEIFONT",
                                        "TOKEISHOKU", "TOKEIBOLD", "TOKEIITALIC"}));
    EXPECT_TRUE(w.settings.writes.empty());
    // The "@" names are gone, and the remaining names keep their platform order.
    EXPECT_EQ(dialog.lstMatchFonts.Rows(), (std::vector<std::string>{"ＭＳ ゴシック", "ＭＳ 明朝", "Arial"}));
    // With nothing stored, the default font name matches the second remaining row, and
    // ChosenFontRow follows it.
    EXPECT_EQ(dialog.lstMatchFonts.Selected(), 1);
    EXPECT_EQ(w.app.ChosenFontRow, 1);
    // Sixteen colour rows; the default selection 15 gives the white preview checked below.
    EXPECT_EQ(dialog.List1.Rows().size(), 16u);
    EXPECT_EQ(dialog.List1.Selected(), 15);
    EXPECT_EQ(dialog.Check1.Value(), 1);
    EXPECT_EQ(dialog.Check2.Value(), 1);

    const StyledLabel& preview = dialog.lblFontDemo;
    EXPECT_EQ(preview.caption, "13:05:07");
    EXPECT_EQ(preview.fontName, "ＭＳ 明朝");
    EXPECT_EQ(preview.points, 30);
    EXPECT_TRUE(preview.bold);
    EXPECT_TRUE(preview.italic);
    EXPECT_EQ(preview.colour, (Rgb{255, 255, 255}));
    EXPECT_TRUE(dialog.Timer1.Enabled());
    EXPECT_EQ(dialog.Timer1.Interval(), 100);

    // The clock format dialog was loaded hidden for the preview.
    EXPECT_TRUE(w.app.IsLoaded(DialogIdOf<FormClockConfig>));
    EXPECT_TRUE(w.presenter.shown.empty());
    // Centred on a 28800 by 16200 area: left is (28800 - 6240) / 2 = 11280 and top is (16200 -
    // 3180) / 2 = 6510.
    EXPECT_EQ(dialog.Window().left, (28800 - 6240) / 2);
    EXPECT_EQ(dialog.Window().top, (16200 - 3180) / 2);
}

TEST(DialogClockFontFill, EventsRunBeforeEachFontIsTaken) {
    FontWorld w;
    std::vector<std::string> log;
    w.fonts.log = &log;
    w.events.log = &log;
    w.Open();
    // All five platform fonts are taken, the "@" ones included, and each one is preceded by a run
    // of events.
    EXPECT_EQ(log, (std::vector<std::string>{"events", "font 0", "events", "font 1", "events", "font 2", "events",
                                             "font 3", "events", "font 4"}));
}

TEST(DialogClockFontFill, StoredNameIsMatchedExactlyAndTheLastOccurrenceStays) {
    struct Case {
        std::vector<std::string> fonts;
        const char* stored;
        std::optional<int> row;
    };
    // Arial at rows 0 and 2 selects row 2, the last one; matching is case-sensitive; "@Arial" is
    // never listed, so it cannot match; and an empty name takes no row, which makes Arial row 0.
    const Case cases[] = {
        {{"Arial", "ＭＳ 明朝", "Arial"}, "Arial", 2},
        {{"Arial", "arial"}, "arial", 1},
        {{"Arial"}, "arial", std::nullopt},     // letter case counts
        {{"@Arial", "Arial"}, "@Arial", std::nullopt},
        {{"", "Arial"}, "Arial", 0},            // an empty name gets no row
    };
    for (const auto& c : cases) {
        FontWorld w;
        w.fonts.names = c.fonts;
        w.settings.values = {{"TOKEIFONT", c.stored}};
        FontDialog& dialog = w.Open();
        EXPECT_EQ(dialog.lstMatchFonts.Selected(), c.row) << c.stored;
        // When nothing matches, ChosenFontRow is 0.
        EXPECT_EQ(w.app.ChosenFontRow, c.row.value_or(0)) << c.stored;
    }
}

TEST(DialogClockFontLoad, FontNotInstalledKeepsThePreviewFontAndOkWritesTheChosenRow) {
    FontWorld w;
    // A stored TOKEIBOLD of "0" is why the preview below is not bold.
    w.settings.values = {{"TOKEIFONT", "Missing Font"}, {"TOKEIBOLD", "0"}};
    w.presenter.scripts[DialogIdOf<FontDialog>] = [](DialogModel& dialog) {
        auto& font = static_cast<FontDialog&>(dialog);
        EXPECT_FALSE(font.lstMatchFonts.Selected().has_value());
        // When the stored font is not listed, nothing is selected and the preview keeps the System
        // font at 13.5 points.
        EXPECT_EQ(font.lblFontDemo.fontName, "System");
        EXPECT_EQ(font.lblFontDemo.points, 13.5);
        EXPECT_FALSE(font.lblFontDemo.bold);
        EXPECT_TRUE(font.lblFontDemo.italic);
        font.cmdOK.Click();
    };
    w.app.ShowModal(DialogIdOf<FontDialog>);
    // With no selection, OK writes the font at ChosenFontRow, here 0, the first row; 15 is the
    // default colour row.
    EXPECT_EQ(w.settings.writes, (Writes{{"TOKEISHOKU", "15"}, {"TOKEIFONT", "ＭＳ ゴシック"}, {"TOKEIBOLD", "0"},
                                         {"TOKEIITALIC", "1"}}));

    // A later opening keeps the row picked at the one before, closed by its
    // close box.
    w.settings.values["TOKEIFONT"] = "Missing Font";
    w.settings.writes.clear();
    w.presenter.scripts[DialogIdOf<FontDialog>] = [](DialogModel& dialog) {
        static_cast<FontDialog&>(dialog).lstMatchFonts.Select(2);
        // The close box writes nothing, but the row selected before it is already in
        // ChosenFontRow.
        dialog.CloseBox();
    };
    w.app.ShowModal(DialogIdOf<FontDialog>);
    EXPECT_TRUE(w.settings.writes.empty());
    EXPECT_EQ(w.app.ChosenFontRow, 2);
    w.presenter.scripts[DialogIdOf<FontDialog>] = [](DialogModel& dialog) {
        // The stored font is still missing, so this OK writes row 2 taken from the opening before.
        static_cast<FontDialog&>(dialog).Ok();
    };
    w.app.ShowModal(DialogIdOf<FontDialog>);
    ASSERT_EQ(w.settings.writes.size(), 4u);
    EXPECT_EQ(w.settings.writes[1], (std::pair<std::string, std::string>{"TOKEIFONT", "Arial"}));
}

TEST(DialogClockFontPreview, TextFollowsTheClockFormatDialogsButtons) {
    struct Case {
        const char* dial;
        const char* hideSeconds;
        const char* caption;
    };
    // A dial of "0" or "3" shows 24-hour time with seconds, and "2" shows PM with a 12-hour hour.
    // "1" is not a stored dial, so it shows like "0". BYOUHYOUJI "1" drops the seconds, while "7"
    // matches no button and keeps them.
    const Case cases[] = {
        {"0", "0", "13:05:07"}, {"2", "1", "PM 1:05"}, {"3", "0", "13:05:07"}, {"1", "1", "13:05"},
        {"2", "7", "PM 1:05:07"},
    };
    for (const auto& c : cases) {
        FontWorld w;
        w.settings.values = {{"TOKEI", c.dial}, {"BYOUHYOUJI", c.hideSeconds}};
        FontDialog& dialog = w.Open();
        EXPECT_EQ(dialog.lblFontDemo.caption, c.caption) << c.dial << " " << c.hideSeconds;
    }

    // Every tick formats the current time with the buttons as they are now.
    FontWorld w;
    FontDialog& dialog = w.Open();
    auto& config = w.app.Dialog<FormClockConfig>();
    // Changed on the loaded clock format dialog itself, not in the settings, so the tick must read
    // the buttons live.
    config.ClockFormat.Select(FormClockConfig::kOption2);
    config.Option4.Select(1);
    w.clock.Set(testing::At(2001, 10, 18, 4, 3, 59, 1));
    dialog.Timer1.Tick();
    EXPECT_EQ(dialog.lblFontDemo.caption, "27:59");
}

TEST(DialogClockFontLoad, StoredColourAndStyleSelectTheirControls) {
    struct Case {
        const char* colour;
        const char* bold;
        int row;
        Rgb rgb;
        int boldValue;
    };
    // Halves go to the even row: "7.5" becomes 8 and "6.5" becomes 6. Out-of-range colours ("16",
    // "-1", "99999") give row 15, and "abc" gives 0. A bold of "2" stays 2, out-of-range values
    // become 1, and "abc" becomes 0.
    const Case cases[] = {
        {"4", "1", 4, {128, 0, 0}, 1},    {"7.5", "0", 8, {128, 128, 128}, 0}, {"6.5", "2", 6, {128, 128, 0}, 2},
        {"16", "5", 15, {255, 255, 255}, 1}, {"-1", "-1", 15, {255, 255, 255}, 1},
        {"99999", "70000", 15, {255, 255, 255}, 1}, {"abc", "abc", 0, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        FontWorld w;
        w.settings.values = {{"TOKEISHOKU", c.colour}, {"TOKEIBOLD", c.bold}};
        FontDialog& dialog = w.Open();
        SCOPED_TRACE(std::string(c.colour) + " " + c.bold);
        EXPECT_EQ(dialog.List1.Selected(), c.row);
        EXPECT_EQ(dialog.lblFontDemo.colour, c.rgb);
        EXPECT_EQ(dialog.Check1.Value(), c.boldValue);
        EXPECT_EQ(dialog.lblFontDemo.bold, c.boldValue != 0);
        // OK writes the row and check value as loading left them, not the raw stored text.
        dialog.Ok();
        EXPECT_EQ(w.settings.writes, (Writes{{"TOKEISHOKU", std::to_string(c.row)}, {"TOKEIFONT", "ＭＳ 明朝"},
                                             {"TOKEIBOLD", std::to_string(c.boldValue)}, {"TOKEIITALIC", "1"}}));
    }
}

TEST(DialogClockFontUser, PicksChangeOnlyWhatTheyPick) {
    FontWorld w;
    FontDialog& dialog = w.Open();

    // Clicking toggles bold alone; italic, font and size in the preview stay as loaded.
    dialog.Check1.Click();  // "太字" off
    EXPECT_FALSE(dialog.lblFontDemo.bold);
    EXPECT_TRUE(dialog.lblFontDemo.italic);
    EXPECT_EQ(dialog.lblFontDemo.fontName, "ＭＳ 明朝");
    EXPECT_EQ(dialog.lblFontDemo.points, 30);

    dialog.List1.Select(4);
    EXPECT_EQ(dialog.lblFontDemo.colour, (Rgb{128, 0, 0}));

    dialog.lstMatchFonts.Select(2);
    // A double click does not close the dialog; the selected row goes into ChosenFontRow and the
    // preview.
    dialog.lstMatchFonts.DoubleClick();
    EXPECT_FALSE(dialog.Closed());
    EXPECT_EQ(w.app.ChosenFontRow, 2);
    EXPECT_EQ(dialog.lblFontDemo.fontName, "Arial");

    dialog.Check2.Click();
    dialog.cmdOK.Click();
    EXPECT_EQ(w.settings.writes, (Writes{{"TOKEISHOKU", "4"}, {"TOKEIFONT", "Arial"}, {"TOKEIBOLD", "0"},
                                         {"TOKEIITALIC", "0"}}));
    EXPECT_TRUE(dialog.Closed());
    // Closing the dialog stops its timer.
    EXPECT_FALSE(dialog.Timer1.Enabled());
}

TEST(DialogClockFontFormat, HiddenClockFormatDialogStaysAndIsShownWithoutLoadingAgain) {
    FontWorld w;
    w.settings.values = {{"TOKEI", "2"}};
    w.app.ShowModal(DialogIdOf<FontDialog>);
    // The font dialog is dropped on close, but the clock format dialog it loaded stays loaded and
    // hidden.
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<FontDialog>));
    ASSERT_TRUE(w.app.IsLoaded(DialogIdOf<FormClockConfig>));

    // Changed behind its back: the loaded dialog does not read it again.
    w.settings.values["TOKEI"] = "4";
    w.settings.reads.clear();
    w.presenter.scripts[DialogIdOf<FormClockConfig>] = [](DialogModel& dialog) {
        auto& config = static_cast<FormClockConfig&>(dialog);
        // kOption8 is the button for the stored "2" read at the first load.
        EXPECT_EQ(config.ClockFormat.Selected(), FormClockConfig::kOption8);
        config.Ok();
    };
    w.app.ShowModal(DialogIdOf<FormClockConfig>);
    EXPECT_TRUE(w.settings.reads.empty());
    EXPECT_EQ(w.settings.writes.front(), (std::pair<std::string, std::string>{"TOKEI", "2"}));
    // OK on the clock format dialog closes it, which drops it.
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<FormClockConfig>));
}

TEST(DialogClockFontFill, OtherDialogsCannotOpenWhileTheFontListFills) {
    FontWorld w;
    std::vector<bool> opened;
    std::vector<std::string> captions;
    // Runs during each of the five event runs made while the list fills; every attempt to open the
    // colour chooser is expected to fail.
    w.events.onRun = [&] {
        opened.push_back(w.app.ShowModal(DialogIdOf<FormColorBox>));
        // This dialog's own timer ticks do run.
        if (auto* loading = w.app.Loaded(DialogIdOf<FontDialog>)) {
            auto& dialog = static_cast<FontDialog&>(*loading);
            dialog.Timer1.Tick();
            captions.push_back(dialog.lblFontDemo.caption);
        }
    };
    w.clock.readings = {testing::At(2001, 10, 18, 4, 9, 0, 0), testing::At(2001, 10, 18, 4, 9, 0, 1)};
    w.Open();
    EXPECT_EQ(opened, std::vector<bool>(5, false));
    EXPECT_TRUE(w.presenter.shown.empty());
    ASSERT_EQ(captions.size(), 5u);
    EXPECT_EQ(captions.front(), "9:00:01");
}

}  // namespace
}  // namespace pokona
