// The saver's real Win32 pass (frame, clock printed by GDI, present) under
// Wine: a saver that draws only what changed against one that redraws all,
// from the same seed and the same clock, compared after every pass; and what
// the screen shows against the window's image, so every changed pixel is
// presented; and the rest while nobody can see the saver, fed the power
// messages that Windows sends.
#include <gtest/gtest.h>
#include <windows.h>
#include <wtsapi32.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "saver/random.h"
#include "tests/support/pixels.h"
#include "tests/unit/fakes.h"
#include "win32/saver/saver_window.h"

namespace pokona {
namespace {

using testing::At;

struct Saver {
    testing::MapSettings settings;
    SaverRandom random;
    testing::FixedClock clock{At(2001, 10, 18, 4, 23, 59, 55)};
    testing::RecordedMessages messages;
    SaverWindow window;

    explicit Saver(std::map<std::string, std::string> values)
        : window(GetModuleHandleW(nullptr), settings, random, clock, messages) {
        settings.values = std::move(values);
        window.Prepare();
    }
};

TEST(SaverWindowPass, DrawsAndPresentsExactlyWhatAFullRedrawShows) {
    // Many large colourful fish, so some swim under the clock, whose seconds
    // tick over a minute and an hour.
    const std::map<std::string, std::string> scene{
        {"KAZU", "80"}, {"OOKISA", "90"}, {"MANBOUSUGATA", "1"}, {"SWIMSPEED", "400"}, {"SOUND", "0"}};
    Saver full(scene);
    Saver damaged(scene);  // shown last, so it lies over the other
    damaged.window.LetEventsRun();
    full.window.LetEventsRun();

    const ImageView image = damaged.window.WindowImage();
    const ImageView reference = full.window.WindowImage();
    ASSERT_EQ(image.width, reference.width);
    ASSERT_EQ(image.height, reference.height);
    LocalTime now = At(2001, 10, 18, 4, 23, 59, 55);
    for (int pass = 0; pass < 60; ++pass) {
        if (pass % 4 == 3) {
            now.second = (now.second + 1) % 60;
            if (now.second == 0) now = At(2001, 10, 19, 5, 0, 0, 0);
        }
        damaged.clock.Set(now);
        full.clock.Set(now);
        if (pass == 30) {
            // A repaint request: the next pass draws everything.
            InvalidateRect(WindowFromPoint(POINT{image.width / 2, image.height / 2}), nullptr, FALSE);
            damaged.window.LetEventsRun();
        }
        full.window.RedrawAll();
        full.window.Pass();
        damaged.window.Pass();
        GdiFlush();
        for (int y = 0; y < image.height; ++y)
            ASSERT_EQ(std::memcmp(image.Row(y), reference.Row(y), sizeof(std::uint32_t) * image.width), 0)
                << "pass " << pass << ", row " << y;

        // The screen shows the window's image: every change was presented.
        // Wine hands a window's drawing to the X server when the program
        // next waits for messages, at most every 50 ms or so.
        Sleep(60);
        MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
        damaged.window.LetEventsRun();
        const std::vector<std::uint32_t> shown = testing::ReadScreen(RECT{0, 0, image.width, image.height}).pixels;
        int wrong = 0;
        Rect where;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (shown[static_cast<std::size_t>(y) * image.width + x] != (image.At(x, y) & 0xFFFFFF)) {
                    ++wrong;
                    where = Bounds(where, {x, y, x + 1, y + 1});
                }
        ASSERT_EQ(wrong, 0) << "pass " << pass << ": " << wrong << " pixels not presented, within " << where.left << ","
                            << where.top << " to " << where.right << "," << where.bottom;
    }
    EXPECT_TRUE(damaged.messages.shown.empty());
    ShowCursor(TRUE);
    ShowCursor(TRUE);
}

// The pixels of the window's image, to tell whether a pass drew.
std::vector<std::uint32_t> ImagePixels(const ImageView& image) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height; ++y) pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.width);
    return pixels;
}

// WM_POWERBROADCAST as Windows sends it for a display's state (the
// console's, or the session's): 0 off, 1 on, 2 dimmed.
void SendDisplayState(HWND window, DWORD state, const GUID& display = GUID_CONSOLE_DISPLAY_STATE) {
    struct {
        POWERBROADCAST_SETTING setting;
        DWORD rest;  // room for the DWORD of data beyond the first byte
    } message{};
    message.setting.PowerSetting = display;
    message.setting.DataLength = sizeof state;
    std::memcpy(message.setting.Data, &state, sizeof state);
    SendMessageW(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(&message));
}

// WM_WTSSESSION_CHANGE as Windows sends it for the saver's own session.
void SendSessionChange(HWND window, WPARAM change) {
    SendMessageW(window, WM_WTSSESSION_CHANGE, change, static_cast<LPARAM>(WTSGetActiveConsoleSessionId()));
}

TEST(SaverWindowRest, NoPassWhileNobodyCanSeeItAndEverythingOnTheFirstPassAfter) {
    // Fast fish, so every pass that draws changes the image.
    Saver saver({{"KAZU", "5"}, {"OOKISA", "40"}, {"SWIMSPEED", "400"}, {"SOUND", "0"}});
    saver.window.LetEventsRun();
    HWND window = saver.window.Window();
    ASSERT_NE(window, nullptr);
    const ImageView image = saver.window.WindowImage();
    const Rect whole{0, 0, image.width, image.height};
    ASSERT_TRUE(saver.window.PassUnlessResting());

    struct Rest {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
    };
    for (const Rest& rest : std::initializer_list<Rest>{
             {"display off", [&] { SendDisplayState(window, 0); }, [&] { SendDisplayState(window, 1); }},
             {"display off, back dimmed", [&] { SendDisplayState(window, 0); }, [&] { SendDisplayState(window, 2); }},
             {"system asleep", [&] { SendMessageW(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0); },
              [&] { SendMessageW(window, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0); }},
             {"system asleep, woken by itself", [&] { SendMessageW(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0); },
              [&] { SendMessageW(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0); }},
             {"session's display off", [&] { SendDisplayState(window, 0, GUID_SESSION_DISPLAY_STATUS); },
              [&] { SendDisplayState(window, 1, GUID_SESSION_DISPLAY_STATUS); }},
             {"session locked", [&] { SendSessionChange(window, WTS_SESSION_LOCK); },
              [&] { SendSessionChange(window, WTS_SESSION_UNLOCK); }},
             {"switched to another user", [&] { SendSessionChange(window, WTS_CONSOLE_DISCONNECT); },
              [&] { SendSessionChange(window, WTS_CONSOLE_CONNECT); }},
             {"remote viewer gone", [&] { SendSessionChange(window, WTS_REMOTE_DISCONNECT); },
              [&] { SendSessionChange(window, WTS_REMOTE_CONNECT); }},
             {"locked, then the display off, then unlocked",
              [&] {
                  SendSessionChange(window, WTS_SESSION_LOCK);
                  SendDisplayState(window, 0);
                  SendSessionChange(window, WTS_SESSION_UNLOCK);
                  EXPECT_FALSE(saver.window.PassUnlessResting()) << "the display is still off";
              },
              [&] { SendDisplayState(window, 1); }}}) {
        SCOPED_TRACE(rest.name);
        ASSERT_TRUE(saver.window.PassUnlessResting());
        EXPECT_NE(saver.window.ChangedRects(), std::vector<Rect>{whole}) << "an ordinary pass drew everything";
        rest.begin();
        const std::vector<std::uint32_t> before = ImagePixels(image);
        for (int pass = 0; pass < 5; ++pass) EXPECT_FALSE(saver.window.PassUnlessResting());
        EXPECT_EQ(ImagePixels(image), before) << "a pass was drawn while resting";
        rest.end();
        ASSERT_TRUE(saver.window.PassUnlessResting());
        EXPECT_EQ(saver.window.ChangedRects(), std::vector<Rect>{whole}) << "the first pass after the rest";
    }
    ShowCursor(TRUE);
}

TEST(SaverWindowSystemCommands, StartingASaverIsRefusedWhileItRuns) {
    Saver saver(std::map<std::string, std::string>{{"SOUND", "0"}});
    saver.window.LetEventsRun();
    HWND window = saver.window.Window();
    ASSERT_NE(window, nullptr);
    for (const WPARAM command : {WPARAM{SC_SCREENSAVE}, WPARAM{SC_SCREENSAVE | 2}}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(SendMessageW(window, WM_SYSCOMMAND, command, 0), FALSE);
        EXPECT_TRUE(IsWindow(window));
    }
    ShowCursor(TRUE);
}

// A key held since before the saver started (the Enter that started it,
// say) auto-repeats: key messages whose bit 30 says the key was down
// already. None of them ends the saver, however long the key is held; a new
// press of it, or of another key, does. Under Wine a key held by SendInput
// reads as let go once the window takes the focus (Wine follows the X
// server's keymap then), so the messages are sent to the window here, in a
// process of their own, since the saver ends its process.
TEST(SaverWindowKeysDeathTest, AutoRepeatsOfAKeyHeldSinceBeforeTheStartNeverEndIt) {
    constexpr LPARAM kRepeat = LPARAM{1} << 30;
    constexpr LPARAM kReleased = LPARAM{3} << 30;
    constexpr UINT kStillRunning = 3;
    struct Case {
        const char* name;
        std::vector<std::tuple<UINT, WPARAM, LPARAM>> after;  // after the repeats
        UINT exitCode;
    };
    const Case cases[] = {
        {"repeats alone", {}, kStillRunning},
        {"the held key let go and pressed again", {{WM_KEYUP, VK_RETURN, kReleased | 1}, {WM_KEYDOWN, VK_RETURN, 1}}, 0},
        {"another key pressed while it is held", {{WM_KEYDOWN, VK_SPACE, 1}}, 0},
        {"Alt pressed while it is held", {{WM_SYSKEYDOWN, VK_MENU, (LPARAM{1} << 29) | 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                Saver saver(std::map<std::string, std::string>{{"SOUND", "0"}});
                saver.window.LetEventsRun();
                HWND window = saver.window.Window();
                for (int repeat = 0; repeat < 30; ++repeat) {
                    SendMessageW(window, WM_KEYDOWN, VK_RETURN, kRepeat | 1);
                    SendMessageW(window, WM_SYSKEYDOWN, VK_F10, kRepeat | 1);
                }
                for (const auto& [message, key, flags] : c.after) SendMessageW(window, message, key, flags);
                saver.window.LetEventsRun();
                ExitProcess(IsWindow(window) ? kStillRunning : 1);
            },
            ::testing::ExitedWithCode(static_cast<int>(c.exitCode)), "");
    }
}

}  // namespace
}  // namespace pokona
