#include "linux/settings_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// The whole of a regular file of at most kMaxSettingsFileBytes; nothing for
// anything else. Opened without blocking, so that a FIFO is refused without
// waiting for a writer, and read only as far as one byte past the cap, so
// that a device or a file that grows meanwhile costs no more.
std::optional<std::string> RegularFileBytes(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxSettingsFileBytes) {
        bytes.emplace(static_cast<std::size_t>(kMaxSettingsFileBytes) + 1, '\0');
        std::size_t have = 0;
        while (bytes && have < bytes->size()) {
            const ssize_t got = read(fd, bytes->data() + have, bytes->size() - have);
            if (got == 0) break;
            if (got > 0)
                have += static_cast<std::size_t>(got);
            else if (errno != EINTR)
                bytes.reset();
        }
        if (bytes && have > static_cast<std::size_t>(kMaxSettingsFileBytes)) bytes.reset();
        if (bytes) bytes->resize(have);
    }
    close(fd);
    return bytes;
}

}  // namespace

std::optional<std::map<std::string, std::string>> ReadSettingsFile(const std::string& path) {
    const std::optional<std::string> bytes = RegularFileBytes(path);
    if (!bytes) return std::nullopt;
    return ReadIniSection(SettingsFileText(*bytes), kSettingsSection);
}

std::string SettingsFileText(const std::string& bytes) {
    std::optional<std::string> text = IniFileText(bytes);
    return text ? std::move(*text) : FromCodePage932(bytes);
}

}  // namespace pokona
