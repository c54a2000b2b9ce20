#include "win32/dialogs/settings_mode.h"

#include <commctrl.h>

#include "dialogs/application.h"
#include "win32/dialogs/dialog_adapters.h"
#include "win32/dialogs/dialog_presenter.h"
#include "win32/dialogs/help_viewer.h"
#include "win32/system/file_system.h"

namespace pokona {

namespace {

constexpr wchar_t kForm1Class[] = L"PokonaForm1";

// Form1 is loaded in every mode but never shown in this one: a hidden
// top-level window, the owner of the settings dialog and the window that
// the help viewer is told about.
HWND CreateForm1(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kForm1Class;
    RegisterClassExW(&windowClass);
    return CreateWindowExW(WS_EX_TOOLWINDOW, kForm1Class, L"Form1", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                           nullptr);
}

}  // namespace

void RunSettingsDialogs(HINSTANCE instance, HWND owner, ProfileSettings& settings, MessageSink& messages, Clock& clock) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    HWND form1 = CreateForm1(instance);

    Win32Screen screen;
    Win32ProgramLocation program;
    Win32FileSystem files;
    Win32FontCatalog fonts;
    Win32TextMeasurer text;
    Win32HelpViewer help(instance, form1);
    Win32DialogPresenter presenter(instance, form1, owner);
    Win32EventPump events(presenter);
    DialogPlatform platform{settings, messages, clock, screen, program,
                            files,    fonts,    events, text,  help,    presenter};
    {
        Application app(platform);
        app.ShowModal(DialogIdOf<Form2>);
    }
    DestroyWindow(form1);
}

}  // namespace pokona
