#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <set>
#include <variant>

#include "dialogs/application.h"
#include "dialogs/clock_font_dialog.h"
#include "dialogs/clock_format_dialog.h"
#include "dialogs/colour_chooser.h"
#include "dialogs/credits_screen.h"
#include "dialogs/picture_chooser.h"
#include "dialogs/settings_dialog.h"
#include "fakes.h"

namespace pokona {
namespace {

using testing::DialogWorld;

TEST(DialogApplication, NamingADialogLoadsItOnceUntilItCloses) {
    DialogWorld w;
    EXPECT_EQ(w.app.ChosenFontRow, 0);
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<FormColorBox>));

    FormColorBox& first = w.app.Dialog<FormColorBox>();
    FormColorBox& again = w.app.Dialog<FormColorBox>();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(w.settings.reads, (std::vector<std::string>{"HAIKEIQBCOLOR"}));
    EXPECT_EQ(w.presenter.loaded, (std::vector<DialogId>{DialogIdOf<FormColorBox>}));

    // Shown while loaded: no second load; closed: dropped.
    w.app.ShowModal(DialogIdOf<FormColorBox>);
    EXPECT_EQ(w.settings.reads.size(), 1u);
    EXPECT_EQ(w.presenter.shown, (std::vector<DialogId>{DialogIdOf<FormColorBox>}));
    EXPECT_EQ(w.presenter.unloaded, (std::vector<DialogId>{DialogIdOf<FormColorBox>}));
    EXPECT_EQ(w.app.Loaded(DialogIdOf<FormColorBox>), nullptr);

    // The next opening loads afresh.
    w.settings.values["HAIKEIQBCOLOR"] = "3";
    w.app.ShowModal(DialogIdOf<FormColorBox>);
    EXPECT_EQ(w.settings.reads, (std::vector<std::string>{"HAIKEIQBCOLOR", "HAIKEIQBCOLOR"}));
}

TEST(DialogApplication, TheHelpKeyOfEveryDialogButTheCreditsOpensTheHelpFileAsTheHelpButtonDoes) {
    DialogWorld w;
    w.program.folder = "C:\\Pokona";
    Form2& settings = w.app.Dialog<Form2>();
    settings.Command5.Click();
    for (std::size_t index = 0; index < Dialogs::kCount; ++index) {
        w.help.calls.clear();
        w.app.Dialog(DialogId{index}).HelpKey();
        // The credits take no keys: nothing opens over them.
        const bool credits = DialogId{index} == DialogIdOf<Form3>;
        EXPECT_EQ(w.help.calls, credits ? std::vector<std::string>{}
                                        : std::vector<std::string>{"Contents C:\\Pokona\\ポコナ.hlp"})
            << index;
    }
}

TEST(DialogApplication, SettingsDialogShownByTheEntryClosesAndIsDropped) {
    DialogWorld w;
    w.presenter.scripts[DialogIdOf<Form2>] = [](DialogModel& dialog) {
        EXPECT_EQ(dialog.Id(), DialogIdOf<Form2>);
        static_cast<Form2&>(dialog).Command1.Click();
    };
    EXPECT_TRUE(w.app.ShowModal(DialogIdOf<Form2>));
    EXPECT_EQ(w.settings.writes.size(), 9u);
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<Form2>));
    EXPECT_EQ(w.help.calls, (std::vector<std::string>{"Quit C:\\Pokona\\ポコナ.hlp"}));
}

void CheckTable(DialogModel& dialog) {
    SCOPED_TRACE(std::string(dialog.WindowTable().caption));
    std::set<std::string_view> names;
    for (const auto& control : dialog.ControlTable()) {
        EXPECT_TRUE(names.insert(control.name).second) << "twice: " << control.name;
        if (!control.parent.empty()) {
            EXPECT_TRUE(names.count(control.parent)) << control.name << " before its parent";
        }
        if (auto* option = std::get_if<OptionButton>(&control.state)) {
            EXPECT_LT(option->index, option->group->Count()) << control.name;
        }
        EXPECT_EQ(dialog.Find(control.name), &control);
    }
    EXPECT_EQ(dialog.Find("NoSuchControl"), nullptr);
}

TEST(DialogLayout, EveryControlThatChangesHasItsStateAndEveryParentComesFirst) {
    DialogWorld w;
    for (std::size_t index = 0; index < Dialogs::kCount; ++index) {
        DialogModel& dialog = w.app.Dialog(DialogId{index});
        EXPECT_EQ(dialog.Id(), DialogId{index});
        CheckTable(dialog);
    }

    Form2& form = w.app.Dialog<Form2>();
    auto option = std::get<OptionButton>(form.Find("Option3(2)")->state);
    EXPECT_EQ(option.group, &form.Option3);
    EXPECT_EQ(option.index, 2);
    EXPECT_EQ(std::get<Label*>(form.Find("Label2")->state), &form.Label2);
}

}  // namespace
}  // namespace pokona
