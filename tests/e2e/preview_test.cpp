// The Control Panel's preview and its settings button, with this program as
// the Control Panel: a top-level host window with a 152 x 112 area, whose
// messages keep running while the tests wait (the preview's child window and
// the modal settings dialog both talk to it).
//
// Wine 8 does not put on the screen what a process draws into a child of
// another process's window (its drawing there has no X drawable), so these
// tests check the preview's window, its lifetime and its neighbours; the
// scene it draws is checked in a host of the drawing process's own
// (tests/win32/preview_window_test.cpp).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/preview_host.h"

namespace pokona::e2e {
namespace {

constexpr wchar_t kPreviewClass[] = L"PokonaPreviewWindow";
using testing::kPreviewAreaHeight;
using testing::kPreviewAreaWidth;

// The host in front, its area magenta.
class PreviewHost : public testing::PreviewHost {
public:
    PreviewHost() : testing::PreviewHost(RGB(255, 0, 255)) {
        SetForegroundWindow(Window());
        LetPendingMessagesRun();
    }

    void Destroy() { DestroyWindow(Window()); }
    // The area on the screen.
    Box AreaBox() const {
        const RECT area = AreaOnScreen();
        return Box{area.left, area.top, area.right - 1, area.bottom - 1};
    }
};

std::wstring Handle(HWND window) { return std::to_wstring(reinterpret_cast<std::uintptr_t>(window)); }

HWND PreviewWindowIn(const PreviewHost& host) { return FindWindowExW(host.Area(), nullptr, kPreviewClass, nullptr); }

// The settings dialog of a process, once visible.
HWND SettingsDialogOf(const SaverProcess& process) {
    HWND found = nullptr;
    PumpUntil(
        [&] {
            for (HWND window : process.Windows())
                if (ClassOf(window) == kDialogClass && TextOf(window) == kSettingsTitle) found = window;
            return found != nullptr;
        },
        kStartTimeoutMs);
    return found;
}

TEST(Preview, RunsInItsWindowBesideOtherStartsAndEndsWithIt) {
    PreviewHost host;
    // The settings dialog first: it holds the single-instance rule, which
    // the preview takes no part in.
    SaverProcess settings;
    ASSERT_TRUE(settings.Start(L" /c:" + Handle(host.Window())));
    HWND dialog = SettingsDialogOf(settings);
    ASSERT_NE(dialog, nullptr) << "/c:<host> opened no settings dialog";

    SaverProcess preview;
    ASSERT_TRUE(preview.Start(L" /p " + Handle(host.Area())));

    // Its window is a visible child of the area that covers it; it has no
    // top-level window and no message.
    HWND child = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (child = PreviewWindowIn(host)) != nullptr; }, kStartTimeoutMs))
        << "no preview window in the area";
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(child) != FALSE; }, kStartTimeoutMs));
    EXPECT_EQ(GetParent(child), host.Area());
    EXPECT_EQ(GetWindowLongW(child, GWL_STYLE) & (WS_CHILD | WS_POPUP | WS_CAPTION), WS_CHILD);
    RECT rect{};
    GetWindowRect(child, &rect);
    const Box box = host.AreaBox();
    EXPECT_EQ(rect.left, box.left);
    EXPECT_EQ(rect.top, box.top);
    EXPECT_EQ(rect.right - rect.left, kPreviewAreaWidth);
    EXPECT_EQ(rect.bottom - rect.top, kPreviewAreaHeight);
    PumpUntil([] { return false; }, 1000);
    EXPECT_TRUE(preview.Running());
    EXPECT_TRUE(preview.Windows().empty());

    // The settings dialog closes as a user would close it; the preview goes on.
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !settings.Running(); }, kExitTimeoutMs));
    // Input over the area is the host's: it never ends the preview.
    MoveMouseTo(box.left + 70, box.top + 50);
    MoveMouseTo(box.left + 90, box.top + 60);
    PressMouseButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    PressKey(VK_SPACE);
    PumpUntil([] { return false; }, 500);
    EXPECT_TRUE(preview.Running()) << "input ended the preview";

    // The saver starts while the preview runs.
    {
        SaverProcess saver;
        HWND window = StartSaver(saver, BareBackground());
        ASSERT_NE(window, nullptr);
        EndWithKey(saver);
    }
    LetPendingMessagesRun();
    EXPECT_TRUE(preview.Running());

    // Destroying the host ends the preview.
    host.Destroy();
    EXPECT_TRUE(preview.WaitForExit(2000)) << "the preview outlived its window";
    EXPECT_EQ(preview.ExitCode(), 0u);
}

TEST(Preview, StartsWhileTheSaverRuns) {
    PreviewHost host;
    SaverProcess saver;
    HWND window = StartSaver(saver, BareBackground());
    ASSERT_NE(window, nullptr);
    SaverProcess preview;
    ASSERT_TRUE(preview.Start(L" /p " + Handle(host.Area())));
    EXPECT_TRUE(PumpUntil([&] { return PreviewWindowIn(host) != nullptr; }, kStartTimeoutMs))
        << "the running saver stopped the preview";
    EXPECT_TRUE(preview.Running());
    EXPECT_TRUE(saver.Running());
    EndWithKey(saver);
}

TEST(Preview, AskedToCloseItEnds) {
    PreviewHost host;
    SaverProcess preview;
    ASSERT_TRUE(preview.Start(L" /p:" + Handle(host.Area())));
    HWND child = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (child = PreviewWindowIn(host)) != nullptr; }, kStartTimeoutMs));
    PumpUntil([] { return false; }, 3000);
    PostMessageW(child, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !preview.Running(); }, 2000)) << "the preview did not end";
    EXPECT_EQ(preview.ExitCode(), 0u);
    EXPECT_TRUE(IsWindow(host.Window()));
}

struct OwnerCase {
    const char* name;
    std::wstring separator;
};
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class SettingsForAWindow : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(SettingsForAWindow, IsOwnedByItAndModalToIt) {
    PreviewHost host;
    SaverProcess settings;
    ASSERT_TRUE(settings.Start(L" /c" + GetParam().separator + Handle(host.Window())));
    HWND dialog = SettingsDialogOf(settings);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), host.Window());
    EXPECT_FALSE(IsWindowEnabled(host.Window())) << "the host stays enabled under the dialog";
    // Centred over the host, as Windows centres a dialog over its owner
    // (there is room for it all around).
    RECT rect{}, owner{};
    GetWindowRect(dialog, &rect);
    GetWindowRect(host.Window(), &owner);
    EXPECT_NEAR((rect.left + rect.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((rect.top + rect.bottom) / 2, (owner.top + owner.bottom) / 2, 1);

    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !settings.Running(); }, kExitTimeoutMs));
    EXPECT_TRUE(IsWindowEnabled(host.Window())) << "the host was not enabled again";
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsForAWindow,
                         ::testing::Values(OwnerCase{"Colon", L":"}, OwnerCase{"Space", L" "}),
                         [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

// The host's help requests, counted by a window procedure laid over its own.
class HelpCountingHost : public PreviewHost {
public:
    HelpCountingHost() {
        SetWindowLongPtrW(Window(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HelpCountingHost::Proc)));
    }
    int HelpRequests() const { return helpRequests_; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* host = reinterpret_cast<HelpCountingHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_HELP) ++host->helpRequests_;
        return CallWindowProcW(host->previous_, window, message, wParam, lParam);
    }
    WNDPROC previous_ = nullptr;
    int helpRequests_ = 0;
};

// F1 while the dialog's window menu is open is the window system's help
// request (WM_HELP), which the window manager passes on to the owner unless
// the dialog answers it: the Control Panel would open its own help.
TEST(SettingsForAWindowHelp, F1InTheWindowMenuOpensOurHelpAndNeverReachesTheOwner) {
    HelpCountingHost host;
    SaverProcess settings;
    ASSERT_TRUE(settings.Start(L" /c:" + Handle(host.Window())));
    HWND dialog = SettingsDialogOf(settings);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == dialog; }, kStartTimeoutMs));
    // The window menu opens and takes the keys that follow from the queue.
    PostMessageW(dialog, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    PostMessageW(dialog, WM_KEYDOWN, VK_F1, 0);
    PostMessageW(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
    auto helpWindow = [&] {
        for (HWND window : settings.Windows())
            if (window != dialog) return window;
        return HWND{};
    };
    EXPECT_TRUE(PumpUntil([&] { return helpWindow() != nullptr; }, 5000)) << "F1 in the window menu opened no help";
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(host.HelpRequests(), 0) << "the help request reached the owner";

    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !settings.Running(); }, kExitTimeoutMs));
}

}  // namespace
}  // namespace pokona::e2e
