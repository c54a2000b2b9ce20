// Drawing through an off-screen bitmap, so that what is drawn in layers (a
// ground, a control's own picture, labels over it) reaches the screen at once
// and never flickers.
#pragma once

#include <windows.h>

#include <functional>

namespace pokona {

// Calls draw with a memory device context in dc's own coordinates that covers
// area, then copies area to dc.
void PaintOffScreen(HDC dc, const RECT& area, const std::function<void(HDC memory)>& draw);

}  // namespace pokona
