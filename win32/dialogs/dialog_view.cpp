#include "win32/dialogs/dialog_view.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/dialogs/button_views.h"
#include "win32/dialogs/offscreen_paint.h"
#include "win32/dialogs/tab_strip_view.h"
#include "win32/system/display.h"
#include "win32/system/gdi_text.h"
#include "win32/system/text.h"

namespace pokona {

namespace {

constexpr int kFirstControlId = 1000;

// The dialog box's template: no controls, no font; everything else is made
// by the view.
struct alignas(4) EmptyTemplate {
    DLGTEMPLATE header;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
    WORD padding = 0;
};

DWORD WindowStyle(const WindowLayout& layout) {
    DWORD style = WS_POPUP | WS_CLIPCHILDREN;
    switch (layout.border) {
        case WindowBorder::FixedDialog: style |= WS_CAPTION | WS_SYSMENU | DS_MODALFRAME; break;
        case WindowBorder::FixedSingle: style |= WS_CAPTION | WS_SYSMENU; break;
        case WindowBorder::None: break;
    }
    return style;
}

}  // namespace

// ------------------------------------------------------------ creation

DialogView::DialogView(HINSTANCE instance, DialogModel& model, DialogViewHost& host, HWND owner,
                       const DialogDpiBehaviour& dpi)
    : instance_(instance), model_(model), host_(host), dpiBehaviour_(dpi) {
    const WindowLayout& layout = model_.WindowTable();
    if (layout.background) {
        ownGround_.Reset(CreateSolidBrush(RGB(layout.background->r, layout.background->g, layout.background->b)));
        ground_ = ownGround_.Get();
    } else {
        ground_ = GetSysColorBrush(COLOR_BTNFACE);
    }
    int id = kFirstControlId;
    for (const ControlLayout& row : model_.ControlTable()) {
        controls_.push_back(MakeControl(*this, row, id++));
        if (auto* tabs = dynamic_cast<TabStripView*>(controls_.back().get())) tabs_ = tabs;
    }
    EmptyTemplate dialog{};
    dialog.header.style = WindowStyle(layout);
    dialog.header.dwExtendedStyle = layout.showInTaskbar ? WS_EX_APPWINDOW : 0;
    window_ = CreateDialogIndirectParamW(instance_, &dialog.header, owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

DialogView::~DialogView() {
    if (window_) DestroyWindow(window_);
    controls_.clear();
}

HWND DialogView::ControlWindow(std::string_view name) const {
    for (const auto& control : controls_)
        if (control->Layout().name == name) return control->Window();
    return nullptr;
}

void DialogView::CreateControls() {
    // Laid out at the DPI of the monitor the dialog opens on, and again at a
    // new one on WM_DPICHANGED.
    dpi_ = WindowDpi(window_);
    SetWindowTextW(window_, Widen(model_.Window().caption).c_str());
    SetWindowPos(window_, nullptr, 0, 0, Pixels(model_.Window().width), Pixels(model_.Window().height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const ControlLayout* previous = nullptr;
    for (const auto& control : controls_) {
        const ControlLayout& layout = control->Layout();
        control->Create(PlaceOf(layout));
        if (HWND window = control->Window()) dpiBehaviour_.LeaveControlToView(window);
        // Option buttons that follow one another in one frame form a group
        // for the arrow keys; every other control starts a group. An option
        // group's one tab stop is set by Refresh, on its checked option.
        const bool continuesGroup = previous && layout.Is<OptionButton>() && previous->Is<OptionButton>() &&
                                    previous->parent == layout.parent;
        if (HWND window = control->Window(); window && !continuesGroup)
            SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_GROUP);
        previous = &layout;
    }
    // The containers lie beneath everything they hold: the frames, then the
    // tab container at the very bottom.
    for (const auto& control : controls_)
        if (control->Window() && control->Layout().Is<GroupFrame>())
            SetWindowPos(control->Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (tabs_ && tabs_->Window()) {
        SetWindowPos(tabs_->Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        tabs_->MakeGround();
    }
    // The window's outer size from the start, so that it never shows at
    // another size; its place is set when it is shown.
    const SIZE outer = OuterSize();
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& control : controls_) {
        if (control->Layout().Is<Button*>() && IsOn(control->Layout(), kDefaultButton))
            SendMessageW(window_, DM_SETDEFID, static_cast<WPARAM>(control->Id()), 0);
    }
}

RECT DialogView::PlaceOf(const ControlLayout& layout, int dpi) const {
    // Places add up through the parents: frame, tab container, window.
    int x = layout.x, y = layout.y;
    for (std::string_view parent = layout.parent; !parent.empty();) {
        const ControlLayout* found = nullptr;
        for (const auto& control : controls_)
            if (control->Layout().name == parent) found = &control->Layout();
        if (!found) break;
        x += found->x;
        y += found->y;
        parent = found->parent;
    }
    return RECT{PixelsFromTwips(x, dpi), PixelsFromTwips(y, dpi), PixelsFromTwips(x + layout.width, dpi),
                PixelsFromTwips(y + layout.height, dpi)};
}

// The table's outer size; grown where the platform's frame and caption take
// more room than the design allowed for, so that no control and no bordered
// label is cut off at the right or bottom. A label's box may run past the
// edge, as its text does not fill it. The frame is the one Windows draws at
// that DPI, so the size at a DPI is known before the window is there: the
// answer to WM_GETDPISCALEDSIZE is the size the window then takes.
SIZE DialogView::OuterSize(int dpi) const {
    SIZE outer{PixelsFromTwips(model_.Window().width, dpi), PixelsFromTwips(model_.Window().height, dpi)};
    if (model_.WindowTable().maximised) return outer;
    const SIZE frame = OuterSizeAt(window_, SIZE{0, 0}, dpi);
    int right = 0, bottom = 0;
    for (const auto& control : controls_) {
        if (auto box = control->Box(PlaceOf(control->Layout(), dpi), dpi)) {
            right = std::max<int>(right, box->right);
            bottom = std::max<int>(bottom, box->bottom);
        }
    }
    const int margin = PixelsFromTwips(120, dpi);
    if (right > outer.cx - frame.cx) outer.cx = right + margin + frame.cx;
    if (bottom > outer.cy - frame.cy) outer.cy = bottom + margin + frame.cy;
    return outer;
}

HFONT DialogView::FontFor(const FontSpec& wanted) {
    for (const Font& font : fonts_)
        if (font.name == wanted.name && font.points == wanted.points && font.bold == wanted.bold &&
            font.italic == wanted.italic)
            return font.handle.Get();
    HFONT handle = CreatePointFont(wanted.name, wanted.points, wanted.bold, wanted.italic, dpi_);
    fonts_.push_back(
        Font{std::string(wanted.name), wanted.points, wanted.bold, wanted.italic, ScopedGdiObject<HFONT>(handle)});
    return handle;
}

void DialogView::LayOut(int dpi) {
    dpi_ = dpi;
    // The fonts of the old size go once every control has taken a new one.
    const std::vector<Font> old = std::move(fonts_);
    fonts_.clear();
    for (const auto& control : controls_) control->LayOut(PlaceOf(control->Layout()));
    if (tabs_) tabs_->MakeGround();
    InvalidateRect(window_, nullptr, TRUE);
}

HBRUSH DialogView::GroundFor(const DialogControl& control, HDC dc) {
    if (control.StandsOnTab() && tabs_)
        if (HBRUSH body = tabs_->GroundFor(control, dc)) return body;
    return ground_;
}

int DialogView::CurrentTab() const { return tabs_ ? tabs_->Current() : -1; }

DialogControl* DialogView::ControlById(int id) const {
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
    return controls_[static_cast<std::size_t>(index)].get();
}

DialogControl* DialogView::ControlByWindow(HWND window) const {
    if (!window) return nullptr;
    for (const auto& control : controls_)
        if (control->Window() == window) return control.get();
    return nullptr;
}

std::vector<OptionButtonView*> DialogView::OptionsOf(const OptionGroup* group) const {
    std::vector<OptionButtonView*> options;
    for (const auto& control : controls_)
        if (auto* option = dynamic_cast<OptionButtonView*>(control.get()); option && option->Group() == group)
            options.push_back(option);
    return options;
}

// ------------------------------------------------------------- showing

void DialogView::Show(HWND owner, DialogPlacement placement) {
    SetWindowLongPtrW(window_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    Refresh();
    const WindowLayout& layout = model_.WindowTable();
    if (layout.maximised) {
        // Over the whole screen: placed there first, since a dialog's own
        // place counts from its owner's corner and a window system without a
        // manager does not move it when it is maximised.
        SetWindowPos(window_, HWND_TOP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                     SWP_NOACTIVATE);
        ShowWindow(window_, SW_SHOWMAXIMIZED);
    } else {
        // The load's centring on the screen (or the window system's) is
        // done on the monitor the placement names, at that monitor's DPI;
        // a window grown past its table's size is centred as a whole.
        const MonitorAreas monitor =
            placement == DialogPlacement::OnCursorsMonitor ? MonitorOfCursor() : MonitorOfWindow(owner);
        if (const int dpi = MonitorDpi(monitor.monitor); dpi != dpi_) LayOut(dpi);
        const SIZE outer = OuterSize();
        Rect over = placement == DialogPlacement::OnOwnersMonitor ? monitor.whole : monitor.work;
        if (RECT owned; placement == DialogPlacement::OverOwner && GetWindowRect(owner, &owned))
            over = Rect{owned.left, owned.top, owned.right, owned.bottom};
        const Rect place = CentredOver(over, outer.cx, outer.cy, monitor.work);
        SetWindowPos(window_, HWND_TOP, place.left, place.top, place.Width(), place.Height(), SWP_NOACTIVATE);
        ShowWindow(window_, SW_SHOW);
    }
    SetForegroundWindow(window_);
    // The first focus: the first tab stop that is no unchecked option (a
    // group with nothing checked is passed over).
    HWND first = GetNextDlgTabItem(window_, nullptr, FALSE);
    for (HWND start = first; first && IsUncheckedOption(first);) {
        first = GetNextDlgTabItem(window_, first, FALSE);
        if (first == start) first = nullptr;
    }
    if (first) Focus(first);
}

void DialogView::Hide() { ShowWindow(window_, SW_HIDE); }

void DialogView::Focus(HWND control) { SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE); }

bool DialogView::IsUncheckedOption(HWND window) const {
    auto* option = dynamic_cast<OptionButtonView*>(ControlByWindow(window));
    return option && !option->Checked();
}

// -------------------------------------------------------------- keyboard

bool DialogView::TranslateKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || !window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
        return false;
    if (message.wParam == VK_F1) {
        model_.HelpKey();
        Forwarded();
        return true;
    }
    if (!tabs_ || GetKeyState(VK_CONTROL) >= 0) return false;
    int step = 0;
    if (message.wParam == VK_TAB) step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    if (message.wParam == VK_NEXT) step = 1;
    if (message.wParam == VK_PRIOR) step = -1;
    if (step == 0) return false;
    TurnTab(step);
    return true;
}

void DialogView::TurnTab(int step) {
    tabs_->Turn(step);
    Forwarded();
    // The focus goes to the new page's first control, in the keyboard's
    // order, or to the tab strip when the page has none.
    HWND focus = tabs_->Window();
    for (const auto& control : controls_) {
        HWND window = control->Window();
        if (!window || control->Layout().tab != tabs_->Current()) continue;
        if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(window) &&
            IsWindowEnabled(window) && !IsUncheckedOption(window)) {
            focus = window;
            break;
        }
    }
    if (focus) Focus(focus);
}

// ------------------------------------------------------------- redrawing

void DialogView::Refresh() {
    if (!window_) return;
    const int currentTab = CurrentTab();
    for (const auto& control : controls_) {
        if (HWND window = control->Window()) {
            const bool visible = !control->StandsOnTab() || control->Layout().tab == currentTab;
            const bool shown = (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
            if (visible != shown) ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
        }
        control->Refresh();
    }
    // A control of a tab that went behind keeps no focus.
    HWND focus = GetFocus();
    if (focus && IsChild(window_, focus) && !IsWindowVisible(focus) && tabs_ && tabs_->Window())
        SetFocus(tabs_->Window());
}

void DialogView::InvalidatePainted(const DialogControl& control, RECT place) {
    if (IsRectEmpty(&place)) return;
    if (control.StandsOnTab() && tabs_ && tabs_->Window()) {
        OffsetRect(&place, -tabs_->Place().left, -tabs_->Place().top);
        InvalidateRect(tabs_->Window(), &place, FALSE);
    } else {
        InvalidateRect(window_, &place, FALSE);
    }
}

void DialogView::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    // Drawn off screen first, so that a changing preview does not flicker.
    PaintOffScreen(dc, paint.rcPaint, [&](HDC memory) {
        FillRect(memory, &paint.rcPaint, ground_);
        for (const auto& control : controls_)
            if (!control->StandsOnTab()) control->Paint(memory);
    });
    EndPaint(window_, &paint);
}

void DialogView::PaintPage(HDC dc, int tab) {
    for (const auto& control : controls_)
        if (control->StandsOnTab() && control->Layout().tab == tab) control->Paint(dc);
}

// ------------------------------------------------------------- messages

INT_PTR CALLBACK DialogView::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* view = reinterpret_cast<DialogView*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        view->window_ = window;
        view->dpiBehaviour_.LeaveToView(window);
        view->CreateControls();
        return FALSE;
    }
    auto* view = reinterpret_cast<DialogView*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!view || view->window_ != window) return FALSE;
    return view->Handle(message, wParam, lParam);
}

INT_PTR DialogView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Enter without a default button and Escape arrive as IDOK and
            // IDCANCEL, which no control has: they do nothing.
            if (DialogControl* control = ControlById(LOWORD(wParam))) {
                control->Command(HIWORD(wParam));
                Forwarded();
            }
            return TRUE;
        case WM_HSCROLL:
            if (DialogControl* control = ControlByWindow(reinterpret_cast<HWND>(lParam))) control->Scroll(LOWORD(wParam));
            return TRUE;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (DialogControl* control = ControlByWindow(header->hwndFrom)) control->Notify(*header);
            return TRUE;
        }
        case WM_TIMER:
            if (DialogControl* control = ControlById(static_cast<int>(wParam))) control->Tick();
            return TRUE;
        case kPictureDecoded:
            for (const auto& control : controls_) control->PictureDecoded(wParam);
            Forwarded();
            return TRUE;
        case WM_CLOSE:
            model_.CloseBox();
            Forwarded();
            return TRUE;
        case WM_HELP:
            // F1 where the dialog's keys do not reach (the window menu open,
            // say): answered here as the help key, and never left to the
            // window manager, which would pass it on to the owner: another
            // program's window, whose own help must not open over ours.
            model_.HelpKey();
            Forwarded();
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                model_.Activate();
                Forwarded();
            }
            return FALSE;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            DialogControl* control = ControlByWindow(reinterpret_cast<HWND>(lParam));
            return reinterpret_cast<INT_PTR>(control ? GroundFor(*control, dc) : ground_);
        }
        case WM_CTLCOLORDLG:
            return reinterpret_cast<INT_PTR>(ground_);
        case WM_ERASEBKGND:
            // WM_PAINT fills the ground along with what it paints.
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, 1);
            return TRUE;
        case WM_PAINT:
            Paint();
            return TRUE;
        case WM_MEASUREITEM: {
            auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (DialogControl* control = ControlById(static_cast<int>(item.CtlID))) control->Measure(item);
            return TRUE;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (DialogControl* control = ControlById(static_cast<int>(item.CtlID))) control->Draw(item);
            return TRUE;
        }
        case WM_GETMINMAXINFO:
            // A window without a border is maximised over the whole screen.
            if (model_.WindowTable().border == WindowBorder::None) {
                auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
                MONITORINFO monitor{};
                monitor.cbSize = sizeof monitor;
                GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
                limits->ptMaxPosition = {0, 0};
                limits->ptMaxSize = {monitor.rcMonitor.right - monitor.rcMonitor.left,
                                     monitor.rcMonitor.bottom - monitor.rcMonitor.top};
                return TRUE;
            }
            return FALSE;
        case WM_GETDPISCALEDSIZE:
            // The size the window takes at the new DPI; a maximised window
            // scales as Windows scales it.
            if (model_.WindowTable().maximised) return FALSE;
            *reinterpret_cast<SIZE*>(lParam) = OuterSize(static_cast<int>(wParam));
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_DPICHANGED:
            DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, 0);
            return TRUE;
        case WM_THEMECHANGED:
        case WM_SYSCOLORCHANGE:
            if (tabs_) tabs_->MakeGround();
            InvalidateRect(window_, nullptr, TRUE);
            return FALSE;
    }
    return FALSE;
}

// The window reached a monitor of another DPI: laid out again there, fonts
// included, and sized as the layout gives it (the size the answer to
// WM_GETDPISCALEDSIZE named) at the place Windows suggests.
void DialogView::DpiChanged(int dpi, const RECT& suggested) {
    if (dpi != dpi_) LayOut(dpi);
    SIZE size{suggested.right - suggested.left, suggested.bottom - suggested.top};
    if (!model_.WindowTable().maximised) size = OuterSize();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    Refresh();
}

void DialogView::Forwarded() { host_.AfterEvent(); }

}  // namespace pokona
