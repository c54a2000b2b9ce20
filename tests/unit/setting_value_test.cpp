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
    testing::MapSettings settings{{"KAZU", "99999"}, {"OOKISA", "45"}};
    EXPECT_EQ(ReadInt16Setting(settings, "KAZU", "0"), 0);
    EXPECT_EQ(ReadInt16Setting(settings, "OOKISA", "30"), 45);
    EXPECT_EQ(ReadInt16Setting(settings, "SOUND", "7"), 7);  // absent: the default
}

TEST(SettingKeys, TableHoldsTwentyDistinctKeysWithTheDirectionDefaultsApart) {
    std::set<std::string_view> names;
    for (const SettingKey& key : kSettingKeys) names.insert(key.name);
    EXPECT_EQ(names.size(), 20u);
    auto deruichi = std::find_if(kSettingKeys.begin(), kSettingKeys.end(),
                                 [](const SettingKey& k) { return k.name == keys::DERUICHI; });
    EXPECT_EQ(deruichi->saverDefault, "1");
    EXPECT_EQ(deruichi->dialogDefault, "0");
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
