#include "win32/saver/gdi_clock.h"

#include <algorithm>

#include "core/clock_text.h"
#include "win32/system/gdi_text.h"
#include "win32/system/text.h"

namespace pokona {

void GdiClock::LeaveImage() { fontInImage_ = ScopedSelection(); }

void GdiClock::SetLook(const ClockAppearance& look, int dpi) {
    LeaveImage();
    font_.Reset(CreatePointFont(look.font, look.points, look.bold, look.italic, dpi, ANTIALIASED_QUALITY));
    const HDC dc = image_.Dc();
    if (!dc) return;
    fontInImage_ = ScopedSelection(dc, font_.Get());
    SetTextColor(dc, RGB(look.colour.r, look.colour.g, look.colour.b));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

int GdiClock::PrintLine(int xPx, int yPx, const std::string& text) {
    const HDC dc = image_.Dc();
    const std::wstring wide = Widen(text);
    if (!wide.empty()) TextOutW(dc, xPx, yPx, wide.c_str(), static_cast<int>(wide.size()));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

Rect GdiClock::LineBox(int xPx, int yPx, const std::string& text) {
    const HDC dc = image_.Dc();
    const std::wstring wide = Widen(text);
    if (wide.empty()) return {};
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int height = std::max<int>(metrics.tmHeight, extent.cy);
    return ClockLineBox(xPx, yPx, extent.cx, height, metrics.tmOverhang);
}

}  // namespace pokona
