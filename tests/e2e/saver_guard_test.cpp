// Nothing traps or stalls the saver: its messages stand above it and come
// once, input during set-up is kept, and a picture whose header lies costs
// neither time nor memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/large_bitmap.h"
#include "tests/win32/lying_picture.h"

namespace pokona::e2e {
namespace {

constexpr DWORD kNoSecondBoxMs = 2500;

HWND WaitForBox(const SaverProcess& saver) { return saver.WaitForWindow(kDialogClass, kStartTimeoutMs); }

// Position in the z-order of the top-level windows, 0 for the topmost.
int ZOrderOf(HWND window) {
    int index = 0;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT), ++index)
        if (w == window) return index;
    return -1;
}

// The date shown with a weekday style that has no meaning: 3003 from the
// first frame's clock.
Settings WeekdayMessageSettings() {
    return {{L"KAZU", L"-1"}, {L"TOKEIWOHYOUJISURUKA", L"0"}, {L"HIDUKEHYOUJI", L"0"}, {L"YOUBIHYOUJI", L"2"}};
}

TEST(SaverMessages, WeekdayMessageStandsAboveTheSaverWithTheKeyboardAndComesOnce) {
    SaverProcess saver;
    for (const auto& [key, value] : WeekdayMessageSettings()) saver.Set(key, value);
    ASSERT_TRUE(saver.Start(L" /s"));
    HWND box = WaitForBox(saver);
    ASSERT_NE(box, nullptr) << "no message came";
    HWND window = saver.WaitForWindow(kSaverClass, kStartTimeoutMs);
    ASSERT_NE(window, nullptr);

    const MessageBoxContents contents = ReadMessageBox(box);
    EXPECT_EQ(contents.title, kTitle);
    EXPECT_EQ(contents.text, kBugMessage + L"3003/20011018 [2]");
    // Above the full-screen topmost saver, owned by it, in front with the
    // keyboard; the saver is not disabled, so its handlers still run.
    EXPECT_EQ(GetWindow(box, GW_OWNER), window);
    EXPECT_LT(ZOrderOf(box), ZOrderOf(window)) << "the box lies under the saver";
    EXPECT_TRUE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box; }, kStartTimeoutMs));

    // Enter closes it; the frames go on without it, and it never comes back.
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kExitTimeoutMs)) << "Enter did not close the box";
    Sleep(kNoSecondBoxMs);
    EXPECT_TRUE(saver.Running()) << "closing the box ended the saver";
    EXPECT_EQ(saver.Windows(), std::vector<HWND>{window}) << "a second box came";
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kStartTimeoutMs));
    EndWithKey(saver);
}

TEST(SaverMessages, AMouseMoveOverTheSaverEndsItWhileTheWeekdayMessageIsOpen) {
    SaverProcess saver;
    for (const auto& [key, value] : WeekdayMessageSettings()) saver.Set(key, value);
    ASSERT_TRUE(saver.Start(L" /s"));
    HWND box = WaitForBox(saver);
    ASSERT_NE(box, nullptr) << "no message came";
    // Well away from the box in the middle: the first move only records
    // where the pointer is, a later one ends the saver.
    for (int step = 0; step < 4 && saver.Running(); ++step) {
        MoveMouseTo(10 + 30 * step, 10 + 20 * step);
        Sleep(300);
    }
    EXPECT_TRUE(saver.WaitForExit(kExitTimeoutMs)) << "the saver did not hear the mouse while the box was open";
    EXPECT_EQ(saver.ExitCode(), 0u);
}

TEST(SaverMessages, ColourMessageOfAThousandFishComesOnceBeforeTheSaver) {
    SaverProcess saver;
    saver.Set(L"KAZU", L"999");
    saver.Set(L"MANBOUSUGATA", L"2");
    saver.Set(L"SWIMSPEED", L"500");  // fish come back in often
    ASSERT_TRUE(saver.Start(L" /s"));
    HWND box = WaitForBox(saver);
    ASSERT_NE(box, nullptr) << "no message came";
    EXPECT_EQ(ReadMessageBox(box).text, kBugMessage + L"3002/20011011 [2]");
    EXPECT_EQ(saver.Windows(), std::vector<HWND>{box}) << "the set-up message comes before the saver window";

    HWND ok = FindWindowExW(box, nullptr, L"Button", L"OK");
    ASSERT_NE(ok, nullptr);
    ClickWindow(ok);
    HWND window = saver.WaitForWindow(kSaverClass, kStartTimeoutMs);
    ASSERT_NE(window, nullptr) << "the saver never showed after OK";
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, kStartTimeoutMs));
    Sleep(kNoSecondBoxMs);
    EXPECT_EQ(saver.Windows(), std::vector<HWND>{window}) << "a second box came";
    EndWithKey(saver);
}

// Input while the scene is set up. The background picture is a bitmap of
// 8192 x 8192 pixels (the most a picture may have), whose decoding keeps
// set-up busy for a few seconds; the saver holds the file open while it
// decodes it, which the test sees as a sharing violation when it asks for
// the file alone, once the saver's memory shows that decoding has begun. A press then ends the saver as soon as its window exists;
// the release of a key or button that was already down when the saver
// started (the Enter that started it, the second click of a double click)
// does not.
struct SetUpInput {
    const char* name;
    std::function<void()> beforeStart;  // none: nothing
    std::function<void()> duringSetUp;  // none: no input
    bool ends;
};
void PrintTo(const SetUpInput& c, std::ostream* os) { *os << c.name; }

// The decoded picture alone is 256 MB; without it the saver holds far less.
constexpr std::size_t kDecodingWorkingSet = std::size_t{128} << 20;

// True while another process has the file open. Asking for the file alone
// makes any other open of it fail meanwhile.
bool OpenElsewhere(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

class InputDuringSetUp : public ::testing::TestWithParam<SetUpInput> {};

TEST_P(InputDuringSetUp, APressEndsTheSaverAsSoonAsItsWindowExistsAndNothingElseDoes) {
    const SetUpInput& c = GetParam();
    SaverProcess saver;
    const std::wstring picture = saver.AppData() + L"\\large.bmp";
    ASSERT_TRUE(testing::WriteLargeBitmap(picture, 8192, 8192));
    for (const auto& [key, value] : BareBackground({{L"HAIKEI", L"4"}, {L"FILEMEI", picture}}))
        saver.Set(key, value);
    if (c.beforeStart) c.beforeStart();
    ASSERT_TRUE(saver.Start(L" /s"));
    // Decoding has begun once the saver holds more memory than it does
    // without the picture. Only then is the file asked for alone: earlier,
    // that request could make the saver's own open fail.
    ASSERT_TRUE(WaitUntil([&] { return saver.PeakWorkingSet() > kDecodingWorkingSet; }, kStartTimeoutMs))
        << "set-up never began decoding the picture";
    ASSERT_TRUE(OpenElsewhere(picture)) << "set-up was not holding the picture";
    if (c.duringSetUp) c.duringSetUp();
    EXPECT_TRUE(OpenElsewhere(picture)) << "set-up was over before the input was sent";
    EXPECT_TRUE(saver.Windows().empty()) << "the saver window came before set-up ended";

    if (c.ends) {
        EXPECT_TRUE(saver.WaitForExit(kStartTimeoutMs)) << "the press during set-up was lost";
        EXPECT_EQ(saver.ExitCode(), 0u);
    } else {
        HWND window = saver.WaitForWindow(kSaverClass, kStartTimeoutMs);
        ASSERT_NE(window, nullptr) << "the saver never came up";
        Sleep(1000);
        EXPECT_TRUE(saver.Running()) << "the saver ended without a press";
        EndWithKey(saver);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SaverSetUp, InputDuringSetUp,
    ::testing::Values(
        SetUpInput{"KeyPressAndRelease", nullptr, [] { PressKey(VK_SPACE); }, true},
        SetUpInput{"ClickDownAndUp", nullptr, [] { PressMouseButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }, true},
        SetUpInput{"KeyDownAlone", nullptr, [] { SendKey(VK_SPACE, true); }, true},
        SetUpInput{"ReleaseOfAKeyHeldBeforeTheStart", [] { SendKey(VK_RETURN, true); },
                   [] { SendKey(VK_RETURN, false); }, false},
        SetUpInput{"ReleaseOfAButtonHeldBeforeTheStart", [] { SendMouseButton(MOUSEEVENTF_LEFTDOWN); },
                   [] { SendMouseButton(MOUSEEVENTF_LEFTUP); }, false},
        SetUpInput{"HeldKeyLetGoAndPressedAgain", [] { SendKey(VK_RETURN, true); },
                   [] {
                       SendKey(VK_RETURN, false);
                       PressKey(VK_RETURN);
                   },
                   true},
        SetUpInput{"NoInputLeavesTheSaverRunning", nullptr, nullptr, false}),
    [](const ::testing::TestParamInfo<SetUpInput>& info) { return std::string(info.param.name); });

// The 3002 box of a thousand fish, closed with Enter: the key goes down on
// the box and comes up after it has gone, while set-up goes on; neither half
// of that press is the saver's.
TEST(SaverMessages, EnterThatClosesTheSetUpMessageLeavesTheSaverRunning) {
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        SaverProcess saver;
        saver.Set(L"KAZU", L"999");
        saver.Set(L"MANBOUSUGATA", L"2");
        ASSERT_TRUE(saver.Start(L" /s"));
        HWND box = WaitForBox(saver);
        ASSERT_NE(box, nullptr) << "no message came";
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box; }, kStartTimeoutMs));
        SendKey(VK_RETURN, true);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kExitTimeoutMs)) << "Enter did not close the box";
        SendKey(VK_RETURN, false);
        HWND window = saver.WaitForWindow(kSaverClass, kStartTimeoutMs);
        ASSERT_NE(window, nullptr) << "the saver never came up";
        Sleep(1000);
        ASSERT_TRUE(saver.Running()) << "the Enter that closed the box ended the saver";
        EndWithKey(saver);
    }
}

// Milliseconds from the start until the whole screen shows colour.
DWORD MsUntilScreenIs(SaverProcess& saver, const Settings& settings, std::uint32_t colour) {
    for (const auto& [key, value] : settings) saver.Set(key, value);
    const DWORD start = GetTickCount();
    EXPECT_TRUE(saver.Start(L" /s"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return FindMismatches(CaptureScreen(), [&](int, int, std::uint32_t p) { return p == colour; }).count == 0;
        },
        kStartTimeoutMs))
        << "the screen never became " << Hex(colour);
    return GetTickCount() - start;
}

TEST(SaverPicture, AJpegWhoseHeaderClaims30000SquaredGivesThePlainColourAsFastAsAPlainStart) {
    SaverProcess plain;
    const DWORD plainMs = MsUntilScreenIs(plain, BareBackground({{L"HAIKEI", L"6"}, {L"HAIKEIQBCOLOR", L"12"}}), 0xFF0000);
    EndWithKey(plain);

    SaverProcess saver;
    const std::wstring lying = saver.AppData() + L"\\lying.jpg";
    ASSERT_TRUE(testing::CopyJpegClaimingSize(
        testing::WindowsPathOf(std::string(POKONA_TEST_PICTURES) + "/quadrants-400x300.jpg"), lying, 30000, 30000));
    const DWORD lyingMs = MsUntilScreenIs(
        saver, BareBackground({{L"HAIKEI", L"4"}, {L"FILEMEI", lying}, {L"HAIKEIQBCOLOR", L"12"}}), 0xFF0000);
    EXPECT_LE(lyingMs, plainMs + 2000) << "plain colour start " << plainMs << " ms";
    const std::size_t peak = saver.PeakWorkingSet();
    EXPECT_GT(peak, 0u) << "the peak memory could not be read";
    EXPECT_LT(peak, 400u * 1024 * 1024) << "peak " << peak / (1024 * 1024) << " MiB";
    EXPECT_EQ(saver.Windows().size(), 1u) << "no message beside the saver";
    EndWithKey(saver);
}

}  // namespace
}  // namespace pokona::e2e
