// The small Win32 helpers that several windows share, against Wine's real
// routines: the 32-bit top-down DIB section (and what happens when GDI cannot
// make one), screen capture, the message pump and the file test.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "tests/support/folders.h"
#include "win32/system/dib_section.h"
#include "win32/saver/screen_capture.h"
#include "win32/system/file_system.h"
#include "win32/system/message_pump.h"

namespace pokona {
namespace {

TEST(DibImage, IsBlackTopDownAndSharedWithGdi) {
    DibImage dib;
    ASSERT_TRUE(dib.Create(64, 32));
    const ImageView& pixels = dib.View();
    ASSERT_NE(pixels.pixels, nullptr);
    EXPECT_EQ(pixels.width, 64);
    EXPECT_EQ(pixels.height, 32);
    EXPECT_EQ(pixels.stride, 64);
    EXPECT_EQ(pixels.At(63, 31), 0u);

    // GDI draws into the same pixels, row 0 at the top, as 0x00RRGGBB.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT top{0, 0, 64, 1};
    FillRect(dib.Dc(), &top, red);
    DeleteObject(red);
    GdiFlush();
    EXPECT_EQ(pixels.At(5, 0) & 0x00FFFFFF, 0xFF0000u);
    EXPECT_EQ(pixels.At(5, 1), 0u);

    // Read back through GetDIBits, the byte above the colour dropped.
    pixels.At(0, 2) = 0xFF00FF00;
    const Image read = BitmapPixels(dib.Dc(), static_cast<HBITMAP>(GetCurrentObject(dib.Dc(), OBJ_BITMAP)), 64, 32);
    EXPECT_EQ(read.At(5, 0), 0xFF0000u);
    EXPECT_EQ(read.At(0, 2), 0x00FF00u);
}

// The saver window makes its image through this; a size that GDI cannot
// make leaves nothing to write through, and an image made before is let go.
TEST(DibImage, ASizeGdiCannotMakeLeavesNoImage) {
    for (auto [width, height] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{1 << 30, 1 << 30}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        DibImage dib;
        ASSERT_TRUE(dib.Create(8, 8));
        EXPECT_FALSE(dib.Create(width, height));
        EXPECT_EQ(dib.Dc(), nullptr);
        EXPECT_EQ(dib.View().pixels, nullptr);
        EXPECT_EQ(dib.View().width, 0);
    }
}

constexpr wchar_t kQuadrantsClass[] = L"PokonaQuadrantsTest";
constexpr COLORREF kQuadrants[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};

LRESULT CALLBACK QuadrantsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        for (int q = 0; q < 4; ++q) {
            HBRUSH brush = CreateSolidBrush(kQuadrants[q]);
            RECT r{(q % 2) * 32, (q / 2) * 32, (q % 2) * 32 + 32, (q / 2) * 32 + 32};
            FillRect(dc, &r, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::uint32_t Pixel(COLORREF colour) {
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// A topmost window of four coloured 32 x 32 quadrants at (100, 80), read back
// from the screen as it is and shrunk to half.
TEST(ScreenCapture, CopiesOrShrinksTheAreaAskedFor) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = QuadrantsProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kQuadrantsClass;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_TOPMOST, kQuadrantsClass, L"", WS_POPUP | WS_VISIBLE, 100, 80, 64, 64, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    UpdateWindow(window);
    // Wine hands a window's drawing to the X server when the program next
    // waits for messages.
    for (int i = 0; i < 5; ++i) {
        Sleep(60);
        MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
        LetPendingMessagesRun();
    }

    const Image same = CaptureScreenPixels(RectOfSize(100, 80, 64, 64), 64, 64);
    ASSERT_EQ(same.Width(), 64);
    ASSERT_EQ(same.Height(), 64);
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        const int x = (q % 2) * 32, y = (q / 2) * 32;
        EXPECT_EQ(same.At(x, y), Pixel(kQuadrants[q]));
        EXPECT_EQ(same.At(x + 31, y + 31), Pixel(kQuadrants[q]));
    }

    const Image half = CaptureScreenPixels(RectOfSize(100, 80, 64, 64), 32, 32);
    ASSERT_EQ(half.Width(), 32);
    ASSERT_EQ(half.Height(), 32);
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ(half.At((q % 2) * 16 + 8, (q / 2) * 16 + 8), Pixel(kQuadrants[q])) << "quadrant " << q;
    DestroyWindow(window);
    UnregisterClassW(kQuadrantsClass, GetModuleHandleW(nullptr));
}

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        reinterpret_cast<std::vector<WPARAM>*>(GetWindowLongPtrW(window, GWLP_USERDATA))->push_back(wParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(MessagePump, RunsWhatIsQueuedLetsAMessageBeTakenFirstAndStopsAtAQuit) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PokonaPumpTest";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"PokonaPumpTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    std::vector<WPARAM> dispatched;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&dispatched));

    PostMessageW(window, WM_APP, 1, 0);
    PostMessageW(window, WM_APP, 2, 0);
    PostMessageW(window, WM_APP, 3, 0);
    std::vector<WPARAM> taken;
    EXPECT_EQ(LetPendingMessagesRun([&](MSG& message) {
                  if (message.message != WM_APP || message.wParam != 2) return false;
                  taken.push_back(message.wParam);
                  return true;
              }),
              std::nullopt);
    EXPECT_EQ(dispatched, (std::vector<WPARAM>{1, 3}));
    EXPECT_EQ(taken, std::vector<WPARAM>{2});

    // A quit ends the pump with its exit code and is taken off the queue.
    PostQuitMessage(7);
    EXPECT_EQ(LetPendingMessagesRun(), 7);
    EXPECT_EQ(LetPendingMessagesRun(), std::nullopt);
    DestroyWindow(window);
}

TEST(FileExists, OnlyForAFile) {
    testing::TempFolder folder;
    const std::wstring file = folder / L"ポコナ1.WAV";
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder.Path()));
    EXPECT_FALSE(FileExists(folder / L"ポコナ.hlp"));
}

}  // namespace
}  // namespace pokona
