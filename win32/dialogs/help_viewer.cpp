#include "win32/dialogs/help_viewer.h"

#include <utility>

#include "saver/display.h"
#include "win32/resource.h"
#include "win32/system/display.h"
#include "win32/system/file_system.h"
#include "win32/system/gdi_text.h"
#include "win32/system/text.h"
#include "win32/system/window_procedure.h"

namespace pokona {

namespace {

constexpr wchar_t kGuideClass[] = L"PokonaHelpGuide";
constexpr int kGuideWidth = 560;   // pixels at 96 dots per inch
constexpr int kGuideHeight = 480;
constexpr int kGuideMargin = 8;
constexpr FontSpec kGuideFont{"ＭＳ Ｐゴシック", 10.5};

// The guide: a UTF-8 text resource.
std::wstring GuideText(HINSTANCE instance) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDR_HELP_TEXT), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return {};
    HGLOBAL loaded = LoadResource(instance, found);
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return {};
    std::string_view text(bytes, SizeofResource(instance, found));
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return DisplayText(text);
}

std::wstring GuideTitle(HINSTANCE instance) {
    const wchar_t* title = nullptr;
    int n = LoadStringW(instance, IDS_HELP_TITLE, reinterpret_cast<LPWSTR>(&title), 0);
    return n > 0 && title ? std::wstring(title, static_cast<std::size_t>(n)) : std::wstring();
}

}  // namespace

Win32HelpViewer::Win32HelpViewer(HINSTANCE instance, HWND form1) : instance_(instance), form1_(form1) {}

Win32HelpViewer::~Win32HelpViewer() {
    if (guide_) DestroyWindow(guide_);
}

void Win32HelpViewer::Contents(const std::string& helpFile) {
    const std::wstring path = Widen(helpFile);
    if (FileExists(path)) {
        WinHelpW(form1_, path.c_str(), HELP_CONTENTS, 0);
        return;
    }
    OpenGuide();
}

void Win32HelpViewer::Quit(const std::string& helpFile) {
    const std::wstring path = Widen(helpFile);
    if (FileExists(path)) WinHelpW(form1_, path.c_str(), HELP_QUIT, 0);
    if (guide_) DestroyWindow(guide_);
}

void Win32HelpViewer::OpenGuide() {
    if (guide_) {
        ShowWindow(guide_, IsIconic(guide_) ? SW_RESTORE : SW_SHOW);
        SetForegroundWindow(guide_);
        return;
    }
    if (!RegisterOwnedWindowClass<Win32HelpViewer>(instance_, kGuideClass, 0, GetSysColorBrush(COLOR_BTNFACE))) return;
    // A window without an owner: centred on the monitor that holds the
    // cursor, as Windows places one, at that monitor's DPI.
    const MonitorAreas monitor = MonitorOfCursor();
    guideDpi_ = MonitorDpi(monitor.monitor);
    const Rect place = CentredOver(monitor.work, ScaledFrom96(kGuideWidth, guideDpi_),
                                   ScaledFrom96(kGuideHeight, guideDpi_), monitor.work);
    guide_ = CreateWindowExW(0, kGuideClass, GuideTitle(instance_).c_str(), WS_OVERLAPPEDWINDOW, place.left,
                             place.top, place.Width(), place.Height(), nullptr, nullptr, instance_, this);
    if (!guide_) return;
    text_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", GuideText(instance_).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0,
                            0, guide_, nullptr, instance_, nullptr);
    MakeGuideFont();
    LayOutGuide();
    ShowWindow(guide_, SW_SHOW);
    SetForegroundWindow(guide_);
    SetFocus(text_);
}

void Win32HelpViewer::MakeGuideFont() {
    // The edit control takes the new font before the old one goes.
    ScopedGdiObject<HFONT> old = std::move(font_);
    font_.Reset(CreatePointFont(kGuideFont.name, kGuideFont.points, kGuideFont.bold, kGuideFont.italic, guideDpi_));
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
}

void Win32HelpViewer::LayOutGuide() {
    if (!guide_ || !text_) return;
    RECT client;
    GetClientRect(guide_, &client);
    const int margin = ScaledFrom96(kGuideMargin, guideDpi_);
    MoveWindow(text_, margin, margin, client.right - 2 * margin, client.bottom - 2 * margin, TRUE);
}

SIZE Win32HelpViewer::GuideSizeAt(int dpi, SIZE now) const {
    const SIZE frame = OuterSizeAt(guide_, SIZE{0, 0}, guideDpi_);
    const SIZE area{MulDiv(now.cx - frame.cx, dpi, guideDpi_), MulDiv(now.cy - frame.cy, dpi, guideDpi_)};
    return OuterSizeAt(guide_, area, dpi);
}

// The guide reached a monitor of another DPI: a font for it, and the size
// and place Windows suggests (the size the answer to WM_GETDPISCALEDSIZE
// named), in which the text is laid out again.
void Win32HelpViewer::GuideDpiChanged(int dpi, const RECT& suggested) {
    guideDpi_ = dpi;
    MakeGuideFont();
    SetWindowPos(guide_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayOutGuide();
}

LRESULT Win32HelpViewer::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            LayOutGuide();
            return 0;
        case WM_GETDPISCALEDSIZE:
            if (guide_ != window) break;
            {
                auto& size = *reinterpret_cast<SIZE*>(lParam);
                size = GuideSizeAt(static_cast<int>(wParam), size);
            }
            return TRUE;
        case WM_DPICHANGED:
            if (guide_ != window) break;
            GuideDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CTLCOLORSTATIC:
            // The read-only text reads best on the window colour.
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        case WM_NCDESTROY:
            if (guide_ == window) {
                guide_ = nullptr;
                text_ = nullptr;
            }
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pokona
