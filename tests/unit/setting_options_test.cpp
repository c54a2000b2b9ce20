// The settings as command-line options: every key the saver reads has one,
// an option's value reaches the saver exactly as the same text in the
// settings file would (hand-edit rules included), and a malformed command
// line is refused with a message.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "saver_fixture.h"
#include "settings/background_mode.h"
#include "settings/setting_options.h"
#include "settings/setting_value.h"

namespace pokona {
namespace {

using testing::SaverRig;

constexpr FrontEndOption kFrontEnd[] = {{"root", false}, {"window-id", true}};

CommandLine Read(std::vector<std::string> args) { return ReadCommandLine(args, kFrontEnd); }


TEST(SettingOptions, EveryKeyTheSaverReadsHasOneOptionAndItsWordsAreInRange) {
    std::set<std::string_view> names;
    for (const SettingKey* key : kSettingKeys) {
        SCOPED_TRACE(std::string(key->name));
        const SettingOption& option = key->option;
        EXPECT_EQ(option.kind != OptionKind::NoOption, !key->saverDefault.empty());
        if (option.kind == OptionKind::NoOption) continue;
        EXPECT_TRUE(names.insert(option.name).second) << "option named twice";
        EXPECT_FALSE(option.help.empty());
        EXPECT_EQ(KeyOfOption(option.name), key);
        if (option.kind == OptionKind::Words || option.kind == OptionKind::Switch) {
            const auto words = OptionWords(option.words);
            EXPECT_GE(words.size(), 2u);
            for (const auto& [word, text] : words) {
                const double number = LeadingNumber(text);
                EXPECT_TRUE(number >= key->min && number <= key->max) << word << "=" << text;
            }
        }
        if (option.kind == OptionKind::Switch) {
            EXPECT_NE(SwitchText(*key, true), SwitchText(*key, false));
            bool negated = false;
            EXPECT_EQ(KeyOfOption("no-" + std::string(option.name), &negated), key);
            EXPECT_TRUE(negated);
        }
    }
}

TEST(SettingOptions, TheBackgroundsWordsRangeAndDefaultsAreItsNamedModes) {
    const std::pair<std::string_view, BackgroundMode> words[] = {
        {"colour", BackgroundMode::PlainColour}, {"picture", BackgroundMode::Picture},
        {"desktop", BackgroundMode::ScreenAsItWas}};
    EXPECT_EQ(OptionWords(keys::HAIKEI.option.words).size(), std::size(words));
    for (const auto& [word, mode] : words) EXPECT_EQ(OptionText(keys::HAIKEI, word), std::to_string(ModeNumber(mode)));
    EXPECT_EQ(keys::HAIKEI.min, ModeNumber(BackgroundMode::FixedBlue));
    EXPECT_EQ(keys::HAIKEI.max, ModeNumber(BackgroundMode::PlainColour));
    for (std::string_view defaultText : {keys::HAIKEI.saverDefault, keys::HAIKEI.dialogDefault})
        EXPECT_EQ(defaultText, std::to_string(ModeNumber(BackgroundMode::PlainColour)));
}

TEST(SettingOptions, ValuesReachTheSaverAsTheSameTextInTheFileWould) {
    using Field = std::function<int(const SaverSettings&)>;
    const Field background = [](const SaverSettings& s) { return s.BackgroundMode; };
    const Field colour = [](const SaverSettings& s) { return s.BackgroundColour; };
    const Field lastFish = [](const SaverSettings& s) { return s.LastFishIndex; };
    const Field width = [](const SaverSettings& s) { return s.FishWidth; };
    const Field direction = [](const SaverSettings& s) { return s.DirectionMode; };
    const Field dial = [](const SaverSettings& s) { return s.Clock.ClockMode; };
    const Field speed = [](const SaverSettings& s) { return s.SwimSpeed; };
    const Field hideSeconds = [](const SaverSettings& s) { return s.Clock.HideSeconds; };
    const Field weekday = [](const SaverSettings& s) { return s.Clock.WeekdayStyle; };
    const Field colouring = [](const SaverSettings& s) { return s.ColourMode; };
    struct Case {
        std::vector<std::string> args;
        Field field;
        int value;
    };
    const Case cases[] = {
        {{"--background", "picture"}, background, 4},
        {{"--background", "desktop"}, background, 5},
        {{"--background", "colour"}, background, 6},
        {{"--background", "2"}, background, 2},           // a mode by its number
        {{"--background", "bogus"}, background, 0},       // no number: 0, as HAIKEI=bogus
        {{"--background-colour", "12"}, colour, 12},
        {{"--background-colour", "99"}, colour, 9},       // no such colour: the default
        {{"--count", "5"}, lastFish, 4},
        {{"--count", "0"}, lastFish, -1},
        {{"--count", "5000"}, lastFish, 1000},            // held to the fish arrays
        {{"--count", "40000"}, lastFish, 0},              // beyond 16 bits: the default
        {{"--size", "5000"}, width, 400},                 // clamped
        {{"--size", "5"}, width, 10},
        {{"--direction", "left"}, direction, 2},
        {{"--direction", "roaming"}, direction, 3},
        {{"--direction", "9"}, direction, 9},             // as read: the fish stand still
        {{"--dial", "12"}, dial, 2},
        {{"--dial", "29"}, dial, 4},
        {{"--speed", "900"}, speed, 900},                 // as read
        {{"--no-seconds"}, hideSeconds, 1},
        {{"--seconds"}, hideSeconds, 0},
        {{"--weekday", "english"}, weekday, 1},
        {{"--colours", "colourful"}, colouring, 1},
        {{"--count", "3", "--count", "7"}, lastFish, 6},  // the later wins
        {{"-count", "3"}, lastFish, 2},
        {{"--count=3"}, lastFish, 2},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& a : c.args) trace += a + " ";
        SCOPED_TRACE(trace);
        const CommandLine line = Read(c.args);
        ASSERT_EQ(line.error, "");
        SaverRig rig;
        rig.settings.values = line.settings;
        testing::Form1TestSeam::LoadSaverSettings(rig.form);
        EXPECT_EQ(c.field(testing::Form1TestSeam::Settings(rig.form)), c.value);
    }
}

TEST(SettingOptions, SwitchesSetTheClock) {
    struct Case {
        std::vector<std::string> args;
        bool bold, italic;
        const char* clockKey;
    };
    const Case cases[] = {
        {{}, true, true, nullptr},
        {{"--no-bold", "--italic"}, false, true, nullptr},
        {{"-no-italic", "--bold"}, true, false, nullptr},
        {{"--no-clock"}, true, true, "1"},
        {{"--clock"}, true, true, "0"},
    };
    for (const Case& c : cases) {
        const CommandLine line = Read(c.args);
        ASSERT_EQ(line.error, "");
        SaverRig rig;
        rig.settings.values = line.settings;
        const ClockAppearance look = rig.form.ReadClockAppearance();
        EXPECT_EQ(look.bold, c.bold);
        EXPECT_EQ(look.italic, c.italic);
        if (c.clockKey) {
            EXPECT_EQ(line.settings.at("TOKEIWOHYOUJISURUKA"), c.clockKey);
        }
    }
}

TEST(SettingOptions, TextsAndTheFrontEndsOwnOptions) {
    const CommandLine line = Read({"-root", "--window-id", "0x2a", "--picture", "/pics/海.png", "--clock-font",
                                   "IPAGothic", "--settings", "/tmp/CONTROL.INI"});
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.settings.at("FILEMEI"), "/pics/海.png");
    EXPECT_EQ(line.settings.at("TOKEIFONT"), "IPAGothic");
    EXPECT_EQ(line.settingsFile, "/tmp/CONTROL.INI");
    const std::vector<std::pair<std::string, std::string>> frontEnd{{"root", ""}, {"window-id", "0x2a"}};
    EXPECT_EQ(line.frontEnd, frontEnd);
}

TEST(SettingOptions, MalformedCommandLinesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--count"}, "option --count needs a value"},
        {{"--root", "--picture"}, "option --picture needs a value"},
        {{"--window-id"}, "option --window-id needs a value"},
        {{"--settings"}, "option --settings needs a value"},
        {{"--clock=1"}, "option --clock takes no value"},
        {{"--root=yes"}, "option --root takes no value"},
        {{"--no-count", "3"}, "unknown option \"--no-count\""},  // only a switch has a "no-" form
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--"}, "unexpected argument \"--\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_EQ(Read(c.args).error, c.says);
    }
}

TEST(SettingOptions, HelpShowsEachOptionsValues) {
    EXPECT_EQ(OptionUsage(keys::HAIKEI), "--background colour|picture|desktop");
    EXPECT_EQ(OptionUsage(keys::KAZU), "--count N");
    EXPECT_EQ(OptionUsage(keys::TOKEIWOHYOUJISURUKA), "--clock, --no-clock");
    EXPECT_EQ(OptionUsage(keys::FILEMEI), "--picture FILE");
    EXPECT_EQ(OptionUsage(keys::IMAGEPREVIEWCHECK), "");
}

// The table of options in docs/settings.md is written by hand: each option
// has its row, which names its key.
TEST(SettingOptions, SettingsPageHasARowForEveryOptionWithItsKey) {
    std::ifstream page(POKONA_SETTINGS_PAGE);
    ASSERT_TRUE(page) << POKONA_SETTINGS_PAGE;
    std::vector<std::string> lines;
    for (std::string line; std::getline(page, line);) lines.push_back(line);
    for (const SettingKey* key : kSettingKeys) {
        if (key->option.kind == OptionKind::NoOption) continue;
        const std::string row = "| `--" + std::string(key->option.name) + (key->option.kind == OptionKind::Switch ? "`" : " ");
        const std::string keyCell = "| `" + std::string(key->name) + "` |";
        bool found = false;
        for (const std::string& line : lines) found = found || (line.starts_with(row) && line.ends_with(keyCell));
        EXPECT_TRUE(found) << row << " ... " << keyCell;
    }
}

}  // namespace
}  // namespace pokona
