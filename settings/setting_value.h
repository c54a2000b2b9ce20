// Reading numbers out of setting texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pokona {

class SettingsStore;

// The leading decimal number of text: optional blanks, an optional sign,
// digits with an optional fraction and exponent. 0 when the text does not
// start with a number ("" and "abc" give 0, "3abc" gives 3).
double LeadingNumber(std::string_view text);

// Rounds to the nearest integer, ties to the even one (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// The value rounded half to even as a signed 16-bit integer, or nothing when
// it does not fit (or is not a number).
std::optional<std::int16_t> ToInt16(double value);

// The leading number of the stored text (or of defaultText when the key is
// absent) as a 16-bit integer. A stored number that does not fit 16 bits can
// only come from a hand-edited file; the reader then uses its own default.
std::int16_t ReadInt16Setting(SettingsStore& store, const std::string& key, const std::string& defaultText);

// The leading number of the stored text as a real number, unrounded.
double ReadNumberSetting(SettingsStore& store, const std::string& key, const std::string& defaultText);

}  // namespace pokona
