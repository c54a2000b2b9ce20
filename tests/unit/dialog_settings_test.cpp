#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "dialogs/colour_chooser.h"
#include "dialogs/picture_chooser.h"
#include "dialogs/settings_dialog.h"
#include "fakes.h"

namespace pokona {
namespace {

using testing::DialogWorld;
using testing::kRemoved;
using Writes = std::vector<std::pair<std::string, std::string>>;

const std::string kBug0003 = std::string(BugMessage) + "0003";

Writes OkWrites(const std::string& haikei, const std::string& kazu, const std::string& ookisa, const std::string& sound,
                const std::string& deruichi, const std::string& speed, const std::string& clock,
                const std::string& look, const std::string& file) {
    return {{"HAIKEI", haikei},   {"KAZU", kazu},   {"OOKISA", ookisa},
            {"SOUND", sound},     {"DERUICHI", deruichi}, {"SWIMSPEED", speed},
            {"TOKEIWOHYOUJISURUKA", clock}, {"MANBOUSUGATA", look}, {"FILEMEI", file}};
}

TEST(DialogSettingsLoad, NoSettingsFileOpensWithTheDialogsDefaults) {
    DialogWorld w;
    Form2& form = w.app.Dialog<Form2>();

    EXPECT_EQ(w.settings.reads, (std::vector<std::string>{"FILEMEI", "HAIKEI", "KAZU", "OOKISA", "SOUND", "SWIMSPEED",
                                                          "DERUICHI", "TOKEIWOHYOUJISURUKA", "MANBOUSUGATA"}));
    EXPECT_TRUE(w.settings.writes.empty());
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(w.app.PendingPictureFile, "\\Windows\\花見.bmp");
    EXPECT_EQ(w.app.HelpFile, "C:\\Pokona\\ポコナ.hlp");
    EXPECT_EQ(form.SSTab1.Current(), 0);
    EXPECT_EQ(form.SSTab1.Tabs(), (std::vector<std::string>{"背景", "マンボウ", "時計・日付", "サウンド"}));

    EXPECT_EQ(form.Option1.Selected(), 0);
    EXPECT_TRUE(form.Command6.Enabled());
    EXPECT_FALSE(form.Command3.Enabled());
    EXPECT_EQ(form.Option3.Selected(), 0);  // "右へ", although the saver swims both ways
    EXPECT_EQ(form.Label2.Caption(), "1匹");
    EXPECT_EQ(form.HScroll1.Value(), 0);
    EXPECT_EQ(form.HScroll2.Value(), 30);
    EXPECT_EQ(form.HScroll5.Value(), 100);
    EXPECT_EQ(form.HScroll4.Value(), 0);
    EXPECT_EQ(form.Option5.Selected(), 0);
    EXPECT_TRUE(form.Command7.Enabled());
    EXPECT_TRUE(form.Command8.Enabled());
    EXPECT_EQ(form.Option2.Selected(), 0);
    EXPECT_EQ(form.Label3.Caption(), "ポコナスクリーンセーバー \rVersion 1.81\r");

    // Centred on the 28800 x 16200 twip screen.
    EXPECT_EQ(form.Window().caption, "ポコナスクリーンセーバーの設定");
    EXPECT_EQ(form.Window().top, (16200 - 5610) / 2);
    EXPECT_EQ(form.Window().left, (28800 - 9300) / 2);
}

TEST(DialogSettingsOk, NoSettingsFileWritesTheNineDefaultsInOrder) {
    DialogWorld w;
    w.app.Dialog<Form2>().Command1.Click();
    EXPECT_EQ(w.settings.writes, OkWrites("6", "0", "30", "0", "0", "100", "0", "0", "\\Windows\\花見.bmp"));
    EXPECT_TRUE(w.app.Dialog<Form2>().Closed());
}

TEST(DialogSettingsOk, WritesWhatTheUserSetInOrderAndThenQuitsHelp) {
    DialogWorld w;
    w.settings.values = {{"HAIKEI", "5"}, {"KAZU", "9"}, {"FILEMEI", "D:\\old.bmp"}};
    Form2& form = w.app.Dialog<Form2>();
    std::size_t writesAtQuit = 0;
    w.help.onQuit = [&] { writesAtQuit = w.settings.writes.size(); };

    form.Option1.Select(1);
    form.HScroll1.ThumbTrack(-1);
    form.HScroll1.ThumbPosition(-1);
    form.HScroll2.PageRight();
    form.HScroll4.SetValue(20);
    form.Option3.Select(3);
    form.HScroll5.LineLeft();
    form.Option5.Select(1);
    form.Option2.Select(1);
    w.app.PendingPictureFile = "E:\\sea.jpg";
    form.Command1.Click();

    EXPECT_EQ(w.settings.writes, OkWrites("4", "-1", "80", "20", "3", "99", "1", "1", "E:\\sea.jpg"));
    EXPECT_EQ(w.help.calls, (std::vector<std::string>{"Quit C:\\Pokona\\ポコナ.hlp"}));
    EXPECT_EQ(writesAtQuit, 9u);
    EXPECT_TRUE(form.Closed());
}

TEST(DialogSettingsLoad, BackgroundModeSelectsItsOptionAndOkStoresTheOptionsMode) {
    struct Case {
        const char* stored;
        int option;  // -1: none, after the "0003" message
        const char* written;
    };
    const Case cases[] = {
        {"0", 0, "6"},     {"1", 0, "6"},     {"2", 0, "6"},       {"3", 0, "6"},
        {"6", 0, "6"},     {"2.0", 0, "6"},   {"", 0, "6"},        {"4", 1, "4"},
        {"4abc", 1, "4"},  {"5", 2, "5"},     {"7", -1, kRemoved}, {"-1", -1, kRemoved},
        {"6.5", -1, kRemoved}, {"4.0001", -1, kRemoved}, {"99999", -1, kRemoved}, {"1e999999", -1, kRemoved},
    };
    for (const auto& c : cases) {
        DialogWorld w;
        w.settings.values = {{"HAIKEI", c.stored}};
        Form2& form = w.app.Dialog<Form2>();
        SCOPED_TRACE(std::string("HAIKEI ") + c.stored);

        if (c.option < 0) {
            EXPECT_FALSE(form.Option1.Selected().has_value());
            EXPECT_EQ(w.messages.shown, (std::vector<std::string>{kBug0003}));
        } else {
            EXPECT_EQ(form.Option1.Selected(), c.option);
            EXPECT_TRUE(w.messages.shown.empty());
        }
        EXPECT_EQ(form.Command6.Enabled(), c.option == 0);
        EXPECT_EQ(form.Command3.Enabled(), c.option == 1);
        EXPECT_TRUE(w.settings.writes.empty());

        form.Ok();
        ASSERT_FALSE(w.settings.writes.empty());
        EXPECT_EQ(w.settings.writes.front(), (std::pair<std::string, std::string>{"HAIKEI", c.written}));
        EXPECT_EQ(w.settings.writes.size(), 9u);
    }
}

TEST(DialogSettingsBackground, OptionClicksEnableExactlyTheOptionsButton) {
    DialogWorld w;
    w.settings.values = {{"HAIKEI", "8"}};
    Form2& form = w.app.Dialog<Form2>();
    struct Step {
        int option;
        bool pictureButton;
        bool colourButton;
    };
    const Step steps[] = {{2, false, false}, {1, true, false}, {0, false, true}, {2, false, false}};
    for (const auto& step : steps) {
        form.Option1.Select(step.option);
        EXPECT_EQ(form.Command3.Enabled(), step.pictureButton) << step.option;
        EXPECT_EQ(form.Command6.Enabled(), step.colourButton) << step.option;
    }
}

TEST(DialogSettingsLoad, CountLabelShowsTheStoredCountPlusOneEvenWithoutAChange) {
    struct Case {
        const char* stored;
        int value;
        const char* label;
    };
    const Case cases[] = {
        {"1", 1, "2匹"},         // the scroll bar's design value: no change signalled
        {"-1", -1, "0匹"},
        {"999", 999, "1000匹"},
        {"5000", 999, "1000匹"}, // hand-edited: clamped
        {"-7", -1, "0匹"},
        {"70000", 0, "1匹"},     // beyond 16 bits: the key's default
        {"2.5", 2, "3匹"},
    };
    for (const auto& c : cases) {
        DialogWorld w;
        w.settings.values = {{"KAZU", c.stored}};
        Form2& form = w.app.Dialog<Form2>();
        EXPECT_EQ(form.HScroll1.Value(), c.value) << c.stored;
        EXPECT_EQ(form.Label2.Caption(), c.label) << c.stored;
    }
}

TEST(DialogSettingsCountLabel, FollowsChangesDraggingAndArrowKeys) {
    DialogWorld w;
    Form2& form = w.app.Dialog<Form2>();
    form.HScroll1.ThumbTrack(48);
    EXPECT_EQ(form.Label2.Caption(), "49匹");
    form.HScroll1.ThumbPosition(48);
    form.HScroll1.PageRight();
    EXPECT_EQ(form.Label2.Caption(), "99匹");
    form.HScroll1.SetValue(-1);
    EXPECT_EQ(form.Label2.Caption(), "0匹");
}

TEST(DialogSettingsLoad, HandEditedNumbersAreClampedOrTakeTheKeysDefault) {
    struct Case {
        const char* key;
        const char* stored;
        const char* written;
    };
    const Case cases[] = {
        {"OOKISA", "5", "10"},        {"OOKISA", "401", "400"},     {"OOKISA", "-40000", "30"},
        {"SOUND", "21", "20"},        {"SOUND", "-3", "0"},         {"SWIMSPEED", "0", "1"},
        {"SWIMSPEED", "501", "500"},  {"SWIMSPEED", "40000", "100"}, {"DERUICHI", "4", "0"},
        {"DERUICHI", "-1", "0"},      {"DERUICHI", "2.5", "2"},     {"DERUICHI", "3", "3"},
        {"DERUICHI", "1e6", "0"},     {"MANBOUSUGATA", "2", "0"},   {"MANBOUSUGATA", "1", "1"},
        {"TOKEIWOHYOUJISURUKA", "2", "0"}, {"TOKEIWOHYOUJISURUKA", "-1", "0"},
    };
    for (const auto& c : cases) {
        DialogWorld w;
        w.settings.values = {{c.key, c.stored}};
        Form2& form = w.app.Dialog<Form2>();
        EXPECT_TRUE(w.settings.writes.empty());
        EXPECT_TRUE(w.messages.shown.empty());
        form.Ok();
        std::string written;
        for (const auto& [key, value] : w.settings.writes) {
            if (key == c.key) written = value;
        }
        EXPECT_EQ(written, c.written) << c.key << " " << c.stored;
    }
}

TEST(DialogSettingsClock, ClockOptionDecidesBothClockButtons) {
    struct Case {
        const char* stored;
        int option;
        bool enabled;
    };
    const Case cases[] = {{"0", 0, true}, {"1", 1, false}, {"7", 0, true}};
    for (const auto& c : cases) {
        DialogWorld w;
        w.settings.values = {{"TOKEIWOHYOUJISURUKA", c.stored}};
        Form2& form = w.app.Dialog<Form2>();
        EXPECT_EQ(form.Option5.Selected(), c.option) << c.stored;
        EXPECT_EQ(form.Command7.Enabled(), c.enabled) << c.stored;
        EXPECT_EQ(form.Command8.Enabled(), c.enabled) << c.stored;

        form.Option5.Select(1 - c.option);
        EXPECT_EQ(form.Command7.Enabled(), !c.enabled) << c.stored;
        EXPECT_EQ(form.Command8.Enabled(), !c.enabled) << c.stored;
    }
}

TEST(DialogSettingsClose, CloseBoxWritesNothingAndQuitsHelp) {
    DialogWorld w;
    w.settings.values = {{"KAZU", "4"}};
    Form2& form = w.app.Dialog<Form2>();
    form.Option1.Select(2);
    form.HScroll1.SetValue(100);
    w.app.PendingPictureFile = "E:\\new.bmp";
    form.CloseBox();
    EXPECT_TRUE(form.Closed());
    EXPECT_TRUE(w.settings.writes.empty());
    EXPECT_EQ(w.help.calls, (std::vector<std::string>{"Quit C:\\Pokona\\ポコナ.hlp"}));
}

TEST(DialogSettingsHelp, HelpButtonOpensTheContentsOfTheHelpFileBesideTheProgram) {
    struct Case {
        const char* folder;
        const char* helpFile;
    };
    const Case cases[] = {
        {"C:\\Pokona", "C:\\Pokona\\ポコナ.hlp"},
        {"C:\\", "C:\\ポコナ.hlp"},  // a drive's root: no doubled separator
        {"D:\\Program Files\\ポコナ", "D:\\Program Files\\ポコナ\\ポコナ.hlp"},
    };
    for (const auto& c : cases) {
        DialogWorld w;
        w.program.folder = c.folder;
        Form2& form = w.app.Dialog<Form2>();
        form.Command5.Click();
        EXPECT_EQ(w.help.calls, (std::vector<std::string>{std::string("Contents ") + c.helpFile}));
        EXPECT_FALSE(form.Closed());
    }
}

TEST(DialogSettingsSubDialogs, ButtonsShowTheirDialogsModallyAndDisabledOnesDoNothing) {
    DialogWorld w;
    Form2& form = w.app.Dialog<Form2>();  // "単色": only the colour button is enabled
    form.Command3.Click();
    form.Command6.Click();
    form.Command7.Click();
    form.Command8.Click();
    form.Command4.Click();
    EXPECT_EQ(w.presenter.shown, (std::vector<DialogId>{DialogIdOf<FormColorBox>, DialogIdOf<FormClockConfig>,
                                                        DialogIdOf<FontDialog>, DialogIdOf<Form3>}));
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<FormColorBox>));
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<Form3>));
}

TEST(DialogSettingsSubDialogs, ColourChosenThenCloseBoxKeepsOnlyTheColour) {
    DialogWorld w;
    w.presenter.scripts[DialogIdOf<FormColorBox>] = [](DialogModel& dialog) {
        auto& chooser = static_cast<FormColorBox&>(dialog);
        chooser.List1.Select(12);
        chooser.Command1.Click();
    };
    w.presenter.scripts[DialogIdOf<Form2>] = [](DialogModel& dialog) {
        auto& form = static_cast<Form2&>(dialog);
        form.Command6.Click();
        form.CloseBox();
    };
    EXPECT_TRUE(w.app.ShowModal(DialogIdOf<Form2>));
    EXPECT_EQ(w.settings.writes, (Writes{{"HAIKEIQBCOLOR", "12"}}));
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<Form2>));
}

TEST(DialogSettingsSubDialogs, PictureChosenReachesFilemeiOnlyThroughOk) {
    for (bool pressOk : {true, false}) {
        DialogWorld w;
        w.settings.values = {{"HAIKEI", "4"}};
        w.files.files["C:\\Pokona"] = {"sea.bmp"};
        w.presenter.scripts[DialogIdOf<FormPicView>] = [](DialogModel& dialog) {
            auto& chooser = static_cast<FormPicView&>(dialog);
            chooser.File1.Select(0);
            chooser.Command1.Click();
        };
        w.presenter.scripts[DialogIdOf<Form2>] = [pressOk](DialogModel& dialog) {
            auto& form = static_cast<Form2&>(dialog);
            form.Command3.Click();
            if (pressOk) form.Command1.Click(); else form.CloseBox();
        };
        w.app.ShowModal(DialogIdOf<Form2>);
        if (pressOk) {
            ASSERT_EQ(w.settings.writes.size(), 10u);
            EXPECT_EQ(w.settings.writes.back(), (std::pair<std::string, std::string>{"FILEMEI", "C:\\Pokona\\sea.bmp"}));
        } else {
            EXPECT_EQ(w.settings.writes, (Writes{{"IMAGEPREVIEWCHECK", "1"}}));
        }
    }
}

}  // namespace
}  // namespace pokona
