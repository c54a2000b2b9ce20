// Where the program keeps its settings, as the tests that write or read the
// file by hand name it.
#pragma once

#include <string>

namespace pokona::testing {

// The program's section of the settings file.
inline constexpr wchar_t kSettingsSection[] = L"Screen Saver.POKONASS";

// The per-user settings file under an application-data folder.
inline std::wstring UserSettingsFile(const std::wstring& appData) { return appData + L"\\Pokona\\CONTROL.INI"; }

}  // namespace pokona::testing
