// The icon that pokona.scr carries, read back from the built program as
// Explorer and the screen saver list read it: its first icon group, each
// image as Windows makes an icon of it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "saver/art_layout.h"
#include "tests/support/folders.h"
#include "win32/resource.h"

namespace pokona {
namespace {

using testing::WindowsPathOf;

#pragma pack(push, 2)
struct GroupIconEntry {  // GRPICONDIRENTRY
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct GroupIconDirectory {  // GRPICONDIR
    WORD reserved, type, count;
    GroupIconEntry entries[1];
};
#pragma pack(pop)

BOOL CALLBACK KeepFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first) {
    *reinterpret_cast<LPCWSTR*>(first) = name;
    return FALSE;
}

std::vector<BYTE> Resource(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return {};
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    return data ? std::vector<BYTE>(data, data + SizeofResource(module, found)) : std::vector<BYTE>{};
}

// The 32-bit pixels of an icon's colour bitmap, top row first.
std::vector<DWORD> IconPixels(HICON icon, int size) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    std::vector<DWORD> pixels(static_cast<std::size_t>(size) * size);
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = GetDC(nullptr);
    const int rows = info.hbmColor ? GetDIBits(dc, info.hbmColor, 0, size, pixels.data(), &format, DIB_RGB_COLORS) : 0;
    ReleaseDC(nullptr, dc);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return rows == size ? pixels : std::vector<DWORD>{};
}

TEST(ProgramIconTest, FirstIconGroupHoldsTheSunfishAtEverySizeWithAlpha) {
    HMODULE scr = LoadLibraryExW(WindowsPathOf(POKONA_SCR).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(scr, nullptr);
    LPCWSTR first = nullptr;
    EnumResourceNamesW(scr, RT_GROUP_ICON, KeepFirstName, reinterpret_cast<LONG_PTR>(&first));
    ASSERT_TRUE(first && IS_INTRESOURCE(first)) << "no icon group, or a named one first";
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(first), static_cast<ULONG_PTR>(IDI_SAVER));

    const std::vector<BYTE> group = Resource(scr, MAKEINTRESOURCEW(IDI_SAVER), RT_GROUP_ICON);
    ASSERT_GE(group.size(), offsetof(GroupIconDirectory, entries));
    const auto* directory = reinterpret_cast<const GroupIconDirectory*>(group.data());
    ASSERT_EQ(directory->count, kIconSizes.size());
    ASSERT_GE(group.size(), offsetof(GroupIconDirectory, entries) + directory->count * sizeof(GroupIconEntry));
    for (std::size_t i = 0; i < kIconSizes.size(); ++i) {
        const GroupIconEntry& entry = directory->entries[i];
        const int size = kIconSizes[i];
        SCOPED_TRACE(size);
        EXPECT_EQ(entry.width == 0 ? 256 : entry.width, size);
        EXPECT_EQ(entry.height == 0 ? 256 : entry.height, size);
        EXPECT_EQ(entry.bitCount, 32);

        std::vector<BYTE> image = Resource(scr, MAKEINTRESOURCEW(entry.id), RT_ICON);
        ASSERT_EQ(image.size(), entry.bytes);
        const bool png = image.size() > 8 && std::memcmp(image.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
        EXPECT_EQ(png, size >= kIconPngSize);

        // Windows makes an icon of the image at its own size: transparent at
        // the corner, the opaque fish in the middle.
        HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000, size,
                                              size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        const std::vector<DWORD> pixels = IconPixels(icon, size);
        DestroyIcon(icon);
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(pixels[0] >> 24, 0u);
        EXPECT_EQ(pixels[static_cast<std::size_t>(size / 2) * size + size / 2] >> 24, 255u);
    }
    FreeLibrary(scr);
}

}  // namespace
}  // namespace pokona
