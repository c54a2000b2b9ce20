// The picture header reader over small hand-made files: each format's real
// size, headers that claim huge pictures, headers cut short, and files that
// are no picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/picture_header.h"

namespace pokona {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Outcome = PictureHeader::Outcome;

void Le16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Le32(Bytes& b, std::uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}
void Be16(Bytes& b, std::uint32_t v) {
    b.push_back((v >> 8) & 0xFF);
    b.push_back(v & 0xFF);
}
void Be32(Bytes& b, std::uint32_t v) {
    Be16(b, v >> 16);
    Be16(b, v & 0xFFFF);
}
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Bytes Cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// A bitmap file header and a 40-byte bitmap header (a 12-byte one when old).
Bytes Bmp(std::int32_t width, std::int32_t height, bool old = false) {
    Bytes b{'B', 'M'};
    Le32(b, 1000);  // file size: not looked at
    Le32(b, 0);
    Le32(b, old ? 26 : 54);
    if (old) {
        Le32(b, 12);
        Le16(b, static_cast<std::uint32_t>(width));
        Le16(b, static_cast<std::uint32_t>(height));
        Le16(b, 1);
        Le16(b, 24);
    } else {
        Le32(b, 40);
        Le32(b, static_cast<std::uint32_t>(width));
        Le32(b, static_cast<std::uint32_t>(height));
        Le16(b, 1);
        Le16(b, 24);
        for (int i = 0; i < 6; ++i) Le32(b, 0);
    }
    return b + Bytes(16, 0x80);
}

// A JPEG segment: marker and a payload of its own length.
Bytes Segment(std::uint8_t marker, const Bytes& payload) {
    Bytes b{0xFF, marker};
    Be16(b, static_cast<std::uint32_t>(payload.size() + 2));
    return b + payload;
}
Bytes Sof(std::uint8_t marker, std::uint32_t width, std::uint32_t height) {
    Bytes payload{8};
    Be16(payload, height);
    Be16(payload, width);
    payload.insert(payload.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    return Segment(marker, payload);
}
const Bytes kSoi{0xFF, 0xD8};
const Bytes kApp0 = Segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
const Bytes kDqt = Segment(0xDB, Bytes(65, 1));
const Bytes kSosAndData = Segment(0xDA, {1, 1, 0, 0, 0x3F, 0}) + Bytes{0x12, 0x34, 0xFF, 0xD9};
Bytes Jpeg(std::uint32_t width, std::uint32_t height, std::uint8_t sof = 0xC0) {
    return kSoi + kApp0 + kDqt + Sof(sof, width, height) + kSosAndData;
}

// A GIF with a global colour table of two colours, an optional extension
// (the graphic control block of an animation), then the first frame.
Bytes Gif(std::uint32_t screenW, std::uint32_t screenH, std::uint32_t frameW, std::uint32_t frameH) {
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    Le16(b, screenW);
    Le16(b, screenH);
    b.insert(b.end(), {0x80, 0, 0});
    b.insert(b.end(), {0, 0, 0, 255, 255, 255});
    b.insert(b.end(), {0x21, 0xF9, 4, 0, 50, 0, 0, 0});  // graphic control
    b.insert(b.end(), {0x21, 0xFE, 3, 'h', 'i', '!', 2, 'o', 'k', 0});  // a comment in two sub-blocks
    b.push_back(0x2C);
    Le16(b, 0);
    Le16(b, 0);
    Le16(b, frameW);
    Le16(b, frameH);
    b.insert(b.end(), {0, 2, 2, 0x4C, 0x01, 0, 0x3B});
    return b;
}

Bytes Png(std::uint32_t width, std::uint32_t height) {
    Bytes b{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Be32(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    Be32(b, width);
    Be32(b, height);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    Be32(b, 0x12345678);  // CRC: not looked at
    return b + Bytes{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
}

// An icon of one entry whose image is a bitmap header (height counting the
// mask rows) or a PNG.
Bytes Ico(std::uint8_t entryW, std::uint8_t entryH, const Bytes& image) {
    Bytes b{0, 0, 1, 0, 1, 0};
    b.insert(b.end(), {entryW, entryH, 0, 0});
    Le16(b, 1);
    Le16(b, 32);
    Le32(b, static_cast<std::uint32_t>(image.size()));
    Le32(b, 22);
    return b + image;
}
Bytes IconBitmap(std::int32_t width, std::int32_t height) {
    Bytes b;
    Le32(b, 40);
    Le32(b, static_cast<std::uint32_t>(width));
    Le32(b, static_cast<std::uint32_t>(height * 2));
    Le16(b, 1);
    Le16(b, 32);
    for (int i = 0; i < 6; ++i) Le32(b, 0);
    return b + Bytes(64, 0);
}

constexpr std::uint64_t k2To31 = 1ULL << 31;

struct Case {
    const char* name;
    Bytes bytes;
    Outcome outcome;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

TEST(PictureHeader, ReadsEachFormatsSizeFromItsHeaderAlone) {
    const Case cases[] = {
        {"bitmap", Bmp(640, 480), Outcome::Measured, 640, 480},
        {"bitmap stored top-down", Bmp(33, -17), Outcome::Measured, 33, 17},
        {"bitmap with the old header", Bmp(100, 80, true), Outcome::Measured, 100, 80},
        {"jpeg", Jpeg(400, 300), Outcome::Measured, 400, 300},
        {"progressive jpeg", Jpeg(17, 9, 0xC2), Outcome::Measured, 17, 9},
        {"jpeg with fill bytes before a marker", kSoi + Bytes{0xFF, 0xFF} + kApp0 + Sof(0xC1, 5, 6),
         Outcome::Measured, 5, 6},
        {"gif", Gif(200, 150, 200, 150), Outcome::Measured, 200, 150},
        {"gif whose frame is larger than its screen", Gif(10, 10, 300, 20), Outcome::Measured, 300, 20},
        {"png", Png(1920, 1080), Outcome::Measured, 1920, 1080},
        {"icon of a bitmap", Ico(64, 64, IconBitmap(64, 64)), Outcome::Measured, 64, 64},
        {"icon of 256 (entry size 0) holding a png", Ico(0, 0, Png(256, 256)), Outcome::Measured, 256, 256},

        // Headers that lie: tiny files that claim huge pictures.
        {"jpeg claiming 30000 x 30000", Jpeg(30000, 30000), Outcome::Measured, 30000, 30000},
        {"jpeg claiming 65535 x 65535", Jpeg(65535, 65535), Outcome::Measured, 65535, 65535},
        {"bitmap claiming 65535 x 65535 in the old header", Bmp(65535, 65535, true), Outcome::Measured, 65535,
         65535},
        {"bitmap claiming 2^31 rows top-down", Bmp(1, INT32_MIN), Outcome::Measured, 1, k2To31},
        {"gif claiming a 65535 x 65535 screen", Gif(65535, 65535, 1, 1), Outcome::Measured, 65535, 65535},
        {"png claiming 2^31 x 2^31", Png(1u << 31, 1u << 31), Outcome::Measured, k2To31, k2To31},
        {"icon whose png claims 30000 x 30000", Ico(16, 16, Png(30000, 30000)), Outcome::Measured, 30000, 30000},
        {"icon whose bitmap claims 65535 x 65535", Ico(16, 16, IconBitmap(65535, 65535)), Outcome::Measured,
         65535, 65535},

        // Headers that are no picture a decoder takes.
        {"bitmap of negative width", Bmp(-640, 480), Outcome::NotAPicture},
        {"bitmap of width 2^31 (negative as a signed field)", Bmp(INT32_MIN, 1), Outcome::NotAPicture},
        {"bitmap of no rows", Bmp(640, 0), Outcome::NotAPicture},
        {"jpeg of no rows (left to a DNL marker)", Jpeg(640, 0), Outcome::NotAPicture},
        {"jpeg whose scan comes before any frame header", kSoi + kApp0 + kSosAndData, Outcome::NotAPicture},
        {"jpeg with a broken segment", kSoi + Bytes{0x12, 0x34} + Sof(0xC0, 5, 5), Outcome::NotAPicture},
        {"png without IHDR first", Cut(Png(4, 4), 12) + Bytes{'I', 'D', 'A', 'T', 0, 0, 0, 4, 0, 0, 0, 4},
         Outcome::NotAPicture},
        {"png of zero width", Png(0, 10), Outcome::NotAPicture},
        {"gif with no frame before its end", Cut(Gif(5, 5, 5, 5), 13 + 6) + Bytes{0x3B, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         Outcome::NotAPicture},
        {"icon of no images", Bytes{0, 0, 1, 0, 0, 0} + Bytes(40, 0), Outcome::NotAPicture},

        // Files that are no picture at all.
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}, Outcome::NotAPicture},
        {"zip archive", Bytes{'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0}, Outcome::NotAPicture},
        {"tiff", Bytes{'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0}, Outcome::NotAPicture},
    };
    for (const Case& c : cases) {
        const PictureHeader header = ReadPictureHeader(c.bytes);
        EXPECT_EQ(header.outcome, c.outcome) << c.name;
        if (c.outcome == Outcome::Measured) {
            EXPECT_EQ(header.width, c.width) << c.name;
            EXPECT_EQ(header.height, c.height) << c.name;
        }
    }
}

// Every proper prefix of a picture asks for more bytes than it holds, so a
// file cut anywhere inside its header is never measured; given what it asks
// for, the reading goes on to the real size.
TEST(PictureHeader, AHeaderCutShortAsksForMoreBytesUntilItIsWhole) {
    const Case whole[] = {
        {"bitmap", Bmp(640, 480), Outcome::Measured, 640, 480},
        {"old bitmap", Bmp(100, 80, true), Outcome::Measured, 100, 80},
        {"jpeg", Jpeg(400, 300), Outcome::Measured, 400, 300},
        {"gif", Gif(200, 150, 120, 160), Outcome::Measured, 200, 160},
        {"png", Png(1920, 1080), Outcome::Measured, 1920, 1080},
        {"icon", Ico(48, 48, IconBitmap(48, 48)), Outcome::Measured, 48, 48},
        {"icon of a png", Ico(0, 0, Png(256, 256)), Outcome::Measured, 256, 256},
    };
    for (const Case& c : whole) {
        std::size_t have = 0;
        PictureHeader header = ReadPictureHeader(Cut(c.bytes, have));
        while (header.outcome == Outcome::NeedMoreBytes) {
            ASSERT_GT(header.bytesNeeded, have) << c.name << ": asks for no more than it has";
            ASSERT_LE(header.bytesNeeded, c.bytes.size()) << c.name << ": asks beyond its header";
            // Every length short of what was asked for asks again.
            for (std::size_t cut = have; cut < header.bytesNeeded; ++cut)
                ASSERT_EQ(ReadPictureHeader(Cut(c.bytes, cut)).outcome, Outcome::NeedMoreBytes) << c.name << " at " << cut;
            have = header.bytesNeeded;
            header = ReadPictureHeader(Cut(c.bytes, have));
        }
        EXPECT_EQ(header.outcome, Outcome::Measured) << c.name;
        EXPECT_EQ(header.width, c.width) << c.name;
        EXPECT_EQ(header.height, c.height) << c.name;
    }
}

TEST(PictureHeader, CapTakesUpToItsPixelsAndNothingEmpty) {
    struct CapCase {
        std::uint64_t width, height;
        bool within;
    } cases[] = {
        {8192, 8192, true},    // exactly 64 Mi pixels
        {8192, 8193, false},
        {1, 64ULL * 1024 * 1024, true},
        {1, 64ULL * 1024 * 1024 + 1, false},
        {30000, 30000, false},
        {65535, 65535, false},
        {1ULL << 32, 1ULL << 32, false},  // the product does not fit 64 bits
        {0, 10, false},
        {10, 0, false},
        {1, 1, true},
    };
    for (const CapCase& c : cases)
        EXPECT_EQ(PictureWithinCap(c.width, c.height), c.within) << c.width << " x " << c.height;
    EXPECT_TRUE(PictureWithinCap(640, 480, 640 * 480));
    EXPECT_FALSE(PictureWithinCap(640, 480, 640 * 480 - 1));
}

// Decoders that scale while they decode, as a JPEG decoder does: by 1/1,
// 1/2, 1/4 and 1/8, each size rounded up. One answers the scale nearest to
// the size asked for, one the largest that is not above it (so below it
// unless it hits exactly), one nothing but the picture's own size, and one
// sizes larger than the picture.
// A file read from its start, as a front end's reader gives it to
// HeaderWithinCap; it remembers how far it was read.
struct FileReader {
    Bytes file;
    std::size_t at = 0;
    std::size_t Read(std::uint8_t* into, std::size_t count) {
        const std::size_t n = std::min(count, file.size() - at);
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), n, into);
        at += n;
        return n;
    }
};

TEST(PictureHeader, FileHeaderIsJudgedFromItsFirstBytesAlone) {
    const Bytes tail(1 << 20, 0x55);  // the picture's data, never needed
    // A JPEG whose metadata pushes the frame header far past the first read.
    const Bytes bigMetadata =
        kSoi + Segment(0xE1, Bytes(50000, 7)) + Segment(0xE2, Bytes(50000, 7)) + Sof(0xC0, 640, 480) + kSosAndData;
    const Bytes png = Png(640, 480);
    struct Case {
        const char* name;
        Bytes file;
        bool taken;
    };
    const Case cases[] = {
        {"small PNG", Png(640, 480) + tail, true},
        {"PNG claiming 30000 x 30000", Png(30000, 30000) + tail, false},
        {"frame header after 100 kB of metadata", bigMetadata + tail, true},
        {"not a picture", Bytes(5000, 'x') + tail, false},
        {"empty file", Bytes{}, false},
        {"cut short", Bytes(png.begin(), png.begin() + 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileReader reader{c.file};
        EXPECT_EQ(HeaderWithinCap([&](std::uint8_t* into, std::size_t n) { return reader.Read(into, n); }), c.taken);
        EXPECT_LT(reader.at, 300000u);  // never the picture's data
    }
}

// A reader that gives at most `piece` bytes a read, as a pipe or a network
// file may, and remembers the most room it was ever given to fill.
struct PieceReader {
    Bytes file;
    std::size_t piece;
    std::size_t at = 0;
    std::size_t mostRoom = 0;
    std::size_t Read(std::uint8_t* into, std::size_t count) {
        mostRoom = std::max(mostRoom, count);
        const std::size_t n = std::min({count, piece, file.size() - at});
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), n, into);
        at += n;
        return n;
    }
};

// However short the reads, the judgement is that of the whole file, and the
// room given to the reader (the buffer the header is read into) is a few
// kilobytes or twice what the file gave: a small file whose header claims
// to go on for megabytes takes no more.
TEST(PictureHeader, FileReadInShortPiecesIsJudgedAsWholeInRoomForWhatItHolds) {
    // An icon whose image the directory places almost 16 MiB on, in a file
    // of 2000 bytes.
    Bytes farIcon = Ico(16, 16, IconBitmap(16, 16));
    const std::uint32_t farOffset = 16 * 1024 * 1024 - 100;
    for (int i = 0; i < 4; ++i) farIcon[18 + i] = static_cast<std::uint8_t>(farOffset >> (8 * i));
    farIcon.resize(2000, 0);
    const Bytes bigMetadata = kSoi + Segment(0xE1, Bytes(50000, 7)) + Segment(0xE2, Bytes(50000, 7)) +
                              Sof(0xC0, 640, 480) + kSosAndData;
    struct Case {
        const char* name;
        Bytes file;
        bool taken;
    };
    const Case cases[] = {
        {"icon placing its image 16 MiB on", farIcon, false},
        {"jpeg segment claiming 64 kB past the end", kSoi + Bytes{0xFF, 0xE1, 0xFF, 0xFF} + Bytes(300, 1), false},
        {"frame header after 100 kB of metadata", bigMetadata, true},
        {"gif with extensions before its frame", Gif(200, 150, 120, 160), true},
        {"png claiming 30000 x 30000", Png(30000, 30000), false},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, c.file.size() + 1}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            PieceReader reader{c.file, piece};
            EXPECT_EQ(HeaderWithinCap([&](std::uint8_t* into, std::size_t n) { return reader.Read(into, n); }),
                      c.taken);
            EXPECT_LE(reader.mostRoom, std::max<std::size_t>(4096, 2 * c.file.size()));
        }
    }
}

TEST(PictureHeader, FileThatCannotBeReadIsNoPicture) {
    EXPECT_FALSE(HeaderWithinCap([](std::uint8_t*, std::size_t) -> std::size_t { return 0; }));
}

// A reader that cannot read synchronously (the web page's, over a browser's
// file) reads, each time from the start, as many bytes as NextHeaderRead
// says, from none: it judges every file as
// HeaderWithinCap does, in a few readings however many segments the header
// has, and a header that needs more than 16 MiB ends the reading.
TEST(PictureHeader, ReadingByNextHeaderReadJudgesAsHeaderWithinCap) {
    Bytes manySegments = kSoi;
    for (int i = 0; i < 200; ++i) manySegments = manySegments + Segment(0xE1, Bytes(1000, 7));
    manySegments = manySegments + Sof(0xC0, 640, 480) + kSosAndData;
    const Bytes files[] = {
        manySegments,
        kSoi + Segment(0xE1, Bytes(50000, 7)) + Sof(0xC0, 9000, 9000) + kSosAndData,
        kSoi + Bytes{0xFF, 0xE1, 0xFF, 0xFF} + Bytes(300, 1),
        Gif(200, 150, 120, 160),
        Png(30000, 30000),
        Png(800, 600),
    };
    for (const Bytes& file : files) {
        SCOPED_TRACE("a file of " + std::to_string(file.size()) + " bytes");
        std::size_t read = 0;
        int readings = 0;
        PictureHeader header = ReadPictureHeader({});
        while (header.outcome == Outcome::NeedMoreBytes && read < file.size()) {
            const std::size_t next = NextHeaderRead(header, read);
            if (next == 0) break;
            ASSERT_GT(next, read);
            read = std::min(next, file.size());
            header = ReadPictureHeader(Cut(file, read));
            ++readings;
        }
        const bool taken = header.outcome == Outcome::Measured && PictureWithinCap(header.width, header.height);
        PieceReader whole{file, file.size() + 1};
        EXPECT_EQ(taken, HeaderWithinCap([&](std::uint8_t* into, std::size_t n) { return whole.Read(into, n); }));
        EXPECT_LE(readings, 8);
    }
    const std::size_t most = 16 * 1024 * 1024;
    EXPECT_EQ(NextHeaderRead({Outcome::NeedMoreBytes, 0, 0, most + 1}, 4096), 0u);
    EXPECT_EQ(NextHeaderRead({Outcome::NeedMoreBytes, 0, 0, most}, 12 * 1024 * 1024), most);
    EXPECT_EQ(NextHeaderRead({Outcome::NeedMoreBytes, 0, 0, 5000}, 4096), 8192u);
    EXPECT_EQ(NextHeaderRead(ReadPictureHeader({}), 0), 4096u);
}

std::vector<PixelSize> EighthsOf(PixelSize picture) {
    std::vector<PixelSize> sizes;
    for (int k : {8, 4, 2, 1}) sizes.push_back({(picture.width + k - 1) / k, (picture.height + k - 1) / k});
    return sizes;
}
PixelSize Nearest(PixelSize picture, PixelSize ask) {
    PixelSize best = picture;
    for (PixelSize s : EighthsOf(picture))
        if (std::abs(s.width - ask.width) < std::abs(best.width - ask.width)) best = s;
    return best;
}
PixelSize NotAbove(PixelSize picture, PixelSize ask) {
    PixelSize best = EighthsOf(picture).front();
    for (PixelSize s : EighthsOf(picture))
        if (s.width <= ask.width) best = s;
    return best;
}

TEST(DecodeSize, SmallestOfferedSizeThatCoversTheSizeShown) {
    using Closest = PixelSize (*)(PixelSize, PixelSize);
    const Closest nearest = Nearest, notAbove = NotAbove;
    const Closest ownOnly = [](PixelSize picture, PixelSize) { return picture; };
    const Closest larger = [](PixelSize picture, PixelSize) { return PixelSize{picture.width * 2, picture.height}; };
    struct Case {
        const char* name;
        PixelSize picture, shown;
        Closest closest;
        PixelSize decoded;
    } cases[] = {
        {"photo in the chooser", {6000, 4000}, {400, 300}, nearest, {750, 500}},
        {"eighth covers the monitor", {8192, 8192}, {1024, 768}, nearest, {1024, 1024}},
        {"eighth too small, a quarter", {8192, 8192}, {1280, 1024}, nearest, {2048, 2048}},
        {"decoder rounds down: asked again", {8192, 8192}, {1280, 1024}, notAbove, {2048, 2048}},
        {"decoder rounds down at the eighth", {8192, 8192}, {1000, 700}, notAbove, {1024, 1024}},
        {"odd size rounded up", {4001, 3001}, {500, 375}, nearest, {501, 376}},
        {"shape: the height decides", {3000, 6000}, {1920, 1080}, nearest, {3000, 6000}},
        {"shape: the width decides", {6000, 3000}, {1920, 1080}, nearest, {3000, 1500}},
        {"shown larger than the picture", {640, 480}, {1024, 768}, nearest, {640, 480}},
        {"shown wider only", {640, 4800}, {1024, 768}, nearest, {640, 4800}},
        {"size shown not known", {8192, 8192}, {0, 0}, nearest, {8192, 8192}},
        {"decoder offers only its own size", {8192, 8192}, {1024, 768}, ownOnly, {8192, 8192}},
        {"decoder answers more than the picture", {8192, 8192}, {1024, 768}, larger, {8192, 8192}},
    };
    for (const Case& c : cases) {
        const PixelSize got =
            DecodeSize(c.picture, c.shown, [&](PixelSize ask) { return c.closest(c.picture, ask); });
        EXPECT_EQ(got, c.decoded) << c.name << ": " << got.width << " x " << got.height;
    }
}

}  // namespace
}  // namespace pokona
