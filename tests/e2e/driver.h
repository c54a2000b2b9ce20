// The end-to-end driver: starts the real pokona.scr under Wine with a switch
// and a settings file of its own, finds its windows, reads message boxes and
// the screen's pixels, and sends real input (SendInput).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/folders.h"
#include "tests/support/pixels.h"

namespace pokona::e2e {

inline constexpr wchar_t kSaverClass[] = L"PokonaSaverWindow";
inline constexpr wchar_t kDialogClass[] = L"#32770";

// Calls condition every few milliseconds until it is true or timeoutMs have
// passed; the result is the condition's last answer.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// WaitUntil with this thread's messages running meanwhile, so that a window
// of the test's own (a preview host, a dialog's owner) keeps answering.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// One start of pokona.scr. Its %APPDATA% is a fresh folder of its own, so the
// settings file is %APPDATA%\Pokona\CONTROL.INI there, absent until Set is
// called. The process is always ended when the object goes.
class SaverProcess {
public:
    SaverProcess();
    ~SaverProcess();
    SaverProcess(const SaverProcess&) = delete;
    SaverProcess& operator=(const SaverProcess&) = delete;

    // Writes a setting into the per-user settings file (before Start).
    void Set(const std::wstring& key, const std::wstring& value);
    // The application-data folder that the process is given, and its local
    // one (a folder inside it, made by whoever puts a file there).
    const std::wstring& AppData() const { return appData_.Path(); }
    std::wstring LocalAppData() const { return appData_.Path() + L"\\Local"; }

    // Starts the program with this text after its quoted name. False when
    // the process could not be created.
    bool Start(const std::wstring& commandTail);
    // The same with another copy of the program (a Windows path).
    bool StartProgram(const std::wstring& program, const std::wstring& commandTail);

    bool Running() const;
    // True when the process ended within timeoutMs.
    bool WaitForExit(DWORD timeoutMs);
    DWORD ExitCode() const;
    void Terminate();
    // The most memory the running process has held so far, in bytes
    // (PROCESS_MEMORY_COUNTERS.PeakWorkingSetSize; under Wine the peak
    // resident size of its Linux process); 0 when it cannot be read.
    std::size_t PeakWorkingSet() const;

    // The process's visible top-level windows.
    std::vector<HWND> Windows() const;
    // The first visible top-level window of this class that appears within
    // timeoutMs, or nullptr.
    HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs) const;

private:
    testing::TempFolder appData_;
    PROCESS_INFORMATION process_{};
};

// The Windows path of the pokona.scr that the tests drive.
std::wstring ProgramPath();

std::wstring ClassOf(HWND window);
// Two names (of window classes, say) the same but for case.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b);
// The text of a window of another process (WM_GETTEXT).
std::wstring TextOf(HWND window);

struct MessageBoxContents {
    std::wstring title;
    std::wstring text;
    std::vector<int> buttonIds;  // visible buttons
    std::vector<std::wstring> buttonTexts;
    bool hasIcon = false;        // a visible icon control that holds an icon
};
MessageBoxContents ReadMessageBox(HWND box);

// The screen's pixels (0x00RRGGBB, top-down) as the display shows them,
// over the whole virtual screen (every monitor); At takes coordinates from
// the shot's top-left corner, which lies at (left, top) of the screen.
using Screenshot = testing::ScreenPixels;
Screenshot CaptureScreen();
// The primary monitor's size.
int ScreenWidth();
int ScreenHeight();
// The virtual screen: the bounding box of every monitor.
RECT VirtualScreen();
// Every monitor's rectangle, the primary first, as the program's display
// adapter lists them (its own test checks them against the platform).
std::vector<RECT> MonitorRects();

// Real input, as the hardware would deliver it. Positions are pixels of the
// virtual screen.
void MoveMouseTo(int x, int y);
POINT CursorPosition();
void PressMouseButton(DWORD downFlag, DWORD upFlag);
void PressKey(WORD virtualKey);
// Half a press: one button or key going down or up (MOUSEEVENTF_LEFTDOWN,
// MOUSEEVENTF_LEFTUP, ...).
void SendMouseButton(DWORD flag);
void SendKey(WORD virtualKey, bool down);
// Keys held together: pressed in this order, released in the reverse one
// (Ctrl+Tab is {VK_CONTROL, VK_TAB}).
void PressKeys(std::initializer_list<WORD> virtualKeys);
// A left click in the middle of a window.
void ClickWindow(HWND window);

// A window of the driver's own over the whole virtual screen, painted with a
// pattern in which every pixel has a colour of its own and none is black;
// ColourAt takes coordinates from the virtual screen's top-left corner.
class PatternWindow {
public:
    PatternWindow();
    ~PatternWindow();
    PatternWindow(const PatternWindow&) = delete;
    PatternWindow& operator=(const PatternWindow&) = delete;

    static std::uint32_t ColourAt(int x, int y);
    // Lets the window paint until the screen shows the whole pattern.
    bool WaitUntilShown(DWORD timeoutMs);

private:
    HWND window_ = nullptr;
};

// ------------------------------------------------------------------------
// The settings dialogs (dialog_driver.cpp). Each dialog is a top-level
// "#32770" window titled with its caption; its controls are child windows
// that hold their captions as text.

inline constexpr wchar_t kSettingsTitle[] = L"ポコナスクリーンセーバーの設定";

// Starts "/c" with these settings stored first and waits for the settings
// dialog; nullptr (after a test failure) when it does not appear.
HWND StartSettingsDialog(SaverProcess& process, const std::vector<std::pair<std::wstring, std::wstring>>& settings,
                         const std::wstring& program = {});
// Pixels at the screen's dots per inch for a length in twips.
int Pixels(int twips);

// What the settings file holds: the keys of the program's section and their
// values, read back through the platform's profile routines.
using Stored = std::map<std::wstring, std::wstring>;
Stored StoredSettings(const SaverProcess& process);
// base with changes laid over it.
inline Stored With(Stored base, const Stored& changes) {
    for (const auto& [key, value] : changes) base[key] = value;
    return base;
}
// What the settings dialog's OK writes when nothing was stored or changed.
inline const Stored kDefaultsWritten{
    {L"HAIKEI", L"6"},
    {L"KAZU", L"0"},
    {L"OOKISA", L"30"},
    {L"SOUND", L"0"},
    {L"DERUICHI", L"0"},
    {L"SWIMSPEED", L"100"},
    {L"TOKEIWOHYOUJISURUKA", L"0"},
    {L"MANBOUSUGATA", L"0"},
    {L"FILEMEI", L"\\Windows\\花見.bmp"},
};
// The settings file's bytes (empty when there is no file).
std::string SettingsFileBytes(const SaverProcess& process);
// True when the settings file is UTF-16LE (starts with its byte-order mark).
bool SettingsFileIsUtf16(const SaverProcess& process);
// Makes the settings file as an empty UTF-16LE file, so that Set writes
// UTF-16 into it, as the program's own writes do.
void MakeUtf16SettingsFile(const SaverProcess& process);

// A visible top-level dialog of the process with this title, appearing
// within timeoutMs, or nullptr.
HWND WaitForDialog(const SaverProcess& process, const std::wstring& title, DWORD timeoutMs);
// Clicks button and waits until the dialog with this title is shown and in
// front; nullptr (after a test failure) when it is not.
HWND OpenWith(const SaverProcess& process, HWND button, const std::wstring& title);
// True when no visible top-level window of the process has this title.
bool DialogGone(const SaverProcess& process, const std::wstring& title);

// The child windows of a window of one class (case ignored), with the given
// text when text is set, ordered top to bottom and then left to right.
std::vector<HWND> Controls(HWND dialog, const std::wstring& className,
                           const std::optional<std::wstring>& text = std::nullopt);
// The one child of that class and text; a test failure and nullptr when
// there is none or more than one.
HWND Control(HWND dialog, const std::wstring& className, const std::wstring& text);
inline HWND FindButton(HWND dialog, const std::wstring& caption) { return Control(dialog, L"Button", caption); }

bool Checked(HWND button);                 // BM_GETCHECK
bool Enabled(HWND window);                 // IsWindowEnabled
int ScrollPosition(HWND scrollBar);        // SBM_GETPOS
int ListSelection(HWND list);              // LB_GETCURSEL; -1 for none
std::vector<std::wstring> ListRows(HWND list);
int CurrentTab(HWND tabs);                 // TCM_GETCURSEL
std::vector<std::wstring> TabTexts(HWND tabs);

// Real input on controls: a left click with the pointer settled first.
void ClickAt(int x, int y);
// In the middle of a window.
void ClickOn(HWND window);
// A click on the tab with this index.
void ClickTab(HWND tabs, int index);
// A click on a row of a list box, scrolled into view first.
void ClickListRow(HWND list, int row);
void DoubleClickListRow(HWND list, int row);
// A click on one end of a horizontal scroll bar: its arrow, or the
// track beside it.
enum class ScrollPart { LeftArrow, RightArrow, TrackNearRight };
void ClickScrollBar(HWND scrollBar, ScrollPart part);
// A window's client rectangle in screen pixels.
RECT ClientOnScreen(HWND window);

// Text on the screen, read by drawing each candidate here in the same font
// on the same ground and comparing the strokes.
struct TextFont {
    std::wstring face;
    double points = 9;
    bool bold = false;
    bool italic = false;
};
using testing::SystemColour;
// Which of the candidate texts region shows in textColour over the region's
// most common colour: the index of the one whose strokes match to a few
// pixels, or -1; what was compared in *account.
int TextShown(const Screenshot& shot, const RECT& region, const std::vector<std::wstring>& candidates,
              const TextFont& font, std::uint32_t textColour, std::string* account = nullptr);
// Waits up to timeoutMs until region shows candidates[expected] in the
// controls' text colour (COLOR_BTNTEXT); what was compared last in *account.
bool WaitForControlText(const RECT& region, const std::vector<std::wstring>& candidates, int expected,
                        const TextFont& font, DWORD timeoutMs, std::string* account);

}  // namespace pokona::e2e
