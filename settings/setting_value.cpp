#include "settings/setting_value.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "settings/settings_store.h"

namespace pokona {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) { number += text[i++]; ++digits; }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && IsDigit(text[i])) { number += text[i++]; ++digits; }
    }
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it ("1e5" is 100000, "2e" is 2).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        std::size_t expDigits = 0;
        while (j < text.size() && IsDigit(text[j]) && expDigits < 6) { exponent += text[j++]; ++expDigits; }
        if (expDigits > 0) number += exponent;
    }
    return std::strtod(number.c_str(), nullptr);
}

double RoundHalfEven(double value) {
    const double nearest = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) != 0.5) return nearest;
    return 2.0 * std::round(value / 2.0);  // a half: the even neighbour
}

std::optional<std::int16_t> ToInt16(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double rounded = RoundHalfEven(value);
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::int16_t ReadInt16Setting(SettingsStore& store, const std::string& key, const std::string& defaultText) {
    if (auto value = ToInt16(LeadingNumber(store.ReadSetting(key, defaultText)))) return *value;
    return ToInt16(LeadingNumber(defaultText)).value_or(0);
}

double ReadNumberSetting(SettingsStore& store, const std::string& key, const std::string& defaultText) {
    return LeadingNumber(store.ReadSetting(key, defaultText));
}

}  // namespace pokona
