// The background picture, decoded by gdk-pixbuf after the core's own
// judgement of the file's header (core/picture_header.h), as on Windows:
// only a regular file is opened (a device, a pipe or a folder is refused at
// once, without a read that could wait), a file that is no bitmap, JPEG,
// GIF, PNG or icon, or whose header claims more than the cap, never reaches
// the decoder, and the header and the pixels are read through the one file
// opened.
#pragma once

#include <optional>
#include <string>

#include "core/picture_header.h"

namespace pokona {

// gdk-pixbuf decodes every picture but a JPEG at its own size and holds all
// of it before scaling it to the size shown: such a picture may have no more
// than half the core's cap of pixels (32 Mi pixels, 128 MiB decoded), else it
// is refused before its pixels are decoded, as a picture over the cap is.
inline constexpr std::int64_t kMaxUnscaledPicturePixels = kMaxPicturePixels / 2;

// The file's first picture as 0x00RRGGBB pixels; transparent pixels come out
// black. A JPEG is decoded at the smallest of its decoder's sizes (its own,
// a half, a quarter, an eighth) that is nowhere below the size shown
// (DecodeSize, as on Windows; 0 x 0 when that is not known); every other
// picture at its own size, of kMaxUnscaledPicturePixels at most, and then
// scaled down to the size shown where it is larger. A JPEG whose Exif data says how its stored
// picture is turned to stand upright (core/picture_orientation.h) comes out
// turned, its pixels and its size alike, and the size shown is taken as the
// upright picture's. Nothing when the file cannot be used.
std::optional<DecodedPicture> DecodePictureFile(const std::string& path, PixelSize shown = {},
                                                std::int64_t maxPixels = kMaxPicturePixels);

}  // namespace pokona
