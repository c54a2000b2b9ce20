// Reading numbers out of setting texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/setting_keys.h"

namespace pokona {

class SettingsStore;

// The leading decimal number of text: optional blanks, an optional sign,
// digits with an optional fraction and exponent. 0 when the text does not
// start with a number ("" and "abc" give 0, "3abc" gives 3).
double LeadingNumber(std::string_view text);


// The value rounded half to even as a signed 16-bit integer, or nothing when
// it does not fit (or is not a number).
std::optional<std::int16_t> ToInt16(double value);

// Which reader asks: the saver or a settings dialog. Each passes its own
// default and holds a hand-edited value by its own rule (setting_keys.h).
enum class SettingReader { Saver, Dialog };

std::string_view DefaultText(const SettingKey& key, SettingReader reader);
HandEdited HoldsHandEdited(const SettingKey& key, SettingReader reader);

// The reader's default as a number (its leading number, 16 bits).
std::int16_t DefaultNumber(const SettingKey& key, SettingReader reader);

// The stored text, or the reader's default when the key is absent.
std::string ReadTextSetting(SettingsStore& store, const SettingKey& key, SettingReader reader);

// The leading number of the stored text as a 16-bit integer. A number that
// does not fit 16 bits gives the reader's default; a value outside the key's
// range is then held by the reader's rule for the key.
std::int16_t ReadInt16Setting(SettingsStore& store, const SettingKey& key, SettingReader reader);

// The leading number of the stored text as a real number. A reader that
// takes the key as read gets it unrounded and unchecked; for any other, a
// number that does not fit 16 bits gives its default, and a value outside
// the key's range is held by its rule (a real number is clamped as it is).
double ReadNumberSetting(SettingsStore& store, const SettingKey& key, SettingReader reader);

}  // namespace pokona
