/*
 * Drives the dialog application through the DialogWorld fakes and checks how dialogs live and what
 * they share. Dialog<T>() loads a dialog on first request, reading its settings then, and returns
 * the same object until ShowModal closes it; the presenter then unloads it, and the next request
 * loads and reads again. Two tests loop over every DialogId below Dialogs::kCount, checking the
 * help key and each control table. A table of five dialogs checks that an OK whose save is refused
 * shows one message and leaves the dialog open with the user's change, so the next OK saves it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <set>
#include <variant>

#include "core/messages.h"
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
    // ChosenFontRow starts at 0 before any font dialog has loaded.
    EXPECT_EQ(w.app.ChosenFontRow, 0);
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<FormColorBox>));

    FormColorBox& first = w.app.Dialog<FormColorBox>();
    FormColorBox& again = w.app.Dialog<FormColorBox>();
    EXPECT_EQ(&first, &again);
    // The colour chooser reads one key when it loads; the second Dialog call returns the loaded
    // object and reads nothing, so the log holds a single entry.
    EXPECT_EQ(w.settings.reads, (std::vector<std::string>{"HAIKEIQBCOLOR"}));
    EXPECT_EQ(w.presenter.loaded, (std::vector<DialogId>{DialogIdOf<FormColorBox>}));

    // Shown while loaded: no second load; closed: dropped.
    w.app.ShowModal(DialogIdOf<FormColorBox>);
    // The count stays at 1 because ShowModal reuses the instance already loaded.
    EXPECT_EQ(w.settings.reads.size(), 1u);
    EXPECT_EQ(w.presenter.shown, (std::vector<DialogId>{DialogIdOf<FormColorBox>}));
    EXPECT_EQ(w.presenter.unloaded, (std::vector<DialogId>{DialogIdOf<FormColorBox>}));
    // Loaded gives nullptr once the dialog is dropped, while IsLoaded is the yes/no form of the
    // same question.
    EXPECT_EQ(w.app.Loaded(DialogIdOf<FormColorBox>), nullptr);

    // The next opening loads afresh.
    w.settings.values["HAIKEIQBCOLOR"] = "3";
    // The instance was dropped on close, so this show loads it again and reads the key a second
    // time, now finding "3".
    w.app.ShowModal(DialogIdOf<FormColorBox>);
    EXPECT_EQ(w.settings.reads, (std::vector<std::string>{"HAIKEIQBCOLOR", "HAIKEIQBCOLOR"}));
}

TEST(DialogApplication, TheHelpKeyOfEveryDialogButTheCreditsOpensTheHelpFileAsTheHelpButtonDoes) {
    DialogWorld w;
    w.program.folder = "C:\\Pokona";
    Form2& settings = w.app.Dialog<Form2>();
    // The settings dialog's Command5 is clicked once before the loop; each pass then clears the
    // help log, so only the key's own call is compared.
    settings.Command5.Click();
    for (std::size_t index = 0; index < Dialogs::kCount; ++index) {
        w.help.calls.clear();
        // Dialog(DialogId) loads by runtime index and returns the DialogModel base, so HelpKey is
        // reached through it for every dialog.
        w.app.Dialog(DialogId{index}).HelpKey();
        // The credits take no keys: nothing opens over them.
        const bool credits = DialogId{index} == DialogIdOf<Form3>;
        // The expected call is "Contents" followed by the folder set above joined to the help file
        // name.
        EXPECT_EQ(w.help.calls, credits ? std::vector<std::string>{}
                                        : std::vector<std::string>{"Contents C:\\Pokona\\ポコナ.hlp"})
            << index;
    }
}

TEST(DialogApplication, SettingsDialogShownByTheEntryClosesAndIsDropped) {
    DialogWorld w;
    // A presenter script runs when the dialog is shown and stands in for the user.
    w.presenter.scripts[DialogIdOf<Form2>] = [](DialogModel& dialog) {
        EXPECT_EQ(dialog.Id(), DialogIdOf<Form2>);
        static_cast<Form2&>(dialog).Command1.Click();
    };
    EXPECT_TRUE(w.app.ShowModal(DialogIdOf<Form2>));
    // Nine writes, one for each key in the Form2 row of the save table below.
    EXPECT_EQ(w.settings.writes.size(), 9u);
    EXPECT_FALSE(w.app.IsLoaded(DialogIdOf<Form2>));
    // Closing the settings dialog sends "Quit" for the same help file; DialogWorld's default
    // folder gives the same path as the help-key test.
    EXPECT_EQ(w.help.calls, (std::vector<std::string>{"Quit C:\\Pokona\\ポコナ.hlp"}));
}

// Every OK saves its keys as one save. When the settings cannot take it (a
// read-only file), the user is told where, nothing is written, the dialog
// stays open with the choices as they are, and the same OK then saves them.
TEST(DialogApplication, AnOkThatCannotSaveSaysSoAndKeepsTheDialogOpenWithItsChoices) {
    // One row per dialog: how to change one control, how to press OK, the keys the save must write
    // in order, and the key and value the change must leave.
    struct Case {
        DialogId id;
        void (*choose)(DialogModel&);  // a change by the user before OK
        void (*ok)(DialogModel&);
        std::vector<std::string> keys;  // the save, in order
        const char* chosenKey;          // and what the change stores
        const char* chosenValue;
    } cases[] = {
        {DialogIdOf<Form2>, [](DialogModel& d) { static_cast<Form2&>(d).HScroll1.SetValue(41); },
         [](DialogModel& d) { static_cast<Form2&>(d).Command1.Click(); },
         {"HAIKEI", "KAZU", "OOKISA", "SOUND", "DERUICHI", "SWIMSPEED", "TOKEIWOHYOUJISURUKA", "MANBOUSUGATA",
          "FILEMEI"},
         "KAZU", "41"},
        {DialogIdOf<FormClockConfig>, [](DialogModel& d) { static_cast<FormClockConfig&>(d).HScroll3.SetValue(41); },
         [](DialogModel& d) { static_cast<FormClockConfig&>(d).Command1.Click(); },
         {"TOKEI", "MOJIOOKISA", "BYOUHYOUJI", "HIDUKEHYOUJI", "YOUBIHYOUJI"}, "MOJIOOKISA", "41"},
        {DialogIdOf<FontDialog>, [](DialogModel& d) { static_cast<FontDialog&>(d).Check1.SetValue(0); },
         [](DialogModel& d) { static_cast<FontDialog&>(d).cmdOK.Click(); },
         {"TOKEISHOKU", "TOKEIFONT", "TOKEIBOLD", "TOKEIITALIC"}, "TOKEIBOLD", "0"},
        {DialogIdOf<FormColorBox>, [](DialogModel& d) { static_cast<FormColorBox&>(d).List1.Select(11); },
         [](DialogModel& d) { static_cast<FormColorBox&>(d).Command1.Click(); }, {"HAIKEIQBCOLOR"},
         "HAIKEIQBCOLOR", "11"},
        {DialogIdOf<FormPicView>, [](DialogModel& d) { static_cast<FormPicView&>(d).Check1.SetValue(0); },
         [](DialogModel& d) { static_cast<FormPicView&>(d).Command1.Click(); }, {"IMAGEPREVIEWCHECK"},
         "IMAGEPREVIEWCHECK", "0"},
    };
    // The expected message is SaveFailedMessage, a blank line, then the location of a default
    // MapSettings, which is what each fresh world uses.
    const std::string told = std::string(SaveFailedMessage) + "\r\n\r\n" + testing::MapSettings{}.location;
    for (const Case& c : cases) {
        // A fresh world for each row, so every log starts empty.
        DialogWorld w;
        DialogModel& dialog = w.app.Dialog(c.id);
        SCOPED_TRACE(std::string(dialog.WindowTable().caption));
        // Taken before anything happens, so a refused OK in the picture chooser can be shown not
        // to have taken its choice.
        const std::string pending = w.app.PendingPictureFile;
        c.choose(dialog);
        // Saves are refused only after the change, so the change itself goes through normally.
        w.settings.refuseSaves = true;

        c.ok(dialog);
        EXPECT_EQ(w.messages.shown, (std::vector<std::string>{told}));
        // The refused attempt is counted here, not in saves.
        EXPECT_EQ(w.settings.refusedSaves, 1);
        EXPECT_FALSE(dialog.Closed());
        EXPECT_TRUE(w.settings.writes.empty());
        EXPECT_TRUE(w.help.calls.empty()) << "the settings dialog's close handling ran";
        EXPECT_EQ(w.app.PendingPictureFile, pending) << "the picture chooser's choice was taken";

        // The user's choice is still there, and the next OK saves it at once.
        w.settings.refuseSaves = false;
        // The same OK again, with the change untouched since the refused attempt.
        c.ok(dialog);
        EXPECT_TRUE(dialog.Closed());
        // Only the second OK counts as a save, and it writes every key of the dialog as one batch.
        EXPECT_EQ(w.settings.saves, 1);
        std::vector<std::string> keys;
        for (const auto& write : w.settings.writes) keys.push_back(write.first);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(w.settings.values[c.chosenKey], c.chosenValue);
        // Still one message: the successful save reports nothing.
        EXPECT_EQ(w.messages.shown.size(), 1u);
    }
}

// Checks one dialog's control table: each name appears once, a parent appears before its children,
// an option button's index is below its group's Count, and Find returns the table entry itself,
// compared by address; an unknown name gives nullptr.
void CheckTable(DialogModel& dialog) {
    SCOPED_TRACE(std::string(dialog.WindowTable().caption));
    std::set<std::string_view> names;
    for (const auto& control : dialog.ControlTable()) {
        EXPECT_TRUE(names.insert(control.name).second) << "twice: " << control.name;
        if (!control.parent.empty()) {
            // names holds only the entries seen so far, so a parent listed after its child fails
            // here.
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
    // "Option3(2)" names the third member of the Option3 group; its state points at the form's
    // group and carries index 2.
    auto option = std::get<OptionButton>(form.Find("Option3(2)")->state);
    EXPECT_EQ(option.group, &form.Option3);
    EXPECT_EQ(option.index, 2);
    // A label entry's state points at the form's own Label2 member.
    EXPECT_EQ(std::get<Label*>(form.Find("Label2")->state), &form.Label2);
}

}  // namespace
}  // namespace pokona
