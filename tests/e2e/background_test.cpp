// The saver's background on the real screen, with no fish and no clock over
// it: plain colours, a picture stretched over the screen, and the screen as
// it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/exif_jpeg.h"

namespace pokona::e2e {
namespace {

struct PlainCase {
    const char* name;
    Settings settings;
    std::uint32_t colour;
};
void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

class PlainBackground : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainBackground, FillsTheWholeScreen) {
    const PlainCase& c = GetParam();
    SaverProcess saver;
    HWND window = StartSaver(saver, BareBackground(c.settings));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ScreenBecomes([&](int, int, std::uint32_t pixel) { return pixel == c.colour; }))
        << "expected " << Hex(c.colour) << " everywhere";
    EXPECT_EQ(saver.Windows(), std::vector<HWND>{window}) << "no message beside the saver";
    EndWithKey(saver);
}

INSTANTIATE_TEST_SUITE_P(
    Background, PlainBackground,
    ::testing::Values(PlainCase{"ModeZeroBlue", {{L"HAIKEI", L"0"}, {L"HAIKEIQBCOLOR", L"12"}}, 0x0000FF},
                      PlainCase{"ModeOneBlack", {{L"HAIKEI", L"1"}}, 0x000000},
                      PlainCase{"ModeTwoGreen", {{L"HAIKEI", L"2"}}, 0x008000},
                      PlainCase{"ModeThreeGrey", {{L"HAIKEI", L"3"}}, 0x808080},
                      PlainCase{"ModeSixColourTwelveRed", {{L"HAIKEI", L"6"}, {L"HAIKEIQBCOLOR", L"12"}}, 0xFF0000},
                      PlainCase{"ModeSixColourSevenSilver", {{L"HAIKEI", L"6"}, {L"HAIKEIQBCOLOR", L"7"}}, 0xC0C0C0},
                      PlainCase{"DefaultModeAndColourBlue", {}, 0x0000FF},
                      PlainCase{"ModeSevenBlack", {{L"HAIKEI", L"7"}, {L"HAIKEIQBCOLOR", L"12"}}, 0x000000},
                      // A picture that cannot be loaded: the plain colour, without a message.
                      PlainCase{"MissingDefaultPictureGivesPlainColour", {{L"HAIKEI", L"4"}, {L"HAIKEIQBCOLOR", L"12"}},
                                0xFF0000},
                      // A device name is no picture: nothing is read from it, so the
                      // saver never waits for a device that sends nothing.
                      PlainCase{"DeviceNameGivesPlainColour",
                                {{L"HAIKEI", L"4"}, {L"FILEMEI", L"AUX"}, {L"HAIKEIQBCOLOR", L"12"}},
                                0xFF0000},
                      PlainCase{"DeviceNameWithFolderAndExtensionGivesPlainColour",
                                {{L"HAIKEI", L"4"}, {L"FILEMEI", L"C:\\pics\\COM1.jpg"}, {L"HAIKEIQBCOLOR", L"12"}},
                                0xFF0000},
                      PlainCase{"MissingPictureGivesPlainColour",
                                {{L"HAIKEI", L"4"}, {L"FILEMEI", L"C:\\存在しない\\海.jpg"}},
                                0x0000FF}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

// An earlier installation's settings that Windows redirected into the
// user's VirtualStore copy of the Windows directory's CONTROL.INI are the
// ones the saver uses while the user has no settings file of the program's.
TEST(Background, SettingsOnlyInTheVirtualStoreCopyAreUsed) {
    SaverProcess saver;
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    std::wstring folder = saver.LocalAppData();
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\VirtualStore";
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += std::wstring(windows).substr(2);  // the Windows folder without its drive
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const auto& [key, value] : BareBackground({{L"HAIKEI", L"6"}, {L"HAIKEIQBCOLOR", L"10"}}))
        ASSERT_TRUE(WritePrivateProfileStringW(L"Screen Saver.POKONASS", key.c_str(), value.c_str(),
                                               (folder + L"\\CONTROL.INI").c_str()));
    HWND window = StartSaver(saver, {});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ScreenBecomes([](int, int, std::uint32_t pixel) { return pixel == 0x00FF00; }))
        << "the VirtualStore copy's colour 10 (lime) is not shown";
    EndWithKey(saver);
}

// Mode 4. The test pictures have four quadrants: red, lime / white, magenta.
struct PictureCase {
    const char* name;
    const char* file;
    int width;
    int height;
    int tolerance;  // per channel; JPEG is lossy
    int guard;      // source pixels this close to the line between quadrants are not judged
    bool copyUnderJapaneseName;
    // A photo stored on its side with Exif orientation 6: shown turned a
    // quarter clockwise, height x width.
    bool turnedByExif = false;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// A copy of the JPEG at from with the Exif segment right after its start
// of image, where a camera writes it.
bool WriteWithExif(const std::wstring& from, const std::wstring& to, const std::vector<std::uint8_t>& segment) {
    std::ifstream in(std::filesystem::path(from), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 4) return false;
    const std::vector<std::uint8_t> photo = testing::WithSegmentAfterStartOfImage(bytes, segment);
    std::ofstream out(std::filesystem::path(to), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(photo.data()), static_cast<std::streamsize>(photo.size()));
    return static_cast<bool>(out);
}

class PictureBackground : public ::testing::TestWithParam<PictureCase> {};

// The source pixels that a screen pixel can show when a source of s pixels
// is stretched over d: those that its extent [p, p + 1) * s / d touches.
std::pair<int, int> SourceSpan(int p, int s, int d) {
    const long long first = static_cast<long long>(p) * s / d;
    const long long last = (static_cast<long long>(p + 1) * s + d - 1) / d - 1;
    return {static_cast<int>(first), static_cast<int>(std::max(first, last))};
}

TEST_P(PictureBackground, IsStretchedFromTheTopLeftWithABlackMarginRightAndBelow) {
    const PictureCase& c = GetParam();
    SaverProcess saver;
    std::wstring path = testing::WindowsPathOf(std::string(POKONA_TEST_PICTURES) + "/" + c.file);
    if (c.copyUnderJapaneseName) {
        if (!testing::CanHoldJapaneseNames(saver.AppData()))
            GTEST_SKIP() << "this Wine cannot make files with Japanese names (no Japanese or UTF-8 locale on the Unix side)";
        const std::wstring copy = saver.AppData() + L"\\花見.bmp";
        ASSERT_TRUE(CopyFileW(path.c_str(), copy.c_str(), FALSE));
        path = copy;
    }
    if (c.turnedByExif) {
        const std::wstring photo = saver.AppData() + L"\\photo.jpg";
        ASSERT_TRUE(WriteWithExif(path, photo, testing::OrientationSegment(6)));
        path = photo;
    }
    HWND window = StartSaver(saver, BareBackground({{L"HAIKEI", L"4"}, {L"FILEMEI", path}}));
    ASSERT_NE(window, nullptr);

    // The stretched source is the picture and two black pixels right of and
    // below it: (width + 2) x (height + 2) over the whole screen. A screen
    // pixel is judged where every source pixel it can show agrees.
    const int screenW = ScreenWidth(), screenH = ScreenHeight();
    const int shownW = c.turnedByExif ? c.height : c.width, shownH = c.turnedByExif ? c.width : c.height;
    const int sourceW = shownW + 2, sourceH = shownH + 2;
    enum class Kind { Margin, Unjudged, Picture };
    auto expectation = [&](int x, int y, std::uint32_t& colour) {
        const auto [x0, x1] = SourceSpan(x, sourceW, screenW);
        const auto [y0, y1] = SourceSpan(y, sourceH, screenH);
        if (x0 >= shownW || y0 >= shownH) return colour = kBlack, Kind::Margin;
        if (x1 >= shownW || y1 >= shownH) return Kind::Unjudged;  // on the picture's edge
        auto clear = [&](int a, int b, int size) {  // away from the line between two quadrants
            const int mid = size / 2;
            return b < mid - c.guard || a >= mid + c.guard;
        };
        if (!clear(x0, x1, shownW) || !clear(y0, y1, shownH)) return Kind::Unjudged;
        bool right = x0 >= shownW / 2, lower = y0 >= shownH / 2;
        // Turned clockwise: the stored picture's lower left is shown at the
        // top left, its top left at the top right.
        if (c.turnedByExif) std::tie(right, lower) = std::pair{lower, !right};
        colour = lower ? (right ? 0xFF00FF : kWhite) : (right ? 0x00FF00 : 0xFF0000);
        return Kind::Picture;
    };
    long margin = 0, picture = 0;
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < screenW; ++x) {
            std::uint32_t colour = 0;
            const Kind kind = expectation(x, y, colour);
            margin += kind == Kind::Margin;
            picture += kind == Kind::Picture;
        }
    ASSERT_GE(margin, 2L * (screenW + screenH)) << "at least two pixels at the right and at the bottom";
    ASSERT_GT(picture, static_cast<long>(screenW) * screenH / 2);

    EXPECT_TRUE(ScreenBecomes([&](int x, int y, std::uint32_t pixel) {
        std::uint32_t colour = 0;
        const Kind kind = expectation(x, y, colour);
        if (kind == Kind::Unjudged) return true;
        if (kind == Kind::Margin) return pixel == kBlack;  // exactly black, whatever the format
        return std::abs(Red(pixel) - Red(colour)) <= c.tolerance &&
               std::abs(Green(pixel) - Green(colour)) <= c.tolerance &&
               std::abs(Blue(pixel) - Blue(colour)) <= c.tolerance;
    }));
    EXPECT_EQ(saver.Windows(), std::vector<HWND>{window});
    EndWithKey(saver);
}

INSTANTIATE_TEST_SUITE_P(
    Background, PictureBackground,
    ::testing::Values(PictureCase{"Bitmap", "quadrants-640x480.bmp", 640, 480, 0, 1, false},
                      PictureCase{"BitmapUnderJapaneseName", "quadrants-640x480.bmp", 640, 480, 0, 1, true},
                      PictureCase{"Jpeg", "quadrants-400x300.jpg", 400, 300, 40, 16, false},
                      PictureCase{"PhotoTurnedByItsExifData", "quadrants-400x300.jpg", 400, 300, 40, 16, false, true},
                      PictureCase{"AnimatedGifFirstFrame", "quadrants-200x150-animated.gif", 200, 150, 0, 1, false},
                      PictureCase{"Icon", "quadrants-64x64.ico", 64, 64, 0, 1, false}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(Background, ModeFiveKeepsTheScreenAsItWasWithTheTopRowAndLeftColumnBlack) {
    PatternWindow pattern;
    ASSERT_TRUE(pattern.WaitUntilShown(kStartTimeoutMs)) << "the pattern never reached the screen";

    SaverProcess saver;
    HWND window = StartSaver(saver, BareBackground({{L"HAIKEI", L"5"}}));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ScreenBecomes([](int x, int y, std::uint32_t pixel) { return pixel == PatternAsKept(x, y); }));
    EndWithKey(saver);
}

}  // namespace
}  // namespace pokona::e2e
