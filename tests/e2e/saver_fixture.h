// What the end-to-end tests share: the texts the program shows, and starting
// the saver until its window is on the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver.h"

namespace pokona::e2e {

inline constexpr wchar_t kTitle[] = L"ポコナSS";
inline constexpr wchar_t kPasswordMessage[] = L"ポコナスクリーンセーバーはパスワード機能に対応していません。";
inline const std::wstring kBugMessage =
    L"ごめんなさい。ポコナスクリーンセーバーの内部で不具合が発生してしまいました。"
    L"作者にメールを送ってくださるとありがたいです。バグ番号:";

inline const std::wstring kSaveFailedMessage =
    L"ごめんなさい。設定を保存できませんでした。"
    L"設定ファイルが読み取り専用になっているか、そのフォルダーに書き込めないようです。"
    L"設定ファイルは変わっていません。選んだ設定はこの画面に残っていますので、"
    L"確かめてから、もう一度OKを押してください。";

// Long enough for a start under Wine on a busy machine; the tests poll and
// go on as soon as what they wait for is there.
inline constexpr DWORD kStartTimeoutMs = 20000;
inline constexpr DWORD kExitTimeoutMs = 10000;

using Settings = std::vector<std::pair<std::wstring, std::wstring>>;

// Nothing over the background: no fish and no clock.
inline Settings BareBackground(Settings more = {}) {
    Settings settings{{L"KAZU", L"-1"}, {L"TOKEIWOHYOUJISURUKA", L"1"}};
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

// Starts "/s" and waits until the saver window is visible and in front, so
// that keys reach it. Returns the window, or nullptr after a test failure.
inline HWND StartSaver(SaverProcess& saver, const Settings& settings, const std::wstring& tail = L" /s") {
    for (const auto& [key, value] : settings) saver.Set(key, value);
    EXPECT_TRUE(saver.Start(tail));
    HWND window = saver.WaitForWindow(kSaverClass, kStartTimeoutMs);
    EXPECT_NE(window, nullptr) << "no saver window appeared";
    if (!window) return nullptr;
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kStartTimeoutMs))
        << "the saver window never became the foreground window";
    return window;
}

// The window lies exactly over the primary screen and is the one seen at its
// far corner.
inline ::testing::AssertionResult CoversTheScreen(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    if (rect.left != 0 || rect.top != 0 || rect.right != ScreenWidth() || rect.bottom != ScreenHeight())
        return ::testing::AssertionFailure() << "the window lies at (" << rect.left << ", " << rect.top << ") to ("
                                             << rect.right << ", " << rect.bottom << "), the screen is "
                                             << ScreenWidth() << " x " << ScreenHeight();
    if (WindowFromPoint(POINT{ScreenWidth() - 1, ScreenHeight() - 1}) != window)
        return ::testing::AssertionFailure() << "another window is at the screen's far corner";
    return ::testing::AssertionSuccess();
}

// Ends a saver that a test leaves running, as a user would: a key.
inline void EndWithKey(SaverProcess& saver) {
    PressKey(VK_SPACE);
    EXPECT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "the saver did not end on a key";
}

}  // namespace pokona::e2e
