#include "tests/support/pixels.h"

#include "win32/system/dib_section.h"

namespace pokona::testing {

long ScreenPixels::Count(const std::function<bool(std::uint32_t)>& wanted) const {
    long n = 0;
    for (std::uint32_t p : pixels) n += wanted(p) ? 1 : 0;
    return n;
}

ScreenPixels ReadScreen(const RECT& area) {
    ScreenPixels shot;
    shot.left = area.left;
    shot.top = area.top;
    shot.width = area.right - area.left;
    shot.height = area.bottom - area.top;
    const BITMAPINFO info = TopDownDibInfo(shot.width, shot.height);
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, shot.left, shot.top, SRCCOPY | CAPTUREBLT);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    shot.pixels.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * shot.height);
    for (std::uint32_t& pixel : shot.pixels) pixel &= 0x00FFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

}  // namespace pokona::testing
