// A large picture written a band of rows at a time, so that making it holds
// little memory: a 24-bit bitmap of one colour (black).
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace pokona::testing {

inline bool WriteLargeBitmap(const std::wstring& path, int width, int height) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) / 4 * 4;
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER info{};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof fileHeader + sizeof info;
    fileHeader.bfSize = fileHeader.bfOffBits + rowBytes * static_cast<DWORD>(height);
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    DWORD written = 0;
    bool ok = WriteFile(file, &fileHeader, sizeof fileHeader, &written, nullptr) &&
              WriteFile(file, &info, sizeof info, &written, nullptr);
    const int rowsAtOnce = 256;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowBytes) * rowsAtOnce, 0);
    for (int y = 0; ok && y < height; y += rowsAtOnce) {
        const DWORD bytes = rowBytes * static_cast<DWORD>(std::min(rowsAtOnce, height - y));
        ok = WriteFile(file, rows.data(), bytes, &written, nullptr) && written == bytes;
    }
    CloseHandle(file);
    return ok;
}

}  // namespace pokona::testing
