// The settings that have a command-line option, each as one control of a
// settings page made outside the Windows dialogs (XScreenSaver's pokona.xml,
// the web page's settings panel): the kind of control its option takes, its
// range and the saver's default in the option's own terms, its choices, and
// the captions of the Windows dialogs' own controls, read from the dialog
// models, so that every page is labelled as the dialogs are and the labels
// live nowhere else.
#pragma once

#include <string>
#include <vector>

#include "settings/setting_keys.h"

namespace pokona {

enum class OptionControlKind : unsigned char {
    CheckBox,  // a Switch that a dialog shows as one check box
    Choices,   // a dialog's option buttons: a Words option, or a Switch shown as two buttons
    Colours,   // a palette index, chosen by the names the dialogs' colour lists show
    Spin,      // a number typed or stepped (the fish count)
    Slider,    // a number on a dialog's scroll bar, between its two end captions
    File,      // a picture file
    Text,      // a text typed (the clock's face)
};

// One choice of a Choices or Colours control.
struct OptionChoice {
    std::string word;     // what the option is given: a Words word, "on" or "off", a colour's index
    std::string caption;  // the dialog's button caption, or the colour's name
    bool saverDefault = false;  // the saver's own choice, which needs no option
};

struct OptionControl {
    const SettingKey* key = nullptr;
    OptionControlKind kind = OptionControlKind::Text;
    // The clock's settings (whether it is shown, its format and font
    // dialogs), else the scene's.
    bool clock = false;
    // The settings dialog's tab from which the setting is reached.
    int tab = 0;
    // The caption over the control (a frame's, a label's, a button's, or
    // the sub-dialog's title).
    std::string caption;
    std::vector<OptionChoice> choices;  // Choices, Colours: in the option's order
    // Spin, Slider: the range and the saver's default as the option counts
    // (fish, not the key's fish less one); a Slider's end captions, when
    // its dialog has them.
    int low = 0, high = 0, saverDefault = 0;
    std::string lowCaption, highCaption;
    bool onByDefault = false;  // CheckBox: checked unless the saver's default is off
    // The settings dialog enables the button that reaches this setting only
    // while one of these choices of another setting's buttons is selected
    // (the picture's button while "絵" is); nullptr when it is always enabled.
    const SettingKey* enabledBy = nullptr;
    std::vector<std::string> enabledByWords;
};

struct OptionControlPage {
    std::string title;              // the settings dialog's caption
    std::vector<std::string> tabs;  // the settings dialog's tabs, in order
    std::vector<OptionControl> controls;  // in the key table's order
};

// Every key with an option as a control, its captions read from the dialog
// models (built, never loaded or shown). Throws std::runtime_error when a
// dialog lacks a control it names, or a key's words and buttons do not
// match, so a build that would write a wrong page stops.
OptionControlPage ReadOptionControls();

// A choice named with the caption over its buttons, as one phrase ("背景は単色",
// "日付：表示する"), for a page whose lists have no caption of their own.
std::string ChoiceLabel(const std::string& caption, const std::string& choice);

}  // namespace pokona
