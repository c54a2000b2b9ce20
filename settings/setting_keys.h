// The twenty keys of the settings section, with what each one means and the
// default text that each of its readers passes.
#pragma once

#include <array>
#include <string_view>

namespace pokona {

struct SettingKey {
    std::string_view name;
    std::string_view meaning;
    std::string_view saverDefault;   // empty when the saver does not read it
    std::string_view dialogDefault;  // empty when no dialog reads it
};

namespace keys {
inline constexpr char HAIKEI[] = "HAIKEI";
inline constexpr char HAIKEIQBCOLOR[] = "HAIKEIQBCOLOR";
inline constexpr char FILEMEI[] = "FILEMEI";
inline constexpr char KAZU[] = "KAZU";
inline constexpr char OOKISA[] = "OOKISA";
inline constexpr char SOUND[] = "SOUND";
inline constexpr char DERUICHI[] = "DERUICHI";
inline constexpr char SWIMSPEED[] = "SWIMSPEED";
inline constexpr char MANBOUSUGATA[] = "MANBOUSUGATA";
inline constexpr char TOKEIWOHYOUJISURUKA[] = "TOKEIWOHYOUJISURUKA";
inline constexpr char TOKEI[] = "TOKEI";
inline constexpr char MOJIOOKISA[] = "MOJIOOKISA";
inline constexpr char BYOUHYOUJI[] = "BYOUHYOUJI";
inline constexpr char HIDUKEHYOUJI[] = "HIDUKEHYOUJI";
inline constexpr char YOUBIHYOUJI[] = "YOUBIHYOUJI";
inline constexpr char TOKEISHOKU[] = "TOKEISHOKU";
inline constexpr char TOKEIFONT[] = "TOKEIFONT";
inline constexpr char TOKEIBOLD[] = "TOKEIBOLD";
inline constexpr char TOKEIITALIC[] = "TOKEIITALIC";
inline constexpr char IMAGEPREVIEWCHECK[] = "IMAGEPREVIEWCHECK";
}  // namespace keys

// The default background picture path and clock font name.
inline constexpr char kDefaultPictureFile[] = "\\Windows\\花見.bmp";
inline constexpr char kDefaultClockFont[] = "ＭＳ 明朝";

inline constexpr std::array<SettingKey, 20> kSettingKeys{{
    {keys::HAIKEI, "background mode: 0-3 fixed colours 9, 0, 2, 8; 4 picture; 5 the screen as it was; 6 plain colour", "6", "6"},
    {keys::HAIKEIQBCOLOR, "colour index 0-15 of the plain background", "9", "9"},
    {keys::FILEMEI, "path of the background picture", kDefaultPictureFile, kDefaultPictureFile},
    {keys::KAZU, "number of fish minus one, -1 to 999", "0", "0"},
    {keys::OOKISA, "fish width in pixels, 10 to 400", "30", "30"},
    {keys::SOUND, "chance of a sound per pass in percent, 0 to 20", "0", "0"},
    {keys::DERUICHI, "swim direction: 0 right, 1 both ways, 2 left, 3 roaming", "1", "0"},
    {keys::SWIMSPEED, "swimming speed in percent, 1 to 500", "100", "100"},
    {keys::MANBOUSUGATA, "fish colouring: 0 single colour, 1 colourful", "0", "0"},
    {keys::TOKEIWOHYOUJISURUKA, "clock overlay: 0 shown, other hidden", "0", "0"},
    {keys::TOKEI, "clock dial: 0 24-hour, 2 12-hour, 3 30-hour, 4 29-hour", "0", "0"},
    {keys::MOJIOOKISA, "clock text size in points, 8 to 200", "50", "50"},
    {keys::BYOUHYOUJI, "seconds: 0 shown, 1 hidden", "0", "0"},
    {keys::HIDUKEHYOUJI, "date line: 0 shown, 1 hidden", "0", "0"},
    {keys::YOUBIHYOUJI, "weekday: 0 Japanese, 1 English", "0", "0"},
    {keys::TOKEISHOKU, "clock colour index 0-15", "15", "15"},
    {keys::TOKEIFONT, "clock font name", kDefaultClockFont, kDefaultClockFont},
    {keys::TOKEIBOLD, "clock text bold when not 0", "1", "1"},
    {keys::TOKEIITALIC, "clock text italic when not 0", "1", "1"},
    {keys::IMAGEPREVIEWCHECK, "picture chooser preview: 1 shown, 0 not", "", "1"},
}};

}  // namespace pokona
