// The picture header reader and the size cap over any file's first bytes:
// the outcome is one of the three with its fields in order, reading the file
// in small pieces gives the same judgement as reading it whole, in a buffer
// of little more than the file, and the cap lets a picture of exactly the
// cap's pixels through and none larger.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "core/picture_header.h"
#include "fuzz_support.h"

using namespace pokona;

namespace {

// The file from its start, count bytes at a time at most; remembers the most
// room it was given to fill.
struct PieceReader {
    std::span<const std::uint8_t> file;
    std::size_t piece;
    std::size_t at = 0;
    std::size_t* mostRoom;
    std::size_t operator()(std::uint8_t* into, std::size_t count) {
        *mostRoom = std::max(*mostRoom, count);
        const std::size_t n = std::min({count, piece, file.size() - at});
        std::copy_n(file.data() + at, n, into);
        at += n;
        return n;
    }
};

// The judgement of the file read in pieces; the buffer it is read into (the
// room the reader is given) is a few kilobytes or twice the file at most,
// whatever its header claims.
bool Judged(std::span<const std::uint8_t> file, std::size_t piece, std::int64_t cap) {
    std::size_t mostRoom = 0;
    const bool taken = HeaderWithinCap(PieceReader{file, piece, 0, &mostRoom}, cap);
    POKONA_FUZZ_CHECK(mostRoom <= std::max<std::size_t>(4096, 2 * file.size()));
    return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const PictureHeader header = ReadPictureHeader(file);
    using Outcome = PictureHeader::Outcome;
    switch (header.outcome) {
        case Outcome::Measured:
            // Every format's size fields are 32 bits at most.
            POKONA_FUZZ_CHECK(header.width >= 1 && header.width <= 0xFFFFFFFFu);
            POKONA_FUZZ_CHECK(header.height >= 1 && header.height <= 0xFFFFFFFFu);
            break;
        case Outcome::NeedMoreBytes:
            POKONA_FUZZ_CHECK(header.bytesNeeded > size);
            POKONA_FUZZ_CHECK(header.width == 0 && header.height == 0);
            break;
        case Outcome::NotAPicture: POKONA_FUZZ_CHECK(header.width == 0 && header.height == 0); break;
    }

    const bool measured = header.outcome == Outcome::Measured;
    // Pieces of 1 to 64 bytes, chosen by the file's last byte.
    const std::size_t piece = size == 0 ? 1 : 1 + data[size - 1] % 64;
    const bool withinDefault = measured && PictureWithinCap(header.width, header.height, kMaxPicturePixels);
    POKONA_FUZZ_CHECK(Judged(file, file.size() + 1, kMaxPicturePixels) == withinDefault);
    POKONA_FUZZ_CHECK(Judged(file, piece, kMaxPicturePixels) == withinDefault);
    if (withinDefault) POKONA_FUZZ_CHECK(header.width * header.height <= static_cast<std::uint64_t>(kMaxPicturePixels));

    // A cap of exactly the picture's pixels takes it; one pixel less does not.
    if (measured && header.width <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / header.height) {
        const auto pixels = static_cast<std::int64_t>(header.width * header.height);
        POKONA_FUZZ_CHECK(PictureWithinCap(header.width, header.height, pixels));
        POKONA_FUZZ_CHECK(!PictureWithinCap(header.width, header.height, pixels - 1));
        POKONA_FUZZ_CHECK(Judged(file, piece, pixels));
        POKONA_FUZZ_CHECK(!Judged(file, piece, pixels - 1));
    }
    return 0;
}
