// Checks on screenshots: colours, boxes around the pixels of interest, and a
// readable account of the first pixels that are wrong.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/e2e/driver.h"
#include "tests/e2e/saver_fixture.h"

namespace pokona::e2e {

inline constexpr std::uint32_t kBlue = 0x0000FF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

using testing::Blue;
using testing::Green;
using testing::Red;

inline std::string Hex(std::uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(pixel));
    return text;
}

// What the saver shows over a PatternWindow when it keeps the screen as it
// was (background mode 5), at (x, y) from the virtual screen's top-left
// corner: the pattern, with the top row and the left column black.
inline std::uint32_t PatternAsKept(int x, int y) { return x == 0 || y == 0 ? kBlack : PatternWindow::ColourAt(x, y); }

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool Empty() const { return right < left; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool Overlaps(const Box& o) const {
        return !Empty() && !o.Empty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    bool operator==(const Box&) const = default;
};

inline Box BoxOf(const Screenshot& shot, const std::function<bool(std::uint32_t)>& wanted) {
    Box box{shot.width, shot.height, -1, -1};
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (wanted(shot.At(x, y))) {
                if (x < box.left) box.left = x;
                if (x > box.right) box.right = x;
                if (y < box.top) box.top = y;
                if (y > box.bottom) box.bottom = y;
            }
    if (box.right < 0) return Box{};
    return box;
}

inline std::string Describe(const Box& box) {
    if (box.Empty()) return "(empty)";
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d) to (%d, %d)", box.left, box.top, box.right, box.bottom);
    return text;
}

// The pixels for which expected(x, y, pixel) is false: how many, and the
// first few with their colours.
struct Mismatches {
    long count = 0;
    std::string first;
};

inline Mismatches FindMismatches(const Screenshot& shot, const std::function<bool(int, int, std::uint32_t)>& expected) {
    Mismatches result;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (!expected(x, y, shot.At(x, y))) {
                if (++result.count <= 5) {
                    char text[48];
                    std::snprintf(text, sizeof text, " (%d, %d)=%06X", x, y, static_cast<unsigned>(shot.At(x, y)));
                    result.first += text;
                }
            }
    return result;
}

inline long CountIn(const Screenshot& shot, const Box& region, std::uint32_t colour) {
    long count = 0;
    for (int y = region.top; y <= region.bottom; ++y)
        for (int x = region.left; x <= region.right; ++x)
            if (shot.At(x, y) == colour) ++count;
    return count;
}

// Waits until the screen satisfies expected everywhere, then looks once more
// a little later, so that a screen that was already right before the saver
// drew cannot pass by chance. Reports what is wrong.
inline ::testing::AssertionResult ScreenBecomes(const std::function<bool(int, int, std::uint32_t)>& expected) {
    WaitUntil([&] { return FindMismatches(CaptureScreen(), expected).count == 0; }, kStartTimeoutMs);
    Sleep(500);
    const Mismatches wrong = FindMismatches(CaptureScreen(), expected);
    if (wrong.count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.count << " pixels are wrong, first:" << wrong.first;
}

}  // namespace pokona::e2e
