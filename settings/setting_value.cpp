#include "core/rounding.h"
#include "settings/setting_value.h"

#include <algorithm>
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

std::optional<std::int16_t> ToInt16(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double rounded = RoundHalfEven(value);
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::string_view DefaultText(const SettingKey& key, SettingReader reader) {
    return reader == SettingReader::Saver ? key.saverDefault : key.dialogDefault;
}

HandEdited HoldsHandEdited(const SettingKey& key, SettingReader reader) {
    return reader == SettingReader::Saver ? key.saverHolds : key.dialogHolds;
}

std::int16_t DefaultNumber(const SettingKey& key, SettingReader reader) {
    return ToInt16(LeadingNumber(DefaultText(key, reader))).value_or(0);
}

std::string ReadTextSetting(SettingsStore& store, const SettingKey& key, SettingReader reader) {
    return store.ReadSetting(std::string(key.name), std::string(DefaultText(key, reader)));
}

std::int16_t ReadInt16Setting(SettingsStore& store, const SettingKey& key, SettingReader reader) {
    const std::optional<std::int16_t> value = ToInt16(LeadingNumber(ReadTextSetting(store, key, reader)));
    if (!value) return DefaultNumber(key, reader);
    switch (HoldsHandEdited(key, reader)) {
        case HandEdited::AsRead: return *value;
        case HandEdited::Clamped: return static_cast<std::int16_t>(std::clamp<int>(*value, key.min, key.max));
        case HandEdited::Default: return *value >= key.min && *value <= key.max ? *value : DefaultNumber(key, reader);
    }
    return *value;
}

double ReadNumberSetting(SettingsStore& store, const SettingKey& key, SettingReader reader) {
    const double value = LeadingNumber(ReadTextSetting(store, key, reader));
    const HandEdited rule = HoldsHandEdited(key, reader);
    if (rule == HandEdited::AsRead) return value;
    if (!ToInt16(value)) return DefaultNumber(key, reader);
    if (rule == HandEdited::Clamped) return std::clamp<double>(value, key.min, key.max);
    return value >= key.min && value <= key.max ? value : DefaultNumber(key, reader);
}

}  // namespace pokona
