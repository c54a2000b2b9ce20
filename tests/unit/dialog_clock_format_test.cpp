/*
 * Tests the clock format dialog (FormClockConfig). It reads five keys when loaded, sets its dial
 * buttons, size scroll bar and three yes/no groups from them, and on OK writes the same five keys
 * in a fixed order. Stored text that matches no button falls back to the default, and the size is
 * clamped to its range. The close box writes nothing and drops the dialog.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/clock_format_dialog.h"
#include "fakes.h"

namespace pokona {
namespace {

using testing::DialogWorld;
using Writes = std::vector<std::pair<std::string, std::string>>;

// The arguments follow the order in which OK writes the keys.
Writes OkWrites(const std::string& tokei, const std::string& size, const std::string& seconds, const std::string& date,
                const std::string& weekday) {
    return {{"TOKEI", tokei}, {"MOJIOOKISA", size}, {"BYOUHYOUJI", seconds}, {"HIDUKEHYOUJI", date},
            {"YOUBIHYOUJI", weekday}};
}

TEST(DialogClockFormatLoad, NoSettingsShowTheDefaultsAndOkWritesThemOut) {
    DialogWorld w;
    FormClockConfig& config = w.app.Dialog<FormClockConfig>();
    EXPECT_EQ(w.settings.reads,
              (std::vector<std::string>{"TOKEI", "MOJIOOKISA", "BYOUHYOUJI", "HIDUKEHYOUJI", "YOUBIHYOUJI"}));
    // kOption5 is the default dial, and it is written back as "0".
    EXPECT_EQ(config.ClockFormat.Selected(), FormClockConfig::kOption5);
    EXPECT_EQ(config.HScroll3.Value(), 50);
    EXPECT_EQ(config.Option4.Selected(), 0);
    EXPECT_EQ(config.Option1.Selected(), 0);
    EXPECT_EQ(config.Option3.Selected(), 0);
    // The window system centres it when it is first shown.
    EXPECT_FALSE(config.Window().left.has_value());
    EXPECT_TRUE(config.WindowTable().centreWhenShown);
    EXPECT_TRUE(w.settings.writes.empty());

    config.Command1.Click();
    EXPECT_EQ(w.settings.writes, OkWrites("0", "50", "0", "0", "0"));
    EXPECT_TRUE(config.Closed());
}

TEST(DialogClockFormatLoad, StoredDialIsComparedExactly) {
    struct Case {
        const char* stored;
        int button;
        const char* written;
    };
    // "0", "2", "3" and "4" select kOption5, kOption8, kOption9 and kOption2. "2.0" counts as 2.
    // Anything else, "1" included, falls back to kOption5 and is written as "0".
    const Case cases[] = {
        {"0", FormClockConfig::kOption5, "0"}, {"2", FormClockConfig::kOption8, "2"},
        {"3", FormClockConfig::kOption9, "3"}, {"4", FormClockConfig::kOption2, "4"},
        {"2.0", FormClockConfig::kOption8, "2"}, {"1", FormClockConfig::kOption5, "0"},
        {"5", FormClockConfig::kOption5, "0"}, {"2.5", FormClockConfig::kOption5, "0"},
        {"3.9", FormClockConfig::kOption5, "0"}, {"abc", FormClockConfig::kOption5, "0"},
        {"1e9", FormClockConfig::kOption5, "0"},
    };
    for (const auto& c : cases) {
        DialogWorld w;
        w.settings.values = {{"TOKEI", c.stored}};
        FormClockConfig& config = w.app.Dialog<FormClockConfig>();
        EXPECT_EQ(config.ClockFormat.Selected(), c.button) << c.stored;
        config.Ok();
        EXPECT_EQ(w.settings.writes.front(), (std::pair<std::string, std::string>{"TOKEI", c.written})) << c.stored;
    }
}

TEST(DialogClockFormatLoad, HandEditedSizeAndChoicesAreClampedOrTakeTheDefault) {
    struct Case {
        const char* key;
        const char* stored;
        Writes writes;
    };
    // Size is held to 8..200: "7.6" and "-20" become 8, "200.4" and "999" become 200, but "99999"
    // takes the default 50. The choice groups take only 0 or 1, and "0.5" rounds to 0.
    const Case cases[] = {
        {"MOJIOOKISA", "7.6", OkWrites("0", "8", "0", "0", "0")},
        {"MOJIOOKISA", "200.4", OkWrites("0", "200", "0", "0", "0")},
        {"MOJIOOKISA", "7", OkWrites("0", "8", "0", "0", "0")},
        {"MOJIOOKISA", "999", OkWrites("0", "200", "0", "0", "0")},
        {"MOJIOOKISA", "-20", OkWrites("0", "8", "0", "0", "0")},
        {"MOJIOOKISA", "99999", OkWrites("0", "50", "0", "0", "0")},
        {"BYOUHYOUJI", "1", OkWrites("0", "50", "1", "0", "0")},
        {"BYOUHYOUJI", "2", OkWrites("0", "50", "0", "0", "0")},
        {"HIDUKEHYOUJI", "1", OkWrites("0", "50", "0", "1", "0")},
        {"HIDUKEHYOUJI", "-1", OkWrites("0", "50", "0", "0", "0")},
        {"YOUBIHYOUJI", "1", OkWrites("0", "50", "0", "0", "1")},
        {"YOUBIHYOUJI", "1.5", OkWrites("0", "50", "0", "0", "0")},  // rounds to 2: no button
        {"YOUBIHYOUJI", "0.5", OkWrites("0", "50", "0", "0", "0")},
    };
    for (const auto& c : cases) {
        DialogWorld w;
        w.settings.values = {{c.key, c.stored}};
        FormClockConfig& config = w.app.Dialog<FormClockConfig>();
        EXPECT_TRUE(w.settings.writes.empty());
        config.Ok();
        EXPECT_EQ(w.settings.writes, c.writes) << c.key << " " << c.stored;
    }
}

TEST(DialogClockFormatOk, WritesTheUsersChoicesInOrder) {
    DialogWorld w;
    FormClockConfig& config = w.app.Dialog<FormClockConfig>();
    config.ClockFormat.Select(FormClockConfig::kOption9);
    // Enough page steps to reach the size maximum of 200 from the default 50.
    for (int i = 0; i < 20; ++i) config.HScroll3.PageRight();
    config.Option4.Select(1);
    config.Option1.Select(1);
    config.Option3.Select(1);
    config.Ok();
    EXPECT_EQ(w.settings.writes, OkWrites("3", "200", "1", "1", "1"));
}

TEST(DialogClockFormatClose, CloseBoxAfterChangesWritesNothingAndDropsTheDialog) {
    DialogWorld w;
    w.presenter.scripts[DialogIdOf<FormClockConfig>] = [](DialogModel& dialog) {
        auto& config = static_cast<FormClockConfig&>(dialog);
        config.ClockFormat.Select(FormClockConfig::kOption2);
        config.HScroll3.SetValue(8);
        // Changes were made before the close box, yet nothing is written.
        dialog.CloseBox();
    };
    w.app.ShowModal(DialogIdOf<FormClockConfig>);
    EXPECT_TRUE(w.settings.writes.empty());
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<FormClockConfig>));
}

}  // namespace
}  // namespace pokona
