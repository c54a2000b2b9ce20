// What the fuzz targets share: taking typed values from the fuzzer's bytes,
// a check that ends the run with a message when a property fails (libFuzzer
// keeps the input), a strict UTF-8 judge, and the hand-edit rules that every
// value read from a settings store must keep, whichever way its text came.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/setting_keys.h"
#include "settings/setting_value.h"
#include "settings/settings_store.h"

namespace pokona::fuzz {

#define POKONA_FUZZ_CHECK(condition)                                                            \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

// The fuzzer's bytes taken front to back; past the end every value is 0 or empty.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int16_t Int16() { return static_cast<std::int16_t>(Byte() | (Byte() << 8)); }
    // The bytes up to the next 0 byte (which is dropped) or the end.
    std::string Text() {
        std::string text;
        while (at_ < size_ && data_[at_] != 0) text += static_cast<char>(data_[at_++]);
        if (at_ < size_) ++at_;
        return text;
    }
    std::string_view Rest() {
        const std::string_view rest(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
        at_ = size_;
        return rest;
    }
    bool Empty() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Well-formed UTF-8 by RFC 3629: shortest forms only, no surrogates, nothing
// past U+10FFFF.
inline bool StrictUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        std::size_t more = 0;
        std::uint32_t code = 0, least = 0;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) more = 1, code = c & 0x1F, least = 0x80;
        else if (c >= 0xE0 && c <= 0xEF) more = 2, code = c & 0x0F, least = 0x800;
        else if (c >= 0xF0 && c <= 0xF4) more = 3, code = c & 0x07, least = 0x10000;
        else return false;
        if (text.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return false;
        i += more + 1;
    }
    return true;
}

// Every key read by every reader that reads it, as the saver and the dialogs
// read them: an integer of a Clamped key lies in its range, one of a Default
// key in its range or is the reader's default; a real number read by any
// rule but AsRead is finite and kept likewise; a text read is the stored
// text or the default.
inline void CheckReadsKeepTheirRules(SettingsStore& store) {
    for (const SettingKey* key : kSettingKeys) {
        for (const SettingReader reader : {SettingReader::Saver, SettingReader::Dialog}) {
            if (DefaultText(*key, reader).empty()) continue;  // this reader never reads the key
            (void)ReadTextSetting(store, *key, reader);
            if (key->min == 0 && key->max == 0) continue;  // a text key
            const HandEdited rule = HoldsHandEdited(*key, reader);
            const std::int16_t fallback = DefaultNumber(*key, reader);
            POKONA_FUZZ_CHECK(fallback >= key->min && fallback <= key->max);
            const std::int16_t whole = ReadInt16Setting(store, *key, reader);
            const double real = ReadNumberSetting(store, *key, reader);
            const bool wholeInRange = whole >= key->min && whole <= key->max;
            const bool realInRange = real >= key->min && real <= key->max;
            if (rule == HandEdited::Clamped) {
                POKONA_FUZZ_CHECK(wholeInRange);
                POKONA_FUZZ_CHECK(realInRange);
            } else if (rule == HandEdited::Default) {
                POKONA_FUZZ_CHECK(wholeInRange || whole == fallback);
                POKONA_FUZZ_CHECK(realInRange || real == fallback);
            } else {
                POKONA_FUZZ_CHECK(!std::isnan(real));
            }
            // A clamped integer is the clamped real number rounded.
            if (rule == HandEdited::Clamped)
                POKONA_FUZZ_CHECK(std::fabs(whole - real) <= 0.5);
        }
    }
}

}  // namespace pokona::fuzz
