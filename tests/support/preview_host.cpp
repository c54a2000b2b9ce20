#include "tests/support/preview_host.h"

namespace pokona::testing {

namespace {

constexpr wchar_t kHostClass[] = L"PokonaTestPreviewHost";
constexpr wchar_t kAreaClass[] = L"PokonaTestPreviewArea";

}  // namespace

PreviewHost::PreviewHost(COLORREF areaColour, DPI_AWARENESS_CONTEXT awareness) : brush_(CreateSolidBrush(areaColour)) {
    const DPI_AWARENESS_CONTEXT own = awareness ? SetThreadDpiAwarenessContext(awareness) : nullptr;
    // The classes live as long as this host, so each host's area has its own
    // brush.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kHostClass;
    RegisterClassExW(&windowClass);
    windowClass.hbrBackground = brush_;
    windowClass.lpszClassName = kAreaClass;
    RegisterClassExW(&windowClass);
    host_ = CreateWindowExW(0, kHostClass, L"Preview host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 300, 200, 300, 220,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    area_ = CreateWindowExW(0, kAreaClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 40, 50, kPreviewAreaWidth,
                            kPreviewAreaHeight, host_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (own) SetThreadDpiAwarenessContext(own);
}

PreviewHost::~PreviewHost() {
    if (IsWindow(host_)) DestroyWindow(host_);
    UnregisterClassW(kAreaClass, GetModuleHandleW(nullptr));
    UnregisterClassW(kHostClass, GetModuleHandleW(nullptr));
    DeleteObject(brush_);
}

RECT PreviewHost::AreaOnScreen() const {
    POINT corner{0, 0};
    ClientToScreen(area_, &corner);
    return RECT{corner.x, corner.y, corner.x + kPreviewAreaWidth, corner.y + kPreviewAreaHeight};
}

}  // namespace pokona::testing
