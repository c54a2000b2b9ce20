#include "win32/screen_capture.h"

#include "win32/dib_section.h"

namespace pokona {

Image CaptureScreenPixels(const Rect& source, int width, int height) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (source.Width() == width && source.Height() == height) {
        BitBlt(memory, 0, 0, width, height, screen, source.left, source.top, SRCCOPY | CAPTUREBLT);
    } else {
        SetStretchBltMode(memory, HALFTONE);
        SetBrushOrgEx(memory, 0, 0, nullptr);
        StretchBlt(memory, 0, 0, width, height, screen, source.left, source.top, source.Width(), source.Height(),
                   SRCCOPY | CAPTUREBLT);
    }
    SelectObject(memory, old);
    Image image = BitmapPixels(memory, bitmap, width, height);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

}  // namespace pokona
