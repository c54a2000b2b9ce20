#include "linux/settings_file.h"

#include <iconv.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

#include "settings/ini_section.h"
#include "settings/settings_store.h"

namespace pokona {

namespace {

// Text in code page 932 as UTF-8; a byte it cannot decode is passed over.
std::string FromCodePage932(const std::string& bytes) {
    iconv_t convert = iconv_open("UTF-8", "CP932");
    if (convert == reinterpret_cast<iconv_t>(-1)) return bytes;
    std::string out;
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(convert, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ++in;  // a byte the code page has no character for
            --inLeft;
        }
    }
    iconv_close(convert);
    return out;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ReadSettingsFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return ReadIniSection(SettingsFileText(bytes), kSettingsSection);
}

std::string SettingsFileText(const std::string& bytes) {
    std::optional<std::string> text = IniFileText(bytes);
    return text ? std::move(*text) : FromCodePage932(bytes);
}

}  // namespace pokona
