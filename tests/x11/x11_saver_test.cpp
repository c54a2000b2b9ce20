// The real pokona on a virtual X display of the test's own, judged by the
// pixels it shows: the window it draws into, the background, the fish, the
// clock, a picture, the window's size, its own window, and how it ends.
// Google Test before Xlib, whose macros (None, Bool) would rename its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <signal.h>
#include <zlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/rect.h"
#include "settings/palette.h"
#include "tests/support/saved_picture.h"
#include "x_session.h"

namespace pokona::testing {
namespace {

using namespace std::chrono_literals;

// Start-up under the sanitizers draws the art and sets the scene up slowly.
constexpr auto kShown = 20s;

std::uint32_t Colour(int index) { return ToPixel(PaletteColour(static_cast<ColourIndex>(index))); }

std::string WindowId(Window window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

// True once the window shows this colour at every one of the points.
bool Shows(Display* display, Window window, std::uint32_t colour, std::vector<std::pair<int, int>> points) {
    const Image pixels = WindowPixels(display, window);
    for (auto [x, y] : points)
        if (x >= pixels.Width() || y >= pixels.Height() || pixels.At(x, y) != colour) return false;
    return true;
}

// The lowest row of the window that shows colour, once it stays put; -1
// when none does within kShown.
int SteadyLowestRow(Display* display, Window window, std::uint32_t colour) {
    int lowest = -1;
    WaitFor(
        [&] {
            const int before = lowest;
            lowest = -1;
            const Image pixels = WindowPixels(display, window);
            for (int y = 0; y < pixels.Height(); ++y)
                for (int x = 0; x < pixels.Width(); ++x)
                    if (pixels.At(x, y) == colour) lowest = y;
            return lowest >= 0 && lowest == before;
        },
        kShown);
    return lowest;
}

// A 24-bit bitmap of 8 x 8 pixels: the left half left, the right half right.
std::string HalvedBitmap(std::uint32_t left, std::uint32_t right) {
    std::string b = "BM";
    auto le32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto le16 = [&](std::uint32_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
    };
    le32(54 + 8 * 8 * 3);
    le32(0);
    le32(54);
    le32(40);
    le32(8);
    le32(8);
    le16(1);
    le16(24);
    for (int i = 0; i < 6; ++i) le32(0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t p = x < 4 ? left : right;
            b += static_cast<char>(p & 0xFF);
            b += static_cast<char>((p >> 8) & 0xFF);
            b += static_cast<char>((p >> 16) & 0xFF);
        }
    return b;
}

// A Windows settings file as the saver writes it: UTF-16LE with its mark.
std::string ControlIni(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// A PNG of width x height pixels of one colour (RGB, or RGBA opaque),
// written a row at a time: a small file of a huge picture.
std::string PlainPng(int width, int height, bool alpha) {
    auto bigEndian = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        const std::string typed = type + data;
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
        return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(static_cast<std::uint32_t>(crc));
    };
    std::string row(1, '\0');
    for (int x = 0; x < width; ++x) row += alpha ? std::string("\x33\x66\x99\xff") : std::string("\x33\x66\x99");
    z_stream stream{};
    deflateInit(&stream, 9);
    std::string compressed;
    std::vector<unsigned char> out(1 << 16);
    for (int y = 0; y <= height; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            compressed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    const std::string header = bigEndian(static_cast<std::uint32_t>(width)) +
                               bigEndian(static_cast<std::uint32_t>(height)) +
                               std::string{8, static_cast<char>(alpha ? 6 : 2), 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", compressed) +
           chunk("IEND", "");
}

// The LZW coding of a GIF's image data over a colour table of 2^minCodeSize
// colours: codes that widen from minCodeSize + 1 bits up to 12 as the table
// grows, as the decoder widens them, a clear code first and whenever the
// table is full, the end code last, packed least significant bit first and
// cut into sub-blocks of up to 255 bytes.
class GifLzw {
public:
    explicit GifLzw(int minCodeSize)
        : minCodeSize_(minCodeSize), clear_(1 << minCodeSize), table_(kMostCodes << minCodeSize) {
        Restart();
        Emit(clear_);
    }
    void Put(int index) {
        if (prefix_ < 0) {
            prefix_ = index;
            return;
        }
        int& longer = table_[(static_cast<std::size_t>(prefix_) << minCodeSize_) | static_cast<std::size_t>(index)];
        if (longer >= 0) {
            prefix_ = longer;
            return;
        }
        Emit(prefix_);
        if (next_ < kMostCodes) {
            longer = next_++;
        } else {
            Emit(clear_);
            Restart();
        }
        prefix_ = index;
    }
    // The minimum code size, the sub-blocks and the empty one that ends them.
    std::string Finish() {
        if (prefix_ >= 0) Emit(prefix_);
        Emit(clear_ + 1);
        if (bitCount_ > 0) packed_ += static_cast<char>(bits_);
        std::string data(1, static_cast<char>(minCodeSize_));
        for (std::size_t at = 0; at < packed_.size(); at += 255) {
            const std::string block = packed_.substr(at, 255);
            data += static_cast<char>(block.size());
            data += block;
        }
        return data + '\0';
    }

private:
    static constexpr int kMostCodes = 4096;
    // After a clear code: the table holds the colours alone (and the clear
    // and end codes), the codes are minCodeSize + 1 bits again.
    void Restart() {
        std::fill(table_.begin(), table_.end(), -1);
        next_ = clear_ + 2;
        width_ = minCodeSize_ + 1;
    }
    // The decoder adds the entry this code finishes only when it reads the
    // next code, and widens once that entry fills the width; so the width
    // grows here before the next entry is added.
    void Emit(int code) {
        bits_ |= static_cast<std::uint32_t>(code) << bitCount_;
        bitCount_ += width_;
        for (; bitCount_ >= 8; bitCount_ -= 8, bits_ >>= 8) packed_ += static_cast<char>(bits_ & 0xFF);
        if (next_ == (1 << width_) && width_ < 12) ++width_;
    }

    int minCodeSize_;
    int clear_;
    std::vector<int> table_;  // the code of a code followed by a colour, or -1
    int next_ = 0;
    int width_ = 0;
    int prefix_ = -1;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    std::string packed_;
};

// A GIF of width x height pixels of one colour (the same as PlainPng's):
// its screen, a global colour table of two colours, one image of the whole
// screen and its LZW-coded data: a file of tens of kilobytes at most,
// however large the picture, which a decoder makes whole in memory.
std::string PlainGif(int width, int height) {
    auto le16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
    std::string gif = "GIF89a" + le16(width) + le16(height);
    gif += std::string{static_cast<char>(0x80), 0, 0};  // a global table of 2 colours
    gif += std::string("\x33\x66\x99\x00\x00\x00", 6);
    gif += "\x2C" + le16(0) + le16(0) + le16(width) + le16(height) + std::string(1, '\0');
    GifLzw lzw(2);  // a GIF's codes start at 3 bits, even for 2 colours
    for (long i = 0; i < static_cast<long>(width) * height; ++i) lzw.Put(0);
    return gif + lzw.Finish() + "\x3B";
}

class X11Saver : public ::testing::Test {
protected:
    // Room for the program's own window of 1280 x 720.
    VirtualDisplay display{1400, 900};
    Display* x = display.X();
};

TEST_F(X11Saver, WindowByNumberShowsTheBackgroundAndTheClockOverIt) {
    const Window window = MakeWindow(x, 640, 480);
    Program saver(display, {"--window-id", WindowId(window), "--count", "0", "--background-colour", "12",
                            "--clock-colour", "15", "--clock-size", "30"});
    ASSERT_TRUE(WaitFor([&] { return Shows(x, window, Colour(12), {{600, 400}, {5, 470}, {630, 5}}); }, kShown))
        << saver.StandardError();
    // Set up at the window's size, and the clock at the top left.
    const Image pixels = WindowPixels(x, window);
    bool clockSeen = false;
    for (int y = 20; y < 120; ++y)
        for (int x = 20; x < 400; ++x) clockSeen = clockSeen || pixels.At(x, y) == Colour(15);
    EXPECT_TRUE(clockSeen);
    for (int y = 200; y < 480; y += 7)
        for (int x = 0; x < 640; x += 7) ASSERT_EQ(pixels.At(x, y), Colour(12)) << x << "," << y;
}

// Presenting and printing the clock on servers that keep pixels otherwise:
// without shared memory (XPutImage), and 16 bits a pixel (converted both
// ways, the clock's scratch pixmap in the screen's own visual).
TEST(X11Servers, BackgroundAndClockOnEveryKindOfServer) {
    struct Case {
        const char* name;
        int depth;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"24 bits without MIT-SHM", 24, {"-extension", "MIT-SHM"}},
        {"16 bits", 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualDisplay display(640, 480, c.depth, c.options);
        Display* x = display.X();
        const Window window = MakeWindow(x, 640, 480);
        Program saver(display, {"--window-id", WindowId(window), "--count", "0", "--background-colour", "12",
                                "--clock-colour", "15", "--clock-size", "30"});
        ASSERT_TRUE(WaitFor([&] { return Shows(x, window, Colour(12), {{600, 400}, {5, 470}, {630, 5}}); }, kShown))
            << saver.StandardError();
        EXPECT_TRUE(WaitFor(
            [&] {
                const Image pixels = WindowPixels(x, window);
                for (int y = 20; y < 120; ++y)
                    for (int x = 20; x < 400; ++x)
                        if (pixels.At(x, y) == Colour(15)) return true;
                return false;
            },
            5s));
    }
}

TEST_F(X11Saver, FishSwimOverTheBackground) {
    const Window window = MakeWindow(x, 640, 480);
    Program saver(display, {"-window-id", std::to_string(window), "--count", "30", "--size", "80", "--no-clock",
                            "--background-colour", "12"});
    // Fish: pixels of another colour on the background, which move.
    auto fishPixels = [&] {
        const Image pixels = WindowPixels(x, window);
        std::vector<int> at;
        for (int i = 0; i < 640 * 480; ++i)
            if (pixels.Data()[i] != Colour(12) && pixels.Data()[i] != 0) at.push_back(i);
        return at;
    };
    ASSERT_TRUE(WaitFor([&] { return Shows(x, window, Colour(12), {{0, 0}}) || !fishPixels().empty(); }, kShown));
    const std::vector<int> first = fishPixels();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(WaitFor([&] { return fishPixels() != first; }, 5s)) << "the fish do not move";
}

TEST_F(X11Saver, RootDrawsIntoTheWindowXScreenSaverNames) {
    const Window window = MakeWindow(x, 400, 300);
    Program saver(display, {"--root", "--count", "0", "--no-clock", "--background-colour", "2"},
                  {{"XSCREENSAVER_WINDOW", WindowId(window)}});
    ASSERT_TRUE(WaitFor([&] { return Shows(x, window, Colour(2), {{10, 10}, {390, 290}}); }, kShown))
        << saver.StandardError();
    // The root around the window is left alone.
    EXPECT_TRUE(Shows(x, DefaultRootWindow(x), 0, {{700, 500}, {450, 100}, {1300, 800}}));
}

// XScreenSaver's settings program previews a saver in a small window that it
// names in $XSCREENSAVER_WINDOW (and by number after the saver's own
// options): the scene there is the monitor's in miniature, so a large clock
// stays small at the top left. A window given by number alone is the stage
// itself, at full size.
TEST_F(X11Saver, PreviewNamedByXScreenSaverShowsTheMonitorInMiniature) {
    const std::vector<std::string> scene{"--count", "0", "--background-colour", "12", "--clock-colour", "15",
                                         "--clock-size", "100"};
    // The lowest row of the clock's colour in a window of 400 x 300, once
    // the clock is printed there (the same in two looks in a row, so a
    // clock half presented is not taken).
    auto lowestClockRow = [&](const std::vector<std::string>& before, const std::vector<std::string>& after,
                              bool named) {
        const Window window = MakeWindow(x, 400, 300);
        std::vector<std::string> args = before;
        args.insert(args.end(), scene.begin(), scene.end());
        args.insert(args.end(), after.begin(), after.end());
        std::replace(args.begin(), args.end(), std::string("ID"), WindowId(window));
        std::map<std::string, std::string> environment;
        if (named) environment["XSCREENSAVER_WINDOW"] = WindowId(window);
        Program saver(display, args, environment);
        const int lowest = SteadyLowestRow(x, window, Colour(15));
        EXPECT_GE(lowest, 0) << saver.StandardError();
        return lowest;
    };
    const int full = lowestClockRow({"--window-id", "ID"}, {}, false);
    // 400 of the monitor's 1400 pixels: the clock at 100 * 400 / 1400 points.
    struct Case {
        const char* name;
        std::vector<std::string> before, after;
    };
    const Case cases[] = {
        {"--root", {"--root"}, {}},
        {"as xscreensaver-settings runs it", {"--root"}, {"--window-id", "ID"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int small = lowestClockRow(c.before, c.after, true);
        EXPECT_LT(small, 100);
        EXPECT_GT(full, 2 * small);
    }
}

TEST_F(X11Saver, PictureIsStretchedAndAMissingOrUnreadablePictureGivesThePlainColour) {
    ScratchFolder folder;
    const std::string picture = folder.File("half.bmp", HalvedBitmap(0x00FF00, 0x0000FF));
    const std::string pipe = folder.Path() + "/pipe.bmp";
    mkfifo(pipe.c_str(), 0600);
    struct Case {
        const char* name;
        std::string path;
        std::vector<std::pair<std::pair<int, int>, std::uint32_t>> expected;
    };
    // 8 picture pixels and a black margin of two, stretched over 640 x 480:
    // 64 x 48 window pixels each.
    const Case cases[] = {
        {"picture", picture, {{{100, 200}, 0x00FF00}, {{400, 200}, 0x0000FF}, {{600, 200}, 0}, {{100, 450}, 0}}},
        {"missing", folder.Path() + "/none.png", {{{100, 200}, Colour(12)}, {{600, 450}, Colour(12)}}},
        {"a pipe, which is never read", pipe, {{{100, 200}, Colour(12)}, {{600, 450}, Colour(12)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Window window = MakeWindow(x, 640, 480);
        Program saver(display, {"--window-id", WindowId(window), "--background", "picture", "--picture", c.path,
                                "--count", "0", "--no-clock", "--background-colour", "12"});
        for (const auto& [point, colour] : c.expected)
            EXPECT_TRUE(WaitFor([&] { return Shows(x, window, colour, {point}); }, kShown))
                << point.first << "," << point.second << " " << saver.StandardError();
    }
}

// A phone's portrait photo: stored on its side, with Exif orientation 6
// (turn it a quarter clockwise to show it). 64 x 32 stored, 32 x 64 shown,
// and the black margin of two: 34 x 66 picture pixels over 640 x 480.
TEST_F(X11Saver, PhotoIsShownTheWayItsExifDataTurnsIt) {
    const SavedPicture photo("jpeg", 64, 32, Quadrants, OrientationSegment(6));
    ASSERT_TRUE(photo.Saved());
    const Window window = MakeWindow(x, 640, 480);
    Program saver(display, {"--window-id", WindowId(window), "--background", "picture", "--picture", photo.Path(),
                            "--count", "0", "--no-clock"});
    // Stored red and blue above, green and white below; turned, green and
    // red above, white and blue below.
    const std::vector<std::pair<std::pair<int, int>, std::uint32_t>> expected{
        {{150, 100}, kGreen}, {{450, 100}, kRed}, {{150, 350}, kWhite}, {{450, 350}, kBlue}, {{630, 100}, 0}};
    EXPECT_TRUE(WaitFor(
        [&] {
            const Image pixels = WindowPixels(x, window);
            for (const auto& [point, colour] : expected)
                if (pixels.Width() <= point.first || !Near(pixels.At(point.first, point.second), colour)) return false;
            return true;
        },
        kShown))
        << saver.StandardError();
}

TEST_F(X11Saver, SettingsFileFirstThenTheOptionsOverIt) {
    ScratchFolder folder;
    const std::string ini = folder.File(
        "CONTROL.INI", ControlIni(u"[Screen Saver.POKONASS]\r\nHAIKEIQBCOLOR=12\r\nKAZU=-1\r\n"
                                  u"TOKEIWOHYOUJISURUKA=1\r\nTOKEIFONT=ＭＳ 明朝\r\n"));
    struct Case {
        std::vector<std::string> options;
        int colour;
    };
    const Case cases[] = {{{}, 12}, {{"--background-colour", "2"}, 2}};
    for (const Case& c : cases) {
        const Window window = MakeWindow(x, 320, 240);
        std::vector<std::string> args{"--window-id", WindowId(window)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"--settings", ini});
        Program saver(display, args);
        EXPECT_TRUE(WaitFor([&] { return Shows(x, window, Colour(c.colour), {{10, 10}, {300, 200}}); }, kShown))
            << c.colour << " " << saver.StandardError();
    }
}

TEST_F(X11Saver, StageFollowsTheWindowsSize) {
    const Window window = MakeWindow(x, 320, 240);
    Program saver(display, {"--window-id", WindowId(window), "--count", "0", "--no-clock", "--background-colour", "12"});
    ASSERT_TRUE(WaitFor([&] { return Shows(x, window, Colour(12), {{310, 230}}); }, kShown));
    XResizeWindow(x, window, 640, 480);
    XSync(x, False);
    EXPECT_TRUE(WaitFor([&] { return Shows(x, window, Colour(12), {{630, 470}, {330, 250}}); }, kShown));
    EXPECT_TRUE(saver.Running());
}

// The window of the program's own, found by its title.
std::optional<Window> TitledWindow(Display* x, const std::string& title) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count);
    std::optional<Window> found;
    const Atom name = XInternAtom(x, "_NET_WM_NAME", False), utf8 = XInternAtom(x, "UTF8_STRING", False);
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, children[i], name, 0, 256, False, utf8, &type, &format, &items, &after, &data) ==
                Success &&
            data && std::string(reinterpret_cast<char*>(data), items) == title)
            found = children[i];
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

TEST_F(X11Saver, OwnWindowShowsTheDesktopAsItWasAndEndsWhenClosed) {
    // The desktop: the root in a colour of its own.
    XSetWindowBackground(x, DefaultRootWindow(x), 0x336699);
    XClearWindow(x, DefaultRootWindow(x));
    XSync(x, False);
    Program saver(display, {"--background", "desktop", "--count", "0", "--no-clock"});
    std::optional<Window> window;
    ASSERT_TRUE(WaitFor([&] { return (window = TitledWindow(x, "ポコナスクリーンセーバー")).has_value(); }, kShown));
    // The desktop from pixel one on: the top row and left column stay black.
    EXPECT_TRUE(WaitFor([&] { return Shows(x, *window, 0x336699, {{100, 100}, {1279, 719}}); }, kShown));
    EXPECT_TRUE(Shows(x, *window, 0, {{0, 100}, {100, 0}}));
    // Closed by the window manager: WM_DELETE_WINDOW.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = *window;
    close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    XSendEvent(x, *window, False, NoEventMask, &close);
    XSync(x, False);
    EXPECT_EQ(saver.ExitWithin(1s), 0);
}

TEST_F(X11Saver, TermAndInterruptEndItWithinASecond) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const Window window = MakeWindow(x, 320, 240);
        Program saver(display, {"--window-id", WindowId(window), "--background-colour", "12"});
        ASSERT_TRUE(WaitFor([&] { return Shows(x, window, Colour(12), {{300, 230}}); }, kShown));
        kill(saver.Pid(), signal);
        EXPECT_EQ(saver.ExitWithin(1s), 0);
    }
}

TEST_F(X11Saver, SoundOnEveryPassWithoutASoundServerIsSilentAndHoldsNothingUp) {
    ScratchFolder folder;
    const Window window = MakeWindow(x, 320, 240);
    Program saver(display, {"--window-id", WindowId(window), "--sound", "100", "--count", "0", "--background-colour",
                            "12"},
                  {{"PULSE_SERVER", "unix:" + folder.Path() + "/no-server"}});
    ASSERT_TRUE(WaitFor([&] { return Shows(x, window, Colour(12), {{300, 230}}); }, kShown));
    // The clock still ticks: passes go on while no sound can be played.
    const Image before = WindowPixels(x, window);
    EXPECT_TRUE(WaitFor(
        [&] {
            const Image now = WindowPixels(x, window);
            return !std::equal(now.Data(), now.Data() + 320 * 240, before.Data());
        },
        3s));
    kill(saver.Pid(), SIGTERM);
    EXPECT_EQ(saver.ExitWithin(1s), 0);
    EXPECT_EQ(saver.StandardError(), "");
}

// The options every XScreenSaver program takes: -display opens the display
// it names (DISPLAY names one where no server is), and the visual and
// colour-map options are taken and change nothing.
TEST_F(X11Saver, TakesTheOptionsOfEveryXScreenSaverProgram) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
    };
    const std::map<std::string, std::string> noServer{{"DISPLAY", ":9999"}};
    const Case cases[] = {
        {{"-display", display.Name()}, noServer},
        {{"--display=" + display.Name()}, noServer},
        {{"-visual", "default", "-install", "-mono"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Window window = MakeWindow(x, 320, 240);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--window-id", WindowId(window), "--count", "0", "--background-colour", "12"});
        Program saver(display, args, c.environment);
        EXPECT_TRUE(WaitFor([&] { return Shows(x, window, Colour(12), {{300, 230}, {5, 230}}); }, kShown))
            << saver.StandardError();
        kill(saver.Pid(), SIGTERM);
        EXPECT_EQ(saver.ExitWithin(1s), 0);
        EXPECT_EQ(saver.StandardError(), "");
    }
}

// -fps: the frame rate's figures in the bottom-left corner, over a scene
// that is drawn everywhere else as without them.
TEST_F(X11Saver, FpsShowsItsFiguresInTheBottomLeftCornerOverTheScene) {
    const Window window = MakeWindow(x, 640, 480);
    Program saver(display, {"--window-id", WindowId(window), "-fps", "--count", "0", "--no-clock",
                            "--background-colour", "12"});
    // The figures: the pixels that are not the background, all of them
    // within the corner, once they have come (after a second of passes).
    const Rect corner{0, 300, 320, 480};
    Rect figures;
    bool elsewhere = true;
    ASSERT_TRUE(WaitFor(
        [&] {
            const Image pixels = WindowPixels(x, window);
            figures = {};
            elsewhere = false;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) {
                    if (pixels.At(x, y) == Colour(12)) continue;
                    figures = Bounds(figures, {x, y, x + 1, y + 1});
                    elsewhere = elsewhere || !Overlaps(corner, {x, y, x + 1, y + 1});
                }
            return !figures.Empty() && !elsewhere;
        },
        kShown))
        << saver.StandardError() << " figures " << figures.left << "," << figures.top << "-" << figures.right << ","
        << figures.bottom;
    // Two lines of figures, near the corner.
    EXPECT_LT(figures.left, 40);
    EXPECT_GT(figures.bottom, 430);
    EXPECT_GT(figures.Height(), 20);
    EXPECT_GT(figures.Width(), 60);
    kill(saver.Pid(), SIGTERM);
    EXPECT_EQ(saver.ExitWithin(1s), 0);
}

TEST_F(X11Saver, WindowThatDoesNotExistIsSaidAndEndsWithStatusOne) {
    const Window window = MakeWindow(x, 100, 100);
    XDestroyWindow(x, window);
    XSync(x, False);
    Program saver(display, {"--window-id", WindowId(window)});
    EXPECT_EQ(saver.ExitWithin(10s), 1);
    EXPECT_NE(saver.StandardError().find("there is no window " + WindowId(window)), std::string::npos)
        << saver.StandardError();
}

TEST_F(X11Saver, MalformedCommandLineSaysWhyAndEndsWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--count"}, "option --count needs a value"},
        {{"--window-id", "nonsense"}, "\"nonsense\" is no window number"},
        {{"--settings", "/nonexistent/CONTROL.INI"}, "cannot read the settings file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Program saver(display, c.args);
        EXPECT_EQ(saver.ExitWithin(10s), 2);
        EXPECT_NE(saver.StandardError().find(c.says), std::string::npos) << saver.StandardError();
    }
}


// The GIF writer's pictures are what gdk-pixbuf decodes: one of 3001 x 2999
// (its codes reach 12 bits, fill the table and clear it) is all its one
// colour, at its size.
TEST(X11TestPictures, PlainGifDecodesToItsOneColour) {
    const std::string gif = PlainGif(3001, 2999);
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("gif", nullptr);
    ASSERT_NE(loader, nullptr);
    GError* error = nullptr;
    const bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(gif.data()), gif.size(),
                                                 &error) &&
                         gdk_pixbuf_loader_close(loader, &error);
    EXPECT_TRUE(written) << (error ? error->message : "");
    if (error) g_error_free(error);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    ASSERT_NE(pixbuf, nullptr);
    ASSERT_EQ(gdk_pixbuf_get_width(pixbuf), 3001);
    ASSERT_EQ(gdk_pixbuf_get_height(pixbuf), 2999);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    long otherPixels = 0;
    for (int y = 0; y < 2999; ++y)
        for (int x = 0; x < 3001; ++x) {
            const guchar* p = pixels + static_cast<std::ptrdiff_t>(y) * stride + x * channels;
            if (p[0] != 0x33 || p[1] != 0x66 || p[2] != 0x99 || (channels == 4 && p[3] != 0xFF)) ++otherPixels;
        }
    EXPECT_EQ(otherPixels, 0);
    g_object_unref(loader);
}

// Inputs that once crashed it, hung it, held its end up or cost it
// gigabytes: each row ends as it should (by itself with a status and a
// message, or at once on SIGTERM whatever it is doing then), says what it
// must on standard error, once, and never holds much memory.
TEST(X11BadInputs, EndAtOnceSayWhyAndHoldLittle) {
    VirtualDisplay display(1920, 1080);
    Display* x = display.X();
    ScratchFolder folder;
    const std::string fifo = folder.Path() + "/fifo.ini";
    mkfifo(fifo.c_str(), 0600);
    const std::string big = folder.File("big.ini", "[Screen Saver.pokona]\r\n" + std::string(2 << 20, ';'));
    const std::string hugePng = folder.File("huge.png", PlainPng(8000, 8000, true));
    const std::string bigPng = folder.File("big.png", PlainPng(6000, 5000, true));
    const std::string hugeGifBytes = PlainGif(8000, 8000);
    const std::string hugeGif = folder.File("huge.gif", hugeGifBytes);
    // A small file that gdk-pixbuf takes for a GIF of the size it claims.
    ASSERT_LT(hugeGifBytes.size(), 64u * 1024);
    int gifWidth = 0, gifHeight = 0;
    GdkPixbufFormat* gifFormat = gdk_pixbuf_get_file_info(hugeGif.c_str(), &gifWidth, &gifHeight);
    ASSERT_NE(gifFormat, nullptr);
    gchar* gifName = gdk_pixbuf_format_get_name(gifFormat);
    EXPECT_STREQ(gifName, "gif");
    g_free(gifName);
    EXPECT_EQ(gifWidth, 8000);
    EXPECT_EQ(gifHeight, 8000);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Ends by itself with this status, or -1: ended by SIGTERM once
        // termAfter has passed, then within kTermEnds.
        int status;
        std::chrono::milliseconds termAfter;
        // Said once on standard error ("" for nothing at all).
        const char* says;
    };
    const Case cases[] = {
        {"settings file is a folder", {"--settings", folder.Path()}, 2, 0ms, "cannot read the settings file"},
        {"settings file is a FIFO", {"--settings", fifo}, 2, 0ms, "cannot read the settings file"},
        {"settings file is a device without end", {"--settings", "/dev/zero"}, 2, 0ms,
         "cannot read the settings file"},
        {"settings file of 2 MiB", {"--settings", big}, 2, 0ms, "cannot read the settings file"},
        {"a thousand fish of 400 pixels a pass", {"--window-id", "ID", "--count", "1000", "--size", "400"}, -1, 4s,
         ""},
        {"SIGTERM during the set-up", {"--window-id", "ID", "--count", "1000", "--size", "400"}, -1, 300ms, ""},
        {"a clock of 200 points", {"--window-id", "ID", "--clock-size", "200", "--weekday", "english"}, -1, 4s, ""},
        {"a picture that cannot be shown",
         {"--window-id", "ID", "--background", "picture", "--picture", folder.Path() + "/none.png"}, -1, 4s,
         "cannot show the picture"},
        {"a clock face without Japanese characters", {"--window-id", "ID", "--clock-font", "DejaVu Sans"}, -1, 4s,
         "has no \""},
        {"a window of 30000 x 20000", {"--window-id", "HUGE", "--count", "20"}, -1, 6s, ""},
        {"a PNG of 8000 x 8000, more than gdk-pixbuf may decode whole",
         {"--window-id", "ID", "--background", "picture", "--picture", hugePng}, -1, 8s, "cannot show the picture"},
        {"a GIF of 8000 x 8000, more than gdk-pixbuf may decode whole",
         {"--window-id", "ID", "--background", "picture", "--picture", hugeGif}, -1, 8s, "cannot show the picture"},
        {"a PNG of 6000 x 5000, kept at the size shown",
         {"--window-id", "ID", "--background", "picture", "--picture", bigPng}, -1, 8s, ""},
    };
    // The most a signal may wait: 100 ms, with room for a loaded machine.
    constexpr auto kTermEnds = 250ms;
    constexpr long kMostKilobytes = 300 * 1024;
    const Window window = MakeWindow(x, 1920, 1080), huge = MakeWindow(x, 30000, 20000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        std::replace(args.begin(), args.end(), std::string("ID"), WindowId(window));
        std::replace(args.begin(), args.end(), std::string("HUGE"), WindowId(huge));
        // AddressSanitizer keeps up to 256 MiB of freed memory back to catch
        // its use after the free; without that the peak is the program's own.
        Program saver(display, args, {{"ASAN_OPTIONS", "quarantine_size_mb=0"}});
        if (c.status >= 0) {
            EXPECT_TRUE(saver.EndWithin(10s));
            EXPECT_EQ(saver.ExitWithin(0ms), c.status);
        } else {
            std::this_thread::sleep_for(c.termAfter);
            ASSERT_TRUE(saver.Running()) << saver.StandardError();
            kill(saver.Pid(), SIGTERM);
            const auto ended = saver.EndWithin(5s);
            ASSERT_TRUE(ended);
            EXPECT_LE(*ended, kTermEnds);
            EXPECT_EQ(saver.ExitWithin(0ms), 0);
        }
        EXPECT_LE(saver.PeakKilobytes(), kMostKilobytes);
        const std::string said = saver.StandardError();
        if (*c.says == '\0') {
            EXPECT_EQ(said, "");
        } else {
            const auto at = said.find(c.says);
            EXPECT_NE(at, std::string::npos) << said;
            EXPECT_EQ(said.find(c.says, at + 1), std::string::npos) << said;
        }
    }
}

// A window of more pixels than the stage may have draws the largest stage
// of its shape within the cap, centred, and black around it: 5000 x 4000
// is 20 million pixels, so the stage is about 4579 x 3663, 210 pixels in
// from each side and 168 from the top and the bottom.
TEST(X11LargeWindow, DrawsACentredStageWithinTheCap) {
    VirtualDisplay display(5000, 4000);
    Display* x = display.X();
    const Window window = MakeWindow(x, 5000, 4000);
    Program saver(display, {"--window-id", WindowId(window), "--count", "0", "--no-clock", "--background-colour",
                            "12"});
    EXPECT_TRUE(WaitFor([&] { return Shows(x, window, Colour(12), {{215, 175}, {2500, 2000}, {4785, 3825}}); },
                        kShown))
        << saver.StandardError();
    EXPECT_TRUE(Shows(x, window, 0, {{205, 2000}, {2500, 160}, {4795, 2000}, {2500, 3835}}));
}

// Heads that Xinerama describes, with no RandR or with a RandR that knows
// one screen only (as nested servers have): --root draws the scene over
// both heads of the root window, and a window XScreenSaver names over one
// head is that head's own, drawn at full size, not the whole screen's in
// miniature.
TEST(X11Xinerama, EveryHeadDrawnWholeAndAtFullSize) {
    VirtualDisplay host(1400, 600);
    const std::vector<std::string> heads{"+xinerama", "-screen", "640x480", "-screen", "640x480"};
    struct Case {
        const char* name;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"without RandR", {"-extension", "RANDR"}},
        {"with a RandR of one screen", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = heads;
        options.insert(options.end(), c.options.begin(), c.options.end());
        VirtualDisplay display(host, options);
        Display* x = display.X();
        {
            const Window root = DefaultRootWindow(x);
            Program saver(display, {"--root", "--count", "0", "--no-clock", "--background-colour", "12"});
            EXPECT_TRUE(WaitFor([&] { return Shows(x, root, Colour(12), {{600, 470}, {660, 10}, {1270, 470}}); },
                                kShown))
                << saver.StandardError();
        }
        // The lowest row of the clock in a window over the right-hand head,
        // once it stays put.
        auto lowestClockRow = [&](bool named) {
            const Window window = MakeWindow(x, 640, 480);
            XMoveWindow(x, window, 640, 0);
            XSync(x, False);
            std::map<std::string, std::string> environment;
            if (named) environment["XSCREENSAVER_WINDOW"] = WindowId(window);
            std::vector<std::string> args{"--count", "0", "--background-colour", "12", "--clock-colour", "15",
                                          "--clock-size", "60"};
            const std::vector<std::string> target =
                named ? std::vector<std::string>{"--root"} : std::vector<std::string>{"--window-id", WindowId(window)};
            args.insert(args.begin(), target.begin(), target.end());
            Program saver(display, args, environment);
            const int lowest = SteadyLowestRow(x, window, Colour(15));
            XDestroyWindow(x, window);
            XSync(x, False);
            return lowest;
        };
        // At full size both ways; a miniature would end the clock at about
        // half that row. The two looks are a moment apart, and the time's
        // glyphs may reach a row further down or up meanwhile.
        const int full = lowestClockRow(false);
        EXPECT_GT(full, 0);
        EXPECT_NEAR(lowestClockRow(true), full, 3);
    }
}

// XScreenSaver starts one program a monitor, all at the same moment: each
// draws a scene of its own. Both are started under libfaketime with every
// clock stopped at the same instant, as programs started together can read
// it: both seed at the very same time of day, and both keep their first
// frame, since no later pass ever comes due.
TEST(X11Processes, StartedTogetherDrawDifferentScenes) {
    VirtualDisplay display(1300, 500);
    Display* x = display.X();
    const Window left = MakeWindow(x, 640, 480), right = MakeWindow(x, 640, 480);
    XMoveWindow(x, right, 650, 0);
    XSync(x, False);
    const std::map<std::string, std::string> stoppedClocks{
        {"LD_PRELOAD", "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"},
        {"FAKETIME", "2026-01-01 12:00:00"},
        {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    auto start = [&](Window window) {
        return std::make_unique<Program>(display,
                                         std::vector<std::string>{"--window-id", WindowId(window), "--count", "6",
                                                                  "--no-clock", "--background-colour", "12"},
                                         stoppedClocks);
    };
    const auto one = start(left), two = start(right);
    // Shown once the ground has its colour and fish are over it.
    auto shown = [&](Window window) {
        const Image pixels = WindowPixels(x, window);
        const auto ground = std::count(pixels.Data(), pixels.Data() + 640 * 480, Colour(12));
        return ground > 0 && ground < 640 * 480;
    };
    ASSERT_TRUE(WaitFor([&] { return shown(left) && shown(right); }, kShown))
        << one->StandardError() << two->StandardError();
    const Image a = WindowPixels(x, left), b = WindowPixels(x, right);
    EXPECT_FALSE(std::equal(a.Data(), a.Data() + 640 * 480, b.Data()));
}

}  // namespace
}  // namespace pokona::testing
