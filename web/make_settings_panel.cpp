// make_settings_panel: writes the description of the web page's settings
// panel (settings_panel_description.js) from the settings' controls
// (dialogs/option_controls.h), as make_saver_xml writes XScreenSaver's page
// from them: one control per key that has an option, of the kind its option
// takes, its range, the saver's default, its choices and the captions of the
// Windows settings dialogs' own controls, and how each value is written as a
// parameter of the page's address (the option's name, as the Linux programs
// take it). settings_panel.js builds the panel from it.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/option_controls.h"
#include "settings/background_mode.h"
#include "settings/palette.h"
#include "settings/setting_keys.h"
#include "settings/setting_options.h"
#include "settings/setting_value.h"

namespace {

using namespace pokona;

// What the page shows for the desktop as it was: a page cannot see the
// desktop, so the plain colour stands in, as for a picture that cannot be
// shown.
constexpr std::string_view kNoDesktopNote = "ページでは単色になります";

// A JSON string, safe inside a <script> element too ("</" is written "<\/").
std::string Json(std::string_view text) {
    std::string out = "\"";
    char previous = 0;
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '/': out += previous == '<' ? "\\/" : "/"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
        previous = c;
    }
    return out + "\"";
}

std::string_view KindName(OptionControlKind kind) {
    switch (kind) {
        case OptionControlKind::CheckBox: return "check";
        case OptionControlKind::Choices: return "choices";
        case OptionControlKind::Colours: return "colours";
        case OptionControlKind::Spin: return "spin";
        case OptionControlKind::Slider: return "slider";
        case OptionControlKind::File: return "picture";
        case OptionControlKind::Text: return "text";
    }
    return "";
}

// "#rrggbb" for a palette index.
std::string ColourText(int index) {
    const Rgb rgb = PaletteColour(static_cast<ColourIndex>(index));
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return text;
}

// One choice: its word, caption, and the address parameter that gives it
// ("background=picture", or a switch's "clock" and "no-clock").
void WriteChoice(std::ostream& out, const OptionControl& control, const OptionChoice& choice) {
    const SettingKey& key = *control.key;
    const std::string name(key.option.name);
    const bool isSwitch = key.option.kind == OptionKind::Switch;
    out << "{\"word\": " << Json(choice.word) << ", \"caption\": " << Json(choice.caption)
        << ", \"param\": " << Json(isSwitch ? (choice.word == "on" ? name : "no-" + name) : name + "=" + choice.word);
    if (choice.saverDefault) out << ", \"default\": true";
    if (control.kind == OptionControlKind::Colours) out << ", \"colour\": " << Json(ColourText(std::stoi(choice.word)));
    if (&key == &keys::HAIKEI) {
        const int mode = static_cast<int>(LeadingNumber(OptionText(key, choice.word)));
        if (mode == ModeNumber(BackgroundMode::Picture)) out << ", \"picture\": true";
        if (mode == ModeNumber(BackgroundMode::ScreenAsItWas)) out << ", \"note\": " << Json(kNoDesktopNote);
    }
    out << "}";
}

void WriteControl(std::ostream& out, const OptionControl& control) {
    const SettingKey& key = *control.key;
    const std::string name(key.option.name);
    out << "    {\"option\": " << Json(name) << ", \"kind\": " << Json(KindName(control.kind))
        << ", \"caption\": " << Json(control.caption) << ", \"tab\": " << control.tab
        << ", \"clock\": " << (control.clock ? "true" : "false");
    if (control.enabledBy) {
        // The page shows the plain colour for the desktop as it was, so what
        // the plain colour enables the desktop enables too.
        std::vector<std::string> words = control.enabledByWords;
        if (control.enabledBy == &keys::HAIKEI) {
            const auto mode = [](std::string_view word) {
                return static_cast<int>(LeadingNumber(OptionText(keys::HAIKEI, word)));
            };
            const bool byPlainColour = std::ranges::any_of(
                words, [&](const std::string& word) { return mode(word) == ModeNumber(BackgroundMode::PlainColour); });
            if (byPlainColour)
                for (const auto& [word, text] : OptionWords(keys::HAIKEI.option.words))
                    if (mode(word) == ModeNumber(BackgroundMode::ScreenAsItWas)) words.emplace_back(word);
        }
        out << ", \"enabledBy\": {\"option\": " << Json(control.enabledBy->option.name) << ", \"words\": [";
        for (std::size_t i = 0; i < words.size(); ++i) out << (i ? ", " : "") << Json(words[i]);
        out << "]}";
    }
    switch (control.kind) {
        case OptionControlKind::CheckBox:
            out << ", \"default\": " << (control.onByDefault ? "true" : "false") << ", \"on\": " << Json(name)
                << ", \"off\": " << Json("no-" + name);
            break;
        case OptionControlKind::Choices:
        case OptionControlKind::Colours:
            out << ",\n     \"choices\": [\n";
            for (std::size_t i = 0; i < control.choices.size(); ++i) {
                out << "       ";
                WriteChoice(out, control, control.choices[i]);
                out << (i + 1 < control.choices.size() ? ",\n" : "\n");
            }
            out << "     ]";
            break;
        case OptionControlKind::Spin:
        case OptionControlKind::Slider:
            out << ", \"low\": " << control.low << ", \"high\": " << control.high
                << ", \"default\": " << control.saverDefault;
            if (!control.lowCaption.empty())
                out << ", \"lowCaption\": " << Json(control.lowCaption) << ", \"highCaption\": "
                    << Json(control.highCaption);
            break;
        case OptionControlKind::File:
            break;
        case OptionControlKind::Text:
            out << ", \"default\": " << Json(key.saverDefault);
            break;
    }
    out << "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_settings_panel OUTPUT.js\n";
        return 2;
    }
    const OptionControlPage page = ReadOptionControls();
    std::ostringstream js;
    js << "// The settings panel's description, written by make_settings_panel from the\n"
          "// key table and the Windows settings dialogs' captions.\n"
          "globalThis.pokonaPanelDescription = {\n"
       << "  \"title\": " << Json(page.title) << ",\n  \"tabs\": [";
    for (std::size_t i = 0; i < page.tabs.size(); ++i) js << (i ? ", " : "") << Json(page.tabs[i]);
    js << "],\n  \"controls\": [\n";
    for (std::size_t i = 0; i < page.controls.size(); ++i) {
        WriteControl(js, page.controls[i]);
        js << (i + 1 < page.controls.size() ? ",\n" : "\n");
    }
    js << "  ]\n};\n";
    std::ofstream out(argv[1], std::ios::binary);
    out << js.str();
    return out ? 0 : 1;
}
