// Photos the right way up: a camera or a phone stores a JPEG as its sensor
// saw it and writes in the file's Exif data (IFD0's Orientation tag) how the
// stored picture must be turned to stand upright. Both picture loaders read
// that tag from the file's first bytes, ask their decoder for the stored
// picture, and turn the pixels and the picture's size by the one rule here,
// so the saver's stretch, the preview and the picture chooser all see the
// photo upright.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "core/image.h"
#include "core/picture_header.h"

namespace pokona {

// How the stored picture is turned to be shown, by the Exif Orientation
// values: where the stored picture's first row and first column end up.
enum class PictureOrientation : std::uint8_t {
    AsStored = 1,             // first row at the top, first column on the left
    Mirrored = 2,             // first row at the top, first column on the right
    Turned180 = 3,            // first row at the bottom, first column on the right
    Flipped = 4,              // first row at the bottom, first column on the left
    Transposed = 5,           // first row on the left, first column at the top
    TurnedClockwise = 6,      // first row on the right, first column at the top
    Transversed = 7,          // first row on the right, first column at the bottom
    TurnedAnticlockwise = 8,  // first row on the left, first column at the bottom
};

// The most of a file's first bytes read for its orientation: the Exif data
// sits in one segment of at most 64 KiB near the file's start, and IFD0,
// which holds the orientation, at the beginning of that segment.
inline constexpr std::size_t kOrientationBytes = 64 * 1024;

// The orientation a JPEG's Exif data gives, read from the file's first bytes
// (the segments up to the first scan, the first APP1 segment that starts
// "Exif\0\0", its TIFF header in either byte order, IFD0's Orientation
// entry, one SHORT of 1 to 8). Only the bytes given and only the segment's
// own length are read, and only IFD0 is looked at, so any bytes end the
// reading. AsStored for anything else: no JPEG, no Exif, bytes cut short,
// an offset or a count that runs past the segment, a wrong type or value.
PictureOrientation ReadPictureOrientation(std::span<const std::uint8_t> bytes);

// The orientation of a file read from its start through read (the next
// bytes of the file into the buffer given, at most the count given; the
// count it put there, 0 at the end or on a failure), at most
// kOrientationBytes of it.
PictureOrientation ReadFileOrientation(const std::function<std::size_t(std::uint8_t* into, std::size_t count)>& read);

// True when the orientation lays the stored picture's rows as columns
// (Transposed to TurnedAnticlockwise): its width and height change places.
bool SwapsSides(PictureOrientation orientation);

// A size turned by the orientation: the shown size of a stored picture, or
// the stored size of a shown one (turning swaps the sides or keeps them,
// both ways alike). A decoder that scales while it decodes is asked in the
// stored picture's terms, so the size a picture is shown at goes through
// this before DecodeSize.
PixelSize OrientedSize(PixelSize size, PictureOrientation orientation);

// The stored pixels turned as the orientation says.
Image OrientImage(const Image& stored, PictureOrientation orientation);

// A decoded stored picture turned upright: its pixels and its own size.
DecodedPicture OrientPicture(DecodedPicture stored, PictureOrientation orientation);

}  // namespace pokona
