// The Control Panel's preview window against Wine's real routines: the scene
// drawn into a host window's 152 x 112 area, and the end of the preview when
// its parent goes or it is asked to close. The host is a window of this
// test's own process (Wine 8 does not show what a process draws into a child
// of another process's window; the end-to-end tests check that case's
// windows and lifetime).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "saver/random.h"
#include "tests/support/folders.h"
#include "tests/support/pixels.h"
#include "tests/support/preview_host.h"
#include "win32/saver/preview_window.h"
#include "win32/system/local_clock.h"
#include "win32/system/text.h"

namespace pokona {
namespace {

using testing::kPreviewAreaHeight;
using testing::kPreviewAreaWidth;
constexpr std::uint32_t kHostColour = 0x00FFFF;  // the area's own colour, in no scene here

class MemorySettings final : public SettingsStore {
public:
    explicit MemorySettings(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    std::string ReadSetting(const std::string& key, const std::string& defaultText) override {
        auto it = values_.find(key);
        return it == values_.end() ? defaultText : it->second;
    }
    bool Save(const std::vector<SettingWrite>&) override {
        ADD_FAILURE() << "the preview wrote a setting";
        return false;
    }

private:
    std::map<std::string, std::string> values_;
};

// The area's pixels, read from the screen.
using AreaPixels = testing::ScreenPixels;

// A top-level host window with the preview area, as the Control Panel has.
// After lookMs a timer on this thread (so it runs inside the preview's loop)
// reads the area and then does what ends the preview.
class Host {
public:
    enum class Ending { DestroyParent, CloseRequest };

    explicit Host(DPI_AWARENESS_CONTEXT awareness = nullptr) : host_(RGB(0, 255, 255), awareness) {
        UpdateWindow(host_.Window());
        // Until the screen shows the area in its colour.
        for (int i = 0; i < 500 && testing::ReadScreen(host_.AreaOnScreen()).Count([](std::uint32_t p) {
                                       return p == kHostColour;
                                   }) < kPreviewAreaWidth * kPreviewAreaHeight;
             ++i) {
            LetPendingMessagesRun();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HWND Area() const { return host_.Area(); }
    HWND Window() const { return host_.Window(); }

    // Runs the preview until it ends. Once the preview has covered the
    // area (or after 20 seconds), the area is read and the preview is told
    // to end; the result is the area as read then.
    AreaPixels RunPreview(PreviewWindow& preview, Ending ending) {
        ending_ = ending;
        startedAt_ = GetTickCount64();
        SetTimer(Window(), reinterpret_cast<UINT_PTR>(this), 100, Look);
        preview.Run();
        returnedMs_ = GetTickCount64() - endedAt_;
        return seen_;
    }
    // How long the preview ran on after it was told to end.
    ULONGLONG ReturnedAfterMs() const { return returnedMs_; }
    HWND PreviewChild() const { return child_; }
    // The DPI awareness of the preview's child and of the thread while the
    // preview ran.
    DPI_AWARENESS_CONTEXT ChildAwareness() const { return childAwareness_; }
    DPI_AWARENESS_CONTEXT ThreadAwarenessWhileRunning() const { return threadAwareness_; }
    const RECT& PreviewRect() const { return childRect_; }

private:
    static void CALLBACK Look(HWND window, UINT, UINT_PTR id, DWORD) {
        auto* self = reinterpret_cast<Host*>(id);
        self->seen_ = testing::ReadScreen(self->host_.AreaOnScreen());
        // Where the preview draws, at most a shrunk copy of the host's colour
        // is left (the desktop background).
        const bool covered = self->seen_.Count([](std::uint32_t p) { return p == kHostColour; }) <
                             kPreviewAreaWidth * kPreviewAreaHeight / 20;
        const ULONGLONG now = GetTickCount64();
        if (!covered && now - self->startedAt_ < 20000) return;
        // A few more frames, so that the clock is drawn over the first one.
        if (!self->coveredAt_) self->coveredAt_ = now;
        if (now - self->coveredAt_ < 400) return;
        KillTimer(window, id);
        self->child_ = FindWindowExW(self->Area(), nullptr, L"PokonaPreviewWindow", nullptr);
        GetWindowRect(self->child_, &self->childRect_);
        self->childAwareness_ = GetWindowDpiAwarenessContext(self->child_);
        self->threadAwareness_ = GetThreadDpiAwarenessContext();
        MapWindowPoints(nullptr, self->Area(), reinterpret_cast<POINT*>(&self->childRect_), 2);
        if (self->ending_ == Ending::DestroyParent)
            DestroyWindow(self->Window());
        else if (self->child_)
            PostMessageW(self->child_, WM_CLOSE, 0, 0);
        self->endedAt_ = GetTickCount64();
    }

    testing::PreviewHost host_;
    HWND child_ = nullptr;
    RECT childRect_{};
    DPI_AWARENESS_CONTEXT childAwareness_ = nullptr;
    DPI_AWARENESS_CONTEXT threadAwareness_ = nullptr;
    Ending ending_ = Ending::DestroyParent;
    AreaPixels seen_;
    ULONGLONG startedAt_ = 0;
    ULONGLONG coveredAt_ = 0;
    ULONGLONG endedAt_ = 0;
    ULONGLONG returnedMs_ = 0;
};

using testing::Blue;
using testing::Green;
using testing::Red;

struct SceneCase {
    const char* name;
    std::map<std::string, std::string> settings;
    std::function<void(const AreaPixels&)> check;
};
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class PreviewScene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(PreviewScene, IsDrawnInTheAreaUntilTheParentGoes) {
    const SceneCase& c = GetParam();
    Host host;
    MemorySettings settings(c.settings);
    SaverRandom random;
    SystemClock clock;
    PreviewWindow preview(GetModuleHandleW(nullptr), host.Area(), settings, random, clock);
    const AreaPixels area = host.RunPreview(preview, Host::Ending::DestroyParent);

    ASSERT_NE(host.PreviewChild(), nullptr) << "no preview window in the area";
    if (std::string(c.name) != "Desktop") {
        EXPECT_EQ(area.Count([](std::uint32_t p) { return p == kHostColour; }), 0) << "the host's own colour shows";
    }
    c.check(area);
    EXPECT_LT(host.ReturnedAfterMs(), 1000u) << "the preview outlived its parent";
}

const std::string kQuadrants =
    Narrow(testing::WindowsPathOf(std::string(POKONA_TEST_PICTURES) + "/quadrants-640x480.bmp"));

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, PreviewScene,
    ::testing::Values(
        // One grey fish over blue and the clock in white: the saver's defaults.
        SceneCase{"Defaults",
                  {},
                  [](const AreaPixels& a) {
                      EXPECT_GT(a.Count([](std::uint32_t p) { return p == 0x0000FF; }), kPreviewAreaWidth * kPreviewAreaHeight / 2);
                      EXPECT_GT(a.Count([](std::uint32_t p) { return Blue(p) != 255; }), 20) << "no fish";
                      EXPECT_GT(a.Count([](std::uint32_t p) { return p == 0xFFFFFF; }), 10) << "no clock";
                  }},
        SceneCase{"PlainRedWithoutFishOrClock",
                  {{"HAIKEI", "6"}, {"HAIKEIQBCOLOR", "12"}, {"KAZU", "-1"}, {"TOKEIWOHYOUJISURUKA", "1"}},
                  [](const AreaPixels& a) {
                      EXPECT_EQ(a.Count([](std::uint32_t p) { return p == 0xFF0000; }), kPreviewAreaWidth * kPreviewAreaHeight);
                  }},
        SceneCase{"Picture",
                  {{"HAIKEI", "4"}, {"FILEMEI", kQuadrants}, {"KAZU", "-1"}, {"TOKEIWOHYOUJISURUKA", "1"}},
                  [](const AreaPixels& a) {
                      EXPECT_EQ(a.At(20, 20), 0xFF0000u);
                      EXPECT_EQ(a.At(kPreviewAreaWidth - 20, 20), 0x00FF00u);
                      EXPECT_EQ(a.At(20, kPreviewAreaHeight - 20), 0xFFFFFFu);
                      EXPECT_EQ(a.At(kPreviewAreaWidth - 20, kPreviewAreaHeight - 20), 0xFF00FFu);
                  }},
        // A device name is no picture: the plain colour, at once.
        SceneCase{"DeviceNameGivesPlainColour",
                  {{"HAIKEI", "4"}, {"FILEMEI", "C:\\pics\\COM1.jpg"}, {"HAIKEIQBCOLOR", "12"}, {"KAZU", "-1"},
                   {"TOKEIWOHYOUJISURUKA", "1"}},
                  [](const AreaPixels& a) {
                      EXPECT_EQ(a.Count([](std::uint32_t p) { return p == 0xFF0000; }), kPreviewAreaWidth * kPreviewAreaHeight);
                  }},
        // The desktop shrunk into the area: the host window, 300 x 220 of the
        // 1024 x 768 screen, appears in it at about 45 x 32 over the black
        // screen around it.
        SceneCase{"Desktop",
                  {{"HAIKEI", "5"}, {"KAZU", "-1"}, {"TOKEIWOHYOUJISURUKA", "1"}},
                  [](const AreaPixels& a) {
                      const std::uint32_t frame = testing::SystemColour(COLOR_BTNFACE);
                      const long host = a.Count([&](std::uint32_t p) { return p == frame; });
                      EXPECT_GT(host, 300);
                      EXPECT_LT(host, 45 * 32);
                      EXPECT_GT(a.Count([](std::uint32_t p) { return p == 0; }), kPreviewAreaWidth * kPreviewAreaHeight * 3 / 4);
                  }},
        // A colour mode the saver answers with message 3002: no message, and
        // the fish in colour 0.
        SceneCase{"BadColourModeShowsNoMessage",
                  {{"MANBOUSUGATA", "7"}, {"KAZU", "20"}, {"TOKEIWOHYOUJISURUKA", "1"}},
                  [](const AreaPixels& a) {
                      EXPECT_GT(a.Count([](std::uint32_t p) { return Blue(p) != 255; }), 20 * 10) << "no fish";
                      EXPECT_EQ(a.Count([](std::uint32_t p) { return Red(p) != Green(p) && Blue(p) != 255; }), 0)
                          << "a fish is not grey";
                  }}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

TEST(PreviewWindow, CoversTheAreaAndEndsWhenAskedToClose) {
    Host host;
    MemorySettings settings({});
    SaverRandom random;
    SystemClock clock;
    PreviewWindow preview(GetModuleHandleW(nullptr), host.Area(), settings, random, clock);
    host.RunPreview(preview, Host::Ending::CloseRequest);

    HWND child = host.PreviewChild();
    ASSERT_NE(child, nullptr);
    const RECT& rect = host.PreviewRect();
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, kPreviewAreaWidth);
    EXPECT_EQ(rect.bottom, kPreviewAreaHeight);
    EXPECT_LT(host.ReturnedAfterMs(), 1000u) << "the preview did not end on its close request";
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(IsWindow(host.Window())) << "closing the preview took its parent with it";
}

struct AwarenessCase {
    const char* name;
    DPI_AWARENESS_CONTEXT awareness;
};
void PrintTo(const AwarenessCase& c, std::ostream* os) { *os << c.name; }

class PreviewInAHost : public ::testing::TestWithParam<AwarenessCase> {};

// Windows makes no child whose DPI awareness differs from its parent's (under
// its default hosting rules), so the preview takes its parent's awareness for
// its thread, makes its child in it, lays out in it and gives the thread its
// own back when it ends.
TEST_P(PreviewInAHost, TakesTheParentsDpiAwarenessAndCoversTheArea) {
    // The preview's thread is per-monitor aware, as the program declares.
    const DPI_AWARENESS_CONTEXT before = SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    const DPI_AWARENESS_CONTEXT own = GetThreadDpiAwarenessContext();
    Host host(GetParam().awareness);
    ASSERT_TRUE(AreDpiAwarenessContextsEqual(GetWindowDpiAwarenessContext(host.Area()), GetParam().awareness))
        << "the host was not made in the awareness asked for";
    MemorySettings settings({{"HAIKEI", "6"}, {"HAIKEIQBCOLOR", "12"}, {"KAZU", "-1"}, {"TOKEIWOHYOUJISURUKA", "1"}});
    SaverRandom random;
    SystemClock clock;
    AreaPixels area;
    {
        PreviewWindow preview(GetModuleHandleW(nullptr), host.Area(), settings, random, clock);
        area = host.RunPreview(preview, Host::Ending::CloseRequest);
    }
    ASSERT_NE(host.PreviewChild(), nullptr) << "no preview window in the area";
    EXPECT_TRUE(AreDpiAwarenessContextsEqual(host.ChildAwareness(), GetParam().awareness));
    EXPECT_TRUE(AreDpiAwarenessContextsEqual(host.ThreadAwarenessWhileRunning(), GetParam().awareness));
    const RECT& rect = host.PreviewRect();
    EXPECT_EQ(rect.right - rect.left, kPreviewAreaWidth);
    EXPECT_EQ(rect.bottom - rect.top, kPreviewAreaHeight);
    EXPECT_EQ(area.Count([](std::uint32_t p) { return p == 0xFF0000; }), kPreviewAreaWidth * kPreviewAreaHeight)
        << "the preview did not run over the whole area";
    EXPECT_TRUE(AreDpiAwarenessContextsEqual(GetThreadDpiAwarenessContext(), own))
        << "the thread kept the parent's awareness after the preview";
    SetThreadDpiAwarenessContext(before);
}

INSTANTIATE_TEST_SUITE_P(
    Awareness, PreviewInAHost,
    ::testing::Values(AwarenessCase{"Unaware", DPI_AWARENESS_CONTEXT_UNAWARE},
                      AwarenessCase{"SystemAware", DPI_AWARENESS_CONTEXT_SYSTEM_AWARE}),
    [](const ::testing::TestParamInfo<AwarenessCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pokona
