// A settings file's bytes as the Linux program reads them: decoded by its
// byte-order mark, as UTF-8 or from code page 932 into well-formed UTF-8,
// then the section read out of the text. The keys come out in capitals and
// trimmed, a file written back from what was read reads the same again, and
// every value read from it keeps its key's hand-edit rule.
#include <cstdint>
#include <map>
#include <string>

#include "fuzz_support.h"
#include "linux/settings_file.h"
#include "settings/ini_section.h"
#include "settings/section_settings.h"
#include "settings/settings_store.h"

using namespace pokona;

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

void CheckSection(const std::map<std::string, std::string>& section) {
    std::string written = "[" + std::string(kSettingsSection) + "]\n";
    for (const auto& [key, value] : section) {
        POKONA_FUZZ_CHECK(key.find_first_of("\n=") == std::string::npos);
        POKONA_FUZZ_CHECK(key.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos);
        POKONA_FUZZ_CHECK(key.empty() || (kBlanks.find(key.front()) == std::string_view::npos &&
                                          kBlanks.find(key.back()) == std::string_view::npos));
        POKONA_FUZZ_CHECK(value.find('\n') == std::string::npos);
        written += key + "=\"" + value + "\"\n";
    }
    POKONA_FUZZ_CHECK(ReadIniSection(written, kSettingsSection) == section);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = SettingsFileText(bytes);
    POKONA_FUZZ_CHECK(fuzz::StrictUtf8(text));
    if (const std::optional<std::string> unicode = IniFileText(bytes)) POKONA_FUZZ_CHECK(*unicode == text);

    const std::map<std::string, std::string> section = ReadIniSection(text, kSettingsSection);
    CheckSection(section);
    // The section reader takes any bytes, as the Windows profile routines do.
    CheckSection(ReadIniSection(bytes, kSettingsSection));

    SectionSettings settings(section);
    for (const auto& [key, value] : section) POKONA_FUZZ_CHECK(settings.ReadSetting(key, "") == value);
    fuzz::CheckReadsKeepTheirRules(settings);
    return 0;
}
