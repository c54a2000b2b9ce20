// pokona.scr: the entry. Every start runs this, whatever the switch.
#include <windows.h>

#include <cstdint>
#include <string>

#include "saver/random.h"
#include "saver/switch_table.h"
#include "win32/dialogs/settings_mode.h"
#include "win32/saver/preview_window.h"
#include "win32/saver/saver_window.h"
#include "win32/system/local_clock.h"
#include "win32/system/message_box.h"
#include "win32/system/profile_settings.h"
#include "win32/system/text.h"

namespace {

// The text that follows the program's own name on the command line.
std::wstring CommandText() {
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        if (*p) ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t') ++p;
    }
    return p;
}

// True when another instance of the program is already running. The named
// mutex lives as long as this process; the name is per session, so another
// user's saver does not count.
bool AnotherInstanceRuns() {
    CreateMutexW(nullptr, FALSE, L"Local\\PokonaScreenSaver.Instance");
    return GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace pokona;
    const std::string commandText = Narrow(CommandText());
    const std::string theSwitch = SwitchOf(commandText);
    // The window that the host names after "/p" or "/c", when it exists.
    HWND given = nullptr;
    if (const auto number = WindowNumberOf(commandText))
        given = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(*number));
    if (given && !IsWindow(given)) given = nullptr;
    SwitchAction action = ActionFor(theSwitch, given != nullptr);
    if (action == SwitchAction::RunPreview && !PreviewWindow::CanHold(given)) action = ActionFor(theSwitch, false);
    if (TakesPartInSingleInstance(action) && AnotherInstanceRuns()) ExitProcess(0);

    MessageBoxSink messages;
    ProfileSettings settings = ProfileSettings::ForCurrentUser();
    SystemClock clock;

    switch (action) {
        case SwitchAction::RunSaver: {
            SaverRandom random;
            SaverWindow saver(instance, settings, random, clock, messages);
            // Run ends the process itself (the user's input, or a window
            // that cannot be made); the exit here only closes the case.
            saver.Run();
            ExitProcess(0);
        }
        case SwitchAction::RunPreview: {
            SaverRandom random;
            PreviewWindow preview(instance, given, settings, random, clock);
            preview.Run();
            ExitProcess(0);
        }
        case SwitchAction::ShowSettings:
            RunSettingsDialogs(instance, given, settings, messages, clock);
            ExitProcess(0);
        case SwitchAction::End:
            ExitProcess(0);
        case SwitchAction::PasswordMessage:
        case SwitchAction::UnknownSwitch:
            messages.ShowMessage(SwitchMessage(action, theSwitch));
            ExitProcess(0);
    }
    ExitProcess(0);
}
