// make_saver_xml: writes pokona.xml, the description of the saver's settings
// that XScreenSaver's settings program (xscreensaver-settings) shows, from
// the key table: one control per key that has an option, of the kind its
// option takes, its range and the saver's default, labelled with the
// captions of the Windows settings dialogs' own controls (read from the
// dialog models, so the labels are the dialogs' and nowhere else).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/messages.h"
#include "dialogs/application.h"
#include "dialogs/clock_font_dialog.h"
#include "dialogs/clock_format_dialog.h"
#include "dialogs/colour_chooser.h"
#include "dialogs/dialog_platform.h"
#include "dialogs/settings_dialog.h"
#include "settings/palette.h"
#include "settings/section_settings.h"
#include "settings/setting_keys.h"
#include "settings/setting_options.h"
#include "settings/setting_value.h"

namespace {

using namespace pokona;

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

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A control's caption in a dialog model, as the dialog shows it.
std::string Caption(const DialogModel& dialog, std::string_view control) {
    const ControlLayout* row = dialog.Find(control);
    if (!row) throw std::runtime_error("no control " + std::string(control));
    return std::string(row->caption);
}

// One entry of a list: the list's caption and the button's, as a phrase
// ("背景は単色", "日付：表示する").
std::string ChoiceLabel(const std::string& caption, const std::string& choice) {
    const std::string_view topic = "は";
    const bool endsWithTopic =
        caption.size() >= topic.size() && caption.compare(caption.size() - topic.size(), topic.size(), topic) == 0;
    return caption + (endsWithTopic ? "" : "：") + choice;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_saver_xml OUTPUT.xml\n";
        return 2;
    }
    SectionSettings settings;
    NoPlatform none;
    DialogPlatform platform{settings, none, none, none, none, none, none, none, none, none, none};
    Application app(platform);
    const Form2 settingsDialog(app);
    const FormClockConfig clockFormat(app);
    const FontDialog clockFont(app);

    // Each key's labels: the caption over its control, the captions of the
    // buttons that stand for its words, and a slider's two ends.
    struct Labels {
        Labels(std::string label, std::vector<std::string> words = {}, std::string low = {}, std::string high = {})
            : label(std::move(label)), words(std::move(words)), low(std::move(low)), high(std::move(high)) {}
        std::string label;
        std::vector<std::string> words;
        std::string low, high;
    };
    const DialogModel& s = settingsDialog;
    const DialogModel& f = clockFormat;
    const std::string fontTitle(clockFont.WindowTable().caption);
    // The page shows two columns, as the dialogs split the settings: the
    // scene's (the settings dialog) and the clock's (its format and font
    // dialogs, and whether it is shown at all).
    const std::map<std::string_view, Labels> sceneLabels{
        {"HAIKEI", {Caption(s, "Frame1"), {Caption(s, "Option1(0)"), Caption(s, "Option1(1)"), Caption(s, "Option1(2)")}}},
        {"HAIKEIQBCOLOR", {"背景の色"}},
        {"FILEMEI", {Caption(s, "Command3")}},
        {"KAZU", {Caption(s, "Label1")}},
        {"OOKISA", {Caption(s, "Label6"), {}, Caption(s, "Label4"), Caption(s, "Label5")}},
        {"SOUND", {Caption(s, "Label10"), {}, Caption(s, "Label12"), Caption(s, "Label11")}},
        {"DERUICHI",
         {Caption(s, "Frame2"),
          {Caption(s, "Option3(0)"), Caption(s, "Option3(1)"), Caption(s, "Option3(2)"), Caption(s, "Option3(3)")}}},
        {"SWIMSPEED", {Caption(s, "Label13"), {}, Caption(s, "Label15"), Caption(s, "Label14")}},
        {"MANBOUSUGATA", {Caption(s, "Frame4"), {Caption(s, "Option2(0)"), Caption(s, "Option2(1)")}}},
    };
    const std::map<std::string_view, Labels> clockLabels{
        {"TOKEIWOHYOUJISURUKA", {Caption(s, "Frame3"), {Caption(s, "Option5(0)"), Caption(s, "Option5(1)")}}},
        {"TOKEI",
         {Caption(f, "Frame3"),
          {Caption(f, "Option5"), Caption(f, "Option8"), Caption(f, "Option9"), Caption(f, "Option2")}}},
        {"MOJIOOKISA", {Caption(f, "Label7"), {}, Caption(f, "Label8"), Caption(f, "Label9")}},
        {"BYOUHYOUJI", {Caption(f, "Frame4"), {Caption(f, "Option4(0)"), Caption(f, "Option4(1)")}}},
        {"HIDUKEHYOUJI", {Caption(f, "Frame1"), {Caption(f, "Option1(0)"), Caption(f, "Option1(1)")}}},
        {"YOUBIHYOUJI", {Caption(f, "Frame2"), {Caption(f, "Option3(0)"), Caption(f, "Option3(1)")}}},
        {"TOKEISHOKU", {"時計の色"}},
        {"TOKEIFONT", {fontTitle}},
        {"TOKEIBOLD", {Caption(clockFont, "Check1")}},
        {"TOKEIITALIC", {Caption(clockFont, "Check2")}},
    };

    std::ostringstream scene, clock;
    for (const SettingKey* key : kSettingKeys) {
        const SettingOption& option = key->option;
        if (option.kind == OptionKind::NoOption) continue;
        const bool inClock = clockLabels.count(key->name) != 0;
        const auto& labels = inClock ? clockLabels : sceneLabels;
        const auto found = labels.find(key->name);
        if (found == labels.end()) throw std::runtime_error("no labels for " + std::string(key->name));
        const Labels& l = found->second;
        std::ostringstream& xml = inClock ? clock : scene;
        const std::string id(option.name), name = "--" + id;
        const std::string saverDefault(key->saverDefault);
        switch (option.kind) {
            case OptionKind::Switch:
                if (l.words.empty()) {
                    // A check box of the dialog's: on unless the saver's
                    // default is off.
                    const bool onByDefault = LeadingNumber(SwitchText(*key, true)) == LeadingNumber(saverDefault);
                    xml << "      <boolean id=\"" << id << "\" _label=\"" << Escaped(l.label) << "\" "
                        << (onByDefault ? "arg-unset=\"--no-" + id : "arg-set=\"" + name) << "\"/>\n";
                    break;
                }
                [[fallthrough]];
            case OptionKind::Words: {
                // A list of the dialog's buttons, each named with the caption
                // over them (a list has no caption of its own); the saver's
                // default needs no option.
                const auto words = OptionWords(option.words);
                if (words.size() != l.words.size()) throw std::runtime_error("labels do not match " + id);
                xml << "      <select id=\"" << id << "\">\n";
                for (std::size_t i = 0; i < words.size(); ++i) {
                    const auto& [word, text] = words[i];
                    const std::string arg =
                        option.kind == OptionKind::Switch ? (word == "on" ? name : "--no-" + id) : name + " " + std::string(word);
                    xml << "        <option id=\"" << id << "_" << word << "\" _label=\""
                        << Escaped(ChoiceLabel(l.label, l.words[i])) << "\"";
                    if (LeadingNumber(text) != LeadingNumber(saverDefault)) xml << " arg-set=\"" << Escaped(arg) << "\"";
                    xml << "/>\n";
                }
                xml << "      </select>\n";
                break;
            }
            case OptionKind::Number:
                if (key->min == 0 && key->max == kPaletteSize - 1) {
                    // A palette index: a list of the colours by the names
                    // that the dialogs' colour lists show.
                    std::vector<std::string> colours;
                    FillColourList(colours);
                    xml << "      <select id=\"" << id << "\">\n";
                    for (std::size_t i = 0; i < colours.size(); ++i) {
                        xml << "        <option id=\"" << id << "_" << i << "\" _label=\""
                            << Escaped(ChoiceLabel(l.label, colours[i])) << "\"";
                        if (static_cast<double>(i) != LeadingNumber(saverDefault))
                            xml << " arg-set=\"" << name << " " << i << "\"";
                        xml << "/>\n";
                    }
                    xml << "      </select>\n";
                    break;
                }
                [[fallthrough]];
            case OptionKind::FishCount: {
                // The count is of fish: one more than the key's number.
                const int shift = option.kind == OptionKind::FishCount ? 1 : 0;
                const int low = key->min + shift;
                const int high = key->max + shift;
                const int value = static_cast<int>(LeadingNumber(saverDefault)) + shift;
                // A count is typed or stepped; a slider between two words
                // stands for the dialog's scroll bar.
                const bool typed = option.kind == OptionKind::FishCount || (l.low.empty() && high - low <= 20);
                xml << "      <number id=\"" << id << "\" type=\"" << (typed ? "spinbutton" : "slider")
                    << "\" arg=\"" << name
                    << " %\" _label=\"" << Escaped(l.label) << "\"";
                if (!l.low.empty())
                    xml << " _low-label=\"" << Escaped(l.low) << "\" _high-label=\"" << Escaped(l.high) << "\"";
                xml << " low=\"" << low << "\" high=\"" << high << "\" default=\"" << value << "\"/>\n";
                break;
            }
            case OptionKind::Text:
                xml << "      <" << (key->name == keys::FILEMEI.name ? "file" : "string") << " id=\"" << id
                    << "\" _label=\"" << Escaped(l.label) << "\" arg=\"" << name << " %\"/>\n";
                break;
            case OptionKind::NoOption: break;
        }
    }

    const std::string_view title = settingsDialog.WindowTable().caption;
    std::ofstream xml(argv[1], std::ios::binary);
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n"
        << "<screensaver name=\"pokona\" _label=\"" << Escaped(title.substr(0, title.find("の設定"))) << "\">\n\n"
        << "  <command arg=\"--root\"/>\n\n"
        << "  <hgroup>\n    <vgroup>\n" << scene.str()
        << "      <boolean id=\"showfps\" _label=\"Show frame rate\" arg-set=\"-fps\"/>\n"
        << "    </vgroup>\n    <vgroup>\n" << clock.str()
        << "    </vgroup>\n  </hgroup>\n\n"
        << "  <_description>\nOcean sunfish (マンボウ) swim across the screen over a plain colour, a "
           "picture or the desktop as it was, with an optional clock and, now and then, a bubbly sound.\n\n"
           "Written by the pokona developers; 2026.\n"
           "  </_description>\n</screensaver>\n";
    return xml ? 0 : 1;
}
