// The Exif orientation reader over any file's first bytes: the orientation
// is one of the eight, reading the file in small pieces gives the same, and
// turning a small picture by it moves every pixel once, gives the turned
// size, and turns back by the opposite orientation.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "core/picture_orientation.h"
#include "fuzz_support.h"

using namespace pokona;

namespace {

PictureOrientation Opposite(PictureOrientation o) {
    if (o == PictureOrientation::TurnedClockwise) return PictureOrientation::TurnedAnticlockwise;
    if (o == PictureOrientation::TurnedAnticlockwise) return PictureOrientation::TurnedClockwise;
    return o;  // every other turn is its own opposite
}

bool SamePixels(const Image& a, const Image& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + static_cast<std::size_t>(a.Width()) * a.Height(), b.Data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const PictureOrientation orientation = ReadPictureOrientation(file);
    const auto value = static_cast<int>(orientation);
    POKONA_FUZZ_CHECK(value >= 1 && value <= 8);

    // The file read through its reader, 1 to 64 bytes at a time.
    const std::size_t piece = size == 0 ? 1 : 1 + data[size - 1] % 64;
    std::size_t at = 0;
    const PictureOrientation read = ReadFileOrientation([&](std::uint8_t* into, std::size_t count) {
        const std::size_t n = std::min({count, piece, size - at});
        std::copy_n(data + at, n, into);
        at += n;
        return n;
    });
    if (size <= kOrientationBytes) POKONA_FUZZ_CHECK(read == orientation);

    // A picture of 1 to 5 by 1 to 4 pixels, each pixel its own index.
    const int width = 1 + static_cast<int>(size % 5), height = 1 + static_cast<int>(size / 5 % 4);
    Image stored(width, height);
    for (int i = 0; i < width * height; ++i) stored.Data()[i] = static_cast<std::uint32_t>(i);
    const Image turned = OrientImage(stored, orientation);
    const PixelSize turnedSize = OrientedSize({width, height}, orientation);
    POKONA_FUZZ_CHECK(turned.Width() == turnedSize.width && turned.Height() == turnedSize.height);
    std::vector<bool> seen(static_cast<std::size_t>(width * height), false);
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t pixel = turned.Data()[i];
        POKONA_FUZZ_CHECK(pixel < seen.size() && !seen[pixel]);
        seen[pixel] = true;
    }
    POKONA_FUZZ_CHECK(SamePixels(OrientImage(turned, Opposite(orientation)), stored));
    const DecodedPicture upright = OrientPicture({stored, {width * 3, height * 2}}, orientation);
    POKONA_FUZZ_CHECK(upright.size == OrientedSize({width * 3, height * 2}, orientation));
    return 0;
}
