#include "settings/saver_choice_snapshot.h"

#include <array>
#include <charconv>

namespace pokona {
namespace {

constexpr char kDigits[] = "0123456789abcdef";
constexpr char kSeparator = '|';

void Encode(std::string& out, const std::optional<StoredValue>& value) {
    if (!value) {
        out += '-';
        return;
    }
    out += std::to_string(value->type);
    out += ':';
    for (const std::uint8_t byte : value->data) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
}

int Nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One field: true with `value` set (or left absent for '-'), false for a
// field that is no value.
bool Decode(std::string_view field, std::optional<StoredValue>& value) {
    if (field == "-") {
        value.reset();
        return true;
    }
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    StoredValue stored;
    const char* end = field.data() + colon;
    const auto [stop, error] = std::from_chars(field.data(), end, stored.type);
    if (error != std::errc() || stop != end) return false;
    const std::string_view hex = field.substr(colon + 1);
    if (hex.size() % 2 != 0) return false;
    stored.data.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = Nibble(hex[i]), low = Nibble(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        stored.data.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    value = std::move(stored);
    return true;
}

}  // namespace

std::string EncodeSnapshot(const SaverChoiceSnapshot& snapshot) {
    std::string out;
    Encode(out, snapshot.current);
    out += kSeparator;
    Encode(out, snapshot.active);
    out += kSeparator;
    Encode(out, snapshot.memo);
    return out;
}

std::optional<SaverChoiceSnapshot> DecodeSnapshot(std::string_view text) {
    SaverChoiceSnapshot snapshot;
    const std::array<std::optional<StoredValue>*, 3> fields = {&snapshot.current, &snapshot.active, &snapshot.memo};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t end = text.find(kSeparator);
        const bool last = i + 1 == fields.size();
        if (last != (end == std::string_view::npos)) return std::nullopt;
        if (!Decode(text.substr(0, end), *fields[i])) return std::nullopt;
        if (!last) text.remove_prefix(end + 1);
    }
    return snapshot;
}

}  // namespace pokona
