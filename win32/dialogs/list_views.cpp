#include "win32/dialogs/list_views.h"

#include <algorithm>

#include "win32/dialogs/dialog_view.h"
#include "win32/system/scoped_handles.h"
#include "win32/system/text.h"

namespace pokona {

namespace {

constexpr int kDropDownRows = 8;       // rows of the drive list when it is open
constexpr int kFolderIndent = 9;       // pixels per folder level at 96 dots per inch
constexpr int kFolderGlyphWidth = 16;  // the folder picture and its gap

constexpr DWORD kListStyle = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

bool SameRows(const std::vector<FolderRow>& a, const std::vector<FolderRow>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FolderRow& x, const FolderRow& y) {
        return x.name == y.name && x.path == y.path && x.depth == y.depth && x.open == y.open;
    });
}

// A small folder: a tab and a body, lighter when the folder is open.
void DrawFolderGlyph(HDC dc, int x, int y, int dpi, bool open) {
    auto px = [dpi](int value) { return ScaledFrom96(value, dpi); };
    const ScopedGdiObject<HBRUSH> fill(CreateSolidBrush(open ? RGB(255, 240, 160) : RGB(240, 200, 80)));
    const ScopedGdiObject<HPEN> outline(CreatePen(PS_SOLID, 1, RGB(128, 96, 0)));
    const ScopedSelection brushSelected(dc, fill.Get());
    const ScopedSelection penSelected(dc, outline.Get());
    Rectangle(dc, x, y + px(1), x + px(6), y + px(4));
    Rectangle(dc, x, y + px(3), x + px(14), y + px(12));
}

// Enter on a row of a list: the list wants the key rather than the dialog.
LRESULT WithEnter(LRESULT code, LPARAM lParam) {
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if (key && (key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_RETURN)
        code |= DLGC_WANTALLKEYS;
    return code;
}

}  // namespace

// -------------------------------------------------------------- list box

void ListBoxView::Create(RECT place) {
    place_ = place;
    MakeWindow(L"LISTBOX", kListStyle, WS_EX_CLIENTEDGE, L"");
}

void ListBoxView::Refresh() {
    if (!window_) return;
    if (shown_ != list_.Rows()) {
        SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(window_, messages_.reset, 0, 0);
        for (const std::string& row : list_.Rows()) {
            std::wstring text = Widen(row);
            SendMessageW(window_, messages_.add, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window_, nullptr, TRUE);
        shown_ = list_.Rows();
    }
    const int selected = list_.Selected().value_or(-1);
    if (Selection() != selected) SendMessageW(window_, messages_.setSelection, static_cast<WPARAM>(selected), 0);
}

void ListBoxView::Command(int code) {
    if (code == LBN_SELCHANGE) {
        list_.Select(Selection());
    } else if (code == LBN_DBLCLK) {
        list_.DoubleClick();
    }
}

// ------------------------------------------------------------- drive list

void DriveListView::Create(RECT place) {
    place_ = place;
    MakeWindow(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, L"");
}

int DriveListView::WindowHeight() const { return (place_.bottom - place_.top) * kDropDownRows; }

void DriveListView::Command(int code) {
    if (code == CBN_SELCHANGE) list_.Select(Selection());
}

std::optional<RECT> DriveListView::Box(RECT place, int dpi) const {
    if (!window_) return std::nullopt;
    RECT shown;
    GetWindowRect(window_, &shown);
    place.bottom = place.top + MulDiv(shown.bottom - shown.top, dpi, view_.Dpi());
    return place;
}

// -------------------------------------------------------------- file list

void FileListView::Command(int code) {
    if (code == LBN_SELCHANGE) {
        files_.Pick(Selection());
    } else {
        ListBoxView::Command(code);
    }
}

LRESULT FileListView::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return WithEnter(Default(message, wParam, lParam), lParam);
    if (message == WM_CHAR && wParam == VK_RETURN) return 0;
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        if (Selection() >= 0) {
            files_.DoubleClick();
            view_.Forwarded();
        }
        return 0;
    }
    return Default(message, wParam, lParam);
}

// ------------------------------------------------------------ folder list

void FolderListView::Create(RECT place) {
    place_ = place;
    MakeWindow(L"LISTBOX", kListStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, WS_EX_CLIENTEDGE, L"");
}

void FolderListView::LayOut(RECT place) {
    DialogControl::LayOut(place);
    if (!window_) return;
    MEASUREITEMSTRUCT item{};
    Measure(item);
    SendMessageW(window_, LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(item.itemHeight));
}

void FolderListView::Refresh() {
    if (!window_ || (shown_ && SameRows(*shown_, folders_.Rows()))) return;
    SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(window_, LB_RESETCONTENT, 0, 0);
    int current = -1, row = 0;
    for (const FolderRow& folder : folders_.Rows()) {
        std::wstring text = Widen(folder.name);
        SendMessageW(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (folder.open) current = row;
        ++row;
    }
    // The folder that is open last is the current one; the highlight starts
    // there and moves with the user's clicks.
    SendMessageW(window_, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
    SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window_, nullptr, TRUE);
    shown_ = folders_.Rows();
}

void FolderListView::Command(int code) {
    if (code == LBN_DBLCLK) folders_.OpenRow(static_cast<int>(SendMessageW(window_, LB_GETCURSEL, 0, 0)));
}

LRESULT FolderListView::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return WithEnter(Default(message, wParam, lParam), lParam);
    if (message == WM_CHAR && wParam == VK_RETURN) return 0;
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        const int row = static_cast<int>(SendMessageW(window_, LB_GETCURSEL, 0, 0));
        if (row >= 0) {
            folders_.OpenRow(row);
            view_.Forwarded();
        }
        return 0;
    }
    return Default(message, wParam, lParam);
}

void FolderListView::Measure(MEASUREITEMSTRUCT& item) {
    const int dpi = view_.Dpi();
    TEXTMETRICW metrics{};
    {
        const ScopedWindowDc screen(view_.Window());
        const ScopedSelection selected(screen, view_.FontFor(layout_.font));
        GetTextMetricsW(screen, &metrics);
    }
    item.itemHeight =
        static_cast<UINT>(std::max<LONG>(metrics.tmHeight + ScaledFrom96(2, dpi), ScaledFrom96(16, dpi)));
}

void FolderListView::Draw(const DRAWITEMSTRUCT& item) {
    if (!shown_) return;
    const int dpi = view_.Dpi();
    RECT box = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &box, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID < shown_->size()) {
        const FolderRow& row = (*shown_)[item.itemID];
        const int x = box.left + ScaledFrom96(2 + kFolderIndent * row.depth, dpi);
        const int glyphTop = box.top + (box.bottom - box.top - ScaledFrom96(13, dpi)) / 2;
        DrawFolderGlyph(item.hDC, x, glyphTop, dpi, row.open);
        RECT textBox = box;
        textBox.left = x + ScaledFrom96(kFolderGlyphWidth + 2, dpi);
        std::wstring text = Widen(row.name);
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &textBox,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &box);
}

}  // namespace pokona
