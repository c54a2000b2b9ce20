#include "dialogs/option_controls.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>

#include "dialogs/application.h"
#include "dialogs/clock_font_dialog.h"
#include "dialogs/clock_format_dialog.h"
#include "dialogs/dialog_platform.h"
#include "dialogs/settings_dialog.h"
#include "settings/palette.h"
#include "settings/section_settings.h"
#include "settings/setting_options.h"
#include "settings/setting_value.h"

namespace pokona {

namespace {

// The dialogs are only built here, never loaded or shown: the platform
// answers nothing.
class NoPlatform final : public MessageSink, public Clock, public Screen,
                         public ProgramLocation, public FileSystem, public FontCatalog,
                         public EventPump, public TextMeasurer, public HelpViewer, public DialogPresenter {
public:
    void ShowMessage(const std::string&) override {}
    LocalTime Now() override { return {}; }
    int WidthTwips() override { return 0; }
    int HeightTwips() override { return 0; }
    int TwipsPerPixelX() override { return 15; }
    int TwipsPerPixelY() override { return 15; }
    std::string ProgramFolder() override { return {}; }
    std::vector<std::string> Drives() override { return {}; }
    std::string CurrentDrive() override { return {}; }
    std::optional<std::string> DriveCurrentFolder(const std::string&) override { return std::nullopt; }
    std::vector<std::string> SubFolders(const std::string&) override { return {}; }
    std::vector<std::string> Files(const std::string&) override { return {}; }
    int ScreenFontCount() override { return 0; }
    std::string ScreenFontName(int) override { return {}; }
    void LetPendingEventsRun() override {}
    SizeTwips MeasureText(const std::string&, const FontSpec&) override { return {}; }
    void Contents(const std::string&) override {}
    void Quit(const std::string&) override {}
    void ShowModal(DialogModel&) override {}
};

const ControlLayout& Row(const DialogModel& dialog, std::string_view control) {
    const ControlLayout* row = dialog.Find(control);
    if (!row) throw std::runtime_error("no control " + std::string(control));
    return *row;
}

// A control's caption in a dialog model, as the dialog shows it.
std::string Caption(const DialogModel& dialog, std::string_view control) {
    return std::string(Row(dialog, control).caption);
}

// Each key's labels: the control of the settings dialog through which the
// key is reached (its tab), the caption over its control, the dialog and the
// names of the buttons that stand for its words, and a slider's two ends.
struct Labels {
    Labels(std::string_view reachedBy, std::string label, const DialogModel* dialog = nullptr,
           std::vector<std::string_view> buttons = {}, std::string low = {}, std::string high = {})
        : reachedBy(reachedBy), label(std::move(label)), dialog(dialog), buttons(std::move(buttons)),
          low(std::move(low)), high(std::move(high)) {}
    std::string_view reachedBy;
    std::string label;
    const DialogModel* dialog;
    std::vector<std::string_view> buttons;
    std::string low, high;
};

}  // namespace

std::string ChoiceLabel(const std::string& caption, const std::string& choice) {
    const std::string_view topic = "は";
    const bool endsWithTopic =
        caption.size() >= topic.size() && caption.compare(caption.size() - topic.size(), topic.size(), topic) == 0;
    return caption + (endsWithTopic ? "" : "：") + choice;
}

OptionControlPage ReadOptionControls() {
    SectionSettings settings;
    NoPlatform none;
    DialogPlatform platform{settings, none, none, none, none, none, none, none, none, none, none};
    Application app(platform);
    Form2 settingsDialog(app);
    const FormClockConfig clockFormat(app);
    const FontDialog clockFont(app);

    const DialogModel& s = settingsDialog;
    const DialogModel& f = clockFormat;
    const std::string fontTitle(clockFont.WindowTable().caption);
    // The settings dialog's own settings are the scene's, with whether the
    // clock is shown; the clock format and font dialogs hold the clock's.
    const std::map<std::string_view, Labels> sceneLabels{
        {"HAIKEI", {"Frame1", Caption(s, "Frame1"), &s, {"Option1(0)", "Option1(1)", "Option1(2)"}}},
        {"HAIKEIQBCOLOR", {"Command6", "背景の色"}},
        {"FILEMEI", {"Command3", Caption(s, "Command3")}},
        {"KAZU", {"Label1", Caption(s, "Label1")}},
        {"OOKISA", {"Label6", Caption(s, "Label6"), nullptr, {}, Caption(s, "Label4"), Caption(s, "Label5")}},
        {"SOUND", {"Label10", Caption(s, "Label10"), nullptr, {}, Caption(s, "Label12"), Caption(s, "Label11")}},
        {"DERUICHI", {"Frame2", Caption(s, "Frame2"), &s, {"Option3(0)", "Option3(1)", "Option3(2)", "Option3(3)"}}},
        {"SWIMSPEED", {"Label13", Caption(s, "Label13"), nullptr, {}, Caption(s, "Label15"), Caption(s, "Label14")}},
        {"MANBOUSUGATA", {"Frame4", Caption(s, "Frame4"), &s, {"Option2(0)", "Option2(1)"}}},
    };
    const std::map<std::string_view, Labels> clockLabels{
        {"TOKEIWOHYOUJISURUKA", {"Frame3", Caption(s, "Frame3"), &s, {"Option5(0)", "Option5(1)"}}},
        {"TOKEI", {"Command7", Caption(f, "Frame3"), &f, {"Option5", "Option8", "Option9", "Option2"}}},
        {"MOJIOOKISA", {"Command7", Caption(f, "Label7"), nullptr, {}, Caption(f, "Label8"), Caption(f, "Label9")}},
        {"BYOUHYOUJI", {"Command7", Caption(f, "Frame4"), &f, {"Option4(0)", "Option4(1)"}}},
        {"HIDUKEHYOUJI", {"Command7", Caption(f, "Frame1"), &f, {"Option1(0)", "Option1(1)"}}},
        {"YOUBIHYOUJI", {"Command7", Caption(f, "Frame2"), &f, {"Option3(0)", "Option3(1)"}}},
        {"TOKEISHOKU", {"Command8", "時計の色"}},
        {"TOKEIFONT", {"Command8", fontTitle}},
        {"TOKEIBOLD", {"Command8", Caption(clockFont, "Check1")}},
        {"TOKEIITALIC", {"Command8", Caption(clockFont, "Check2")}},
    };

    OptionControlPage page;
    page.title = std::string(settingsDialog.WindowTable().caption);
    page.tabs = settingsDialog.SSTab1.Tabs();
    for (const SettingKey* key : kSettingKeys) {
        const SettingOption& option = key->option;
        if (option.kind == OptionKind::NoOption) continue;
        OptionControl control;
        control.key = key;
        control.clock = clockLabels.count(key->name) != 0;
        const auto& labels = control.clock ? clockLabels : sceneLabels;
        const auto found = labels.find(key->name);
        if (found == labels.end()) throw std::runtime_error("no labels for " + std::string(key->name));
        const Labels& l = found->second;
        control.tab = Row(s, l.reachedBy).tab;
        control.caption = l.label;
        const double saverDefault = LeadingNumber(key->saverDefault);
        switch (option.kind) {
            case OptionKind::Switch:
                if (l.buttons.empty()) {
                    // A check box of the dialog's.
                    control.kind = OptionControlKind::CheckBox;
                    control.onByDefault = LeadingNumber(SwitchText(*key, true)) == saverDefault;
                    break;
                }
                [[fallthrough]];
            case OptionKind::Words: {
                // The dialog's buttons, each standing for one word.
                control.kind = OptionControlKind::Choices;
                const auto words = OptionWords(option.words);
                if (words.size() != l.buttons.size())
                    throw std::runtime_error("labels do not match " + std::string(option.name));
                for (std::size_t i = 0; i < words.size(); ++i) {
                    const auto& [word, text] = words[i];
                    control.choices.push_back(
                        {std::string(word), Caption(*l.dialog, l.buttons[i]), LeadingNumber(text) == saverDefault});
                }
                break;
            }
            case OptionKind::Number:
                if (key->min == 0 && key->max == kPaletteSize - 1) {
                    // A palette index: the colours by their names.
                    control.kind = OptionControlKind::Colours;
                    std::vector<std::string> colours;
                    FillColourList(colours);
                    for (std::size_t i = 0; i < colours.size(); ++i)
                        control.choices.push_back(
                            {std::to_string(i), colours[i], static_cast<double>(i) == saverDefault});
                    break;
                }
                [[fallthrough]];
            case OptionKind::FishCount: {
                // The count is of fish: one more than the key's number.
                const int shift = option.kind == OptionKind::FishCount ? 1 : 0;
                control.low = key->min + shift;
                control.high = key->max + shift;
                control.saverDefault = static_cast<int>(saverDefault) + shift;
                control.lowCaption = l.low;
                control.highCaption = l.high;
                // A count is typed or stepped; a slider between two words
                // stands for the dialog's scroll bar.
                const bool typed =
                    option.kind == OptionKind::FishCount || (l.low.empty() && control.high - control.low <= 20);
                control.kind = typed ? OptionControlKind::Spin : OptionControlKind::Slider;
                break;
            }
            case OptionKind::Text:
                control.kind = key->name == keys::FILEMEI.name ? OptionControlKind::File : OptionControlKind::Text;
                break;
            case OptionKind::NoOption: break;
        }
        page.controls.push_back(std::move(control));
    }

    // Which of the settings dialog's buttons each choice of its option
    // groups enables, by the dialog's own handling of a click on it: a
    // setting reached through a button that some choices disable is
    // enabled by the others.
    const auto labelsOf = [&](const OptionControl& control) -> const Labels& {
        return (control.clock ? clockLabels : sceneLabels).at(control.key->name);
    };
    for (const OptionControl& group : page.controls) {
        const Labels& l = labelsOf(group);
        if (l.dialog != &s) continue;
        std::map<const SettingKey*, std::vector<bool>> enabled;
        for (std::string_view name : l.buttons) {
            const OptionButton button = std::get<OptionButton>(Row(s, name).state);
            button.group->ClearSelection();
            button.group->Select(button.index);
            for (const OptionControl& control : page.controls) {
                const ControlState& state = Row(s, labelsOf(control).reachedBy).state;
                if (std::holds_alternative<Button*>(state))
                    enabled[control.key].push_back(std::get<Button*>(state)->Enabled());
            }
        }
        for (OptionControl& control : page.controls) {
            const auto found = enabled.find(control.key);
            if (found == enabled.end()) continue;
            const std::vector<bool>& by = found->second;
            if (std::ranges::adjacent_find(by, std::not_equal_to{}) == by.end()) continue;  // all alike
            control.enabledBy = group.key;
            for (std::size_t i = 0; i < by.size(); ++i)
                if (by[i]) control.enabledByWords.push_back(group.choices[i].word);
        }
    }
    return page;
}

}  // namespace pokona
