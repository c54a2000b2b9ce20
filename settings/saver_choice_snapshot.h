// The user's saver choice as it was before the installer's actions changed
// it, so that a rollback can put it back exactly. Windows Installer fixes a
// rollback action's data when it writes its script, before anything is
// changed: an immediate action takes this snapshot then, and the rollback
// action restores it. The three values the actions touch are kept as the
// registry holds them (their type and their bytes) or as absent, so that
// restoring them gives back their presence, their types and their data,
// whatever they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pokona {

// One registry value: its type (REG_SZ = 1, REG_EXPAND_SZ = 2, ...) and its
// data as stored.
struct StoredValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    bool operator==(const StoredValue&) const = default;
};

struct SaverChoiceSnapshot {
    std::optional<StoredValue> current;  // HKCU\Control Panel\Desktop SCRNSAVE.EXE
    std::optional<StoredValue> active;   // HKCU\Control Panel\Desktop ScreenSaveActive
    std::optional<StoredValue> memo;     // the package's memo of the earlier saver
    bool operator==(const SaverChoiceSnapshot&) const = default;
};

// The snapshot as text for the rollback action's CustomActionData: the three
// values in that order, separated by '|', each '-' when absent or its type
// in decimal, ':' and its data in hexadecimal. Nothing in it is special to
// Windows Installer's property formatting.
std::string EncodeSnapshot(const SaverChoiceSnapshot& snapshot);

// The snapshot that the text holds, or nothing for text that is not one
// (empty, cut short, or changed by hand), so that a rollback never writes
// a guess.
std::optional<SaverChoiceSnapshot> DecodeSnapshot(std::string_view text);

}  // namespace pokona
