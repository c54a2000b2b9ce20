// The help guide, the program's own help window, against the real window
// system: opened when no help file lies where the help file is looked for,
// and laid out again when it reaches a monitor of another DPI.
#include <gtest/gtest.h>
#include <windows.h>

#include "saver/display.h"
#include "tests/support/dpi_change.h"
#include "tests/support/folders.h"
#include "win32/dialogs/help_viewer.h"
#include "win32/system/text.h"

namespace pokona {
namespace {

using testing::WindowSize;

int FontHeight(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

// Windows asks a per-monitor aware window for its size at a new DPI
// (WM_GETDPISCALEDSIZE) and then tells it that the DPI has changed
// (WM_DPICHANGED); Wine 8 never does, so the test asks and tells, to half as
// much again and back. The guide takes the size it answered, its text the
// font of that DPI, inside the margin of that DPI, and it comes back to the
// size it had.
TEST(HelpGuide, AnswersItsSizeAtANewDpiAndTakesItWithItsFontThereAndBack) {
    testing::TempFolder folder;
    Win32HelpViewer help(GetModuleHandleW(nullptr), nullptr);
    help.Contents(Narrow(folder / L"ポコナ.hlp"));
    // Found as any program would find it: by its window class.
    HWND guide = FindWindowW(L"PokonaHelpGuide", nullptr);
    ASSERT_NE(guide, nullptr) << "no guide without a help file";
    HWND text = GetWindow(guide, GW_CHILD);
    ASSERT_NE(text, nullptr);
    const int start = GetDpiForWindow(guide);
    const SIZE before = WindowSize(guide);
    for (int dpi : {start * 3 / 2, start}) {
        SCOPED_TRACE(dpi);
        testing::ExpectDpiChangeTakesItsAnswer(guide, dpi, start, before);
        EXPECT_EQ(FontHeight(text), -FontPixelHeight(10.5, dpi));
        RECT client, place;
        GetClientRect(guide, &client);
        GetWindowRect(text, &place);
        MapWindowPoints(nullptr, guide, reinterpret_cast<POINT*>(&place), 2);
        const int margin = ScaledFrom96(8, dpi);
        EXPECT_EQ(place.left, margin);
        EXPECT_EQ(place.top, margin);
        EXPECT_EQ(place.right, client.right - margin);
        EXPECT_EQ(place.bottom, client.bottom - margin);
    }
    help.Quit(Narrow(folder / L"ポコナ.hlp"));
    EXPECT_FALSE(IsWindow(guide));
}

}  // namespace
}  // namespace pokona
