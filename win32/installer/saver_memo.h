// Where the installer's actions remember the saver that was the user's
// current one before the package made its own current (HKEY_CURRENT_USER):
// a text value of the package's own key, empty when there was none.
#pragma once

namespace pokona {

inline constexpr wchar_t kSaverMemoKey[] = L"Software\\Pokona";
inline constexpr wchar_t kSaverMemoValue[] = L"PreviousScreenSaver";

}  // namespace pokona
