#include "win32/dialog_view.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "win32/dialog_adapters.h"
#include "win32/gdi_text.h"
#include "win32/platform.h"
#include "win32/text.h"

namespace pokona {

namespace {

constexpr int kFirstControlId = 1000;
constexpr int kFolderIndent = 9;       // pixels per folder level at 96 dots per inch
constexpr int kFolderGlyphWidth = 16;  // the folder picture and its gap
constexpr int kDropDownRows = 8;       // rows of the drive list when it is open

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

COLORREF ColourOf(Rgb c) { return RGB(c.r, c.g, c.b); }

bool IsOn(const ControlLayout& layout, unsigned style) { return (layout.style & style) != 0; }

// Labels, like image views, have no window of their own: they are painted by
// the surface they stand on (the window or the tab container's body), so
// that overlapping labels both show their text, as labels without a
// background should.
bool HasWindow(ControlKind kind) {
    return kind != ControlKind::Timer && kind != ControlKind::PictureHolder && kind != ControlKind::ImageView &&
           kind != ControlKind::Label;
}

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

int CheckState(int value) {
    switch (value) {
        case 1: return BST_CHECKED;
        case 2: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
    }
}

bool SameRows(const std::vector<FolderRow>& a, const std::vector<FolderRow>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FolderRow& x, const FolderRow& y) {
        return x.name == y.name && x.path == y.path && x.depth == y.depth && x.open == y.open;
    });
}

bool SameLook(const StyledLabel& a, const StyledLabel& b) {
    return a.caption == b.caption && a.fontName == b.fontName && a.points == b.points && a.bold == b.bold &&
           a.italic == b.italic && a.colour == b.colour && a.left == b.left && a.top == b.top &&
           a.width == b.width && a.height == b.height && a.visible == b.visible;
}

// A small folder: a tab and a body, lighter when the folder is open.
void DrawFolderGlyph(HDC dc, int x, int y, int dpi, bool open) {
    auto px = [dpi](int value) { return MulDiv(value, dpi, 96); };
    HBRUSH fill = CreateSolidBrush(open ? RGB(255, 240, 160) : RGB(240, 200, 80));
    HPEN outline = CreatePen(PS_SOLID, 1, RGB(128, 96, 0));
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    HGDIOBJ oldPen = SelectObject(dc, outline);
    Rectangle(dc, x, y + px(1), x + px(6), y + px(4));
    Rectangle(dc, x, y + px(3), x + px(14), y + px(12));
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(outline);
    DeleteObject(fill);
}

}  // namespace

struct DialogView::Control {
    const ControlLayout* layout = nullptr;
    ControlRef state;
    int id = 0;
    HWND window = nullptr;
    RECT place{};  // pixels in the window's client area

    // What the window shows now, where reading it back is costly.
    std::optional<std::wstring> text;
    std::optional<std::vector<std::string>> rows;
    std::optional<std::vector<FolderRow>> folders;
    std::optional<StyledLabel> look;
    HFONT lookFont = nullptr;
    std::optional<std::string> picture;
    int pictureLoads = 0;
    std::optional<Image> pixels;
    bool timerRunning = false;
};

// ------------------------------------------------------------ creation

DialogView::DialogView(HINSTANCE instance, DialogModel& model, DialogViewHost& host, HWND owner)
    : instance_(instance), model_(model), host_(host) {
    const WindowLayout& layout = model_.WindowTable();
    if (layout.background) {
        ground_ = CreateSolidBrush(ColourOf(*layout.background));
        ownsGround_ = true;
    } else {
        ground_ = GetSysColorBrush(COLOR_BTNFACE);
    }
    int index = 0;
    for (const ControlLayout& row : model_.ControlTable()) {
        Control control;
        control.layout = &row;
        control.state = model_.Find(row.name);
        control.id = kFirstControlId + index++;
        controls_.push_back(std::move(control));
    }
    EmptyTemplate dialog{};
    dialog.header.style = WindowStyle(layout);
    dialog.header.dwExtendedStyle = layout.showInTaskbar ? WS_EX_APPWINDOW : 0;
    window_ = CreateDialogIndirectParamW(instance_, &dialog.header, owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

DialogView::~DialogView() {
    if (window_) DestroyWindow(window_);
    for (Control& control : controls_)
        if (control.lookFont) DeleteObject(control.lookFont);
    for (Font& font : fonts_) DeleteObject(font.handle);
    if (tabGround_) DeleteObject(tabGround_);
    if (tabPattern_) DeleteObject(tabPattern_);
    if (ownsGround_) DeleteObject(ground_);
}

HWND DialogView::ControlWindow(std::string_view name) const {
    for (const Control& control : controls_)
        if (control.layout->name == name) return control.window;
    return nullptr;
}

void DialogView::CreateControls() {
    dpi_ = static_cast<int>(GetDpiForWindow(window_));
    if (dpi_ <= 0) dpi_ = 96;
    SetWindowTextW(window_, Widen(model_.Window().caption).c_str());
    SetWindowPos(window_, nullptr, 0, 0, Pixels(model_.Window().width), Pixels(model_.Window().height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const ControlLayout* previous = nullptr;
    for (Control& control : controls_) {
        const ControlLayout& layout = *control.layout;
        // Option buttons that follow one another in one frame form a group
        // for the arrow keys; every other control starts a group.
        bool continuesGroup = previous && layout.kind == ControlKind::OptionButton &&
                              previous->kind == ControlKind::OptionButton && previous->parent == layout.parent;
        control.place = PlaceOf(layout);
        if (HasWindow(layout.kind)) {
            CreateControl(control);
            // An option group's one tab stop is set by Refresh, on its
            // checked option.
            if (control.window && !continuesGroup)
                SetWindowLongPtrW(control.window, GWL_STYLE, GetWindowLongPtrW(control.window, GWL_STYLE) | WS_GROUP);
        }
        if (layout.kind == ControlKind::TabContainer) tabs_ = &control;
        previous = &layout;
    }
    // The containers lie beneath everything they hold: the frames, then the
    // tab container at the very bottom.
    for (Control& control : controls_)
        if (control.window && control.layout->kind == ControlKind::GroupFrame)
            SetWindowPos(control.window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (tabs_ && tabs_->window) {
        SetWindowPos(tabs_->window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        MakeTabBrush();
    }
    // The window's outer size from the start, so that it never shows at
    // another size; its place is set when it is shown.
    const SIZE outer = OuterSize();
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (Control& control : controls_) {
        if (control.layout->kind == ControlKind::PushButton && IsOn(*control.layout, kDefaultButton))
            SendMessageW(window_, DM_SETDEFID, static_cast<WPARAM>(control.id), 0);
    }
}

void DialogView::CreateControl(Control& control) {
    const ControlLayout& layout = *control.layout;
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    std::wstring caption = DisplayText(layout.caption);
    int height = control.place.bottom - control.place.top;
    switch (layout.kind) {
        case ControlKind::PushButton:
            windowClass = L"BUTTON";
            style |= WS_TABSTOP | (IsOn(layout, kDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            break;
        case ControlKind::CheckBox:
            windowClass = L"BUTTON";
            style |= WS_TABSTOP | BS_3STATE;
            break;
        case ControlKind::OptionButton:
            windowClass = L"BUTTON";
            style |= BS_RADIOBUTTON;
            break;
        case ControlKind::GroupFrame:
            windowClass = L"BUTTON";
            style |= BS_GROUPBOX;
            break;
        case ControlKind::HScrollBar:
            windowClass = L"SCROLLBAR";
            style |= WS_TABSTOP | SBS_HORZ;
            caption.clear();
            break;
        case ControlKind::ListBox:
        case ControlKind::FileList:
            windowClass = L"LISTBOX";
            style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
            exStyle |= WS_EX_CLIENTEDGE;
            caption.clear();
            break;
        case ControlKind::DirectoryList:
            windowClass = L"LISTBOX";
            style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                     LBS_HASSTRINGS;
            exStyle |= WS_EX_CLIENTEDGE;
            caption.clear();
            break;
        case ControlKind::DriveList:
            windowClass = L"COMBOBOX";
            style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
            height *= kDropDownRows;
            caption.clear();
            break;
        case ControlKind::TabContainer:
            windowClass = WC_TABCONTROLW;
            style |= WS_TABSTOP | TCS_FIXEDWIDTH;
            caption.clear();
            break;
        default:
            return;
    }
    if (IsOn(layout, kInvisible)) return;
    // The font must be known before the control asks for its rows' height.
    HFONT font = FontFor(layout.font);
    control.window = CreateWindowExW(exStyle, windowClass, caption.c_str(), style, control.place.left,
                                     control.place.top, control.place.right - control.place.left, height, window_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance_, nullptr);
    if (!control.window) return;
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    control.text = caption;

    const auto index = static_cast<UINT_PTR>(&control - controls_.data());
    if (layout.kind == ControlKind::TabContainer) {
        if (auto* tabs = std::get_if<TabControl*>(&control.state)) {
            int i = 0;
            for (const std::string& tab : (*tabs)->Tabs()) {
                std::wstring text = Widen(tab);
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = text.data();
                SendMessageW(control.window, TCM_INSERTITEMW, static_cast<WPARAM>(i++), reinterpret_cast<LPARAM>(&item));
            }
        }
    }
    // An option button never selects itself when it receives the focus
    // (Windows clicks an unchecked one then): only the user's press or an
    // arrow key changes the choice.
    if (layout.kind == ControlKind::OptionButton) SendMessageW(control.window, BM_SETDONTCLICK, TRUE, 0);
    if (layout.kind == ControlKind::GroupFrame || layout.kind == ControlKind::HScrollBar ||
        layout.kind == ControlKind::TabContainer || layout.kind == ControlKind::OptionButton ||
        layout.kind == ControlKind::DirectoryList || layout.kind == ControlKind::FileList)
        SetWindowSubclass(control.window, ControlProc, index, reinterpret_cast<DWORD_PTR>(this));
}

RECT DialogView::PlaceOf(const ControlLayout& layout) const {
    // Places add up through the parents: frame, tab container, window.
    int x = layout.x, y = layout.y;
    for (std::string_view parent = layout.parent; !parent.empty();) {
        const ControlLayout* found = nullptr;
        for (const Control& control : controls_)
            if (control.layout->name == parent) found = control.layout;
        if (!found) break;
        x += found->x;
        y += found->y;
        parent = found->parent;
    }
    return RECT{Pixels(x), Pixels(y), Pixels(x + layout.width), Pixels(y + layout.height)};
}

// The table's outer size; grown where the platform's frame and caption take
// more room than the design allowed for, so that no control and no bordered
// label is cut off at the right or bottom. A label's box may run past the
// edge, as its text does not fill it.
SIZE DialogView::OuterSize() const {
    SIZE outer{Pixels(model_.Window().width), Pixels(model_.Window().height)};
    if (model_.WindowTable().maximised) return outer;
    RECT window, client;
    GetWindowRect(window_, &window);
    GetClientRect(window_, &client);
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    int right = 0, bottom = 0;
    for (const Control& control : controls_) {
        const bool boxed = control.window || (control.layout->kind == ControlKind::Label && IsOn(*control.layout, kBorder));
        if (!boxed) continue;
        RECT place = control.place;
        if (control.layout->kind == ControlKind::DriveList && control.window) {
            RECT shown;
            GetWindowRect(control.window, &shown);
            place.bottom = place.top + (shown.bottom - shown.top);
        }
        right = std::max<int>(right, place.right);
        bottom = std::max<int>(bottom, place.bottom);
    }
    const int margin = Pixels(120);
    if (right > outer.cx - frameWidth) outer.cx = right + margin + frameWidth;
    if (bottom > outer.cy - frameHeight) outer.cy = bottom + margin + frameHeight;
    return outer;
}

HFONT DialogView::FontFor(const FontSpec& wanted) {
    for (const Font& font : fonts_)
        if (font.name == wanted.name && font.points == wanted.points && font.bold == wanted.bold &&
            font.italic == wanted.italic)
            return font.handle;
    HFONT handle = CreatePointFont(wanted.name, wanted.points, wanted.bold, wanted.italic, dpi_);
    fonts_.push_back(Font{std::string(wanted.name), wanted.points, wanted.bold, wanted.italic, handle});
    return handle;
}

void DialogView::LayOut(int dpi) {
    dpi_ = dpi;
    std::vector<Font> old = std::move(fonts_);
    fonts_.clear();
    for (Control& control : controls_) {
        control.place = PlaceOf(*control.layout);
        if (control.lookFont) {
            DeleteObject(control.lookFont);
            control.lookFont = nullptr;
            control.look.reset();
        }
        if (!control.window) continue;
        int height = control.place.bottom - control.place.top;
        if (control.layout->kind == ControlKind::DriveList) height *= kDropDownRows;
        SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.layout->font)), FALSE);
        MoveWindow(control.window, control.place.left, control.place.top, control.place.right - control.place.left,
                   height, TRUE);
        if (control.layout->kind == ControlKind::DirectoryList) {
            MEASUREITEMSTRUCT item{};
            item.CtlID = static_cast<UINT>(control.id);
            MeasureFolderRow(item);
            SendMessageW(control.window, LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(item.itemHeight));
        }
    }
    for (Font& font : old) DeleteObject(font.handle);
    if (tabs_ && tabs_->window) MakeTabBrush();
    InvalidateRect(window_, nullptr, TRUE);
}

// The tab container's body as a pattern brush, so that what stands on a tab
// is drawn on the tab's own ground, themed or not.
void DialogView::MakeTabBrush() {
    if (tabGround_) DeleteObject(tabGround_);
    if (tabPattern_) DeleteObject(tabPattern_);
    tabGround_ = nullptr;
    tabPattern_ = nullptr;
    HWND tab = tabs_->window;
    // Tabs share the strip's width evenly, in one row.
    if (auto* tabs = std::get_if<TabControl*>(&tabs_->state)) {
        int count = std::max<int>(1, static_cast<int>((*tabs)->Tabs().size()));
        int width = (tabs_->place.right - tabs_->place.left - Pixels(60)) / count;
        SendMessageW(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(width, Pixels(300)));
    }
    RECT client;
    GetClientRect(tab, &client);
    if (client.right <= 0 || client.bottom <= 0) return;
    HDC screen = GetDC(tab);
    HDC memory = CreateCompatibleDC(screen);
    tabPattern_ = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, tabPattern_);
    FillRect(memory, &client, ground_);
    SendMessageW(tab, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(tab, screen);
    tabGround_ = CreatePatternBrush(tabPattern_);
}

HBRUSH DialogView::GroundFor(HWND child, HDC dc) {
    Control* control = ControlByWindow(child);
    if (control && control->layout->tab >= 0 && tabs_ && tabGround_) {
        SetBrushOrgEx(dc, -(control->place.left - tabs_->place.left), -(control->place.top - tabs_->place.top),
                      nullptr);
        return tabGround_;
    }
    return ground_;
}

int DialogView::CurrentTab() const {
    if (!tabs_) return -1;
    if (auto* tabs = std::get_if<TabControl*>(&tabs_->state)) return (*tabs)->Current();
    return -1;
}

DialogView::Control* DialogView::ControlById(int id) {
    int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
    return &controls_[static_cast<std::size_t>(index)];
}

DialogView::Control* DialogView::ControlByWindow(HWND window) {
    if (!window) return nullptr;
    for (Control& control : controls_)
        if (control.window == window) return &control;
    return nullptr;
}

// ------------------------------------------------------------- showing

void DialogView::Show(HWND owner) {
    SetWindowLongPtrW(window_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    Refresh();
    const WindowLayout& layout = model_.WindowTable();
    const WindowState& facts = model_.Window();
    if (layout.maximised) {
        // Over the whole screen: placed there first, since a dialog's own
        // place counts from its owner's corner and a window system without a
        // manager does not move it when it is maximised.
        SetWindowPos(window_, HWND_TOP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                     SWP_NOACTIVATE);
        ShowWindow(window_, SW_SHOWMAXIMIZED);
    } else {
        const SIZE outer = OuterSize();
        const int width = outer.cx, height = outer.cy;
        int left = 0, top = 0;
        if (facts.left && facts.top) {
            // A window grown past the table's size stays centred where the
            // model put it.
            left = Pixels(*facts.left) - (width - Pixels(facts.width)) / 2;
            top = Pixels(*facts.top) - (height - Pixels(facts.height)) / 2;
        } else {
            // The window system's place: the middle of the screen.
            left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
            top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
        }
        SetWindowPos(window_, HWND_TOP, left, top, width, height, SWP_NOACTIVATE);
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
    if (first) SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

bool DialogView::IsUncheckedOption(HWND window) {
    Control* control = ControlByWindow(window);
    auto* option = control ? std::get_if<OptionRef>(&control->state) : nullptr;
    return option && !option->group->IsSelected(option->index);
}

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
    auto* found = std::get_if<TabControl*>(&tabs_->state);
    if (!found) return;
    TabControl& tabs = **found;
    const int count = static_cast<int>(tabs.Tabs().size());
    if (count == 0) return;
    tabs.SetCurrent(((tabs.Current() + step) % count + count) % count);
    Forwarded();
    // The focus goes to the new page's first control, in the keyboard's
    // order, or to the tab strip when the page has none.
    HWND focus = tabs_->window;
    for (const Control& control : controls_) {
        if (!control.window || control.layout->tab != tabs.Current()) continue;
        const LONG_PTR style = GetWindowLongPtrW(control.window, GWL_STYLE);
        if ((style & WS_TABSTOP) && IsWindowVisible(control.window) && IsWindowEnabled(control.window) &&
            !IsUncheckedOption(control.window)) {
            focus = control.window;
            break;
        }
    }
    if (focus) SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
}

void DialogView::MoveOption(Control& control, int step) {
    auto* current = std::get_if<OptionRef>(&control.state);
    if (!current) return;
    // The group's options in screen order: top to bottom, left to right.
    std::vector<Control*> group;
    for (Control& other : controls_) {
        auto* option = std::get_if<OptionRef>(&other.state);
        if (option && option->group == current->group && other.window && IsWindowVisible(other.window))
            group.push_back(&other);
    }
    std::stable_sort(group.begin(), group.end(), [](const Control* a, const Control* b) {
        return a->place.top != b->place.top ? a->place.top < b->place.top : a->place.left < b->place.left;
    });
    auto at = std::find(group.begin(), group.end(), &control);
    if (at == group.end()) return;
    const int count = static_cast<int>(group.size());
    Control& next = *group[static_cast<std::size_t>(((at - group.begin()) + step + count) % count)];
    const OptionRef chosen = std::get<OptionRef>(next.state);
    // The same handling as a click on it.
    chosen.group->Select(chosen.index);
    Forwarded();
    SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next.window), TRUE);
}

void DialogView::Hide() { ShowWindow(window_, SW_HIDE); }

// ------------------------------------------------------------- redrawing

void DialogView::Refresh() {
    if (!window_) return;
    const int currentTab = CurrentTab();
    for (Control& control : controls_) RefreshControl(control, currentTab);
    // A control of a tab that went behind keeps no focus.
    HWND focus = GetFocus();
    if (focus && IsChild(window_, focus) && !IsWindowVisible(focus) && tabs_ && tabs_->window)
        SetFocus(tabs_->window);
}

void DialogView::RefreshControl(Control& control, int currentTab) {
    HWND window = control.window;
    const ControlLayout& layout = *control.layout;
    if (window) {
        const bool visible = layout.tab < 0 || layout.tab == currentTab;
        const bool shown = (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
        if (visible != shown) ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
    }
    std::visit(
        Overloaded{
            [](std::monostate) {},
            [&](Label* label) {
                std::wstring text = DisplayText(label->Caption());
                if (control.text != text) {
                    control.text = std::move(text);
                    InvalidatePainted(control, control.place);
                }
            },
            [&](Button* button) {
                if (window && (IsWindowEnabled(window) != FALSE) != button->Enabled())
                    EnableWindow(window, button->Enabled());
            },
            [&](CheckBox* box) {
                const int state = CheckState(box->Value());
                if (window && static_cast<int>(SendMessageW(window, BM_GETCHECK, 0, 0)) != state)
                    SendMessageW(window, BM_SETCHECK, static_cast<WPARAM>(state), 0);
            },
            [&](OptionRef option) {
                if (!window) return;
                const int state = option.group->IsSelected(option.index) ? BST_CHECKED : BST_UNCHECKED;
                if (static_cast<int>(SendMessageW(window, BM_GETCHECK, 0, 0)) != state)
                    SendMessageW(window, BM_SETCHECK, static_cast<WPARAM>(state), 0);
                // The group's one tab stop stands on its checked option, on
                // its first while none is checked, and moves with the choice.
                bool stop = option.group->IsSelected(option.index);
                if (!option.group->Selected()) {
                    for (const Control& other : controls_) {
                        auto* first = std::get_if<OptionRef>(&other.state);
                        if (first && first->group == option.group) {
                            stop = &other == &control;
                            break;
                        }
                    }
                }
                const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
                if (((style & WS_TABSTOP) != 0) != stop)
                    SetWindowLongPtrW(window, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
            },
            [&](ScrollBar* bar) {
                if (!window) return;
                SCROLLINFO shown{};
                shown.cbSize = sizeof shown;
                shown.fMask = SIF_RANGE | SIF_POS;
                GetScrollInfo(window, SB_CTL, &shown);
                if (shown.nMin != bar->Min() || shown.nMax != bar->Max() || shown.nPos != bar->Value()) {
                    SCROLLINFO info{};
                    info.cbSize = sizeof info;
                    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
                    info.nMin = bar->Min();
                    info.nMax = bar->Max();
                    info.nPos = bar->Value();
                    SetScrollInfo(window, SB_CTL, &info, TRUE);
                }
            },
            [&](ListControl* list) { RefreshList(control, *list); },
            [&](FileList* list) { RefreshList(control, *list); },
            [&](DirectoryList* folders) {
                if (!window || (control.folders && SameRows(*control.folders, folders->Rows()))) return;
                SendMessageW(window, WM_SETREDRAW, FALSE, 0);
                SendMessageW(window, LB_RESETCONTENT, 0, 0);
                int current = -1, row = 0;
                for (const FolderRow& folder : folders->Rows()) {
                    std::wstring text = Widen(folder.name);
                    SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
                    if (folder.open) current = row;
                    ++row;
                }
                // The folder that is open last is the current one; the
                // highlight starts there and moves with the user's clicks.
                SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
                SendMessageW(window, WM_SETREDRAW, TRUE, 0);
                InvalidateRect(window, nullptr, TRUE);
                control.folders = folders->Rows();
            },
            [&](ImageBox*) { RefreshPainted(control); },
            [](PictureHolder*) {},
            [&](TabControl* tabs) {
                if (window && static_cast<int>(SendMessageW(window, TCM_GETCURSEL, 0, 0)) != tabs->Current())
                    SendMessageW(window, TCM_SETCURSEL, static_cast<WPARAM>(tabs->Current()), 0);
                // Another tab in front: its labels are painted afresh.
                if (window && shownTab_ != tabs->Current()) {
                    shownTab_ = tabs->Current();
                    InvalidateRect(window, nullptr, FALSE);
                }
            },
            [&](StyledLabel*) { RefreshPainted(control); },
            [&](Timer* timer) {
                if (timer->Enabled() == control.timerRunning) return;
                if (timer->Enabled())
                    SetTimer(window_, static_cast<UINT_PTR>(control.id), static_cast<UINT>(timer->Interval()), nullptr);
                else
                    KillTimer(window_, static_cast<UINT_PTR>(control.id));
                control.timerRunning = timer->Enabled();
            },
        },
        control.state);
}

void DialogView::RefreshList(Control& control, const ListControl& list) {
    HWND window = control.window;
    if (!window) return;
    const bool combo = control.layout->kind == ControlKind::DriveList;
    if (control.rows != list.Rows()) {
        SendMessageW(window, WM_SETREDRAW, FALSE, 0);
        SendMessageW(window, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
        for (const std::string& row : list.Rows()) {
            std::wstring text = Widen(row);
            SendMessageW(window, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessageW(window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window, nullptr, TRUE);
        control.rows = list.Rows();
    }
    const int selected = list.Selected().value_or(-1);
    if (static_cast<int>(SendMessageW(window, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0)) != selected)
        SendMessageW(window, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void DialogView::RefreshPainted(Control& control) {
    if (auto* image = std::get_if<ImageBox*>(&control.state)) {
        // Each time the model loads a picture it is read from the file afresh.
        if (control.picture == (*image)->Picture() && control.pictureLoads == (*image)->Loads()) return;
        control.picture = (*image)->Picture();
        control.pictureLoads = (*image)->Loads();
        control.pixels.reset();
        if (!control.picture->empty()) control.pixels = LoadPreviewPicture(*control.picture);
        InvalidatePainted(control, control.place);
        return;
    }
    auto* label = std::get_if<StyledLabel*>(&control.state);
    if (!label) return;
    const StyledLabel& look = **label;
    if (control.look && SameLook(*control.look, look)) return;
    const bool fontChanged = !control.look || control.look->fontName != look.fontName ||
                             control.look->points != look.points || control.look->bold != look.bold ||
                             control.look->italic != look.italic;
    if (fontChanged) {
        if (control.lookFont) DeleteObject(control.lookFont);
        control.lookFont = CreatePointFont(look.fontName, look.points, look.bold, look.italic, dpi_);
    }
    const RECT before = control.place;
    // A label that code has placed (an auto-sized one) stands where the
    // model says; any other where the table has it.
    if (look.width > 0 || look.height > 0) {
        control.place = RECT{Pixels(look.left), Pixels(look.top), Pixels(look.left + look.width),
                             Pixels(look.top + look.height)};
    }
    control.look = look;
    InvalidatePainted(control, before);
    InvalidatePainted(control, control.place);
}

void DialogView::InvalidatePainted(const Control& control, RECT place) {
    if (IsRectEmpty(&place)) return;
    if (control.layout->tab >= 0 && tabs_ && tabs_->window) {
        OffsetRect(&place, -tabs_->place.left, -tabs_->place.top);
        InvalidateRect(tabs_->window, &place, FALSE);
    } else {
        InvalidateRect(window_, &place, FALSE);
    }
}

void DialogView::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    const RECT area = paint.rcPaint;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        // Drawn off screen first, so that a changing preview does not flicker.
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ old = SelectObject(memory, bitmap);
        SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
        FillRect(memory, &area, ground_);
        for (Control& control : controls_)
            if (control.layout->tab < 0) PaintControl(memory, control);
        SetViewportOrgEx(memory, 0, 0, nullptr);
        BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    EndPaint(window_, &paint);
}

// The tab container's body with the labels of the tab in front, drawn off
// screen first.
void DialogView::PaintTab(HWND tab) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(tab, &paint);
    const RECT area = paint.rcPaint;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        RECT client;
        GetClientRect(tab, &client);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        FillRect(memory, &client, ground_);
        DefSubclassProc(tab, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
        SetViewportOrgEx(memory, -tabs_->place.left, -tabs_->place.top, nullptr);
        const int current = CurrentTab();
        for (Control& control : controls_)
            if (control.layout->tab >= 0 && control.layout->tab == current) PaintControl(memory, control);
        SetViewportOrgEx(memory, 0, 0, nullptr);
        BitBlt(dc, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    EndPaint(tab, &paint);
}

void DialogView::PaintControl(HDC dc, Control& control) {
    if (control.layout->kind == ControlKind::Label && !std::holds_alternative<StyledLabel*>(control.state)) {
        // A label that never changes has no state: its caption is the table's.
        auto* label = std::get_if<Label*>(&control.state);
        PaintLabel(dc, control, label ? (*label)->Caption() : std::string(control.layout->caption));
        return;
    }
    if (std::holds_alternative<ImageBox*>(control.state)) {
        // Stretched to the view's box, proportions not kept.
        if (!control.pixels || control.pixels->Empty()) return;
        const Image& image = *control.pixels;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = image.Width();
        info.bmiHeader.biHeight = -image.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, control.place.left, control.place.top, control.place.right - control.place.left,
                      control.place.bottom - control.place.top, 0, 0, image.Width(), image.Height(), image.Data(),
                      &info, DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    if (!control.look || !control.look->visible || !control.lookFont) return;
    const StyledLabel& look = *control.look;
    RECT box = control.place;
    const bool autoSize = IsOn(*control.layout, kAutoSize);
    if (!IsOn(*control.layout, kTransparent)) FillRect(dc, &box, ground_);
    HGDIOBJ oldFont = SelectObject(dc, control.lookFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColourOf(look.colour));
    std::wstring text = DisplayText(look.caption);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_TOP | DT_NOPREFIX | (autoSize ? 0 : DT_WORDBREAK));
    SelectObject(dc, oldFont);
}

void DialogView::PaintLabel(HDC dc, const Control& control, const std::string& caption) {
    const ControlLayout& layout = *control.layout;
    RECT box = control.place;
    if (!IsOn(layout, kTransparent)) FillRect(dc, &box, ground_);
    if (IsOn(layout, kBorder)) {
        DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        InflateRect(&box, -MulDiv(1, dpi_, 96), -MulDiv(1, dpi_, 96));
    }
    HGDIOBJ oldFont = SelectObject(dc, FontFor(layout.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    std::wstring text = DisplayText(caption);
    // Text that does not fit the width goes on to the next line, a long
    // path broken inside its words.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              (IsOn(layout, kRightAligned) ? DT_RIGHT : DT_LEFT) | DT_TOP | DT_NOPREFIX | DT_WORDBREAK |
                  DT_EDITCONTROL);
    SelectObject(dc, oldFont);
}

void DialogView::MeasureFolderRow(MEASUREITEMSTRUCT& item) {
    Control* control = ControlById(static_cast<int>(item.CtlID));
    if (!control) return;
    HDC screen = GetDC(window_);
    HGDIOBJ old = SelectObject(screen, FontFor(control->layout->font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(window_, screen);
    item.itemHeight = static_cast<UINT>(std::max<LONG>(metrics.tmHeight + MulDiv(2, dpi_, 96), MulDiv(16, dpi_, 96)));
}

void DialogView::DrawFolderRow(const DRAWITEMSTRUCT& item) {
    Control* control = ControlById(static_cast<int>(item.CtlID));
    if (!control || !control->folders) return;
    RECT box = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &box, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID < control->folders->size()) {
        const FolderRow& row = (*control->folders)[item.itemID];
        const int x = box.left + MulDiv(2 + kFolderIndent * row.depth, dpi_, 96);
        const int glyphTop = box.top + (box.bottom - box.top - MulDiv(13, dpi_, 96)) / 2;
        DrawFolderGlyph(item.hDC, x, glyphTop, dpi_, row.open);
        RECT textBox = box;
        textBox.left = x + MulDiv(kFolderGlyphWidth + 2, dpi_, 96);
        std::wstring text = Widen(row.name);
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &textBox,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &box);
}

// ------------------------------------------------------------- messages

INT_PTR CALLBACK DialogView::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* view = reinterpret_cast<DialogView*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        view->window_ = window;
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
            if (Control* control = ControlById(LOWORD(wParam))) Command(*control, HIWORD(wParam));
            return TRUE;
        case WM_HSCROLL:
            if (Control* control = ControlByWindow(reinterpret_cast<HWND>(lParam))) Scroll(*control, LOWORD(wParam));
            return TRUE;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (tabs_ && header->hwndFrom == tabs_->window && header->code == TCN_SELCHANGE) {
                if (auto* tabs = std::get_if<TabControl*>(&tabs_->state)) {
                    (*tabs)->SetCurrent(static_cast<int>(SendMessageW(tabs_->window, TCM_GETCURSEL, 0, 0)));
                    Forwarded();
                }
            }
            return TRUE;
        }
        case WM_TIMER:
            if (Control* control = ControlById(static_cast<int>(wParam))) {
                if (auto* timer = std::get_if<Timer*>(&control->state)) {
                    (*timer)->Tick();
                    Forwarded();
                }
            }
            return TRUE;
        case WM_CLOSE:
            model_.CloseBox();
            Forwarded();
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
            return reinterpret_cast<INT_PTR>(GroundFor(reinterpret_cast<HWND>(lParam), dc));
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
        case WM_MEASUREITEM:
            MeasureFolderRow(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DRAWITEM:
            DrawFolderRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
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
        case WM_DPICHANGED: {
            LayOut(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            Refresh();
            return TRUE;
        }
        case WM_THEMECHANGED:
        case WM_SYSCOLORCHANGE:
            if (tabs_ && tabs_->window) MakeTabBrush();
            InvalidateRect(window_, nullptr, TRUE);
            return FALSE;
    }
    return FALSE;
}

void DialogView::Command(Control& control, int code) {
    HWND window = control.window;
    std::visit(Overloaded{
                   [](auto) {},
                   [&](Button* button) {
                       if (code == BN_CLICKED) button->Click();
                   },
                   [&](CheckBox* box) {
                       if (code == BN_CLICKED) box->Click();
                   },
                   [&](OptionRef option) {
                       // Only a press on the button itself chooses it; a
                       // click the button reports on its own (as Windows
                       // does when an unchecked one gets the focus) does not.
                       if (code == BN_CLICKED && pressing_ == window) option.group->Select(option.index);
                   },
                   [&](ListControl* list) { ListCommand(control, *list, code); },
                   [&](FileList* list) {
                       if (code == LBN_SELCHANGE) {
                           list->Pick(static_cast<int>(SendMessageW(window, LB_GETCURSEL, 0, 0)));
                       } else {
                           ListCommand(control, *list, code);
                       }
                   },
                   [&](DirectoryList* folders) {
                       if (code == LBN_DBLCLK) folders->OpenRow(static_cast<int>(SendMessageW(window, LB_GETCURSEL, 0, 0)));
                   },
               },
               control.state);
    Forwarded();
}

void DialogView::ListCommand(Control& control, ListControl& list, int code) {
    if (control.layout->kind == ControlKind::DriveList) {
        if (code == CBN_SELCHANGE) list.Select(static_cast<int>(SendMessageW(control.window, CB_GETCURSEL, 0, 0)));
    } else if (code == LBN_SELCHANGE) {
        list.Select(static_cast<int>(SendMessageW(control.window, LB_GETCURSEL, 0, 0)));
    } else if (code == LBN_DBLCLK) {
        list.DoubleClick();
    }
}

void DialogView::Scroll(Control& control, int request) {
    auto* found = std::get_if<ScrollBar*>(&control.state);
    if (!found) return;
    ScrollBar& bar = **found;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    switch (request) {
        case SB_LINELEFT: bar.LineLeft(); break;
        case SB_LINERIGHT: bar.LineRight(); break;
        case SB_PAGELEFT: bar.PageLeft(); break;
        case SB_PAGERIGHT: bar.PageRight(); break;
        case SB_LEFT: bar.SetValue(bar.Min()); break;
        case SB_RIGHT: bar.SetValue(bar.Max()); break;
        case SB_THUMBTRACK:
            GetScrollInfo(control.window, SB_CTL, &info);
            bar.ThumbTrack(info.nTrackPos);
            break;
        case SB_THUMBPOSITION:
            GetScrollInfo(control.window, SB_CTL, &info);
            bar.ThumbPosition(info.nTrackPos);
            break;
        default: return;
    }
    Forwarded();
}

void DialogView::Forwarded() { host_.AfterEvent(); }

LRESULT DialogView::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Control& control) {
    if (control.layout->kind == ControlKind::GroupFrame) {
        // A frame draws its whole box on the ground beneath it, then its line
        // and caption, so that nothing of another tab shows through it.
        if (message == WM_ERASEBKGND) return 1;
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client;
            GetClientRect(window, &client);
            FillRect(dc, &client, GroundFor(window, dc));
            DefSubclassProc(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            EndPaint(window, &paint);
            return 0;
        }
    } else if (control.layout->kind == ControlKind::TabContainer) {
        if (message == WM_ERASEBKGND) return 1;
        if (message == WM_PAINT) {
            PaintTab(window);
            return 0;
        }
    } else if (control.layout->kind == ControlKind::OptionButton) {
        switch (message) {
            case WM_LBUTTONUP:
            case WM_KEYUP:
            case BM_CLICK: {
                // A press that ends here (mouse button or space released, or
                // a click asked for) is the user's.
                HWND outer = pressing_;
                pressing_ = window;
                LRESULT result = DefSubclassProc(window, message, wParam, lParam);
                pressing_ = outer;
                return result;
            }
            case WM_GETDLGCODE:
                return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTARROWS;
            case WM_KEYDOWN:
                if (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN) {
                    MoveOption(control, wParam == VK_LEFT || wParam == VK_UP ? -1 : 1);
                    return 0;
                }
                break;
        }
    } else if (control.layout->kind == ControlKind::DirectoryList || control.layout->kind == ControlKind::FileList) {
        // Enter on a row opens it, as a double click does.
        if (message == WM_GETDLGCODE) {
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            LRESULT code = DefSubclassProc(window, message, wParam, lParam);
            if (key && (key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_RETURN)
                code |= DLGC_WANTALLKEYS;
            return code;
        }
        if (message == WM_CHAR && wParam == VK_RETURN) return 0;
        if (message == WM_KEYDOWN && wParam == VK_RETURN) {
            const int row = static_cast<int>(SendMessageW(window, LB_GETCURSEL, 0, 0));
            if (row >= 0) {
                if (auto* folders = std::get_if<DirectoryList*>(&control.state)) {
                    (*folders)->OpenRow(row);
                } else if (auto* files = std::get_if<FileList*>(&control.state)) {
                    (*files)->DoubleClick();
                }
                Forwarded();
            }
            return 0;
        }
    } else if (control.layout->kind == ControlKind::HScrollBar) {
        // A key that gives a character, while the scroll bar has the focus,
        // is the scroll bar's key press.
        if (message == WM_GETDLGCODE) return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTCHARS;
        if (message == WM_CHAR) {
            if (auto* bar = std::get_if<ScrollBar*>(&control.state)) {
                (*bar)->KeyPress();
                Forwarded();
            }
            return 0;
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK DialogView::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR index,
                                         DWORD_PTR view) {
    auto* self = reinterpret_cast<DialogView*>(view);
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, ControlProc, index);
    if (index >= self->controls_.size()) return DefSubclassProc(window, message, wParam, lParam);
    return self->FrameProc(window, message, wParam, lParam, self->controls_[index]);
}

}  // namespace pokona
