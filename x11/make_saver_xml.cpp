// make_saver_xml: writes pokona.xml, the description of the saver's settings
// that XScreenSaver's settings program (xscreensaver-settings) shows, from
// the settings' controls (dialogs/option_controls.h): one control per key
// that has an option, of the kind its option takes, its range and the
// saver's default, labelled with the captions of the Windows settings
// dialogs' own controls.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "dialogs/option_controls.h"
#include "settings/setting_keys.h"

namespace {

using namespace pokona;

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_saver_xml OUTPUT.xml\n";
        return 2;
    }
    const OptionControlPage page = ReadOptionControls();

    // The page shows two columns, as the dialogs split the settings: the
    // scene's (the settings dialog) and the clock's (its format and font
    // dialogs, and whether it is shown at all).
    std::ostringstream scene, clock;
    for (const OptionControl& control : page.controls) {
        const SettingKey& key = *control.key;
        std::ostringstream& xml = control.clock ? clock : scene;
        const std::string id(key.option.name), name = "--" + id;
        switch (control.kind) {
            case OptionControlKind::CheckBox:
                xml << "      <boolean id=\"" << id << "\" _label=\"" << Escaped(control.caption) << "\" "
                    << (control.onByDefault ? "arg-unset=\"--no-" + id : "arg-set=\"" + name) << "\"/>\n";
                break;
            case OptionControlKind::Choices:
            case OptionControlKind::Colours:
                // A list of the dialog's buttons or colours, each named with
                // the caption over them (a list has no caption of its own);
                // the saver's default needs no option.
                xml << "      <select id=\"" << id << "\">\n";
                for (const OptionChoice& choice : control.choices) {
                    const std::string arg = key.option.kind == OptionKind::Switch
                                                ? (choice.word == "on" ? name : "--no-" + id)
                                                : name + " " + choice.word;
                    xml << "        <option id=\"" << id << "_" << choice.word << "\" _label=\""
                        << Escaped(ChoiceLabel(control.caption, choice.caption)) << "\"";
                    if (!choice.saverDefault) xml << " arg-set=\"" << Escaped(arg) << "\"";
                    xml << "/>\n";
                }
                xml << "      </select>\n";
                break;
            case OptionControlKind::Spin:
            case OptionControlKind::Slider:
                xml << "      <number id=\"" << id << "\" type=\""
                    << (control.kind == OptionControlKind::Spin ? "spinbutton" : "slider") << "\" arg=\"" << name
                    << " %\" _label=\"" << Escaped(control.caption) << "\"";
                if (!control.lowCaption.empty())
                    xml << " _low-label=\"" << Escaped(control.lowCaption) << "\" _high-label=\""
                        << Escaped(control.highCaption) << "\"";
                xml << " low=\"" << control.low << "\" high=\"" << control.high << "\" default=\""
                    << control.saverDefault << "\"/>\n";
                break;
            case OptionControlKind::File:
            case OptionControlKind::Text:
                xml << "      <" << (control.kind == OptionControlKind::File ? "file" : "string") << " id=\"" << id
                    << "\" _label=\"" << Escaped(control.caption) << "\" arg=\"" << name << " %\"/>\n";
                break;
        }
    }

    const std::string& title = page.title;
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
