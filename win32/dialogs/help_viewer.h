// The help viewer of the settings dialog. With the help file beside the
// program it is the platform's WinHelp, told about Form1's window; without it
// (the usual case: no help file is shipped) a small window of ours shows the
// guide kept in the program's resources. The guide opens centred on the
// monitor that holds the cursor, at that monitor's DPI, and lays itself out
// again (its font, its margin and its size) when it moves to a monitor of
// another DPI.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/dialog_platform.h"
#include "saver/display.h"
#include "win32/system/scoped_handles.h"

namespace pokona {

class Win32HelpViewer final : public HelpViewer {
public:
    Win32HelpViewer(HINSTANCE instance, HWND form1);
    ~Win32HelpViewer() override;
    Win32HelpViewer(const Win32HelpViewer&) = delete;
    Win32HelpViewer& operator=(const Win32HelpViewer&) = delete;

    void Contents(const std::string& helpFile) override;
    void Quit(const std::string& helpFile) override;

    // The guide window's messages (OwnedWindowProc).
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OpenGuide();
    void MakeGuideFont();
    void LayOutGuide();
    // The guide's outer size at dpi for an outer size of now at its DPI: the
    // text area in proportion, the frame as Windows draws it there.
    SIZE GuideSizeAt(int dpi, SIZE now) const;
    void GuideDpiChanged(int dpi, const RECT& suggested);

    HINSTANCE instance_;
    HWND form1_;
    HWND guide_ = nullptr;
    HWND text_ = nullptr;
    ScopedGdiObject<HFONT> font_;
    int guideDpi_ = kDefaultDpi;
};

}  // namespace pokona
