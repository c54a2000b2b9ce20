// Pictures decoded on the worker's thread against Wine's real decoders: the
// window's thread is never held up by an 8192 x 8192 bitmap (several seconds
// to decode under Wine), the picture comes by message, a newer request
// supersedes an older one, and a worker that goes mid-decode ends at once and
// posts nothing after.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/folders.h"
#include "tests/support/large_bitmap.h"
#include "win32/system/message_pump.h"
#include "win32/system/picture_worker.h"
#include "win32/system/text.h"

namespace pokona {
namespace {

constexpr UINT kDecoded = WM_APP + 7;

// A message-only window that notes every request number it is told of.
class Listener {
public:
    Listener() { window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr); }
    ~Listener() { DestroyWindow(window_); }
    HWND Window() const { return window_; }
    // Lets messages run until a decode is told of, for up to timeoutMs; the
    // numbers told of so far.
    std::vector<std::uint64_t> WaitForTold(DWORD timeoutMs) {
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        while (told_.empty() && GetTickCount64() < end) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == kDecoded && msg.hwnd == window_) told_.push_back(msg.wParam);
                DispatchMessageW(&msg);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return told_;
    }

private:
    HWND window_;
    std::vector<std::uint64_t> told_;
};

struct Fixture {
    testing::TempFolder folder;
    std::string large = Narrow(folder / L"large.bmp");
    std::string small = Narrow(testing::WindowsPathOf(std::string(POKONA_TEST_PICTURES) + "/quadrants-640x480.bmp"));
    Fixture() { EXPECT_TRUE(testing::WriteLargeBitmap(Widen(large), 8192, 8192)); }
};

TEST(PictureWorker, DecodesOffTheWindowsThreadAndTheNewestRequestIsTheOneShown) {
    Fixture f;
    struct Case {
        const char* name;
        std::vector<std::string> requests;  // in order; the last is the newest
        PixelSize size;  // the picture's own
        std::uint32_t topLeft;               // its top-left pixel
    } cases[] = {
        {"a large picture", {f.large}, {8192, 8192}, 0x000000},
        {"a large picture superseded", {f.large, f.small}, {640, 480}, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listener listener;
        PictureWorker worker;
        worker.TellWindow(listener.Window(), kDecoded);
        std::vector<std::uint64_t> numbers;
        const ULONGLONG asked = GetTickCount64();
        for (const auto& path : c.requests) numbers.push_back(worker.Decode(path, PixelSize{152, 112}));
        EXPECT_LT(GetTickCount64() - asked, 200u) << "the window's thread waited for the decode";
        // The window answers while the picture is decoded.
        const ULONGLONG sent = GetTickCount64();
        SendMessageW(listener.Window(), WM_NULL, 0, 0);
        EXPECT_LT(GetTickCount64() - sent, 200u);

        const auto told = listener.WaitForTold(60000);
        ASSERT_FALSE(told.empty()) << "no picture came";
        EXPECT_EQ(told, (std::vector<std::uint64_t>{numbers.back()})) << "only the newest request is told of";
        for (std::size_t i = 0; i + 1 < numbers.size(); ++i) EXPECT_FALSE(worker.Take(numbers[i]).has_value());
        auto result = worker.Take(numbers.back());
        ASSERT_TRUE(result.has_value());
        ASSERT_TRUE(result->has_value()) << "the picture did not decode";
        const DecodedPicture& picture = **result;
        EXPECT_EQ(picture.size, c.size);
        EXPECT_LE(picture.pixels.Width(), 640) << "decoded at the size shown, not its own";
        EXPECT_EQ(picture.pixels.At(1, 1) & 0xFFFFFF, c.topLeft);
        EXPECT_FALSE(worker.Take(numbers.back()).has_value()) << "a result is taken once";
    }
}

TEST(PictureWorker, AWorkerThatGoesMidDecodeEndsAtOnceAndTellsNothing) {
    Fixture f;
    Listener listener;
    ULONGLONG gone;
    {
        PictureWorker worker;
        worker.TellWindow(listener.Window(), kDecoded);
        worker.Decode(f.large, PixelSize{152, 112});
        Sleep(300);  // the decode is under way
        gone = GetTickCount64();
    }
    EXPECT_LT(GetTickCount64() - gone, 1000u) << "the decode under way was not given up";
    EXPECT_TRUE(listener.WaitForTold(500).empty());
}

}  // namespace
}  // namespace pokona
