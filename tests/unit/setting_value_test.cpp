#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "fakes.h"
#include "settings/palette.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace pokona {
namespace {

TEST(SettingValue, LeadingNumberAndSixteenBitRounding) {
    struct Case {
        const char* text;
        double number;
        std::optional<std::int16_t> asInt16;
    };
    const Case cases[] = {
        {"2.5", 2.5, 2},       {"3.5", 3.5, 4},          {"-2.5", -2.5, -2},     {"3abc", 3, 3},
        {"", 0, 0},            {"abc", 0, 0},            {"-1", -1, -1},         {"0.4", 0.4, 0},
        {" 12", 12, 12},       {"7.6", 7.6, 8},          {"32767", 32767, 32767}, {"-32768", -32768, -32768},
        {"32768", 32768, std::nullopt}, {"-40000", -40000, std::nullopt}, {"1e5", 100000, std::nullopt},
        {"2e", 2, 2},          {".5", 0.5, 0},           {"-", 0, 0},            {"32767.5", 32767.5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.number);
        EXPECT_EQ(ToInt16(LeadingNumber(c.text)), c.asInt16);
    }
}

TEST(SettingValue, NumberBeyondSixteenBitsFallsBackToTheReadersDefault) {
    testing::MapSettings settings{{"KAZU", "99999"}, {"OOKISA", "45"}, {"MOJIOOKISA", "100000"}};
    EXPECT_EQ(ReadInt16Setting(settings, keys::KAZU, SettingReader::Saver), 0);
    EXPECT_EQ(ReadInt16Setting(settings, keys::OOKISA, SettingReader::Saver), 45);
    // Absent: each reader's own default.
    EXPECT_EQ(ReadInt16Setting(settings, keys::DERUICHI, SettingReader::Saver), 1);
    EXPECT_EQ(ReadInt16Setting(settings, keys::DERUICHI, SettingReader::Dialog), 0);
    // Also where the saver keeps a real number: beyond 16 bits is not clamped.
    EXPECT_DOUBLE_EQ(ReadNumberSetting(settings, keys::MOJIOOKISA, SettingReader::Saver), 50.0);
}

TEST(SettingValue, HandEditedValuesAreHeldByEachReadersRuleForTheKey) {
    constexpr auto S = SettingReader::Saver;
    constexpr auto D = SettingReader::Dialog;
    struct Case {
        const SettingKey* key;
        SettingReader reader;
        const char* stored;
        std::int16_t value;
    };
    const Case cases[] = {
        {&keys::OOKISA, S, "5", 10},          {&keys::OOKISA, D, "1000", 400},    // clamped
        {&keys::SOUND, D, "50", 20},          {&keys::SOUND, S, "50", 50},        // clamped / as read
        {&keys::DERUICHI, D, "7", 0},         {&keys::DERUICHI, S, "7", 7},       // default / as read
        {&keys::HAIKEIQBCOLOR, S, "16", 9},   {&keys::HAIKEIQBCOLOR, D, "-1", 9}, // default
        {&keys::TOKEISHOKU, S, "15.5", 15},   {&keys::TOKEIBOLD, D, "3", 1},      // rounded first, then held
        {&keys::TOKEIBOLD, D, "2", 2},        {&keys::HAIKEI, S, "7", 7},         // in range / as read
        {&keys::HAIKEI, S, "40000", 6},       {&keys::SOUND, D, "-40000", 0},     // beyond 16 bits: default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key->name << "=" << c.stored);
        testing::MapSettings settings{{std::string(c.key->name), c.stored}};
        EXPECT_EQ(ReadInt16Setting(settings, *c.key, c.reader), c.value);
    }
    testing::MapSettings real{{"MOJIOOKISA", "300.5"}, {"HIDUKEHYOUJI", "0.5"}};
    EXPECT_DOUBLE_EQ(ReadNumberSetting(real, keys::MOJIOOKISA, S), 200.0);
    EXPECT_DOUBLE_EQ(ReadNumberSetting(real, keys::HIDUKEHYOUJI, S), 0.5);  // compared as read
}

TEST(SettingKeys, TableHoldsTwentyDistinctKeysWithTheDirectionDefaultsApart) {
    std::set<std::string_view> names;
    for (const SettingKey* key : kSettingKeys) names.insert(key->name);
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(keys::DERUICHI.saverDefault, "1");
    EXPECT_EQ(keys::DERUICHI.dialogDefault, "0");
}

TEST(Palette, ColoursAndListTexts) {
    EXPECT_EQ(PaletteColour(7), (Rgb{192, 192, 192}));  // silver before grey
    EXPECT_EQ(PaletteColour(8), (Rgb{128, 128, 128}));
    EXPECT_EQ(PaletteColour(4), (Rgb{128, 0, 0}));
    EXPECT_EQ(PaletteColour(12), (Rgb{255, 0, 0}));
    EXPECT_EQ(PaletteColour(9), (Rgb{0, 0, 255}));
    std::vector<std::string> list{"already there"};
    FillColourList(list);
    ASSERT_EQ(list.size(), 17u);
    EXPECT_EQ(list[1], "黒");
    EXPECT_EQ(list[5], "茶色");
    EXPECT_EQ(list[8], "銀色");
    EXPECT_EQ(list[9], "灰色");
    EXPECT_EQ(list[13], "赤");
    EXPECT_EQ(list[16], "白");
    EXPECT_EQ(PaletteColour(15), (Rgb{255, 255, 255}));
    EXPECT_FALSE(IsColourIndex(16));
    EXPECT_FALSE(IsColourIndex(-1));
}

}  // namespace
}  // namespace pokona
