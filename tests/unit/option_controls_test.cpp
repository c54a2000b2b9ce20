// The settings as controls of a page made outside the dialogs (pokona.xml,
// the web page's settings panel): one control for each key with an option,
// its default the value the saver takes without the option, and its
// captions those of the dialogs' own controls on the tab that reaches it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/option_controls.h"
#include "settings/setting_options.h"
#include "settings/setting_value.h"

namespace pokona {
namespace {

// The controls as the page writers read them; each test reads its own.
class OptionControls : public ::testing::Test {
protected:
    const OptionControlPage page_ = ReadOptionControls();

    const OptionControl& ControlOf(std::string_view option) const {
        for (const OptionControl& control : page_.controls)
            if (control.key->option.name == option) return control;
        throw std::runtime_error("no control for " + std::string(option));
    }
};

// The number the saver's reader takes from the text an option gives the key.
double TextGiven(const SettingKey& key, const std::string& arg) {
    std::vector<std::string> args{"--" + std::string(key.option.name)};
    if (!arg.empty()) args.push_back(arg);
    const CommandLine line = ReadCommandLine(args, {});
    EXPECT_EQ(line.error, "");
    return LeadingNumber(line.settings.at(std::string(key.name)));
}

TEST_F(OptionControls, EveryKeyWithAnOptionHasOneControlInTheTablesOrder) {
    std::vector<const SettingKey*> withOption;
    for (const SettingKey* key : kSettingKeys)
        if (key->option.kind != OptionKind::NoOption) withOption.push_back(key);
    std::vector<const SettingKey*> controlled;
    for (const OptionControl& control : page_.controls) controlled.push_back(control.key);
    EXPECT_EQ(controlled, withOption);
    EXPECT_EQ(page_.title, "ポコナスクリーンセーバーの設定");
    EXPECT_EQ(page_.tabs, (std::vector<std::string>{"背景", "マンボウ", "時計・日付", "サウンド"}));
}

// Whatever the kind, the control's default gives the key the saver's own
// default through the option's reader, and a control's every choice gives a
// value in the key's range.
TEST_F(OptionControls, TheDefaultOfEachControlIsTheSaversAndEveryChoiceIsInRange) {
    for (const OptionControl& control : page_.controls) {
        const SettingKey& key = *control.key;
        SCOPED_TRACE(std::string(key.option.name));
        EXPECT_FALSE(control.caption.empty());
        const double saverDefault = LeadingNumber(key.saverDefault);
        switch (control.kind) {
            case OptionControlKind::Choices:
            case OptionControlKind::Colours: {
                int defaults = 0;
                for (const OptionChoice& choice : control.choices) {
                    EXPECT_FALSE(choice.caption.empty()) << choice.word;
                    const bool isSwitch = key.option.kind == OptionKind::Switch;
                    const double given = isSwitch ? LeadingNumber(SwitchText(key, choice.word == "on"))
                                                  : TextGiven(key, choice.word);
                    EXPECT_GE(given, key.min) << choice.word;
                    EXPECT_LE(given, key.max) << choice.word;
                    EXPECT_EQ(given == saverDefault, choice.saverDefault) << choice.word;
                    defaults += choice.saverDefault;
                }
                EXPECT_EQ(defaults, 1);
                break;
            }
            case OptionControlKind::CheckBox:
                EXPECT_EQ(LeadingNumber(SwitchText(key, control.onByDefault)), saverDefault);
                break;
            case OptionControlKind::Spin:
            case OptionControlKind::Slider:
                EXPECT_EQ(TextGiven(key, std::to_string(control.saverDefault)), saverDefault);
                EXPECT_EQ(TextGiven(key, std::to_string(control.low)), key.min);
                EXPECT_EQ(TextGiven(key, std::to_string(control.high)), key.max);
                EXPECT_EQ(control.lowCaption.empty(), control.highCaption.empty());
                break;
            case OptionControlKind::File:
            case OptionControlKind::Text:
                EXPECT_EQ(key.min, 0);
                EXPECT_EQ(key.max, 0);
                break;
        }
    }
}

// The captions are the dialogs' own, and each control stands on the tab of
// the settings dialog that reaches it (a sub-dialog through its button).
TEST_F(OptionControls, CaptionsAreTheDialogsAndTabsTheSettingsDialogs) {
    struct Row {
        std::string_view option;
        OptionControlKind kind;
        bool clock;
        int tab;
        std::string caption;
        std::vector<std::string> choices;  // or a slider's two ends
    };
    const Row rows[] = {
        {"background", OptionControlKind::Choices, false, 0, "背景は", {"単色", "絵", "そのまま"}},
        {"background-colour", OptionControlKind::Colours, false, 0, "背景の色", {}},
        {"picture", OptionControlKind::File, false, 0, "絵の選択", {}},
        {"count", OptionControlKind::Spin, false, 1, "マンボウの数", {}},
        {"size", OptionControlKind::Slider, false, 1, "マンボウの大きさ", {"小さい", "大きい"}},
        {"direction", OptionControlKind::Choices, false, 1, "マンボウの泳ぐ向きは", {"右へ", "左右両方へ", "左へ", "回遊"}},
        {"sound", OptionControlKind::Slider, false, 3, "サウンド", {"鳴らない", "頻繁に鳴る"}},
        {"clock", OptionControlKind::Choices, true, 2, "時計の表示は", {"する", "しない"}},
        {"dial", OptionControlKind::Choices, true, 2, "時計表示形式", {"24時間", "12時間", "30時間", "29時間"}},
        {"seconds", OptionControlKind::Choices, true, 2, "時計の秒", {"表示する", "表示しない"}},
        {"clock-colour", OptionControlKind::Colours, true, 2, "時計の色", {}},
        {"clock-font", OptionControlKind::Text, true, 2, "時計ﾌｫﾝﾄの選択", {}},
        {"bold", OptionControlKind::CheckBox, true, 2, "太字", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.option));
        const OptionControl& control = ControlOf(row.option);
        EXPECT_EQ(control.kind, row.kind);
        EXPECT_EQ(control.clock, row.clock);
        EXPECT_EQ(control.tab, row.tab);
        EXPECT_EQ(control.caption, row.caption);
        if (control.kind == OptionControlKind::Choices) {
            std::vector<std::string> captions;
            for (const OptionChoice& choice : control.choices) captions.push_back(choice.caption);
            EXPECT_EQ(captions, row.choices);
        }
        if (control.kind == OptionControlKind::Slider) {
            EXPECT_EQ((std::vector<std::string>{control.lowCaption, control.highCaption}), row.choices);
        }
    }
    const OptionControl& count = ControlOf("count");
    EXPECT_EQ(count.low, 0);
    EXPECT_EQ(count.high, 1000);
    EXPECT_EQ(count.saverDefault, 1);
    const OptionControl& colour = ControlOf("background-colour");
    ASSERT_EQ(colour.choices.size(), 16u);
    EXPECT_EQ(colour.choices[9].caption, "青");
    EXPECT_TRUE(colour.choices[9].saverDefault);
}

// A setting reached through a button of the settings dialog that a choice
// disables is enabled by the other choices, as the dialog's own handling of
// its option buttons says.
TEST_F(OptionControls, ASettingIsEnabledByTheChoicesThatEnableItsButton) {
    struct Row {
        std::string_view option;
        const SettingKey* by;
        std::vector<std::string> words;
    };
    const Row rows[] = {
        {"background-colour", &keys::HAIKEI, {"colour"}},
        {"picture", &keys::HAIKEI, {"picture"}},
        {"count", nullptr, {}},
        {"clock", nullptr, {}},
        {"dial", &keys::TOKEIWOHYOUJISURUKA, {"on"}},
        {"clock-size", &keys::TOKEIWOHYOUJISURUKA, {"on"}},
        {"clock-colour", &keys::TOKEIWOHYOUJISURUKA, {"on"}},
        {"italic", &keys::TOKEIWOHYOUJISURUKA, {"on"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.option));
        const OptionControl& control = ControlOf(row.option);
        EXPECT_EQ(control.enabledBy, row.by);
        EXPECT_EQ(control.enabledByWords, row.words);
    }
}

TEST_F(OptionControls, AChoiceIsNamedWithItsCaptionAsOnePhrase) {
    EXPECT_EQ(ChoiceLabel("背景は", "単色"), "背景は単色");
    EXPECT_EQ(ChoiceLabel("日付", "表示する"), "日付：表示する");
}

}  // namespace
}  // namespace pokona
