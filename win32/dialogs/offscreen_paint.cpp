#include "win32/dialogs/offscreen_paint.h"

#include "win32/system/scoped_handles.h"

namespace pokona {

void PaintOffScreen(HDC dc, const RECT& area, const std::function<void(HDC memory)>& draw) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    const ScopedMemoryDc memory(dc);
    const ScopedGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, width, height));
    const ScopedSelection selected(memory, bitmap.Get());
    SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
    draw(memory);
    SetViewportOrgEx(memory, 0, 0, nullptr);
    BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
}

}  // namespace pokona
