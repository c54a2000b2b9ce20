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
    EXPECT_FALSE(w.app.IsLoaded(DialogId::FormColorBox));

    FormColorBox& first = w.app.Dialog<FormColorBox>();
    FormColorBox& again = w.app.Dialog<FormColorBox>();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(w.settings.reads, (std::vector<std::string>{"HAIKEIQBCOLOR"}));
    EXPECT_EQ(w.presenter.loaded, (std::vector<DialogId>{DialogId::FormColorBox}));

    // Shown while loaded: no second load; closed: dropped.
    w.app.ShowModal(DialogId::FormColorBox);
    EXPECT_EQ(w.settings.reads.size(), 1u);
    EXPECT_EQ(w.presenter.shown, (std::vector<DialogId>{DialogId::FormColorBox}));
    EXPECT_EQ(w.presenter.unloaded, (std::vector<DialogId>{DialogId::FormColorBox}));
    EXPECT_EQ(w.app.Loaded(DialogId::FormColorBox), nullptr);

    // The next opening loads afresh.
    w.settings.values["HAIKEIQBCOLOR"] = "3";
    w.app.ShowModal(DialogId::FormColorBox);
    EXPECT_EQ(w.settings.reads, (std::vector<std::string>{"HAIKEIQBCOLOR", "HAIKEIQBCOLOR"}));
}

TEST(DialogApplication, TheHelpKeyOfEveryDialogOpensTheHelpFileAsTheHelpButtonDoes) {
    DialogWorld w;
    w.program.folder = "C:\\Pokona";
    Form2& settings = w.app.Dialog<Form2>();
    settings.Command5.Click();
    for (DialogId id : {DialogId::Form2, DialogId::FormColorBox, DialogId::FormPicView, DialogId::FormClockConfig,
                        DialogId::FontDialog, DialogId::Form3}) {
        w.help.calls.clear();
        if (id == DialogId::FormColorBox) w.app.Dialog<FormColorBox>();
        if (id == DialogId::FormPicView) w.app.Dialog<FormPicView>();
        if (id == DialogId::FormClockConfig) w.app.Dialog<FormClockConfig>();
        if (id == DialogId::FontDialog) w.app.Dialog<FontDialog>();
        if (id == DialogId::Form3) w.app.Dialog<Form3>();
        w.app.Loaded(id)->HelpKey();
        EXPECT_EQ(w.help.calls, std::vector<std::string>{"Contents C:\\Pokona\\ポコナ.hlp"}) << static_cast<int>(id);
    }
}

TEST(DialogApplication, SettingsDialogShownByTheEntryClosesAndIsDropped) {
    DialogWorld w;
    w.presenter.scripts[DialogId::Form2] = [](DialogModel& dialog) {
        EXPECT_EQ(dialog.Id(), DialogId::Form2);
        static_cast<Form2&>(dialog).Command1.Click();
    };
    EXPECT_TRUE(w.app.ShowModal(DialogId::Form2));
    EXPECT_EQ(w.settings.writes.size(), 9u);
    EXPECT_FALSE(w.app.IsLoaded(DialogId::Form2));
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
        if (control.kind == ControlKind::OptionButton) {
            auto option = dialog.Find(control.name);
            ASSERT_TRUE(std::holds_alternative<OptionRef>(option)) << control.name;
            EXPECT_LT(std::get<OptionRef>(option).index, std::get<OptionRef>(option).group->Count());
        } else if (control.kind != ControlKind::GroupFrame && control.kind != ControlKind::Label) {
            EXPECT_FALSE(std::holds_alternative<std::monostate>(dialog.Find(control.name))) << control.name;
        }
    }
    EXPECT_TRUE(std::holds_alternative<std::monostate>(dialog.Find("NoSuchControl")));
}

TEST(DialogLayout, EveryControlThatChangesHasItsStateAndEveryParentComesFirst) {
    DialogWorld w;
    CheckTable(w.app.Dialog<Form2>());
    CheckTable(w.app.Dialog<FormColorBox>());
    CheckTable(w.app.Dialog<FormPicView>());
    CheckTable(w.app.Dialog<FormClockConfig>());
    CheckTable(w.app.Dialog<FontDialog>());
    CheckTable(w.app.Dialog<Form3>());

    Form2& form = w.app.Dialog<Form2>();
    auto option = std::get<OptionRef>(form.Find("Option3(2)"));
    EXPECT_EQ(option.group, &form.Option3);
    EXPECT_EQ(option.index, 2);
    EXPECT_EQ(std::get<Label*>(form.Find("Label2")), &form.Label2);
}

}  // namespace
}  // namespace pokona
