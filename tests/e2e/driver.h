// The end-to-end driver: starts the real pokona.scr under Wine with a switch
// and a settings file of its own, finds its windows, reads message boxes and
// the screen's pixels, and sends real input (SendInput).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/win32/test_folders.h"

namespace pokona::e2e {

inline constexpr wchar_t kSaverClass[] = L"PokonaSaverWindow";
inline constexpr wchar_t kDialogClass[] = L"#32770";

// Calls condition every few milliseconds until it is true or timeoutMs have
// passed; the result is the condition's last answer.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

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
    // The application-data folder that the process is given.
    const std::wstring& AppData() const { return appData_.Path(); }

    // Starts the program with this text after its quoted name. False when
    // the process could not be created.
    bool Start(const std::wstring& commandTail);

    bool Running() const;
    // True when the process ended within timeoutMs.
    bool WaitForExit(DWORD timeoutMs);
    DWORD ExitCode() const;
    void Terminate();

    // The process's visible top-level windows.
    std::vector<HWND> Windows() const;
    // The first visible top-level window of this class that appears within
    // timeoutMs, or nullptr.
    HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs) const;

private:
    testing::TempFolder appData_;
    PROCESS_INFORMATION process_{};
};

std::wstring ClassOf(HWND window);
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

// The screen's pixels (0x00RRGGBB, top-down) as the display shows them.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
Screenshot CaptureScreen();
int ScreenWidth();
int ScreenHeight();

// Real input, as the hardware would deliver it.
void MoveMouseTo(int x, int y);
POINT CursorPosition();
void PressMouseButton(DWORD downFlag, DWORD upFlag);
void PressKey(WORD virtualKey);
// A left click in the middle of a window.
void ClickWindow(HWND window);

// A window of the driver's own over the whole screen, painted with a pattern
// in which every pixel has a colour of its own and none is black.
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

}  // namespace pokona::e2e
