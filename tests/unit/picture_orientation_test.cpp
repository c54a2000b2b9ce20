// A JPEG's Exif orientation read from its first bytes, safe on any bytes,
// and the stored pixels turned upright by it.
#include "core/picture_orientation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/exif_jpeg.h"

namespace pokona {
namespace {

using testing::ExifData;
using testing::ExifEntry;
using testing::ExifSegment;
using testing::OrientationSegment;
using Bytes = std::vector<std::uint8_t>;
using O = PictureOrientation;

// The two bytes that start every JPEG built here. The "no JPEG" case puts a PNG signature there
// instead.
const Bytes kStartOfImage{0xFF, 0xD8};
// The length field 0x0010 = 16 counts its own two bytes plus the 14 after it. The reader must step
// over this whole segment by that length to reach the Exif segment behind it.
const Bytes kJfif{0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
// A frame header of 3 x 2, then the end of the picture.
const Bytes kFrame{0xFF, 0xC0, 0x00, 0x0B, 8, 0x00, 0x02, 0x00, 0x03, 1, 1, 0x11, 0, 0xFF, 0xD9};

// Appends the parts in the order given. An empty list gives an empty vector.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A JPEG whose only metadata is the segment given.
Bytes JpegWith(const Bytes& segment) { return Join({kStartOfImage, segment, kFrame}); }

// Every call here passes a size no larger than the input, so resize only keeps the first size
// bytes.
Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The segment with its length field set to length.
Bytes WithLength(Bytes segment, std::uint16_t length) {
    // JPEG segment lengths are big-endian in bytes 2 and 3, after the two marker bytes. For
    // example, 24 = 0x0018 is written as 0x00, 0x18.
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length & 0xFF);
    return segment;
}

// Exif values 1 to 8 map in order onto the eight enumerators, so expected[value - 1] is the answer
// for each value. Each value is checked in both little-endian ("II") and big-endian ("MM") TIFF
// headers.
TEST(PictureOrientation, ReadsEachValueInEitherByteOrder) {
    const O expected[] = {O::AsStored,   O::Mirrored,        O::Turned180,   O::Flipped,
                          O::Transposed, O::TurnedClockwise, O::Transversed, O::TurnedAnticlockwise};
    for (bool bigEndian : {false, true})
        for (std::uint16_t value = 1; value <= 8; ++value)
            EXPECT_EQ(ReadPictureOrientation(JpegWith(OrientationSegment(value, bigEndian))), expected[value - 1])
                << "value " << value << (bigEndian ? " MM" : " II");
}

TEST(PictureOrientation, FindsItAmongOtherSegmentsAndEntries) {
    const Bytes turned = OrientationSegment(6);
    // An APP1 marker, the same one Exif uses, with length 10 = 2 + 8 payload bytes. The payload
    // does not begin with the Exif identifier, so the reader must skip it rather than take any
    // APP1 segment as Exif.
    const Bytes xmp{0xFF, 0xE1, 0x00, 0x0A, 'h', 't', 't', 'p', ':', '/', '/', 'n'};
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"after a JFIF segment", Join({kStartOfImage, kJfif, turned, kFrame})},
        {"after an APP1 segment that is not Exif", Join({kStartOfImage, xmp, turned, kFrame})},
        {"after fill bytes", Join({kStartOfImage, {0xFF, 0xFF}, turned, kFrame})},
        {"big-endian, among other entries",
         JpegWith(ExifSegment({.bigEndian = true,
                               .entries = {{.tag = 0x010F, .type = 2, .count = 4, .value = 0x41424300},
                                           {.value = 6},
                                           {.tag = 0x011A, .type = 5, .count = 1, .value = 200}}}))},
        {"first of the IFD's entries, whatever count it claims",
         JpegWith(ExifSegment({.entryCount = 0xFFFF, .entries = {{.value = 6}}}))},
    };
    // Every case must find the value 6, and the case name is streamed so a failure shows which
    // layout broke.
    for (const Case& c : cases) EXPECT_EQ(ReadPictureOrientation(c.bytes), O::TurnedClockwise) << c.name;
}

TEST(PictureOrientation, AnythingElseIsAsStored) {
    const Bytes turned = OrientationSegment(6);
    const Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // A start-of-scan header of length 8. The reader must stop looking at it, so the orientation
    // after it goes unread.
    const Bytes scan{0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0};
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"no Exif", Join({kStartOfImage, kJfif, kFrame})},
        {"no JPEG", Join({png, turned})},
        {"nothing", {}},
        {"Exif after the first scan", Join({kStartOfImage, scan, turned, kFrame})},
        {"a segment length of 0", Join({kStartOfImage, {0xFF, 0xE0, 0, 0}, turned})},
        {"a segment length past the end", Join({kStartOfImage, {0xFF, 0xE0, 0xFF, 0xFF}, turned})},
        {"a segment length that ends before the entry", JpegWith(WithLength(turned, 2 + 6 + 8 + 2 + 6))},
        {"no byte order", JpegWith([&] {
             // Byte offsets in the bare segment are: marker 0-1, length 2-3, "Exif\0\0" 4-9, then
             // the byte-order mark at 10-11.
             Bytes wrong = turned;
             wrong[11] = 'M';  // "IM"
             return wrong;
         }())},
        {"IFD0 past the end", JpegWith(ExifSegment({.ifdOffset = 5000, .entries = {{.value = 6}}}))},
        {"IFD0 inside the TIFF header", JpegWith(ExifSegment({.ifdOffset = 4, .entries = {{.value = 6}}}))},
        {"IFD0 at an offset of 4 GiB", JpegWith(ExifSegment({.ifdOffset = 0xFFFFFFFF, .entries = {{.value = 6}}}))},
        {"a count of 65535 entries and no orientation",
         JpegWith(ExifSegment({.entryCount = 0xFFFF, .entries = {{.tag = 0x0110, .type = 2, .count = 3}}}))},
        {"IFD0 linked to itself and no orientation",
         JpegWith(ExifSegment({.entries = {{.tag = 0x0110, .type = 2, .count = 3}}, .nextIfd = 8}))},
        {"the orientation as a LONG", JpegWith(ExifSegment({.entries = {{.type = 4, .value = 6}}}))},
        {"two orientation values", JpegWith(ExifSegment({.entries = {{.count = 2, .value = 6}}}))},
        {"orientation 0", JpegWith(OrientationSegment(0))},
        {"orientation 9", JpegWith(OrientationSegment(9))},
    };
    // Each malformed or out-of-range input falls back to AsStored. The length of 24 in the
    // cut-entry case is 2 + 6 + 8 + 2 length, identifier, header and count bytes plus only 6 of
    // the entry's 12 bytes.
    for (const Case& c : cases) EXPECT_EQ(ReadPictureOrientation(c.bytes), O::AsStored) << c.name;
}

// Every cut of a photo's first bytes: as stored until the whole
// orientation entry is there, then turned.
TEST(PictureOrientation, BytesCutShortAreAsStoredUntilTheEntryIsWhole) {
    const Bytes photo = JpegWith(OrientationSegment(6));
    // Start of image, marker and length, "Exif\0\0", TIFF header, entry count, one entry.
    const std::size_t entryEnd = 2 + 4 + 6 + 8 + 2 + 12;
    // entryEnd is 34. At 33 bytes the entry still lacks its last byte and must read AsStored,
    // while every size from 34 up to the whole photo must read TurnedClockwise.
    for (std::size_t size = 0; size <= photo.size(); ++size)
        EXPECT_EQ(ReadPictureOrientation(Cut(photo, size)), size < entryEnd ? O::AsStored : O::TurnedClockwise)
            << "first " << size << " bytes";
}

TEST(PictureOrientation, FileReadsAtMostItsFirstBytesInAnyPieces) {
    // Orientation 8 in a big-endian header, padded with 0x55 to four times kOrientationBytes. The
    // padding leaves bytes past the limit that an overreading reader could take.
    Bytes file = JpegWith(OrientationSegment(8, true));
    file.resize(4 * kOrientationBytes, 0x55);
    std::size_t at = 0, largestEnd = 0;
    // The callback hands out at most 7 bytes per call whatever count asks for, so the reader must
    // loop over short reads. largestEnd records the furthest byte ever handed out.
    const O read = ReadFileOrientation([&](std::uint8_t* into, std::size_t count) {
        // At the file's end, file.size() - at is 0, so n is 0 and signals the end.
        const std::size_t n = std::min({count, std::size_t{7}, file.size() - at});
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), n, into);
        at += n;
        largestEnd = std::max(largestEnd, at);
        return n;
    });
    EXPECT_EQ(read, O::TurnedAnticlockwise);
    // Reading stopped at exactly kOrientationBytes: it did not stop early at the entry, and it did
    // not go past the limit.
    EXPECT_EQ(largestEnd, kOrientationBytes);
    // A file shorter than that ends the reading at its end.
    EXPECT_EQ(ReadFileOrientation([](std::uint8_t*, std::size_t) -> std::size_t { return 0; }), O::AsStored);
}

// The stored picture
//   a b c
//   d e f
// turned by each orientation, and its size with it, also where the pixels
// were decoded at a smaller scale than the picture's own size.
TEST(PictureOrientation, TurnsThePixelsAndTheSize) {
    // Pixel values named after the letters in the picture above, so each expected row reads like
    // the diagram.
    enum : std::uint32_t { a = 0xA, b = 0xB, c = 0xC, d = 0xD, e = 0xE, f = 0xF };
    Image stored(3, 2);
    const std::uint32_t storedRows[] = {a, b, c, d, e, f};
    // The 3 x 2 image is filled row by row, so Data() holds a b c then d e f.
    std::copy(std::begin(storedRows), std::end(storedRows), stored.Data());
    struct Case {
        O orientation;
        int width, height;
        std::vector<std::uint32_t> rows;
    } cases[] = {
        {O::AsStored, 3, 2, {a, b, c, d, e, f}},
        {O::Mirrored, 3, 2, {c, b, a, f, e, d}},
        {O::Turned180, 3, 2, {f, e, d, c, b, a}},
        {O::Flipped, 3, 2, {d, e, f, a, b, c}},
        {O::Transposed, 2, 3, {a, d, b, e, c, f}},
        {O::TurnedClockwise, 2, 3, {d, a, e, b, f, c}},
        {O::Transversed, 2, 3, {f, c, e, b, d, a}},
        {O::TurnedAnticlockwise, 2, 3, {c, f, b, e, a, d}},
    };
    for (const Case& t : cases) {
        // Labels any failure in this loop with the enumerator's integer value.
        SCOPED_TRACE("orientation " + std::to_string(static_cast<int>(t.orientation)));
        // The 3 x 2 pixels stand for a 300 x 200 picture, one pixel per 100. The size must turn
        // with the pixels, so a quarter turn gives 200 x 300, which is 100 times the expected
        // width and height.
        const DecodedPicture turned = OrientPicture({stored, {300, 200}}, t.orientation);
        ASSERT_EQ(turned.pixels.Width(), t.width);
        ASSERT_EQ(turned.pixels.Height(), t.height);
        // The size assertions above guarantee six pixels before these six are read.
        EXPECT_EQ(std::vector<std::uint32_t>(turned.pixels.Data(), turned.pixels.Data() + 6), t.rows);
        EXPECT_EQ(turned.size, (PixelSize{100 * t.width, 100 * t.height}));
    }
}

}  // namespace
}  // namespace pokona
