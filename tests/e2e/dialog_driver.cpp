// The driver's side of the settings dialogs: the settings file read back,
// the dialogs' windows and controls found and read with the standard
// messages, real clicks on their parts, and text on the screen compared with
// the same text drawn here.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "tests/e2e/driver.h"
#include "tests/support/settings_file.h"
#include "win32/system/dib_section.h"

namespace pokona::e2e {

namespace {

constexpr UINT kReplyTimeoutMs = 5000;
// A start under Wine on a busy machine.
constexpr DWORD kStartTimeoutMs = 20000;
// A dialog opened from another one.
constexpr DWORD kOpenTimeoutMs = 5000;

std::wstring SettingsFile(const SaverProcess& process) { return testing::UserSettingsFile(process.AppData()); }

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &result)) return -1;
    return static_cast<LRESULT>(result);
}

// Memory in the process that owns a window, for the common controls'
// messages whose arguments point at memory: the platform carries those only
// within one process.
class RemoteBuffer {
public:
    RemoteBuffer(HWND window, std::size_t size) : size_(size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    bool Ready() const { return address_ != nullptr; }
    char* At(std::size_t offset) const { return static_cast<char*>(address_) + offset; }
    bool Write(const void* data, std::size_t size, std::size_t offset = 0) {
        SIZE_T written = 0;
        return offset + size <= size_ && WriteProcessMemory(process_, At(offset), data, size, &written) &&
               written == size;
    }
    bool Read(void* data, std::size_t size, std::size_t offset = 0) const {
        SIZE_T read = 0;
        return offset + size <= size_ && ReadProcessMemory(process_, At(offset), data, size, &read) && read == size;
    }

private:
    std::size_t size_;
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

struct ChildSearch {
    std::wstring className;
    std::optional<std::wstring> text;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectMatchingChild(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<ChildSearch*>(context);
    if (SameIgnoringCase(ClassOf(window), search->className) && (!search->text || TextOf(window) == *search->text))
        search->found.push_back(window);
    return TRUE;
}

std::string Utf8(const std::wstring& text) {
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

int Distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
    return d;
}

// The strokes of text: one flag per pixel, cropped to where there are any.
struct Ink {
    int left = 0;  // where the strokes start in the image they come from
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> on;
    bool Empty() const { return width == 0; }
    bool At(int x, int y) const { return x < width && y < height && on[static_cast<std::size_t>(y) * width + x]; }
};

// The pixels of an image that stand out from ground by more than half the
// way to textColour, cropped.
Ink InkOf(const std::function<std::uint32_t(int, int)>& pixel, int width, int height, std::uint32_t ground,
          std::uint32_t textColour) {
    const int threshold = std::max(1, Distance(textColour, ground) / 2);
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Distance(pixel(x, y), ground) > threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    Ink ink;
    if (right < 0) return ink;
    ink.left = left;
    ink.top = top;
    ink.width = right - left + 1;
    ink.height = bottom - top + 1;
    ink.on.resize(static_cast<std::size_t>(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            ink.on[static_cast<std::size_t>(y) * ink.width + x] =
                Distance(pixel(left + x, top + y), ground) > threshold ? 1 : 0;
    return ink;
}

}  // namespace

// ------------------------------------------------------------ settings file

Stored StoredSettings(const SaverProcess& process) {
    Stored settings;
    std::vector<wchar_t> buffer(32767);
    const std::wstring file = SettingsFile(process);
    if (!testing::Exists(file)) return settings;
    const DWORD n = GetPrivateProfileSectionW(testing::kSettingsSection, buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    for (const wchar_t* entry = buffer.data(); entry < buffer.data() + n && *entry; entry += wcslen(entry) + 1) {
        const std::wstring line = entry;
        const std::size_t equals = line.find(L'=');
        if (equals == std::wstring::npos) continue;
        settings[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return settings;
}

std::string SettingsFileBytes(const SaverProcess& process) { return testing::FileBytes(SettingsFile(process)); }

bool SettingsFileIsUtf16(const SaverProcess& process) { return SettingsFileBytes(process).starts_with("\xFF\xFE"); }

void MakeUtf16SettingsFile(const SaverProcess& process) {
    CreateDirectoryW((process.AppData() + L"\\Pokona").c_str(), nullptr);
    HANDLE file = CreateFileW(SettingsFile(process).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "\xFF\xFE", 2, &written, nullptr);
    CloseHandle(file);
}

// ------------------------------------------------------------ windows

HWND StartSettingsDialog(SaverProcess& process, const std::vector<std::pair<std::wstring, std::wstring>>& settings,
                         const std::wstring& program) {
    for (const auto& [key, value] : settings) process.Set(key, value);
    const bool started = program.empty() ? process.Start(L" /c") : process.StartProgram(program, L" /c");
    if (!started) {
        ADD_FAILURE() << "pokona.scr could not be started";
        return nullptr;
    }
    HWND dialog = WaitForDialog(process, kSettingsTitle, kStartTimeoutMs);
    if (!dialog) {
        ADD_FAILURE() << "the settings dialog did not appear";
        return nullptr;
    }
    // Input goes to it only once it is in front.
    if (!WaitUntil([&] { return GetForegroundWindow() == dialog; }, kStartTimeoutMs))
        ADD_FAILURE() << "the settings dialog did not come to the front";
    return dialog;
}

int Pixels(int twips) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return MulDiv(twips, dpi, 1440);
}

HWND WaitForDialog(const SaverProcess& process, const std::wstring& title, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : process.Windows())
                if (ClassOf(window) == kDialogClass && TextOf(window) == title) found = window;
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

HWND OpenWith(const SaverProcess& process, HWND button, const std::wstring& title) {
    if (!button) return nullptr;
    ClickOn(button);
    HWND dialog = WaitForDialog(process, title, kOpenTimeoutMs);
    if (!dialog) {
        ADD_FAILURE() << "\"" << Utf8(title) << "\" did not open";
        return nullptr;
    }
    if (!WaitUntil([&] { return GetForegroundWindow() == dialog; }, kOpenTimeoutMs))
        ADD_FAILURE() << "\"" << Utf8(title) << "\" did not come to the front";
    return dialog;
}

bool DialogGone(const SaverProcess& process, const std::wstring& title) {
    for (HWND window : process.Windows())
        if (ClassOf(window) == kDialogClass && TextOf(window) == title) return false;
    return true;
}

std::vector<HWND> Controls(HWND dialog, const std::wstring& className, const std::optional<std::wstring>& text) {
    ChildSearch search{className, text, {}};
    EnumChildWindows(dialog, CollectMatchingChild, reinterpret_cast<LPARAM>(&search));
    std::stable_sort(search.found.begin(), search.found.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return search.found;
}

HWND Control(HWND dialog, const std::wstring& className, const std::wstring& text) {
    const std::vector<HWND> found = Controls(dialog, className, text);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " controls of class " << Utf8(className) << " with text \"" << Utf8(text)
                      << "\", expected one";
        return nullptr;
    }
    return found.front();
}

bool Checked(HWND button) { return Ask(button, BM_GETCHECK) == BST_CHECKED; }

bool Enabled(HWND window) { return window && IsWindowEnabled(window); }

int ScrollPosition(HWND scrollBar) { return static_cast<int>(Ask(scrollBar, SBM_GETPOS)); }

int ListSelection(HWND list) { return static_cast<int>(Ask(list, LB_GETCURSEL)); }

std::vector<std::wstring> ListRows(HWND list) {
    std::vector<std::wstring> rows;
    const LRESULT count = Ask(list, LB_GETCOUNT);
    for (LRESULT row = 0; row < count; ++row) {
        // LB_GETTEXT is one of the messages that the platform carries
        // between processes.
        const LRESULT length = Ask(list, LB_GETTEXTLEN, static_cast<WPARAM>(row));
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        const LRESULT copied = Ask(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
        rows.push_back(text);
    }
    return rows;
}

int CurrentTab(HWND tabs) { return static_cast<int>(Ask(tabs, TCM_GETCURSEL)); }

std::vector<std::wstring> TabTexts(HWND tabs) {
    std::vector<std::wstring> texts;
    constexpr int kChars = 128;
    const LRESULT count = Ask(tabs, TCM_GETITEMCOUNT);
    RemoteBuffer remote(tabs, sizeof(TCITEMW) + kChars * sizeof(wchar_t));
    if (!remote.Ready()) return texts;
    for (LRESULT i = 0; i < count; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<LPWSTR>(remote.At(sizeof(TCITEMW)));
        item.cchTextMax = kChars;
        wchar_t text[kChars] = L"";
        remote.Write(&item, sizeof item);
        remote.Write(text, sizeof text, sizeof(TCITEMW));
        Ask(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote.At(0)));
        remote.Read(text, sizeof text, sizeof(TCITEMW));
        text[kChars - 1] = L'\0';
        texts.emplace_back(text);
    }
    return texts;
}

// ------------------------------------------------------------ input

void ClickAt(int x, int y) {
    // The pointer arrives first, as a hand's would, so that the press is
    // seen where the pointer is.
    MoveMouseTo(x, y);
    WaitUntil(
        [&] {
            const POINT at = CursorPosition();
            return at.x == x && at.y == y;
        },
        1000);
    Sleep(50);
    PressMouseButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

void ClickOn(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

RECT ClientOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

void ClickTab(HWND tabs, int index) {
    RemoteBuffer remote(tabs, sizeof(RECT));
    RECT item{};
    if (!remote.Ready() ||
        !Ask(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote.At(0))) ||
        !remote.Read(&item, sizeof item)) {
        ADD_FAILURE() << "the place of tab " << index << " could not be read";
        return;
    }
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&item), 2);
    ClickAt((item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

namespace {

// The middle of a list row's left part on the screen, scrolled into view
// first; false when there is no such row.
bool ListRowPoint(HWND list, int row, POINT& point) {
    RECT item{};
    if (Ask(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
        ADD_FAILURE() << "no row " << row;
        return false;
    }
    RECT client{};
    GetClientRect(list, &client);
    if (item.top < 0 || item.bottom > client.bottom) {
        // Out of view: scrolled there as the user would with the scroll
        // bar; the selection does not change.
        Ask(list, LB_SETTOPINDEX, static_cast<WPARAM>(row));
        Ask(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
    point = POINT{item.left + std::min<LONG>(12, (item.right - item.left) / 2), (item.top + item.bottom) / 2};
    return true;
}

}  // namespace

void ClickListRow(HWND list, int row) {
    POINT point{};
    if (ListRowPoint(list, row, point)) ClickAt(point.x, point.y);
}

void DoubleClickListRow(HWND list, int row) {
    POINT point{};
    if (!ListRowPoint(list, row, point)) return;
    // No earlier click may pair with the first one.
    Sleep(GetDoubleClickTime() + 100);
    ClickAt(point.x, point.y);
    ClickAt(point.x, point.y);
}

void ClickScrollBar(HWND scrollBar, ScrollPart part) {
    RECT bar{};
    GetWindowRect(scrollBar, &bar);
    const int arrow = std::min<int>(GetSystemMetrics(SM_CXHSCROLL), (bar.right - bar.left) / 3);
    const int y = (bar.top + bar.bottom) / 2;
    switch (part) {
        case ScrollPart::LeftArrow:
            ClickAt(bar.left + arrow / 2, y);
            break;
        case ScrollPart::RightArrow:
            ClickAt(bar.right - 1 - arrow / 2, y);
            break;
        case ScrollPart::TrackNearRight:
            ClickAt(bar.right - arrow - 4, y);
            break;
    }
}

// ------------------------------------------------------------ text on the screen

namespace {

// The region's most common colour.
std::uint32_t GroundOf(const Screenshot& shot, const RECT& region) {
    std::unordered_map<std::uint32_t, long> counts;
    for (int y = std::max<int>(region.top, 0); y < std::min<int>(region.bottom, shot.height); ++y)
        for (int x = std::max<int>(region.left, 0); x < std::min<int>(region.right, shot.width); ++x)
            ++counts[shot.At(x, y)];
    std::uint32_t ground = 0;
    long most = -1;
    for (const auto& [colour, count] : counts)
        if (count > most) ground = colour, most = count;
    return ground;
}

RECT OnScreen(const Screenshot& shot, const RECT& region) {
    return RECT{std::max<LONG>(region.left, 0), std::max<LONG>(region.top, 0), std::min<LONG>(region.right, shot.width),
                std::min<LONG>(region.bottom, shot.height)};
}

// The strokes in a region of the screen (one that lies on it).
Ink InkOnScreen(const Screenshot& shot, const RECT& r, std::uint32_t textColour) {
    if (r.right <= r.left || r.bottom <= r.top) return {};
    return InkOf([&](int x, int y) { return shot.At(r.left + x, r.top + y); }, r.right - r.left, r.bottom - r.top,
                 GroundOf(shot, r), textColour);
}

// The part of ink within width and height from its top-left corner, cropped
// again: what a region shows of text that runs past its edge.
Ink Within(const Ink& ink, int width, int height) {
    if (ink.width <= width && ink.height <= height) return ink;
    return InkOf([&](int x, int y) { return ink.At(x, y) ? 0xFFFFFFu : 0u; }, std::min(ink.width, width),
                 std::min(ink.height, height), 0u, 0xFFFFFFu);
}

// The strokes of text drawn in font and textColour on ground.
Ink InkOfText(const std::wstring& text, const TextFont& font, std::uint32_t textColour, std::uint32_t ground) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    LOGFONTW logFont{};
    logFont.lfHeight = -static_cast<LONG>(std::lround(font.points * dpi / 72.0));
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    font.face.substr(0, LF_FACESIZE - 1).copy(logFont.lfFaceName, LF_FACESIZE - 1);
    HFONT handle = CreateFontIndirectW(&logFont);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(memory, handle);
    SIZE extent{};
    GetTextExtentPoint32W(memory, text.c_str(), static_cast<int>(text.size()), &extent);
    const int margin = static_cast<int>(-logFont.lfHeight);  // room for italic overhang
    const int width = extent.cx + 2 * margin, height = extent.cy + 2 * margin;

    const BITMAPINFO info = TopDownDibInfo(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(testing::ColorrefOf(ground));
    RECT all{0, 0, width, height};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, testing::ColorrefOf(textColour));
    TextOutW(memory, margin, margin, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    Ink ink = InkOf([&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x] & 0x00FFFFFF; }, width,
                    height, ground, textColour);
    SelectObject(memory, oldBitmap);
    SelectObject(memory, oldFont);
    DeleteObject(bitmap);
    DeleteObject(handle);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ink;
}

// How many pixels differ when both lie one over the other from their
// top-left corners (every pixel outside the overlap counts).
long InkDifference(const Ink& a, const Ink& b) {
    long differ = 0;
    const int width = std::max(a.width, b.width), height = std::max(a.height, b.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.At(x, y) != b.At(x, y)) ++differ;
    return differ;
}

}  // namespace

int TextShown(const Screenshot& shot, const RECT& region, const std::vector<std::wstring>& candidates,
              const TextFont& font, std::uint32_t textColour, std::string* account) {
    const RECT r = OnScreen(shot, region);
    const Ink shown = InkOnScreen(shot, r, textColour);
    const std::uint32_t ground = GroundOf(shot, r);
    const long inkPixels = std::count(shown.on.begin(), shown.on.end(), 1);
    std::ostringstream out;
    out << "ink " << shown.width << "x" << shown.height << " (" << inkPixels << " pixels) on " << std::hex << ground
        << std::dec << "; differences:";
    int best = -1;
    long bestDifference = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Text running past the region's right or bottom edge is cut there.
        const Ink text = Within(InkOfText(candidates[i], font, textColour, ground), r.right - r.left - shown.left,
                                r.bottom - r.top - shown.top);
        const long difference = InkDifference(shown, text);
        out << " \"" << Utf8(candidates[i]) << "\" " << difference;
        if (best < 0 || difference < bestDifference) {
            best = static_cast<int>(i);
            bestDifference = difference;
        }
    }
    if (account) *account = out.str();
    // The same font on the same ground draws the same pixels; a few are
    // allowed for smoothing at the strokes' edges.
    if (shown.Empty() || bestDifference > std::max<long>(4, inkPixels / 25)) return -1;
    return best;
}

bool WaitForControlText(const RECT& region, const std::vector<std::wstring>& candidates, int expected,
                        const TextFont& font, DWORD timeoutMs, std::string* account) {
    return WaitUntil(
        [&] {
            return TextShown(CaptureScreen(), region, candidates, font, SystemColour(COLOR_BTNTEXT), account) ==
                   expected;
        },
        timeoutMs);
}

}  // namespace pokona::e2e
