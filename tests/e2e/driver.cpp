/*
 * Drives the saver executable from end-to-end tests: it starts the program as a child process,
 * finds its windows, reads its message boxes, sends it synthetic mouse and key input and compares
 * the screen against a known pattern. SaverProcess owns the child's handles. Settings written with
 * Set go under the same appData_ folder that StartProgram passes as the child's APPDATA and
 * working directory. PatternWindow paints ColourAt over the whole virtual screen so a screenshot
 * can be checked pixel by pixel. WaitUntil and PumpUntil do every timed wait by polling.
 */
#include "tests/e2e/driver.h"

#include <psapi.h>

#include <algorithm>
#include <cwctype>

#include "tests/support/settings_file.h"
#include "win32/system/dib_section.h"
#include "win32/system/display.h"
#include "win32/system/message_pump.h"

namespace pokona::e2e {

namespace {

std::wstring SaverPath() { return testing::WindowsPathOf(POKONA_SCR); }

// This process's environment with APPDATA and LOCALAPPDATA pointing at the
// process's own folders, as the double-NUL-ended block that CreateProcessW
// takes.
std::vector<wchar_t> EnvironmentWith(const std::wstring& appData, const std::wstring& localAppData) {
    std::vector<wchar_t> block;
    wchar_t* strings = GetEnvironmentStringsW();
    // Each entry ends in a NUL and the block ends with an empty entry, so stepping past each NUL
    // stops at that empty string.
    for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1) {
        std::wstring text = entry;
        // Because the search starts at index 1, a name's leading '=' stays in the name, and such
        // entries are copied unchanged.
        std::size_t equals = text.find(L'=', 1);  // names like "=C:" start with '='
        // Windows environment names ignore case, so any spelling of these two is dropped;
        // otherwise the child would see two values.
        if (equals != std::wstring::npos && (SameIgnoringCase(text.substr(0, equals), L"APPDATA") ||
                                             SameIgnoringCase(text.substr(0, equals), L"LOCALAPPDATA")))
            continue;
        block.insert(block.end(), text.begin(), text.end());
        block.push_back(L'\0');
    }
    // Safe to free here because block already holds its own copy of every kept entry.
    FreeEnvironmentStringsW(strings);
    for (const std::wstring& own : {L"APPDATA=" + appData, L"LOCALAPPDATA=" + localAppData}) {
        block.insert(block.end(), own.begin(), own.end());
        block.push_back(L'\0');
    }
    // This extra NUL, after the last entry's own NUL, forms the double NUL that ends the block.
    block.push_back(L'\0');
    return block;
}

struct WindowSearch {
    DWORD pid;
    std::vector<HWND> found;
};

// EnumWindows callback that keeps only visible top-level windows of search->pid. Returning TRUE
// lets the enumeration go on to every window.
BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window)) search->found.push_back(window);
    return TRUE;
}

// Collects every descendant, visible or not; ReadMessageBox filters them afterwards.
BOOL CALLBACK CollectChild(HWND window, LPARAM context) {
    reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    return TRUE;
}

// True only when every bit of style is set, not just any one of them.
bool HasStyle(HWND window, LONG_PTR style) { return (GetWindowLongPtrW(window, GWL_STYLE) & style) == style; }

void SendOne(INPUT input) { SendInput(1, &input, sizeof input); }

// Absolute mouse coordinates: 0 to 65535 over the screen, chosen so that
// the platform's mapping back to pixels lands on exactly the pixel meant.
LONG Normalised(int pixel, int extent) {
    // Rounds pixel*65536/extent up: on an 800-pixel extent, pixel 400 gives 32768 and pixel 799
    // gives 65455. The long long keeps pixel*65536 from overflowing int once pixel reaches 32768.
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
}

constexpr wchar_t kPatternClass[] = L"PokonaTestPattern";

LRESULT CALLBACK PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Reporting the background as erased leaves nothing to be drawn between erase and paint.
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // The window sits at the virtual screen's top-left, so client (0,0) is the virtual
        // screen's corner and ColourAt gets window-relative coordinates.
        const RECT area = VirtualScreen();
        const int width = area.right - area.left, height = area.bottom - area.top;
        // The size_t product keeps width*height from overflowing int on large desktops.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = PatternWindow::ColourAt(x, y);
        const BITMAPINFO info = TopDownDibInfo(width, height);
        SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Polls every 20 ms and checks the condition once more at the deadline, so a state reached during
// the last sleep still counts. A zero timeout still checks twice.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= end) return condition();
        Sleep(20);
    }
}

// Windows owned by this thread only paint or react while their messages are processed, so pending
// messages run before each check.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    return WaitUntil(
        [&] {
            LetPendingMessagesRun();
            return condition();
        },
        timeoutMs);
}

SaverProcess::SaverProcess() = default;

// Only a started process has handles, so a SaverProcess that was never started closes nothing. A
// child that is still running is killed first.
SaverProcess::~SaverProcess() {
    if (process_.hProcess) {
        Terminate();
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

void SaverProcess::Set(const std::wstring& key, const std::wstring& value) {
    // Creating the folder again when it already exists fails harmlessly, and the result is
    // ignored.
    CreateDirectoryW((appData_ / L"Pokona").c_str(), nullptr);
    WritePrivateProfileStringW(testing::kSettingsSection, key.c_str(), value.c_str(),
                               testing::UserSettingsFile(appData_.Path()).c_str());
}

bool SaverProcess::Start(const std::wstring& commandTail) { return StartProgram(SaverPath(), commandTail); }

bool SaverProcess::StartProgram(const std::wstring& path, const std::wstring& commandTail) {
    // The path is quoted so that spaces in it stay inside argv[0]. A non-empty commandTail is
    // appended directly and must therefore begin with a space.
    std::wstring commandLine = L"\"" + path + L"\"" + commandTail;
    std::vector<wchar_t> environment = EnvironmentWith(appData_.Path(), LocalAppData());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CREATE_UNICODE_ENVIRONMENT is needed because the block is wide characters. Handles are not
    // inherited, and process_ is filled only on success.
    return CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                          environment.data(), appData_.Path().c_str(), &startup, &process_);
}

bool SaverProcess::Running() const {
    // A zero wait that times out means the process is not yet signalled, so it is still running.
    // This is false before Start.
    return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool SaverProcess::WaitForExit(DWORD timeoutMs) {
    return process_.hProcess && WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD SaverProcess::ExitCode() const {
    // STILL_ACTIVE is also what a process that has not been started, or has not exited, reports.
    DWORD code = STILL_ACTIVE;
    if (process_.hProcess) GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

void SaverProcess::Terminate() {
    if (Running()) {
        // The wait, of up to 10 s, lets the kill finish before callers inspect the process or its
        // windows.
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 10000);
    }
}

std::size_t SaverProcess::PeakWorkingSet() const {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // Yields 0 when there is no process or the query fails.
    if (!process_.hProcess || !GetProcessMemoryInfo(process_.hProcess, &counters, sizeof counters)) return 0;
    return counters.PeakWorkingSetSize;
}

std::vector<HWND> SaverProcess::Windows() const {
    WindowSearch search{process_.dwProcessId, {}};
    if (process_.hProcess) EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND SaverProcess::WaitForWindow(const wchar_t* className, DWORD timeoutMs) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : Windows())
                if (ClassOf(window) == className) found = window;
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

std::wstring ProgramPath() { return SaverPath(); }

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    // The size check comes first because this std::equal overload reads as many characters from b
    // as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return towupper(x) == towupper(y); });
}

std::wstring ClassOf(HWND window) {
    // Names longer than 255 characters are truncated, and a failed call leaves the name empty.
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    // The timeout and SMTO_ABORTIFHUNG stop a hung window in the child from blocking the test.
    // Failure yields an empty string.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
    // The +1 leaves room for the terminating NUL; resizing to copied then drops it, and drops any
    // slack if the reported length overstated the text.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    text.resize(copied);
    return text;
}

// buttonIds and buttonTexts are parallel, in child enumeration order. Static texts are
// concatenated with no separator.
MessageBoxContents ReadMessageBox(HWND box) {
    MessageBoxContents contents;
    contents.title = TextOf(box);
    std::vector<HWND> children;
    EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        if (!HasStyle(child, WS_VISIBLE)) continue;
        const std::wstring kind = ClassOf(child);
        if (SameIgnoringCase(kind, L"Button")) {
            contents.buttonIds.push_back(GetDlgCtrlID(child));
            contents.buttonTexts.push_back(TextOf(child));
        } else if (SameIgnoringCase(kind, L"Static")) {
            // SS_ICON is a value inside the type field rather than a flag bit, so the field is
            // masked and compared.
            const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK;
            if (type == SS_ICON) {
                DWORD_PTR icon = 0;
                SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &icon);
                if (icon) contents.hasIcon = true;
            } else if (std::wstring text = TextOf(child); !text.empty()) {
                contents.text += text;
            }
        }
    }
    return contents;
}

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

// left and top are negative when a monitor lies left of or above the primary one.
RECT VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::vector<RECT> MonitorRects() {
    std::vector<RECT> rects;
    for (const Rect& m : DisplayMonitors()) rects.push_back(RECT{m.left, m.top, m.right, m.bottom});
    return rects;
}

Screenshot CaptureScreen() { return testing::ReadScreen(VirtualScreen()); }

void MoveMouseTo(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    const RECT area = VirtualScreen();
    input.mi.dx = Normalised(x - area.left, area.right - area.left);
    input.mi.dy = Normalised(y - area.top, area.bottom - area.top);
    // MOUSEEVENTF_VIRTUALDESK maps 0..65535 over the whole virtual screen, so coordinates are
    // taken relative to its corner, not the primary monitor's.
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    SendOne(input);
}

POINT CursorPosition() {
    POINT point{-1, -1};
    GetCursorPos(&point);
    return point;
}

void SendMouseButton(DWORD flag) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    // X-button events need mouseData to say which X button; only XBUTTON1 is ever sent.
    if (flag == MOUSEEVENTF_XDOWN || flag == MOUSEEVENTF_XUP) input.mi.mouseData = XBUTTON1;
    SendOne(input);
}

void PressMouseButton(DWORD downFlag, DWORD upFlag) {
    SendMouseButton(downFlag);
    SendMouseButton(upFlag);
}

void SendKey(WORD virtualKey, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    // The scan code is filled in too, for receivers that read it instead of the virtual key.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    if (!down) input.ki.dwFlags = KEYEVENTF_KEYUP;
    SendOne(input);
}

void PressKey(WORD virtualKey) {
    SendKey(virtualKey, true);
    SendKey(virtualKey, false);
}

// Sends every key down in the given order, then every key up in reverse order. For example,
// {VK_CONTROL, 'C'} becomes Ctrl down, C down, C up, Ctrl up.
void PressKeys(std::initializer_list<WORD> virtualKeys) {
    std::vector<INPUT> inputs;
    for (WORD key : virtualKeys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        inputs.push_back(input);
    }
    for (auto key = virtualKeys.end(); key != virtualKeys.begin();) {
        // The iterator is decremented before use, so with two keys the indices taken are 1 and
        // then 0.
        INPUT input = inputs[static_cast<std::size_t>(--key - virtualKeys.begin())];
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    for (const INPUT& input : inputs) SendOne(input);
}

void ClickWindow(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MoveMouseTo((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PressMouseButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

PatternWindow::PatternWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = PatternProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kPatternClass;
    // Registering again on a later construction fails because the class exists, and the earlier
    // registration is used.
    RegisterClassExW(&windowClass);
    const RECT area = VirtualScreen();
    // WS_POPUP has no frame, so the client area is the whole window and spans the virtual screen.
    // WS_EX_TOOLWINDOW keeps it off the taskbar.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kPatternClass, L"pattern", WS_POPUP | WS_VISIBLE, area.left, area.top,
                              area.right - area.left, area.bottom - area.top, nullptr, nullptr, windowClass.hInstance,
                              nullptr);
}

PatternWindow::~PatternWindow() {
    if (window_) DestroyWindow(window_);
    // Lets the destroy messages finish before the next test captures the screen.
    LetPendingMessagesRun();
}

std::uint32_t PatternWindow::ColourAt(int x, int y) {
    // Red and green are the low bytes of x and y, blue holds their high bits
    // and is never below 0x80.
    const std::uint32_t blue = 0x80u | ((static_cast<std::uint32_t>(x) >> 8 & 7u) << 3) | (static_cast<std::uint32_t>(y) >> 8 & 7u);
    // For example, (300, 10) gives 0x2C0A88. Eight low bits plus three high bits of each
    // coordinate make colours distinct for x and y below 2048.
    return (static_cast<std::uint32_t>(x) & 0xFFu) << 16 | (static_cast<std::uint32_t>(y) & 0xFFu) << 8 | blue;
}

bool PatternWindow::WaitUntilShown(DWORD timeoutMs) {
    if (!window_) return false;
    // Forces a fresh WM_PAINT, which runs only when the pump inside the wait processes this
    // thread's messages.
    InvalidateRect(window_, nullptr, FALSE);
    return WaitUntil(
        [] {
            LetPendingMessagesRun();
            // Only what a monitor shows: the rest of the virtual screen has
            // no pixels to read.
            Screenshot shot = CaptureScreen();
            // The loops use screenshot-relative coordinates, which equal the pattern window's
            // client coordinates because both start at the virtual screen's corner.
            for (const RECT& m : MonitorRects())
                for (int y = m.top - shot.top; y < m.bottom - shot.top; ++y)
                    for (int x = m.left - shot.left; x < m.right - shot.left; ++x)
                        if (shot.At(x, y) != ColourAt(x, y)) return false;
            return true;
        },
        timeoutMs);
}

}  // namespace pokona::e2e
