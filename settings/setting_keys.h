// The twenty keys of the settings section. Each key's row is the one place
// that states its name, what it means, the default text each of its readers
// passes, the range of values its controls can hold, what each reader
// does with a value that only a hand-edited file can hold, and the
// command-line option that sets it where a front end takes options. Readers ask by
// row (setting_value.h), never by typing a default or a range again.
#pragma once

#include <array>
#include <string_view>

#include "settings/background_mode.h"
#include "settings/palette.h"

namespace pokona {

// What a reader does with a value outside the key's range. Whatever the
// rule, a number that does not fit 16 bits gives the reader's default to
// every reader that needs an integer or holds the value to its range.
enum class HandEdited : unsigned char {
    AsRead,   // taken as it stands; the reader's own rules say what it does
    Clamped,  // held to the key's range
    Default,  // outside the key's range: the reader's default
};

// How a command-line option gives a key its text (settings/setting_options.h).
enum class OptionKind : unsigned char {
    NoOption,   // only the settings dialogs read the key
    Number,     // "--name N": N is the key's text
    FishCount,  // "--name N": N fish, stored as N - 1 (the key counts from -1)
    Words,      // "--name WORD": a word of the option's list, or else the text as given
    Switch,     // "--name" and "--no-name": the list's "on" and "off" texts
    Text,       // "--name TEXT": the text as given
};

// A key's command-line option: its name without dashes, how it gives the
// key its text, for Words and Switch the words and the texts they stand for
// ("colour=6 picture=4 desktop=5", "on=0 off=1"), and what it sets.
struct SettingOption {
    std::string_view name;
    OptionKind kind = OptionKind::NoOption;
    std::string_view words;
    std::string_view help;  // what it sets, in plain words, for --help
};

struct SettingKey {
    std::string_view name;
    std::string_view meaning;
    std::string_view saverDefault;   // empty when the saver does not read it
    std::string_view dialogDefault;  // empty when no dialog reads it
    int min = 0;                     // the range; both 0 for a text
    int max = 0;
    HandEdited saverHolds = HandEdited::AsRead;
    HandEdited dialogHolds = HandEdited::AsRead;
    SettingOption option;
};

// The default background picture path and clock font name.
inline constexpr char kDefaultPictureFile[] = "\\Windows\\花見.bmp";
inline constexpr char kDefaultClockFont[] = "ＭＳ 明朝";

namespace keys {
using enum HandEdited;
using enum OptionKind;
inline constexpr int kLastColour = kPaletteSize - 1;

// The modes of settings/background_mode.h (a test holds the range, the
// defaults and the words to them): 0-3 and 6 are plain colours, 4 the
// picture, 5 the screen. The saver paints no background for any other
// mode (the frame stays black); the settings dialog compares the real number
// exactly and shows message 0003.
inline constexpr SettingKey HAIKEI{
    "HAIKEI", "background mode: 0-3 fixed colours 9, 0, 2, 8; 4 picture; 5 the screen as it was; 6 plain colour",
    "6", "6", 0, 6, AsRead, AsRead,
    {"background", Words, "colour=6 picture=4 desktop=5",
     "what the fish swim over: a plain colour, a picture, or the desktop as it was"}};
inline constexpr SettingKey HAIKEIQBCOLOR{
    "HAIKEIQBCOLOR", "colour index 0-15 of the plain background", "9", "9", 0, kLastColour, Default, Default,
    {"background-colour", Number, "", "the plain colour, a palette index 0 to 15"}};
inline constexpr SettingKey FILEMEI{
    "FILEMEI", "path of the background picture", kDefaultPictureFile, kDefaultPictureFile, 0, 0, AsRead, AsRead,
    {"picture", Text, "", "the picture stretched over the screen with --background picture"}};
// The saver takes the count as read and holds it to its fish arrays, which
// have room for one fish more than the scroll bar offers.
inline constexpr SettingKey KAZU{
    "KAZU", "number of fish minus one, -1 to 999", "0", "0", -1, 999, AsRead, Clamped,
    {"count", FishCount, "", "how many fish, 0 to 1000"}};
inline constexpr SettingKey OOKISA{
    "OOKISA", "fish width in pixels, 10 to 400", "30", "30", 10, 400, Clamped, Clamped,
    {"size", Number, "", "fish width in pixels, 10 to 400"}};
// The saver takes the chance as read: 0 or less never sounds, 100 or more on every pass.
inline constexpr SettingKey SOUND{
    "SOUND", "chance of a sound per pass in percent, 0 to 20", "0", "0", 0, 20, AsRead, Clamped,
    {"sound", Number, "", "chance in percent of a bubble sound on each pass, 0 (never) to 20"}};
// The saver's fish stand still in any other direction mode.
inline constexpr SettingKey DERUICHI{
    "DERUICHI", "swim direction: 0 right, 1 both ways, 2 left, 3 roaming", "1", "0", 0, 3, AsRead, Default,
    {"direction", Words, "right=0 both=1 left=2 roaming=3",
     "which way the fish swim; roaming turns the school with the minute"}};
inline constexpr SettingKey SWIMSPEED{
    "SWIMSPEED", "swimming speed in percent, 1 to 500", "100", "100", 1, 500, AsRead, Clamped,
    {"speed", Number, "", "swimming speed in percent, 1 to 500"}};
// The saver shows message 3002 for any other colouring.
inline constexpr SettingKey MANBOUSUGATA{
    "MANBOUSUGATA", "fish colouring: 0 single colour, 1 colourful", "0", "0", 0, 1, AsRead, Default,
    {"colours", Words, "single=0 colourful=1", "grey fish, or fish of many colours"}};
// The saver compares the real number with 0: anything else hides the overlay.
inline constexpr SettingKey TOKEIWOHYOUJISURUKA{
    "TOKEIWOHYOUJISURUKA", "clock overlay: 0 shown, other hidden", "0", "0", 0, 1, AsRead, Default,
    {"clock", Switch, "on=0 off=1", "the clock over the fish"}};
// The saver prints no time for a dial without a meaning; the clock format
// dialog compares the real number exactly, and a number without a button
// leaves "24時間" selected.
inline constexpr SettingKey TOKEI{
    "TOKEI", "clock dial: 0 24-hour, 2 12-hour, 3 30-hour, 4 29-hour", "0", "0", 0, 4, AsRead, AsRead,
    {"dial", Words, "24=0 12=2 30=3 29=4", "24 or 12 hours, or 30 or 29 (the small hours count as the day before)"}};
// The saver keeps the real number as the point size.
inline constexpr SettingKey MOJIOOKISA{
    "MOJIOOKISA", "clock text size in points, 8 to 200", "50", "50", 8, 200, Clamped, Clamped,
    {"clock-size", Number, "", "clock text size in points, 8 to 200"}};
// The saver hides the seconds for 1 only.
inline constexpr SettingKey BYOUHYOUJI{
    "BYOUHYOUJI", "seconds: 0 shown, 1 hidden", "0", "0", 0, 1, AsRead, Default,
    {"seconds", Switch, "on=0 off=1", "the seconds in the clock"}};
// The saver compares the real number with 0: anything else hides the date.
inline constexpr SettingKey HIDUKEHYOUJI{
    "HIDUKEHYOUJI", "date line: 0 shown, 1 hidden", "0", "0", 0, 1, AsRead, Default,
    {"date", Switch, "on=0 off=1", "the date line above the time"}};
// The saver shows message 3003 for any other style, and no date line.
inline constexpr SettingKey YOUBIHYOUJI{
    "YOUBIHYOUJI", "weekday: 0 Japanese, 1 English", "0", "0", 0, 1, AsRead, Default,
    {"weekday", Words, "japanese=0 english=1", "the weekday in the date line in Japanese or English"}};
inline constexpr SettingKey TOKEISHOKU{
    "TOKEISHOKU", "clock colour index 0-15", "15", "15", 0, kLastColour, Default, Default,
    {"clock-colour", Number, "", "clock colour, a palette index 0 to 15"}};
inline constexpr SettingKey TOKEIFONT{
    "TOKEIFONT", "clock font name", kDefaultClockFont, kDefaultClockFont, 0, 0, AsRead, AsRead,
    {"clock-font", Text, "", "clock font; an installed Japanese font when it is not installed"}};
// Check box values 0, 1 and grey 2; the saver takes any number but 0 as set.
inline constexpr SettingKey TOKEIBOLD{
    "TOKEIBOLD", "clock text bold when not 0", "1", "1", 0, 2, AsRead, Default,
    {"bold", Switch, "on=1 off=0", "bold clock text"}};
inline constexpr SettingKey TOKEIITALIC{
    "TOKEIITALIC", "clock text italic when not 0", "1", "1", 0, 2, AsRead, Default,
    {"italic", Switch, "on=1 off=0", "italic clock text"}};
inline constexpr SettingKey IMAGEPREVIEWCHECK{
    "IMAGEPREVIEWCHECK", "picture chooser preview: 1 shown, 0 not", "", "1", 0, 2, AsRead, Default, {}};
}  // namespace keys

inline constexpr std::array<const SettingKey*, 20> kSettingKeys{
    &keys::HAIKEI,     &keys::HAIKEIQBCOLOR, &keys::FILEMEI,       &keys::KAZU,       &keys::OOKISA,
    &keys::SOUND,      &keys::DERUICHI,      &keys::SWIMSPEED,     &keys::MANBOUSUGATA, &keys::TOKEIWOHYOUJISURUKA,
    &keys::TOKEI,      &keys::MOJIOOKISA,    &keys::BYOUHYOUJI,    &keys::HIDUKEHYOUJI, &keys::YOUBIHYOUJI,
    &keys::TOKEISHOKU, &keys::TOKEIFONT,     &keys::TOKEIBOLD,     &keys::TOKEIITALIC, &keys::IMAGEPREVIEWCHECK,
};

}  // namespace pokona
