// A picture whose header lies: a copy of a small JPEG file with the two size
// fields of its frame header overwritten, so that a few kilobytes claim a
// picture of any size up to 65535 x 65535.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pokona::testing {

inline std::vector<std::uint8_t> ReadWholeFile(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size)) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
        bytes.resize(read);
    }
    CloseHandle(file);
    return bytes;
}

inline bool WriteWholeFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

// Writes target as a copy of the JPEG file source whose baseline or
// progressive frame header (SOF0 to SOF2) claims width x height. False when
// source has no such header or target cannot be written.
inline bool CopyJpegClaimingSize(const std::wstring& source, const std::wstring& target, std::uint16_t width,
                                 std::uint16_t height) {
    std::vector<std::uint8_t> bytes = ReadWholeFile(source);
    // Walk the segments from the start-of-image marker to the frame header.
    std::size_t at = 2;
    while (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8 && at + 9 <= bytes.size() &&
           bytes[at] == 0xFF) {
        const std::uint8_t marker = bytes[at + 1];
        if (marker >= 0xC0 && marker <= 0xC2) {
            bytes[at + 5] = static_cast<std::uint8_t>(height >> 8);
            bytes[at + 6] = static_cast<std::uint8_t>(height & 0xFF);
            bytes[at + 7] = static_cast<std::uint8_t>(width >> 8);
            bytes[at + 8] = static_cast<std::uint8_t>(width & 0xFF);
            return WriteWholeFile(target, bytes);
        }
        at += 2 + ((bytes[at + 2] << 8) | bytes[at + 3]);
    }
    return false;
}

}  // namespace pokona::testing
