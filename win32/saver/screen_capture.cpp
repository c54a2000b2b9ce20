#include "win32/saver/screen_capture.h"

#include "win32/system/dib_section.h"
#include "win32/system/scoped_handles.h"

namespace pokona {

Image CaptureScreenPixels(const Rect& source, int width, int height) {
    const ScopedWindowDc screen(nullptr);
    const ScopedMemoryDc memory(screen);
    const ScopedGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, width, height));
    {
        // GetDIBits wants the bitmap out of every DC, so the selection ends
        // before the pixels are read.
        const ScopedSelection selected(memory, bitmap.Get());
        if (source.Width() == width && source.Height() == height) {
            BitBlt(memory, 0, 0, width, height, screen, source.left, source.top, SRCCOPY | CAPTUREBLT);
        } else {
            SetStretchBltMode(memory, HALFTONE);
            SetBrushOrgEx(memory, 0, 0, nullptr);
            StretchBlt(memory, 0, 0, width, height, screen, source.left, source.top, source.Width(), source.Height(),
                       SRCCOPY | CAPTUREBLT);
        }
    }
    return BitmapPixels(memory, bitmap.Get(), width, height);
}

}  // namespace pokona
