// Picture decoding with Windows Imaging Component, on files that the build
// made with ImageMagick: four coloured quadrants (red, lime / white, magenta)
// in each format the background picture may have.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/picture_header.h"
#include <psapi.h>

#include "tests/support/exif_jpeg.h"
#include "tests/support/folders.h"
#include "tests/win32/lying_picture.h"
#include "win32/system/picture_file.h"
#include "win32/system/text.h"

namespace pokona {
namespace {

using testing::CopyJpegClaimingSize;
using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;
using testing::WindowsPathOf;

constexpr std::uint32_t kRed = 0xFF0000, kLime = 0x00FF00, kWhite = 0xFFFFFF, kMagenta = 0xFF00FF;

std::wstring Picture(const char* name) { return WindowsPathOf(std::string(POKONA_TEST_PICTURES) + "/" + name); }

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// True when every channel is within tolerance (JPEG is lossy).
bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) return false;
    return (actual >> 24) == 0;
}

std::string Hex(std::uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(pixel));
    return text;
}

// The quadrants' colours: top left, top right, bottom left, bottom right.
struct QuadrantColours {
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
};
constexpr QuadrantColours kAsMade{kRed, kLime, kWhite, kMagenta};

// Points well inside each quadrant: its middle and a point near the
// picture's own corner, so that a flipped or mirrored picture is caught.
void ExpectQuadrants(const Image& image, int tolerance, const std::string& what,
                     const QuadrantColours& colours = kAsMade) {
    const int w = image.Width(), h = image.Height();
    struct Point {
        int x, y;
        std::uint32_t colour;
    } points[] = {
        {w / 4, h / 4, colours.topLeft},        {w / 16, h / 16, colours.topLeft},
        {3 * w / 4, h / 4, colours.topRight},   {w - 1 - w / 16, h / 16, colours.topRight},
        {w / 4, 3 * h / 4, colours.bottomLeft},  {w / 16, h - 1 - h / 16, colours.bottomLeft},
        {3 * w / 4, 3 * h / 4, colours.bottomRight}, {w - 1 - w / 16, h - 1 - h / 16, colours.bottomRight},
    };
    for (const Point& p : points)
        EXPECT_TRUE(Near(image.At(p.x, p.y), p.colour, tolerance))
            << what << " at (" << p.x << ", " << p.y << "): " << Hex(image.At(p.x, p.y)) << ", expected "
            << Hex(p.colour);
}

struct PictureCase {
    const char* file;
    int width;
    int height;
    int tolerance;
};

const PictureCase kPictures[] = {
    {"quadrants-640x480.bmp", 640, 480, 0},
    {"quadrants-400x300.jpg", 400, 300, 40},
    {"quadrants-200x150-animated.gif", 200, 150, 0},  // its second frame is all cyan
    {"quadrants-64x64.ico", 64, 64, 0},
    {"quadrants-320x240.png", 320, 240, 0},
};

TEST(DecodePictureFile, DecodesEachFormatToItsSizeAndColours) {
    for (const PictureCase& c : kPictures) {
        std::optional<DecodedPicture> picture = DecodePictureFile(Picture(c.file));
        ASSERT_TRUE(picture.has_value()) << c.file;
        EXPECT_EQ(picture->size, (PixelSize{c.width, c.height})) << c.file;
        EXPECT_EQ(picture->pixels.Width(), c.width) << c.file;
        EXPECT_EQ(picture->pixels.Height(), c.height) << c.file;
        ExpectQuadrants(picture->pixels, c.tolerance, c.file);
    }
}

// Decoders that cannot scale (all of them under Wine) give the picture
// reduced to the size shown as its rows are copied, in every format; the
// size is still the picture's own, and a photo turned by its Exif data is
// reduced in its stored terms and then turned.
TEST(DecodePictureFile, ReducesEachFormatToTheSizeShownAsItsRowsAreCopied) {
    for (const PictureCase& c : kPictures) {
        for (PixelSize shown : {PixelSize{c.width / 3, c.height / 5}, PixelSize{c.width - 1, 7}, PixelSize{1, 1}}) {
            std::optional<DecodedPicture> picture = DecodePictureFile(Picture(c.file), shown);
            ASSERT_TRUE(picture.has_value()) << c.file;
            EXPECT_EQ(picture->size, (PixelSize{c.width, c.height})) << c.file;
            ASSERT_EQ((PixelSize{picture->pixels.Width(), picture->pixels.Height()}), shown) << c.file;
            if (shown.width >= 16 && shown.height >= 16) ExpectQuadrants(picture->pixels, c.tolerance + 2, c.file);
        }
    }
    TempFolder folder;
    const std::wstring photo = folder / L"turned.jpg";
    ASSERT_TRUE(WriteWholeFile(photo, testing::WithSegmentAfterStartOfImage(
                                          ReadWholeFile(Picture("quadrants-400x300.jpg")),
                                          testing::OrientationSegment(6, false))));
    std::optional<DecodedPicture> turned = DecodePictureFile(photo, {60, 100});
    ASSERT_TRUE(turned.has_value());
    EXPECT_EQ(turned->size, (PixelSize{300, 400}));
    ASSERT_EQ((PixelSize{turned->pixels.Width(), turned->pixels.Height()}), (PixelSize{60, 100}));
    ExpectQuadrants(turned->pixels, 42, "turned clockwise", {kWhite, kRed, kMagenta, kLime});
}

// A decode told to stop gives nothing, at once or between two bands.
TEST(DecodePictureFile, GivesNothingOnceToldToStop) {
    for (int bandsAllowed : {0, 1}) {
        int asked = 0;
        EXPECT_FALSE(DecodePictureFile(Picture("quadrants-640x480.bmp"), {64, 48}, kMaxPicturePixels,
                                       [&] { return asked++ < bandsAllowed; })
                         .has_value())
            << bandsAllowed;
    }
    EXPECT_TRUE(DecodePictureFile(Picture("quadrants-640x480.bmp"), {64, 48}, kMaxPicturePixels, [] { return true; })
                    .has_value());
}

TEST(DecodePictureFile, PixelLimitIsInclusive) {
    for (const PictureCase& c : kPictures) {
        const long long pixels = static_cast<long long>(c.width) * c.height;
        EXPECT_TRUE(DecodePictureFile(Picture(c.file), {}, pixels).has_value()) << c.file;
        EXPECT_FALSE(DecodePictureFile(Picture(c.file), {}, pixels - 1).has_value()) << c.file;
    }
}

TEST(DecodePictureFile, ReadsAFileWithAJapaneseName) {
    TempFolder folder;
    if (!testing::CanHoldJapaneseNames(folder.Path()))
        GTEST_SKIP() << "this Wine cannot make files with Japanese names (no Japanese or UTF-8 locale on the Unix side)";
    const std::wstring copy = folder / L"花見.bmp";
    ASSERT_TRUE(CopyFileW(Picture("quadrants-640x480.bmp").c_str(), copy.c_str(), FALSE));
    std::optional<DecodedPicture> picture = DecodePictureFile(copy);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->pixels.Width(), 640);
    ExpectQuadrants(picture->pixels, 0, "花見.bmp");
}

TEST(DecodePictureFile, GivesNothingForWhatIsNoPicture) {
    TempFolder folder;
    auto write = [&](const wchar_t* name, const std::string& bytes) {
        const std::wstring path = folder / name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        return path;
    };
    const std::wstring cases[] = {
        folder / L"absent.jpg",
        write(L"text.bmp", "This is a text file, not a picture.\r\n"),
        write(L"text.jpg", "BM but no more than that"),
        write(L"empty.gif", ""),
        folder.Path(),  // a folder
        L"",
    };
    for (const std::wstring& path : cases)
        EXPECT_FALSE(DecodePictureFile(path).has_value()) << "path #" << (&path - cases);
}

// A photo whose Exif data turns it comes out upright, and its size with it:
// the saver's, the preview's and the chooser's decoder (whose size the
// chooser's caption gives) and the size read with every row decoded all give
// the upright picture. The quadrants picture made as
// 400 x 300, with Exif data put after its start-of-image marker, in either
// byte order.
TEST(DecodePictureFile, ExifOrientationTurnsThePhotoUpright) {
    TempFolder folder;
    const std::vector<std::uint8_t> jpeg = ReadWholeFile(Picture("quadrants-400x300.jpg"));
    ASSERT_FALSE(jpeg.empty());
    struct Case {
        const char* name;
        std::uint16_t orientation;
        bool bigEndian;
        PixelSize size;
        QuadrantColours colours;
    } cases[] = {
        {"turned clockwise", 6, false, {300, 400}, {kWhite, kRed, kMagenta, kLime}},
        {"turned clockwise, big-endian", 6, true, {300, 400}, {kWhite, kRed, kMagenta, kLime}},
        {"turned anticlockwise", 8, false, {300, 400}, {kLime, kMagenta, kRed, kWhite}},
        {"turned 180", 3, true, {400, 300}, {kMagenta, kWhite, kLime, kRed}},
        {"mirrored", 2, false, {400, 300}, {kLime, kRed, kMagenta, kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring photo = folder / (Widen(c.name) + L".jpg");
        ASSERT_TRUE(WriteWholeFile(photo, testing::WithSegmentAfterStartOfImage(
                                              jpeg, testing::OrientationSegment(c.orientation, c.bigEndian))));
        std::optional<DecodedPicture> picture = DecodePictureFile(photo);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->size, c.size);
        ASSERT_EQ((PixelSize{picture->pixels.Width(), picture->pixels.Height()}), c.size);
        ExpectQuadrants(picture->pixels, 40, c.name, c.colours);
        EXPECT_EQ(PictureFileSize(photo), c.size);
        EXPECT_EQ(PictureFileSize(photo, kMaxPicturePixels, PixelCheck::EveryRowDecodes), c.size);
    }
}

std::size_t PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

// The loader reads the header first: a few kilobytes that claim a huge
// picture are refused by the decoder and the size reader alike, before any decoder has made a single row of pixels.
TEST(PictureLoader, RefusesAPictureWhoseHeaderClaimsMoreThanTheCap) {
    TempFolder folder;
    struct Claim {
        std::uint16_t width, height;
    } claims[] = {{30000, 30000}, {65535, 65535}, {8192, 8193}};
    const std::size_t peakBefore = PeakWorkingSet();
    for (const Claim& claim : claims) {
        const std::wstring lying =
            folder / (L"lying-" + std::to_wstring(claim.width) + L"x" + std::to_wstring(claim.height) + L".jpg");
        ASSERT_TRUE(CopyJpegClaimingSize(Picture("quadrants-400x300.jpg"), lying, claim.width, claim.height));
        EXPECT_FALSE(DecodePictureFile(lying).has_value()) << claim.width << " x " << claim.height;
        EXPECT_FALSE(PictureFileSize(lying).has_value()) << claim.width << " x " << claim.height;
        EXPECT_FALSE(PictureFileSize(lying, kMaxPicturePixels, PixelCheck::EveryRowDecodes).has_value())
            << claim.width << " x " << claim.height;
    }
    // Decoding even the smallest of them would take 256 MiB.
    EXPECT_LT(PeakWorkingSet() - peakBefore, 64u * 1024 * 1024) << "a decoder ran";
}

TEST(PictureLoader, RefusesEachFormatCutShortInItsHeader) {
    TempFolder folder;
    for (const PictureCase& c : kPictures) {
        const std::vector<std::uint8_t> whole = ReadWholeFile(Picture(c.file));
        ASSERT_GT(whole.size(), 30u) << c.file;
        // The first bytes alone: less than any of the five headers needs.
        const std::wstring cut = folder / (L"cut-" + Widen(c.file));
        ASSERT_TRUE(WriteWholeFile(cut, std::vector<std::uint8_t>(whole.begin(), whole.begin() + 20)));
        EXPECT_FALSE(DecodePictureFile(cut).has_value()) << c.file;
        EXPECT_FALSE(PictureFileSize(cut).has_value()) << c.file;
    }
}

// A header that is whole over pixels that are cut short: the file has a size
// but no picture; the decoder gives nothing (so the chooser keeps what it
// showed) and the size read with every row decoded gives none.
TEST(PictureLoader, NoPictureAndNoCheckedSizeForPixelsCutShortAfterAWholeHeader) {
    TempFolder folder;
    const struct {
        const char* file;
        std::size_t kept;  // the header's bytes and a little more
    } cases[] = {{"quadrants-640x480.bmp", 54 + 100}, {"quadrants-320x240.png", 33 + 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(PictureFileSize(Picture(c.file), kMaxPicturePixels, PixelCheck::EveryRowDecodes).has_value())
            << "the whole file";
        const std::vector<std::uint8_t> whole = ReadWholeFile(Picture(c.file));
        ASSERT_GT(whole.size(), c.kept);
        const std::wstring cut = folder / (L"cut-pixels-" + Widen(c.file));
        ASSERT_TRUE(WriteWholeFile(cut, std::vector<std::uint8_t>(whole.begin(), whole.begin() + c.kept)));
        EXPECT_FALSE(DecodePictureFile(cut).has_value());
        EXPECT_FALSE(PictureFileSize(cut, kMaxPicturePixels, PixelCheck::EveryRowDecodes).has_value());
    }
}

// Only a regular file on a disk is a picture. A device name (with or
// without a folder and an extension), a pipe or a folder is refused at once:
// nothing is read from it, so nothing waits for a device that never sends.
// Each load runs on a thread of its own, so a load that hangs fails the test
// instead of stopping it.
TEST(PictureFile, DevicesPipesAndFoldersAreRefusedAtOnce) {
    TempFolder folder;
    const std::wstring pipeName = L"\\\\.\\pipe\\pokona-picture-" + std::to_wstring(GetCurrentProcessId());
    HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    OVERLAPPED connect{};
    connect.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ConnectNamedPipe(pipe, &connect);  // a client's open succeeds; its reads would wait
    for (const std::wstring& path : {std::wstring(L"AUX"), std::wstring(L"COM1"), std::wstring(L"C:\\pics\\COM1.jpg"),
                                     std::wstring(L"NUL"), std::wstring(L"CON"), pipeName, folder.Path()}) {
        SCOPED_TRACE(Narrow(path));
        struct Load {
            std::wstring path;
            std::optional<DecodedPicture> decoded;
            std::optional<PixelSize> size;
        };
        auto* load = new Load{path, {}, {}};
        HANDLE thread = CreateThread(
            nullptr, 0,
            [](void* context) -> DWORD {
                auto* l = static_cast<Load*>(context);
                l->decoded = DecodePictureFile(l->path);
                l->size = PictureFileSize(l->path);
                return 0;
            },
            load, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        if (WaitForSingleObject(thread, 10000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the load waited";  // the hung thread keeps its load
            CloseHandle(thread);
            continue;
        }
        CloseHandle(thread);
        EXPECT_FALSE(load->decoded.has_value());
        EXPECT_FALSE(load->size.has_value());
        delete load;
    }
    CloseHandle(connect.hEvent);
    CloseHandle(pipe);
}

// A frame whose decoder scales while it decodes, as Windows' JPEG decoder
// does: by 1/1, 1/2, 1/4 and 1/8, in 24-bit BGR. Its picture is made of
// 8 x 8 blocks of one colour each, so each of those scales has exact
// colours. It records the sizes of its scaled decodes, and can be made to
// fail them.
class ScalingFrame final : public IWICBitmapSource, public DecodingScaler {
public:
    ScalingFrame(int width, int height) : width_(width), height_(height) {}

    static std::uint32_t BlockColour(int bx, int by) {
        return static_cast<std::uint32_t>((bx * 9 % 256) << 16 | (by * 13 % 256) << 8 | (bx * by % 256));
    }

    std::vector<PixelSize> scaledDecodes;
    bool failScaledDecodes = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IWICBitmapSource)
            *out = static_cast<IWICBitmapSource*>(this);
        else if (iid == kDecodingScalerIid)
            *out = static_cast<DecodingScaler*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // Lives on the test's stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetSize(UINT* width, UINT* height) override {
        *width = static_cast<UINT>(width_);
        *height = static_cast<UINT>(height_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* format) override {
        *format = GUID_WICPixelFormat24bppBGR;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetResolution(double* x, double* y) override {
        *x = *y = 96.0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CopyPalette(IWICPalette*) override { return WINCODEC_ERR_PALETTEUNAVAILABLE; }
    HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT stride, UINT bufferSize, BYTE* buffer) override {
        return Copy(rect, 1, stride, bufferSize, buffer);
    }

    HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height, WICPixelFormatGUID* format,
                                         WICBitmapTransformOptions transform, UINT stride, UINT bufferSize,
                                         BYTE* buffer) override {
        const int scale = ScaleOf(width, height);
        if (failScaledDecodes || scale == 0 || *format != GUID_WICPixelFormat24bppBGR ||
            transform != WICBitmapTransformRotate0)
            return E_INVALIDARG;
        scaledDecodes.push_back({static_cast<int>(width), static_cast<int>(height)});
        return Copy(rect, scale, stride, bufferSize, buffer);
    }
    HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) override {
        int best = 1;
        for (int scale : {2, 4, 8})
            if (std::abs(width_ / scale - static_cast<int>(*width)) < std::abs(width_ / best - static_cast<int>(*width)))
                best = scale;
        *width = static_cast<UINT>(width_ / best);
        *height = static_cast<UINT>(height_ / best);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) override {
        *format = GUID_WICPixelFormat24bppBGR;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) override {
        *supported = transform == WICBitmapTransformRotate0;
        return S_OK;
    }

private:
    int ScaleOf(UINT width, UINT height) const {
        for (int scale : {1, 2, 4, 8})
            if (static_cast<int>(width) == width_ / scale && static_cast<int>(height) == height_ / scale) return scale;
        return 0;
    }
    // The picture at 1/scale, the given rectangle of it (all of it when none).
    HRESULT Copy(const WICRect* rect, int scale, UINT stride, UINT bufferSize, BYTE* buffer) const {
        const WICRect all{0, 0, width_ / scale, height_ / scale};
        const WICRect r = rect ? *rect : all;
        if (r.X < 0 || r.Y < 0 || r.X + r.Width > all.Width || r.Y + r.Height > all.Height ||
            static_cast<std::uint64_t>(stride) * (r.Height - 1) + 3u * r.Width > bufferSize)
            return E_INVALIDARG;
        const int block = 8 / scale;
        for (int y = 0; y < r.Height; ++y)
            for (int x = 0; x < r.Width; ++x) {
                const std::uint32_t colour = BlockColour((r.X + x) / block, (r.Y + y) / block);
                BYTE* out = buffer + static_cast<std::size_t>(y) * stride + 3u * x;
                out[0] = colour & 0xFF;
                out[1] = (colour >> 8) & 0xFF;
                out[2] = (colour >> 16) & 0xFF;
            }
        return S_OK;
    }

    int width_, height_;
};

// The scaled decode is taken at the smallest scale that covers the size
// shown, with exact colours, and the picture keeps its own size; with no
// size shown, or one the picture does not exceed, or a decode that fails,
// the frame is decoded whole; a scaled decode that fails is reduced band by
// band instead, each 8 x 8 block averaging to its own colour.
TEST(DecodeFrame, ScalesWhileDecodingToTheSmallestSizeThatCoversTheSizeShown) {
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))));
    constexpr PixelSize kPicture{1600, 1200};
    struct Case {
        const char* name;
        PixelSize shown;
        bool failScaled;
        PixelSize decoded;
    } cases[] = {
        {"an eighth covers it", {200, 150}, false, {200, 150}},
        {"a quarter covers it", {300, 200}, false, {400, 300}},
        {"half: the height decides", {640, 480}, false, {800, 600}},
        {"size shown not known", {0, 0}, false, kPicture},
        {"shown at the picture's size", kPicture, false, kPicture},
        {"the scaled decode fails: reduced as the rows are copied", {200, 150}, true, {200, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScalingFrame frame(kPicture.width, kPicture.height);
        frame.failScaledDecodes = c.failScaled;
        std::optional<DecodedPicture> picture =
            DecodeFrame(factory, static_cast<IWICBitmapSource*>(&frame), kPicture, c.shown);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->size, kPicture);
        ASSERT_EQ((PixelSize{picture->pixels.Width(), picture->pixels.Height()}), c.decoded);
        if (c.decoded != kPicture && !c.failScaled) {
            EXPECT_EQ(frame.scaledDecodes, std::vector<PixelSize>{c.decoded});
        }
        const int block = 8 * c.decoded.width / kPicture.width;
        int wrong = 0;
        for (int y = 0; y < c.decoded.height; ++y)
            for (int x = 0; x < c.decoded.width; ++x)
                wrong += picture->pixels.At(x, y) != ScalingFrame::BlockColour(x / block, y / block);
        EXPECT_EQ(wrong, 0);
    }
    factory->Release();
    if (SUCCEEDED(init)) CoUninitialize();
}

}  // namespace
}  // namespace pokona
