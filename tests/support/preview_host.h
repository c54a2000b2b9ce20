// A stand-in for the Control Panel's Screen Saver page: a top-level window
// with the 152 x 112 area that a preview draws into, painted in a colour of
// the test's choosing. Its messages run in LetPendingMessagesRun.
#pragma once

#include <windows.h>

#include "win32/system/message_pump.h"

namespace pokona::testing {

inline constexpr int kPreviewAreaWidth = 152;
inline constexpr int kPreviewAreaHeight = 112;

class PreviewHost {
public:
    // awareness, when given, is the DPI awareness the host's windows are
    // made in (as a Control Panel that is not per-monitor aware has them);
    // otherwise they take the thread's.
    explicit PreviewHost(COLORREF areaColour, DPI_AWARENESS_CONTEXT awareness = nullptr);
    // Destroys the windows (unless a test has already) and their classes.
    ~PreviewHost();
    PreviewHost(const PreviewHost&) = delete;
    PreviewHost& operator=(const PreviewHost&) = delete;

    HWND Window() const { return host_; }
    HWND Area() const { return area_; }
    // The area on the screen.
    RECT AreaOnScreen() const;

private:
    HBRUSH brush_;
    HWND host_ = nullptr;
    HWND area_ = nullptr;
};

}  // namespace pokona::testing
